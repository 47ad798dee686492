using TalmarEngine;

// A focusable control's edit was accepted.
public delegate void CommitDelegate(IKeyFocusable control);
