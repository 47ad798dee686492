using TalmarEngine;

// Animates the pitch of an audio source.
[ContractShell]
public class AudioPitchAnim : VexAnimation
{
    public AudioSource source;
    public float start;
    public float delta;
    public float end;

    public AudioPitchAnim() { type = ANIM_TYPE.AudioPitch; pingPong = false; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("AudioPitchAnim.GetSubject"); }
    public override void OnCycleRestart() { base.OnCycleRestart(); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("AudioPitchAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("AudioPitchAnim.Begin"); }
    public static AudioPitchAnim Launch(AudioSource subject, VALUE_MODE mode, float from, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<AudioPitchAnim>("AudioPitchAnim.Launch"); }
    public static AudioPitchAnim Launch(AudioSource subject, VALUE_MODE mode, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<AudioPitchAnim>("AudioPitchAnim.Launch"); }
    public void Begin(AudioSource subject, VALUE_MODE mode, float from, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("AudioPitchAnim.Begin"); }
    public void Begin(AudioSource subject, VALUE_MODE mode, float to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("AudioPitchAnim.Begin"); }
}
