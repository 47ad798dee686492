using TalmarEngine;

// Told that a property animation started or completed.
public delegate void AnimEventHandler(VexAnimation anim);
