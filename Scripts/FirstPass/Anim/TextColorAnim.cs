using TalmarEngine;

// Animates the tint of a sprite text.
public class TextColorAnim : ColorAnimBase<SpriteText>
{
    public TextColorAnim() : base(ANIM_TYPE.TextColor) { }

    protected override Color Read(SpriteText text) { return text.tint; }
    protected override void Write(SpriteText text, Color color) { text.SetTint(color); }
    protected override SpriteText Find(GameObject gameObject) { return (SpriteText)gameObject.GetComponent(typeof(SpriteText)); }

    public static TextColorAnim Launch(SpriteText subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        TextColorAnim anim = Take<TextColorAnim>(ANIM_TYPE.TextColor);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static TextColorAnim Launch(SpriteText subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        TextColorAnim anim = Take<TextColorAnim>(ANIM_TYPE.TextColor);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }
}
