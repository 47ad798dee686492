using TalmarEngine;

// The edit-time snapshot of a multi-frame sprite: the base settings and its pixel rectangle.
[ContractShell]
public class MultiFrameSpriteSnapshot : SpriteSettingsSnapshot
{
    public Vector2 pixelOrigin;
    public Vector2 pixelExtent;

    public override bool Changed(SpriteRoot sprite) { return base.Changed(sprite); }
    public override void Capture(SpriteRoot sprite) { base.Capture(sprite); }
}
