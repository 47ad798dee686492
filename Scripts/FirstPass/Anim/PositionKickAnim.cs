using TalmarEngine;

// A decaying kick of the local position.
[ContractShell]
public class PositionKickAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;
    public float progress;

    public PositionKickAnim() { type = ANIM_TYPE.PositionKick; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("PositionKickAnim.GetSubject"); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("PositionKickAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("PositionKickAnim.Begin"); }
    public static PositionKickAnim Launch(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<PositionKickAnim>("PositionKickAnim.Launch"); }
    public void Begin(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("PositionKickAnim.Begin"); }
    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("PositionKickAnim.Begin"); }
}
