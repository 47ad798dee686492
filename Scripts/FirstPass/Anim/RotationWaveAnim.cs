using TalmarEngine;

// A decaying sine shake of the local rotation.
[ContractShell]
public class RotationWaveAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;
    public Vector3 cycles;
    public float phase;
    public float fade;

    public RotationWaveAnim() { type = ANIM_TYPE.RotationWave; pingPong = false; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("RotationWaveAnim.GetSubject"); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("RotationWaveAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("RotationWaveAnim.Begin"); }
    public static RotationWaveAnim Launch(GameObject subject, Vector3 magnitude, Vector3 cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<RotationWaveAnim>("RotationWaveAnim.Launch"); }
    public void Begin(GameObject subject, Vector3 magnitude, Vector3 cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("RotationWaveAnim.Begin"); }
    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, Vector3 cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("RotationWaveAnim.Begin"); }
}
