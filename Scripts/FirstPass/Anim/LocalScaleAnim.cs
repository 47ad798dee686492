using TalmarEngine;

// Animates the local scale of a transform. In Relative mode the given value is a factor per axis.
public class LocalScaleAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 start;
    public Vector3 delta;
    public Vector3 end;
    public Vector3 current;

    public LocalScaleAnim() { type = ANIM_TYPE.LocalScale; }

    public override void OnDelayElapsed()
    {
        base.OnDelayElapsed();
        if (mode == VALUE_MODE.Relative && target != null)
            start = target.localScale;
    }

    public override object GetSubject() { return subject; }

    public override void OnCycleRestart()
    {
        base.OnCycleRestart();
        if (mode == VALUE_MODE.Relative && !resetEachCycle)
        {
            start = end;
            end = start + delta;
        }
    }

    public override void End()
    {
        if (target != null)
            WriteChannel(subject, target, TransformChannel.Scale, end);
        base.End();
    }

    public override void ApplyValue()
    {
        if (target == null)
        {
            Finish();
            return;
        }
        current = Ease(start, delta);
        WriteChannel(subject, target, TransformChannel.Scale, current);
    }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        TakeRepeatFlags(settings);
        Vector3 from = settings.mode == VALUE_MODE.Explicit ? settings.vector1 : subject.transform.localScale;
        Vector3 to = settings.mode == VALUE_MODE.Explicit ? settings.vector2 : settings.vector1;
        Begin(subject, settings.mode, from, to, GetEasing(settings.easing), settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    public static LocalScaleAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        LocalScaleAnim anim = Take<LocalScaleAnim>(ANIM_TYPE.LocalScale);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static LocalScaleAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        LocalScaleAnim anim = Take<LocalScaleAnim>(ANIM_TYPE.LocalScale);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    // A missing subject starts nothing: the animation stays idle instead of failing in the caller.
    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        this.subject = subject;
        target = subject.transform;
        start = from;
        this.mode = mode;
        delta = mode == VALUE_MODE.Relative ? Vector3.Scale(from, to) - from : to - from;
        end = start + delta;
        current = start;
        TakeTiming(easing, duration, delay, startedHandler, completedHandler);
        if (mode == VALUE_MODE.Explicit && delay == 0f && target != null)
            target.localScale = start;
        AnimationRunner.Instance.AddActive(this);
    }

    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        Begin(subject, mode, subject.transform.localScale, to, easing, duration, delay, startedHandler, completedHandler);
    }

    public void Restart()
    {
        if (subject == null)
            return;
        direction = 1f;
        elapsed = 0f;
        waitLeft = delay;
        if (mode == VALUE_MODE.Relative)
        {
            start = target.localScale;
            end = start + delta;
        }
        AnimationRunner.Instance.AddActive(this);
    }
}
