using TalmarEngine;

// The edit-time snapshot of a static sprite: the base settings and its pixel rectangle.
public class StaticSpriteSnapshot : SpriteSettingsSnapshot
{
    public Vector2 pixelOrigin;
    public Vector2 pixelExtent;

    // A changed rectangle makes the sprite take its UVs from the pixels again.
    public override bool Changed(SpriteRoot sprite)
    {
        if (base.Changed(sprite))
            return true;
        StaticSprite still = sprite as StaticSprite;
        if (still == null || (still.pixelOrigin == pixelOrigin && still.pixelExtent == pixelExtent))
            return false;
        still.uvsReady = false;
        return true;
    }

    public override void Capture(SpriteRoot sprite)
    {
        base.Capture(sprite);
        StaticSprite still = sprite as StaticSprite;
        if (still == null)
            return;
        pixelOrigin = still.pixelOrigin;
        pixelExtent = still.pixelExtent;
    }
}
