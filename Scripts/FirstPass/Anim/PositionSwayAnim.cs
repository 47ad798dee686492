using TalmarEngine;

// A steady sine oscillation of the local position.
[ContractShell]
public class PositionSwayAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;
    public float cycles;
    public float sine;

    public PositionSwayAnim() { type = ANIM_TYPE.PositionSway; pingPong = false; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("PositionSwayAnim.GetSubject"); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("PositionSwayAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("PositionSwayAnim.Begin"); }
    public static PositionSwayAnim Launch(GameObject subject, Vector3 magnitude, float cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<PositionSwayAnim>("PositionSwayAnim.Launch"); }
    public void Begin(GameObject subject, Vector3 magnitude, float cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("PositionSwayAnim.Begin"); }
    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, float cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("PositionSwayAnim.Begin"); }
}
