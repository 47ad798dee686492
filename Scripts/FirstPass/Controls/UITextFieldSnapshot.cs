using TalmarEngine;

// The edit-time snapshot of a text field: the control's snapshot, its margins and line mode.
[ContractShell]
public class UITextFieldSnapshot : SpriteControlSnapshot
{
    public Vector2 margins;
    public bool multiline;

    public override bool Changed(SpriteRoot sprite) { return base.Changed(sprite); }
    public override void Capture(SpriteRoot sprite) { base.Capture(sprite); }
}
