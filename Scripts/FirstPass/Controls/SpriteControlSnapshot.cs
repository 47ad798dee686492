using TalmarEngine;

// The edit-time snapshot of a sprite control: the sprite's settings, its text and label depth.
[ContractShell]
public class SpriteControlSnapshot : SpriteSettingsSnapshot
{
    public string text;
    public float labelOffsetZ;

    public override bool Changed(SpriteRoot sprite) { return base.Changed(sprite); }
    public override bool Normalize(SpriteRoot sprite) { return base.Normalize(sprite); }
    public override void Capture(SpriteRoot sprite) { base.Capture(sprite); }
}
