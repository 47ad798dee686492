using TalmarEngine;

// Animates only the alpha of a sprite's tint.
public class SpriteAlphaAnim : VexAnimation
{
    public SpriteRoot subject;
    public Color start;
    public Color delta;
    public Color end;
    public Color current;

    public SpriteAlphaAnim() { type = ANIM_TYPE.SpriteAlpha; }

    public override void OnDelayElapsed()
    {
        base.OnDelayElapsed();
        if (mode == VALUE_MODE.Relative && subject != null)
            start = subject.tint;
        current = start;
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
        current.a = Ease(start.a, delta.a);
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

    public static SpriteAlphaAnim Launch(SpriteRoot subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        SpriteAlphaAnim anim = Take<SpriteAlphaAnim>(ANIM_TYPE.SpriteAlpha);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static SpriteAlphaAnim Launch(SpriteRoot subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        SpriteAlphaAnim anim = Take<SpriteAlphaAnim>(ANIM_TYPE.SpriteAlpha);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    // Only the alpha of the colours given is used: the subject keeps its own red, green and blue.
    public void Begin(SpriteRoot subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        this.subject = subject;
        start = subject.tint;
        start.a = from.a;
        this.mode = mode;
        delta = new Color(0f, 0f, 0f, mode == VALUE_MODE.Relative ? to.a : to.a - start.a);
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
