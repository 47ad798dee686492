using TalmarEngine;

// Animates the pitch of an audio source.
public class AudioPitchAnim : AudioAnimBase
{
    public AudioPitchAnim() : base(ANIM_TYPE.AudioPitch) { }

    protected override float Read(AudioSource source) { return source.pitch; }
    protected override void Write(AudioSource source, float value) { source.pitch = value; }

    public static AudioPitchAnim Launch(AudioSource subject, VALUE_MODE mode, float from, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        AudioPitchAnim anim = Take<AudioPitchAnim>(ANIM_TYPE.AudioPitch);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static AudioPitchAnim Launch(AudioSource subject, VALUE_MODE mode, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        AudioPitchAnim anim = Take<AudioPitchAnim>(ANIM_TYPE.AudioPitch);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }
}
