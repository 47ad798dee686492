using TalmarEngine;

// Animates only the alpha of a sprite's tint.
[ContractShell]
public class SpriteAlphaAnim : VexAnimation
{
    public SpriteRoot subject;
    public Color start;
    public Color delta;
    public Color end;
    public Color current;

    public SpriteAlphaAnim() { type = ANIM_TYPE.SpriteAlpha; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("SpriteAlphaAnim.GetSubject"); }
    public override void OnCycleRestart() { base.OnCycleRestart(); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("SpriteAlphaAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("SpriteAlphaAnim.Begin"); }
    public static SpriteAlphaAnim Launch(SpriteRoot subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<SpriteAlphaAnim>("SpriteAlphaAnim.Launch"); }
    public static SpriteAlphaAnim Launch(SpriteRoot subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<SpriteAlphaAnim>("SpriteAlphaAnim.Launch"); }
    public void Begin(SpriteRoot subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("SpriteAlphaAnim.Begin"); }
    public void Begin(SpriteRoot subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("SpriteAlphaAnim.Begin"); }
    public void Restart() { ContractShellAttribute.NotBuilt("SpriteAlphaAnim.Restart"); }
}
