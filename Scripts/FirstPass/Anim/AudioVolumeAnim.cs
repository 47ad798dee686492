using TalmarEngine;

// Animates the volume of an audio source.
public class AudioVolumeAnim : AudioAnimBase
{
    public AudioVolumeAnim() : base(ANIM_TYPE.AudioVolume) { }

    protected override float Read(AudioSource source) { return source.volume; }
    protected override void Write(AudioSource source, float value) { source.volume = value; }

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
}
