using TalmarEngine;

// Animates the tint of a sprite text.
[ContractShell]
public class TextColorAnim : VexAnimation
{
    public SpriteText subject;
    public Color start;
    public Color delta;
    public Color end;
    public Color current;

    public TextColorAnim() { type = ANIM_TYPE.TextColor; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("TextColorAnim.GetSubject"); }
    public override void OnCycleRestart() { base.OnCycleRestart(); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("TextColorAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("TextColorAnim.Begin"); }
    public static TextColorAnim Launch(SpriteText subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<TextColorAnim>("TextColorAnim.Launch"); }
    public static TextColorAnim Launch(SpriteText subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<TextColorAnim>("TextColorAnim.Launch"); }
    public void Begin(SpriteText subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("TextColorAnim.Begin"); }
    public void Begin(SpriteText subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("TextColorAnim.Begin"); }
}
