using TalmarEngine;

// Animates only the alpha of a sprite text's tint.
public class TextAlphaAnim : AlphaAnimBase<SpriteText>
{
    public TextAlphaAnim() : base(ANIM_TYPE.TextAlpha) { }

    protected override Color Read(SpriteText text) { return text.tint; }
    protected override void Write(SpriteText text, Color color) { text.SetTint(color); }
    protected override SpriteText Find(GameObject gameObject) { return (SpriteText)gameObject.GetComponent(typeof(SpriteText)); }

    public static TextAlphaAnim Launch(SpriteText subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        TextAlphaAnim anim = Take<TextAlphaAnim>(ANIM_TYPE.TextAlpha);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static TextAlphaAnim Launch(SpriteText subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        TextAlphaAnim anim = Take<TextAlphaAnim>(ANIM_TYPE.TextAlpha);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }
}
