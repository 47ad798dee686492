using TalmarEngine;

// The vector kinds: a Vector3 of a target the subject game object holds (its
// transform's local position or scale, its screen placement's offset) eased from start to end. A
// kind names its target, how the value is read and written, and what a relative offset means.
public abstract class VectorAnimBase<TTarget> : ValueAnimBase<Vector3> where TTarget : TalmarEngine.Object
{
    public GameObject subject;
    public TTarget target;
    public Vector3 current;

    protected VectorAnimBase(ANIM_TYPE type) : base(type) { }

    // The subject's target, or null when it has none (nothing starts then).
    protected abstract TTarget TargetOf(GameObject subject);
    protected abstract Vector3 Read(TTarget target);

    // Shows the start value of an Explicit start at once, telling no one.
    protected abstract void Preset(TTarget target, Vector3 value);

    // Writes the value of a step to the target.
    protected abstract void Write(Vector3 value);

    // Writes the end value; by default as a step.
    protected virtual void WriteEnd(Vector3 value) { Write(value); }

    // The delta of a Relative start from the offset given; by default the offset itself.
    protected virtual Vector3 RelativeDelta(Vector3 from, Vector3 offset) { return offset; }

    protected override bool HasSubject { get { return target != null; } }
    protected override Vector3 ReadSubject() { return Read(target); }
    protected override Vector3 Sum(Vector3 a, Vector3 b) { return a + b; }
    protected override void ShowEnd() { WriteEnd(end); }

    protected override void ShowStep()
    {
        current = Ease(start, delta);
        Write(current);
    }

    public override object GetSubject() { return subject; }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        TTarget found = TargetOf(subject);
        if (found == null)
            return false;
        TakeRepeatFlags(settings);
        Vector3 from = settings.mode == VALUE_MODE.Explicit ? settings.vector1 : Read(found);
        Vector3 to = settings.mode == VALUE_MODE.Explicit ? settings.vector2 : settings.vector1;
        Start(subject, found, settings.mode, from, to, GetEasing(settings.easing), settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    // A missing subject (or target) starts nothing: the animation stays idle instead of failing in
    // the caller.
    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        TTarget found = TargetOf(subject);
        if (found != null)
            Start(subject, found, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
    }

    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        TTarget found = TargetOf(subject);
        if (found != null)
            Start(subject, found, mode, Read(found), to, easing, duration, delay, startedHandler, completedHandler);
    }

    void Start(GameObject subject, TTarget found, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        this.subject = subject;
        target = found;
        start = from;
        this.mode = mode;
        delta = mode == VALUE_MODE.Relative ? RelativeDelta(from, to) : to - from;
        end = start + delta;
        current = start;
        TakeTiming(easing, duration, delay, startedHandler, completedHandler);
        if (mode == VALUE_MODE.Explicit && delay == 0f && target != null)
            Preset(target, start);
        AnimationRunner.Instance.AddActive(this);
    }

    // Runs the animation again with its stored values; a relative one from where the target is now.
    public void Restart() { RunAgain(); }
}
