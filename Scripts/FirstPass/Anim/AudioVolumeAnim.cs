using TalmarEngine;

// Animates the volume of an audio source.
[ContractShell]
public class AudioVolumeAnim : VexAnimation
{
    public AudioSource source;
    public float start;
    public float delta;
    public float end;

    public AudioVolumeAnim() { type = ANIM_TYPE.AudioVolume; pingPong = false; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("AudioVolumeAnim.GetSubject"); }
    public override void OnCycleRestart() { base.OnCycleRestart(); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("AudioVolumeAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("AudioVolumeAnim.Begin"); }
    public static AudioVolumeAnim Launch(AudioSource subject, VALUE_MODE mode, float from, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<AudioVolumeAnim>("AudioVolumeAnim.Launch"); }
    public static AudioVolumeAnim Launch(AudioSource subject, VALUE_MODE mode, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<AudioVolumeAnim>("AudioVolumeAnim.Launch"); }
    public void Begin(AudioSource subject, VALUE_MODE mode, float from, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("AudioVolumeAnim.Begin"); }
    public void Begin(AudioSource subject, VALUE_MODE mode, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("AudioVolumeAnim.Begin"); }
}
