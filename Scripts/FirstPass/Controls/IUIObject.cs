using TalmarEngine;

// Every object that can receive pointer input: its base part, its own part and its drag-and-drop
// part, in member order.
public interface IUIObject
{
    // Base part.
    bool inputEnabled { get; set; }
    bool releaseTargetsOnDisable { get; set; }
    IUIObject GetControl(ref POINTER_INFO ptr);
    IUIObjectContainer Container { get; set; }
    GameObject gameObject { get; }
    Transform transform { get; }

    // Own part.
    string ToString();
    string name { get; }
    bool AcceptContainer(IUIObjectContainer container);
    bool GotFocus();
    void OnInput(POINTER_INFO ptr);
    void SetInputDelegate(InputDelegate del);
    void AddInputDelegate(InputDelegate del);
    void RemoveInputDelegate(InputDelegate del);
    void SetValueChangedDelegate(ValueChangedDelegate del);
    void AddValueChangedDelegate(ValueChangedDelegate del);
    void RemoveValueChangedDelegate(ValueChangedDelegate del);

    // Drag-and-drop part.
    object data { get; set; }
    bool draggable { get; set; }
    LayerMask dropMask { get; set; }
    bool dragging { get; set; }
    GameObject dropTarget { get; set; }
    bool dropHandled { get; set; }
    float dragOffset { get; set; }
    int dragEasing { get; set; }
    float dragEasingDuration { get; set; }
    void DragUpdatePosition(POINTER_INFO ptr);
    void CancelDrag();
    void OnDragDropEvent(VexDragDropParams parms);
    void AddDragDropDelegate(DragDropDelegate del);
    void RemoveDragDropDelegate(DragDropDelegate del);
    void SetDragDropDelegate(DragDropDelegate del);
    void SetDragInputDelegate(InputDelegate del);
    void AddDragInputDelegate(InputDelegate del);
    void RemoveDragInputDelegate(InputDelegate del);
    InputDelegate GetDragInputDelegate();
}
