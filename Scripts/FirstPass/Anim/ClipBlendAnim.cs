using TalmarEngine;

// Plays or blends a named clip of the subject's animation component once its delay has run out,
// and ends when the clip no longer plays. The engine's animation system does the blending.
public class ClipBlendAnim : VexAnimation
{
    public GameObject subject;
    public string clipName;
    public float targetWeight;
    public bool started;

    public ClipBlendAnim() { type = ANIM_TYPE.ClipBlend; pingPong = false; }

    public override object GetSubject() { return subject; }

    // Only the delay of the base timing is used; pausing does not hold this kind.
    public override bool Step(float dt)
    {
        if (waitLeft > 0f)
        {
            waitLeft -= dt;
            if (waitLeft > 0f)
                return true;
            waitLeft = 0f;
        }
        Animation player = subject != null ? subject.animation : null;
        if (player == null)
        {
            // The subject or its component went away: the animation ends as a finished one.
            End();
            return false;
        }
        if (!started)
        {
            if (duration == 0f && targetWeight == 0f)
                player.Play(clipName);
            else
                player.Blend(clipName, targetWeight, duration);
            started = true;
            return true;
        }
        if (player.IsPlaying(clipName))
            return true;
        End();
        return false;
    }

    public override void ApplyValue() { }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null || subject.animation == null)
            return false;
        TakeRepeatFlags(settings);
        Begin(subject, settings.clipName, settings.float1, settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    public static ClipBlendAnim Launch(GameObject subject, string clipName, float targetWeight, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        ClipBlendAnim anim = Take<ClipBlendAnim>(ANIM_TYPE.ClipBlend);
        anim.Begin(subject, clipName, targetWeight, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    // A subject without an animation component starts nothing.
    public void Begin(GameObject subject, string clipName, float targetWeight, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null || subject.animation == null)
            return;
        started = false;
        this.subject = subject;
        this.clipName = clipName != null ? clipName : "";
        this.targetWeight = targetWeight;
        this.duration = duration;
        this.delay = delay;
        this.completedHandler = completedHandler;
        this.startedHandler = startedHandler;
        ResetTiming();
        AnimationRunner.Instance.AddActive(this);
    }
}
