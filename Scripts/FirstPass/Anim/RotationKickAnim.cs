using TalmarEngine;

// A decaying kick of the local rotation.
[ContractShell]
public class RotationKickAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;
    public float progress;

    public RotationKickAnim() { type = ANIM_TYPE.RotationKick; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("RotationKickAnim.GetSubject"); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("RotationKickAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("RotationKickAnim.Begin"); }
    public static RotationKickAnim Launch(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<RotationKickAnim>("RotationKickAnim.Launch"); }
    public void Begin(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("RotationKickAnim.Begin"); }
    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("RotationKickAnim.Begin"); }
}
