using TalmarEngine;

// What the copy operations of the controls copy.
[System.Flags]
public enum CopyFlags
{
    Appearance = 0x01,
    Sounds = 0x02,
    Text = 0x04,
    Data = 0x08,
    State = 0x10,
    Transitions = 0x20,
    Invocation = 0x40,
    Settings = 0x80,
    DragDrop = 0x100,
    All = 0xFFFF
}
