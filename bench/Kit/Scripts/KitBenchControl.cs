using TalmarEngine;

// A control that counts the records it is given.
public class KitBenchControl : MonoBehaviour, IUIObject
{
    public int seen;
    public bool inputEnabled { get { return true; } set { } }
    public bool releaseTargetsOnDisable { get { return false; } set { } }
    public IUIObject GetControl(ref POINTER_INFO ptr) { return this; }
    public IUIObjectContainer Container { get { return null; } set { } }
    public bool AcceptContainer(IUIObjectContainer c) { return false; }
    public bool GotFocus() { return false; }
    public void OnInput(POINTER_INFO ptr) { ++seen; }
    public void SetInputDelegate(InputDelegate del) { }
    public void AddInputDelegate(InputDelegate del) { }
    public void RemoveInputDelegate(InputDelegate del) { }
    public void SetValueChangedDelegate(ValueChangedDelegate del) { }
    public void AddValueChangedDelegate(ValueChangedDelegate del) { }
    public void RemoveValueChangedDelegate(ValueChangedDelegate del) { }
    public object data { get { return null; } set { } }
    public bool draggable { get { return false; } set { } }
    public LayerMask dropMask { get { return -1; } set { } }
    public bool dragging { get { return false; } set { } }
    public GameObject dropTarget { get { return null; } set { } }
    public bool dropHandled { get { return false; } set { } }
    public float dragOffset { get { return 0f; } set { } }
    public int dragEasing { get { return 0; } set { } }
    public float dragEasingDuration { get { return 0f; } set { } }
    public void DragUpdatePosition(POINTER_INFO ptr) { }
    public void CancelDrag() { }
    public void OnDragDropEvent(VexDragDropParams parms) { }
    public void AddDragDropDelegate(DragDropDelegate del) { }
    public void RemoveDragDropDelegate(DragDropDelegate del) { }
    public void SetDragDropDelegate(DragDropDelegate del) { }
    public void SetDragInputDelegate(InputDelegate del) { }
    public void AddDragInputDelegate(InputDelegate del) { }
    public void RemoveDragInputDelegate(InputDelegate del) { }
    public InputDelegate GetDragInputDelegate() { return null; }
}
