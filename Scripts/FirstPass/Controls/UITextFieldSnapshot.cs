using TalmarEngine;

// The edit-time snapshot of a text field: the control's snapshot, its margins and line mode.
public class UITextFieldSnapshot : SpriteControlSnapshot
{
    public Vector2 margins;
    public bool multiline;

    public override bool Changed(SpriteRoot sprite)
    {
        UITextField field = sprite as UITextField;
        if (field == null)
            return base.Changed(sprite);
        if (margins != field.margins || quadWidth != field.quadWidth || quadHeight != field.quadHeight)
        {
            field.SetMargins(field.margins.x, field.margins.y);
            field.UpdateClip();
            margins = field.margins;
        }
        if (multiline != field.multiline)
        {
            if (field.label != null)
                field.label.multiline = field.multiline;
            multiline = field.multiline;
            return true;
        }
        return base.Changed(sprite);
    }

    public override void Capture(SpriteRoot sprite)
    {
        base.Capture(sprite);
        UITextField field = sprite as UITextField;
        if (field == null)
            return;
        margins = field.margins;
        multiline = field.multiline;
    }
}
