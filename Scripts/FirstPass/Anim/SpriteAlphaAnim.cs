using TalmarEngine;

// Animates only the alpha of a sprite's tint.
public class SpriteAlphaAnim : AlphaAnimBase<SpriteRoot>
{
    public SpriteAlphaAnim() : base(ANIM_TYPE.SpriteAlpha) { }

    protected override Color Read(SpriteRoot sprite) { return sprite.tint; }
    protected override void Write(SpriteRoot sprite, Color color) { sprite.SetTint(color); }
    protected override SpriteRoot Find(GameObject gameObject) { return (SpriteRoot)gameObject.GetComponent(typeof(SpriteRoot)); }

    public static SpriteAlphaAnim Launch(SpriteRoot subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        SpriteAlphaAnim anim = Take<SpriteAlphaAnim>(ANIM_TYPE.SpriteAlpha);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static SpriteAlphaAnim Launch(SpriteRoot subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        SpriteAlphaAnim anim = Take<SpriteAlphaAnim>(ANIM_TYPE.SpriteAlpha);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public void Restart() { RunAgain(); }
}
