using TalmarEngine;

// The audio kinds: one float of an audio source (its volume or its pitch) eased from start to end.
// A kind names the value it reads and writes. The audio animations' subject is the source, not its
// game object, and they restart each cycle unless ping-pong is turned on.
public abstract class AudioAnimBase : ValueAnimBase<float>
{
    public AudioSource source;

    protected AudioAnimBase(ANIM_TYPE type) : base(type) { pingPong = false; }

    protected abstract float Read(AudioSource source);
    protected abstract void Write(AudioSource source, float value);

    protected override bool HasSubject { get { return source != null; } }
    protected override float ReadSubject() { return Read(source); }
    protected override float Sum(float a, float b) { return a + b; }
    protected override void ShowStep() { Write(source, Ease(start, delta)); }
    protected override void ShowEnd() { Write(source, end); }

    public override object GetSubject() { return source; }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        source = (AudioSource)subject.GetComponent(typeof(AudioSource));
        if (source == null)
            return false;
        TakeRepeatFlags(settings);
        float from = settings.mode == VALUE_MODE.Explicit ? settings.float1 : Read(source);
        float to = settings.mode == VALUE_MODE.Explicit ? settings.float2 : settings.float1;
        Begin(source, settings.mode, from, to, GetEasing(settings.easing), settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    // A missing source is accepted: the first step finishes the animation.
    public void Begin(AudioSource subject, VALUE_MODE mode, float from, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        source = subject;
        start = from;
        this.mode = mode;
        delta = mode == VALUE_MODE.Relative ? to : to - from;
        end = start + delta;
        TakeTiming(easing, duration, delay, startedHandler, completedHandler);
        if (mode == VALUE_MODE.Explicit && delay == 0f && source != null)
            Write(source, start);
        AnimationRunner.Instance.AddActive(this);
    }

    // The start is read from the source; without one nothing starts.
    public void Begin(AudioSource subject, VALUE_MODE mode, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        Begin(subject, mode, Read(subject), to, easing, duration, delay, startedHandler, completedHandler);
    }
}
