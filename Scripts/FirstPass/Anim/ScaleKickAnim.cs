using TalmarEngine;

// A decaying kick of the local scale.
[ContractShell]
public class ScaleKickAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;
    public float progress;

    public ScaleKickAnim() { type = ANIM_TYPE.ScaleKick; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("ScaleKickAnim.GetSubject"); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("ScaleKickAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("ScaleKickAnim.Begin"); }
    public static ScaleKickAnim Launch(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<ScaleKickAnim>("ScaleKickAnim.Launch"); }
    public void Begin(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("ScaleKickAnim.Begin"); }
    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("ScaleKickAnim.Begin"); }
}
