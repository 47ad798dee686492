using TalmarEngine;

// The drag-and-drop state of one control: the drop target, the drag plane, the return movement
// of a cancelled drag and the control's drag-and-drop delegates.
[ContractShell]
public class DragDropTracker
{
    public IUIObject host;
    public DragPositionDelegate positionUpdater;
    public InputDelegate dragInputDelegate;
    public GameObject m_dropTarget;
    public DragDropDelegate dragDropDelegate;
    public Vector3 grabOffset;
    public Vector3 startLocalPosition;
    public Vector3 returnPosition;
    public Plane dragPlane;
    public bool m_dragging;
    public bool m_returning;
    public bool m_animateCancel = true;
    public bool m_dropHandled;

    public DragDropTracker() { }
    public DragDropTracker(IUIObject host) { this.host = host; }

    public bool dragging
    {
        get { return ContractShellAttribute.NotBuilt<bool>("DragDropTracker.dragging"); }
        set { ContractShellAttribute.NotBuilt("DragDropTracker.dragging"); }
    }

    public GameObject dropTarget
    {
        get { return ContractShellAttribute.NotBuilt<GameObject>("DragDropTracker.dropTarget"); }
        set { ContractShellAttribute.NotBuilt("DragDropTracker.dropTarget"); }
    }

    public bool dropHandled
    {
        get { return ContractShellAttribute.NotBuilt<bool>("DragDropTracker.dropHandled"); }
        set { ContractShellAttribute.NotBuilt("DragDropTracker.dropHandled"); }
    }

    public bool animateCancel
    {
        get { return ContractShellAttribute.NotBuilt<bool>("DragDropTracker.animateCancel"); }
        set { ContractShellAttribute.NotBuilt("DragDropTracker.animateCancel"); }
    }

    public bool returning { get { return ContractShellAttribute.NotBuilt<bool>("DragDropTracker.returning"); } }
    public void ClearReturning() { ContractShellAttribute.NotBuilt("DragDropTracker.ClearReturning"); }
    public Plane DragPlane { get { return ContractShellAttribute.NotBuilt<Plane>("DragDropTracker.DragPlane"); } }
    public void SetPositionUpdater(DragPositionDelegate updater) { ContractShellAttribute.NotBuilt("DragDropTracker.SetPositionUpdater"); }
    public void DragUpdatePosition(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("DragDropTracker.DragUpdatePosition"); }
    public void DefaultDragUpdatePosition(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("DragDropTracker.DefaultDragUpdatePosition"); }
    public void CancelDrag() { ContractShellAttribute.NotBuilt("DragDropTracker.CancelDrag"); }
    public void OnDragDropEvent(VexDragDropParams parms) { ContractShellAttribute.NotBuilt("DragDropTracker.OnDragDropEvent"); }
    public void StartCancelReturn() { ContractShellAttribute.NotBuilt("DragDropTracker.StartCancelReturn"); }
    public void AddDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("DragDropTracker.AddDragDropDelegate"); }
    public void RemoveDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("DragDropTracker.RemoveDragDropDelegate"); }
    public void SetDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("DragDropTracker.SetDragDropDelegate"); }
    public void SetDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("DragDropTracker.SetDragInputDelegate"); }
    public void AddDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("DragDropTracker.AddDragInputDelegate"); }
    public void RemoveDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("DragDropTracker.RemoveDragInputDelegate"); }
    public InputDelegate GetDragInputDelegate() { return ContractShellAttribute.NotBuilt<InputDelegate>("DragDropTracker.GetDragInputDelegate"); }
}
