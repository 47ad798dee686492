using TalmarEngine;

// A pointer event of the chosen kind reached a text field.
public delegate void FocusDelegate(UITextField field);
