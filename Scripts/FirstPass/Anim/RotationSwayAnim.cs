using TalmarEngine;

// A steady sine oscillation of the local rotation.
[ContractShell]
public class RotationSwayAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;
    public float cycles;
    public float sine;

    public RotationSwayAnim() { type = ANIM_TYPE.RotationSway; pingPong = false; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("RotationSwayAnim.GetSubject"); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("RotationSwayAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("RotationSwayAnim.Begin"); }
    public static RotationSwayAnim Launch(GameObject subject, Vector3 magnitude, float cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<RotationSwayAnim>("RotationSwayAnim.Launch"); }
    public void Begin(GameObject subject, Vector3 magnitude, float cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("RotationSwayAnim.Begin"); }
    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, float cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("RotationSwayAnim.Begin"); }
}
