using TalmarEngine;

// One drag-and-drop event: its kind, the dragged control and the pointer doing the drag.
public struct VexDragDropParams
{
    public VexDragDropEvent dragEvent;
    public IUIObject dragObject;
    public POINTER_INFO pointer;

    public VexDragDropParams(VexDragDropEvent dragEvent, IUIObject dragObject, POINTER_INFO pointer)
    {
        this.dragEvent = dragEvent;
        this.dragObject = dragObject;
        this.pointer = pointer;
    }
}
