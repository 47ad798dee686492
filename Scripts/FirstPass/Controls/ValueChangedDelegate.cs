using TalmarEngine;

// A control reports a change of its value.
public delegate void ValueChangedDelegate(IUIObject obj);
