using TalmarEngine;

// Animates the main colour of a material.
public class MaterialColorAnim : VexAnimation
{
    public Material subject;
    public Color start;
    public Color delta;
    public Color end;
    public Color current;

    public MaterialColorAnim() { type = ANIM_TYPE.MaterialColor; }

    public override void OnDelayElapsed()
    {
        base.OnDelayElapsed();
        if (mode == VALUE_MODE.Relative && subject != null)
            start = subject.color;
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
            subject.color = end;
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
        subject.color = current;
    }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        Renderer renderer = subject.renderer;
        if (renderer == null)
            return false;
        // Its own instance of the material, so that other renderers keep their colour.
        Material found = renderer.material;
        if (found == null)
            return false;
        TakeRepeatFlags(settings);
        Color from = settings.mode == VALUE_MODE.Explicit ? settings.color1 : found.color;
        Color to = settings.mode == VALUE_MODE.Explicit ? settings.color2 : settings.color1;
        Begin(found, settings.mode, from, to, GetEasing(settings.easing), settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    public static MaterialColorAnim Launch(Material subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        MaterialColorAnim anim = Take<MaterialColorAnim>(ANIM_TYPE.MaterialColor);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static MaterialColorAnim Launch(Material subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        MaterialColorAnim anim = Take<MaterialColorAnim>(ANIM_TYPE.MaterialColor);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    // A missing subject is accepted: the first step finishes the animation.
    public void Begin(Material subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        this.subject = subject;
        start = from;
        this.mode = mode;
        delta = mode == VALUE_MODE.Relative ? to : to - from;
        end = start + delta;
        current = start;
        TakeTiming(easing, duration, delay, startedHandler, completedHandler);
        if (mode == VALUE_MODE.Explicit && delay == 0f && this.subject != null)
            this.subject.color = start;
        AnimationRunner.Instance.AddActive(this);
    }

    // The start is the subject's colour; without a subject nothing starts.
    public void Begin(Material subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        Begin(subject, mode, subject.color, to, easing, duration, delay, startedHandler, completedHandler);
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
            start = subject.color;
            end = start + delta;
        }
        AnimationRunner.Instance.AddActive(this);
    }
}
