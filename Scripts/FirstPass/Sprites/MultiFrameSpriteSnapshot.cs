using TalmarEngine;

// The edit-time snapshot of a multi-frame sprite: the base settings and its pixel rectangle.
public class MultiFrameSpriteSnapshot : SpriteSettingsSnapshot
{
    public Vector2 pixelOrigin;
    public Vector2 pixelExtent;

    // A changed static rectangle makes the sprite take its UVs from the pixels again.
    public override bool Changed(SpriteRoot sprite)
    {
        if (base.Changed(sprite))
            return true;
        MultiFrameSprite animated = sprite as MultiFrameSprite;
        if (animated == null || (animated.pixelOrigin == pixelOrigin && animated.pixelExtent == pixelExtent))
            return false;
        animated.uvsReady = false;
        return true;
    }

    public override void Capture(SpriteRoot sprite)
    {
        base.Capture(sprite);
        MultiFrameSprite animated = sprite as MultiFrameSprite;
        if (animated == null)
            return;
        pixelOrigin = animated.pixelOrigin;
        pixelExtent = animated.pixelExtent;
    }
}
