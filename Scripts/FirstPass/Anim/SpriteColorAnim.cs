using TalmarEngine;

// Animates the tint of a sprite.
public class SpriteColorAnim : ColorAnimBase<SpriteRoot>
{
    public SpriteColorAnim() : base(ANIM_TYPE.SpriteColor) { }

    protected override Color Read(SpriteRoot sprite) { return sprite.tint; }
    protected override void Write(SpriteRoot sprite, Color color) { sprite.SetTint(color); }
    protected override SpriteRoot Find(GameObject gameObject) { return (SpriteRoot)gameObject.GetComponent(typeof(SpriteRoot)); }

    public static SpriteColorAnim Launch(SpriteRoot subject, VALUE_MODE mode, Color from, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        SpriteColorAnim anim = Take<SpriteColorAnim>(ANIM_TYPE.SpriteColor);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static SpriteColorAnim Launch(SpriteRoot subject, VALUE_MODE mode, Color to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        SpriteColorAnim anim = Take<SpriteColorAnim>(ANIM_TYPE.SpriteColor);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public void Restart() { RunAgain(); }
}
