using TalmarEngine;

// Animates only the alpha of a sprite text's tint.
[ContractShell]
public class TextAlphaAnim : VexAnimation
{
    public SpriteText subject;
    public Color start;
    public Color delta;
    public Color end;
    public Color current;

    public TextAlphaAnim() { type = ANIM_TYPE.TextAlpha; }

    public override void OnDelayElapsed() { base.OnDelayElapsed(); }
    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("TextAlphaAnim.GetSubject"); }
    public override void OnCycleRestart() { base.OnCycleRestart(); }
    public override void End() { base.End(); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("TextAlphaAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("TextAlphaAnim.Begin"); }
    public static TextAlphaAnim Launch(SpriteText subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<TextAlphaAnim>("TextAlphaAnim.Launch"); }
    public static TextAlphaAnim Launch(SpriteText subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<TextAlphaAnim>("TextAlphaAnim.Launch"); }
    public void Begin(SpriteText subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("TextAlphaAnim.Begin"); }
    public void Begin(SpriteText subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("TextAlphaAnim.Begin"); }
}
