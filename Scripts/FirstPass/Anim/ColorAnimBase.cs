using TalmarEngine;

// The colour kinds: a colour of a subject (a sprite, a sprite text, a material) eased channel by
// channel from start to end. A kind names its subject type, how it finds the subject on a game
// object, and how it reads and writes the colour; the alpha kinds change the start values and the
// easing to the alpha channel alone. The subject is an engine object, so a destroyed one compares
// equal to null here as everywhere.
public abstract class ColorAnimBase<TSubject> : ValueAnimBase<Color> where TSubject : TalmarEngine.Object
{
    public TSubject subject;
    public Color current;

    protected ColorAnimBase(ANIM_TYPE type) : base(type) { }

    protected abstract Color Read(TSubject subject);
    protected abstract void Write(TSubject subject, Color color);

    // The subject a settings record's start animates on the game object, or null.
    protected abstract TSubject Find(GameObject gameObject);

    protected override bool HasSubject { get { return subject != null; } }
    protected override Color ReadSubject() { return Read(subject); }
    protected override Color Sum(Color a, Color b) { return a + b; }
    protected override void ShowEnd() { Write(subject, end); }

    protected override void ShowStep()
    {
        current = Eased();
        Write(subject, current);
    }

    public override object GetSubject() { return subject; }

    // The colour of this step.
    protected virtual Color Eased() { return Ease(start, delta); }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        TSubject found = Find(subject);
        if (found == null)
            return false;
        TakeRepeatFlags(settings);
        Color from = settings.mode == VALUE_MODE.Explicit ? settings.color1 : Read(found);
        Color to = settings.mode == VALUE_MODE.Explicit ? settings.color2 : settings.color1;
        Begin(found, settings.mode, from, to, GetEasing(settings.easing), settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    public void Begin(TSubject subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (!TakeValues(subject, mode, from, to))
            return;
        TakeTiming(easing, duration, delay, startedHandler, completedHandler);
        if (mode == VALUE_MODE.Explicit && delay == 0f && this.subject != null)
            Write(this.subject, start);
        AnimationRunner.Instance.AddActive(this);
    }

    // The start is the subject's colour; without a subject nothing starts.
    public void Begin(TSubject subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        Begin(subject, mode, Read(subject), to, easing, duration, delay, startedHandler, completedHandler);
    }

    // The values of a full start (steps 1 to 3); false when nothing is to start. A missing subject
    // is accepted here: the first step finishes the animation.
    protected virtual bool TakeValues(TSubject subject, VALUE_MODE mode, Color from, Color to)
    {
        this.subject = subject;
        start = from;
        this.mode = mode;
        delta = mode == VALUE_MODE.Relative ? to : to - from;
        end = start + delta;
        current = start;
        return true;
    }
}
