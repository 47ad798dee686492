using TalmarEngine;

// Animates the tint of a sprite.
[ContractShell]
public class SpriteColorAnim : VexAnimation
{
    public SpriteRoot subject;
    public Color start;
    public Color delta;
    public Color end;
    public Color current;

    public SpriteColorAnim() { type = ANIM_TYPE.SpriteColor; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("SpriteColorAnim.GetSubject"); }
    public override void OnCycleRestart() { base.OnCycleRestart(); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("SpriteColorAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("SpriteColorAnim.Begin"); }
    public static SpriteColorAnim Launch(SpriteRoot subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<SpriteColorAnim>("SpriteColorAnim.Launch"); }
    public static SpriteColorAnim Launch(SpriteRoot subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<SpriteColorAnim>("SpriteColorAnim.Launch"); }
    public void Begin(SpriteRoot subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("SpriteColorAnim.Begin"); }
    public void Begin(SpriteRoot subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("SpriteColorAnim.Begin"); }
    public void Restart() { ContractShellAttribute.NotBuilt("SpriteColorAnim.Restart"); }
}
