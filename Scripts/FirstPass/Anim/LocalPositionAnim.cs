using TalmarEngine;

// Animates the local position of a transform.
[ContractShell]
public class LocalPositionAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 start;
    public Vector3 delta;
    public Vector3 end;
    public Vector3 current;

    public LocalPositionAnim() { type = ANIM_TYPE.LocalPosition; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("LocalPositionAnim.GetSubject"); }
    public override void OnCycleRestart() { base.OnCycleRestart(); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("LocalPositionAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("LocalPositionAnim.Begin"); }
    public static LocalPositionAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<LocalPositionAnim>("LocalPositionAnim.Launch"); }
    public static LocalPositionAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<LocalPositionAnim>("LocalPositionAnim.Launch"); }
    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("LocalPositionAnim.Begin"); }
    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("LocalPositionAnim.Begin"); }
    public void Restart() { ContractShellAttribute.NotBuilt("LocalPositionAnim.Restart"); }
}
