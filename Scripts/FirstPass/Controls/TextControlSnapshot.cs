using TalmarEngine;

// The edit-time snapshot of a text control: its text and label depth.
public class TextControlSnapshot
{
    public string text;
    public float labelOffsetZ;
}
