using TalmarEngine;

// A fading random shake of the local position.
[ContractShell]
public class PositionJitterAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;
    public float progress;
    public Vector3 spread;

    public PositionJitterAnim() { type = ANIM_TYPE.PositionJitter; pingPong = false; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("PositionJitterAnim.GetSubject"); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("PositionJitterAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("PositionJitterAnim.Begin"); }
    public static PositionJitterAnim Launch(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<PositionJitterAnim>("PositionJitterAnim.Launch"); }
    public void Begin(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("PositionJitterAnim.Begin"); }
    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("PositionJitterAnim.Begin"); }
}
