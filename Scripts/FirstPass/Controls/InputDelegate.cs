using TalmarEngine;

// A control's input delegate: each pointer record the control receives, by reference.
public delegate void InputDelegate(ref POINTER_INFO ptr);
