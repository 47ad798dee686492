using TalmarEngine;

// Moves a dragged object for a pointer record.
public delegate void DragPositionDelegate(POINTER_INFO ptr);
