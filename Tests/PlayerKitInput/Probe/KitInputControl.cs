using TalmarEngine;

// A sprite control of the kit input scene: one tile of the kit's texture with a box collider on
// the kit's layer. The probe can be dragged and logs its presses, taps and releases; the target
// accepts drops; the field takes the keyboard focus and logs what it commits.
public class KitInputControl : FixtureTileSprite, IUIObject, IKeyFocusable
{
    public const int ProbeRole = 0, TargetRole = 1, FieldRole = 2;

    public int role;
    [System.NonSerialized] public string text = "";
    IUIObjectContainer container;
    bool enabledInput = true;
    DragDropTracker tracker;

    DragDropTracker Tracker { get { return tracker ?? (tracker = new DragDropTracker(this)); } }

    public void OnInput(POINTER_INFO ptr)
    {
        if (role != ProbeRole)
            return;
        if (ptr.inputEvent == POINTER_INFO.EVENT_KIND.Press || ptr.inputEvent == POINTER_INFO.EVENT_KIND.Tap
            || ptr.inputEvent == POINTER_INFO.EVENT_KIND.Release)
            Debug.Log("kit: " + name + " " + ptr.inputEvent);
    }

    // Sent to the drop target and to the dragged control's own object.
    public void DragDropNotify(VexDragDropParams parms)
    {
        if (role == TargetRole && parms.dragEvent == VexDragDropEvent.Released)
        {
            parms.dragObject.dropHandled = true;
            Debug.Log("kit: dropped on " + name);
        }
    }

    public bool GotFocus() { return role == FieldRole; }
    public void LostFocus() { }
    public string SetInputText(string t, ref int insertion) { text = t; return t; }
    public string GetInputText(ref KEYBOARD_INFO info) { info.insertionPoint = text.Length; return text; }
    public void Commit() { Debug.Log("kit: commit " + text); }
    public void SetCommitDelegate(CommitDelegate del) { }
    public string Content { get { return text; } }
    public void MoveInsertionUp() { }
    public void MoveInsertionDown() { }

    public bool inputEnabled { get { return enabledInput; } set { enabledInput = value; } }
    public bool releaseTargetsOnDisable { get { return false; } set { } }
    public IUIObject GetControl(ref POINTER_INFO ptr) { return this; }
    public IUIObjectContainer Container { get { return container; } set { container = value; } }
    public bool AcceptContainer(IUIObjectContainer c) { return false; }
    public void SetInputDelegate(InputDelegate del) { }
    public void AddInputDelegate(InputDelegate del) { }
    public void RemoveInputDelegate(InputDelegate del) { }
    public void SetValueChangedDelegate(ValueChangedDelegate del) { }
    public void AddValueChangedDelegate(ValueChangedDelegate del) { }
    public void RemoveValueChangedDelegate(ValueChangedDelegate del) { }
    public object data { get; set; }
    public bool draggable { get { return role == ProbeRole; } set { } }
    public LayerMask dropMask { get { return 1 << GameTexts.KitLayer; } set { } }
    public bool dragging { get { return Tracker.dragging; } set { Tracker.dragging = value; } }
    public GameObject dropTarget { get { return Tracker.dropTarget; } set { Tracker.dropTarget = value; } }
    public bool dropHandled { get { return Tracker.dropHandled; } set { Tracker.dropHandled = value; } }
    public float dragOffset { get { return 0.1f; } set { } }
    public int dragEasing { get { return 22; } set { } }
    public float dragEasingDuration { get { return 0.5f; } set { } }
    public void DragUpdatePosition(POINTER_INFO ptr) { Tracker.DragUpdatePosition(ptr); }
    public void CancelDrag() { Tracker.CancelDrag(); }
    public void OnDragDropEvent(VexDragDropParams parms) { Tracker.OnDragDropEvent(parms); }
    public void AddDragDropDelegate(DragDropDelegate del) { Tracker.AddDragDropDelegate(del); }
    public void RemoveDragDropDelegate(DragDropDelegate del) { Tracker.RemoveDragDropDelegate(del); }
    public void SetDragDropDelegate(DragDropDelegate del) { Tracker.SetDragDropDelegate(del); }
    public void SetDragInputDelegate(InputDelegate del) { Tracker.SetDragInputDelegate(del); }
    public void AddDragInputDelegate(InputDelegate del) { Tracker.AddDragInputDelegate(del); }
    public void RemoveDragInputDelegate(InputDelegate del) { Tracker.RemoveDragInputDelegate(del); }
    public InputDelegate GetDragInputDelegate() { return Tracker.GetDragInputDelegate(); }
}
