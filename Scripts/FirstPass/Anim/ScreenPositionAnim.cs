using TalmarEngine;

// Animates the screen offset of a screen placement.
[ContractShell]
public class ScreenPositionAnim : VexAnimation
{
    public GameObject subject;
    public ScreenPlacement target;
    public Vector3 start;
    public Vector3 delta;
    public Vector3 end;
    public Vector3 current;

    public ScreenPositionAnim() { type = ANIM_TYPE.ScreenPosition; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("ScreenPositionAnim.GetSubject"); }
    public override void OnCycleRestart() { base.OnCycleRestart(); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("ScreenPositionAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("ScreenPositionAnim.Begin"); }
    public static ScreenPositionAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<ScreenPositionAnim>("ScreenPositionAnim.Launch"); }
    public static ScreenPositionAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<ScreenPositionAnim>("ScreenPositionAnim.Launch"); }
    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("ScreenPositionAnim.Begin"); }
    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("ScreenPositionAnim.Begin"); }
    public void Restart() { ContractShellAttribute.NotBuilt("ScreenPositionAnim.Restart"); }
}
