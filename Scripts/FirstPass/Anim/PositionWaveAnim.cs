using TalmarEngine;

// A decaying sine shake of the local position.
[ContractShell]
public class PositionWaveAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;
    public Vector3 cycles;
    public float phase;
    public float fade;

    public PositionWaveAnim() { type = ANIM_TYPE.PositionWave; pingPong = false; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("PositionWaveAnim.GetSubject"); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("PositionWaveAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("PositionWaveAnim.Begin"); }
    public static PositionWaveAnim Launch(GameObject subject, Vector3 magnitude, Vector3 cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<PositionWaveAnim>("PositionWaveAnim.Launch"); }
    public void Begin(GameObject subject, Vector3 magnitude, Vector3 cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("PositionWaveAnim.Begin"); }
    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, Vector3 cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("PositionWaveAnim.Begin"); }
}
