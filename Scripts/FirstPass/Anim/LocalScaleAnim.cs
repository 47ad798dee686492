using TalmarEngine;

// Animates the local scale of a transform.
[ContractShell]
public class LocalScaleAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 start;
    public Vector3 delta;
    public Vector3 end;
    public Vector3 current;

    public LocalScaleAnim() { type = ANIM_TYPE.LocalScale; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("LocalScaleAnim.GetSubject"); }
    public override void OnCycleRestart() { base.OnCycleRestart(); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("LocalScaleAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("LocalScaleAnim.Begin"); }
    public static LocalScaleAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<LocalScaleAnim>("LocalScaleAnim.Launch"); }
    public static LocalScaleAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<LocalScaleAnim>("LocalScaleAnim.Launch"); }
    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("LocalScaleAnim.Begin"); }
    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("LocalScaleAnim.Begin"); }
    public void Restart() { ContractShellAttribute.NotBuilt("LocalScaleAnim.Restart"); }
}
