using TalmarEngine;

// Animates the volume of an audio source.
public class AudioVolumeAnim : VexAnimation
{
    public AudioSource source;
    public float start;
    public float delta;
    public float end;

    public AudioVolumeAnim() { type = ANIM_TYPE.AudioVolume; pingPong = false; }

    public override void OnDelayElapsed()
    {
        base.OnDelayElapsed();
        if (mode == VALUE_MODE.Relative && source != null)
            start = source.volume;
    }

    public override object GetSubject() { return source; }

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
        if (source != null)
            source.volume = end;
        base.End();
    }

    public override void ApplyValue()
    {
        if (source == null)
        {
            Finish();
            return;
        }
        source.volume = Ease(start, delta);
    }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        source = (AudioSource)subject.GetComponent(typeof(AudioSource));
        if (source == null)
            return false;
        TakeRepeatFlags(settings);
        float from = settings.mode == VALUE_MODE.Explicit ? settings.float1 : source.volume;
        float to = settings.mode == VALUE_MODE.Explicit ? settings.float2 : settings.float1;
        Begin(source, settings.mode, from, to, GetEasing(settings.easing), settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    public static AudioVolumeAnim Launch(AudioSource subject, VALUE_MODE mode, float from, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        AudioVolumeAnim anim = Take<AudioVolumeAnim>(ANIM_TYPE.AudioVolume);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static AudioVolumeAnim Launch(AudioSource subject, VALUE_MODE mode, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        AudioVolumeAnim anim = Take<AudioVolumeAnim>(ANIM_TYPE.AudioVolume);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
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
            source.volume = start;
        AnimationRunner.Instance.AddActive(this);
    }

    // The start is read from the source; without one nothing starts.
    public void Begin(AudioSource subject, VALUE_MODE mode, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        Begin(subject, mode, subject.volume, to, easing, duration, delay, startedHandler, completedHandler);
    }
}
