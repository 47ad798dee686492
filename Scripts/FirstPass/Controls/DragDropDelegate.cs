using TalmarEngine;

// A drag-and-drop event of a control.
public delegate void DragDropDelegate(VexDragDropParams parms);
