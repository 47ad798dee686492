using TalmarEngine;

// A listener of the UI manager: one pointer record by value.
public delegate void PointerInfoDelegate(POINTER_INFO ptr);
