using TalmarEngine;

// Animates the tint of a sprite.
public class SpriteColorAnim : VexAnimation
{
    public SpriteRoot subject;
    public Color start;
    public Color delta;
    public Color end;
    public Color current;

    public SpriteColorAnim() { type = ANIM_TYPE.SpriteColor; }

    public override void OnDelayElapsed()
    {
        base.OnDelayElapsed();
        if (mode == VALUE_MODE.Relative && subject != null)
            start = subject.tint;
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
        if (subject != null)
            subject.SetTint(end);
        base.End();
    }

    public override void ApplyValue()
    {
        if (subject == null)
        {
            Finish();
            return;
        }
        current = Ease(start, delta);
        subject.SetTint(current);
    }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        SpriteRoot found = (SpriteRoot)subject.GetComponent(typeof(SpriteRoot));
        if (found == null)
            return false;
        TakeRepeatFlags(settings);
        Color from = settings.mode == VALUE_MODE.Explicit ? settings.color1 : found.tint;
        Color to = settings.mode == VALUE_MODE.Explicit ? settings.color2 : settings.color1;
        Begin(found, settings.mode, from, to, GetEasing(settings.easing), settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    public static SpriteColorAnim Launch(SpriteRoot subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        SpriteColorAnim anim = Take<SpriteColorAnim>(ANIM_TYPE.SpriteColor);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static SpriteColorAnim Launch(SpriteRoot subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        SpriteColorAnim anim = Take<SpriteColorAnim>(ANIM_TYPE.SpriteColor);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    // A missing subject is accepted: the first step finishes the animation.
    public void Begin(SpriteRoot subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        this.subject = subject;
        start = from;
        this.mode = mode;
        delta = mode == VALUE_MODE.Relative ? to : to - from;
        end = start + delta;
        current = start;
        TakeTiming(easing, duration, delay, startedHandler, completedHandler);
        if (mode == VALUE_MODE.Explicit && delay == 0f && this.subject != null)
            this.subject.SetTint(start);
        AnimationRunner.Instance.AddActive(this);
    }

    // The start is the subject's colour; without a subject nothing starts.
    public void Begin(SpriteRoot subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        Begin(subject, mode, subject.tint, to, easing, duration, delay, startedHandler, completedHandler);
    }

    // Runs the animation again with its stored values; a relative one from the subject's colour now.
    public void Restart()
    {
        if (subject == null)
            return;
        direction = 1f;
        elapsed = 0f;
        waitLeft = delay;
        if (mode == VALUE_MODE.Relative)
        {
            start = subject.tint;
            end = start + delta;
        }
        AnimationRunner.Instance.AddActive(this);
    }
}
