using TalmarEngine;

// Animates the main colour of a material.
[ContractShell]
public class MaterialColorAnim : VexAnimation
{
    public Material subject;
    public Color start;
    public Color delta;
    public Color end;
    public Color current;

    public MaterialColorAnim() { type = ANIM_TYPE.MaterialColor; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("MaterialColorAnim.GetSubject"); }
    public override void OnCycleRestart() { base.OnCycleRestart(); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("MaterialColorAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("MaterialColorAnim.Begin"); }
    public static MaterialColorAnim Launch(Material subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<MaterialColorAnim>("MaterialColorAnim.Launch"); }
    public static MaterialColorAnim Launch(Material subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<MaterialColorAnim>("MaterialColorAnim.Launch"); }
    public void Begin(Material subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("MaterialColorAnim.Begin"); }
    public void Begin(Material subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("MaterialColorAnim.Begin"); }
    public void Restart() { ContractShellAttribute.NotBuilt("MaterialColorAnim.Restart"); }
}
