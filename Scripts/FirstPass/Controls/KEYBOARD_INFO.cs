using TalmarEngine;

// The on-screen keyboard a focusable control asks for.
public struct KEYBOARD_INFO
{
    public int keyboardType;
    public bool autocorrection;
    public bool multiline;
    public bool secure;
    public bool alert;
    public bool hideInput;
    public int insertionPoint;
}
