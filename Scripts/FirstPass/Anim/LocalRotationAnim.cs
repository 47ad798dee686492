using TalmarEngine;

// Animates the local rotation of a transform, from Euler angles in degrees.
[ContractShell]
public class LocalRotationAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Quaternion start;
    public Quaternion delta;
    public Quaternion end;
    public Quaternion current;

    public LocalRotationAnim() { type = ANIM_TYPE.LocalRotation; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("LocalRotationAnim.GetSubject"); }
    public override void OnCycleRestart() { base.OnCycleRestart(); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("LocalRotationAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("LocalRotationAnim.Begin"); }
    public static LocalRotationAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<LocalRotationAnim>("LocalRotationAnim.Launch"); }
    public static LocalRotationAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<LocalRotationAnim>("LocalRotationAnim.Launch"); }
    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("LocalRotationAnim.Begin"); }
    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("LocalRotationAnim.Begin"); }
    public void Restart() { ContractShellAttribute.NotBuilt("LocalRotationAnim.Restart"); }
}
