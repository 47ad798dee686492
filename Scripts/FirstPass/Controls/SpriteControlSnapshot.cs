using TalmarEngine;

// The edit-time snapshot of a sprite control: the sprite's settings, its text and label depth.
public class SpriteControlSnapshot : SpriteSettingsSnapshot
{
    public string text;
    public float labelOffsetZ;

    // A changed text is set again; a changed label depth moves the label to the new depth.
    public override bool Changed(SpriteRoot sprite)
    {
        var control = sprite as SpriteControlBase;
        if (control == null)
            return base.Changed(sprite);
        if (text != control.text)
        {
            control.Text = control.text;
            return true;
        }
        if (labelOffsetZ != control.labelOffsetZ)
        {
            if (control.label != null)
            {
                control.label.depthOffset = control.labelOffsetZ;
                control.label.Relayout();
            }
            return true;
        }
        return base.Changed(sprite);
    }

    public override void Capture(SpriteRoot sprite)
    {
        base.Capture(sprite);
        var control = sprite as SpriteControlBase;
        if (control == null)
            return;
        text = control.text;
        labelOffsetZ = control.labelOffsetZ;
    }
}
