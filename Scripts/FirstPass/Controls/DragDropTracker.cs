using TalmarEngine;

// The drag-and-drop state of one control: the drop target, the drag plane, the return movement
// of a cancelled drag and the control's drag-and-drop delegates.
public class DragDropTracker
{
    // The engine message a drop target and the dragged control's object receive for each event.
    public const string NotifyMessage = "DragDropNotify";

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

    public DragDropTracker() { positionUpdater = DefaultDragUpdatePosition; }
    public DragDropTracker(IUIObject host) : this() { this.host = host; }

    IUIObject Host { get { return UIManager.Live(host); } }

    public bool dragging
    {
        get { return m_dragging; }
        set
        {
            if (!value && m_dragging)
                CancelDrag();
            m_dragging = value;
        }
    }

    public GameObject dropTarget
    {
        get { return m_dropTarget; }
        set
        {
            IUIObject h = Host;
            if (value != null && h != null && value == h.gameObject)
                return;
            if (value == m_dropTarget)
                return;
            if (m_dropTarget != null)
                Raise(VexDragDropEvent.TargetLeft);
            m_dropTarget = value;
            if (value != null)
                Raise(VexDragDropEvent.TargetEntered);
        }
    }

    public bool dropHandled { get { return m_dropHandled; } set { m_dropHandled = value; } }
    public bool animateCancel { get { return m_animateCancel; } set { m_animateCancel = value; } }
    public bool returning { get { return m_returning; } }
    public void ClearReturning() { m_returning = false; }
    public Plane DragPlane { get { return dragPlane; } }

    public void SetPositionUpdater(DragPositionDelegate updater) { positionUpdater = updater; }

    public void DragUpdatePosition(POINTER_INFO ptr)
    {
        if (positionUpdater != null)
            positionUpdater(ptr);
    }

    // Keeps the grab point under the pointer, pulled towards the viewer by the host's drag offset.
    public void DefaultDragUpdatePosition(POINTER_INFO ptr)
    {
        IUIObject h = Host;
        if (h == null)
            return;
        float s;
        dragPlane.Raycast(ptr.ray, out s);
        h.transform.position = grabOffset + ptr.ray.origin + ptr.ray.direction * (s - h.dragOffset);
    }

    void Raise(VexDragDropEvent e)
    {
        OnDragDropEvent(new VexDragDropParams(e, host, default(POINTER_INFO)));
    }

    public void OnDragDropEvent(VexDragDropParams parms)
    {
        if (parms.dragEvent == VexDragDropEvent.Started)
        {
            // A control on its way back cannot be picked up again.
            if (m_returning)
                return;
            StartDrag(parms.pointer);
        }
        if (dragDropDelegate != null)
            dragDropDelegate(parms);
        if (m_dropTarget != null)
            m_dropTarget.SendMessage(NotifyMessage, parms, SendMessageOptions.DontRequireReceiver);
        IUIObject h = Host;
        if (h != null && h.gameObject != null)
            h.gameObject.SendMessage(NotifyMessage, parms, SendMessageOptions.DontRequireReceiver);

        if (parms.dragEvent == VexDragDropEvent.Released && ReferenceEquals(UIManager.Live(parms.dragObject), Host) && Host != null)
        {
            if (!m_dropHandled)
            {
                CancelDrag();
            }
            else
            {
                m_dragging = false;
                m_dropTarget = null;
            }
        }
    }

    void StartDrag(POINTER_INFO ptr)
    {
        m_dragging = true;
        m_dropHandled = false;
        IUIObject h = Host;
        if (h == null)
            return;
        Transform t = h.transform;
        startLocalPosition = t.localPosition;
        // The plane through the host that faces the viewer.
        dragPlane = new Plane(t.TransformDirection(Vector3.back), t.position);
        Camera c = ptr.camera;
        if (c != null)
        {
            Ray toHost = c.ScreenPointToRay(c.WorldToScreenPoint(t.position));
            float s;
            dragPlane.Raycast(toHost, out s);
            returnPosition = toHost.origin + toHost.direction * (s - h.dragOffset);
            if (t.parent != null)
                returnPosition = t.parent.InverseTransformPoint(returnPosition);
        }
        else
        {
            returnPosition = startLocalPosition;
        }
        float s2;
        dragPlane.Raycast(ptr.ray, out s2);
        grabOffset = t.position - (ptr.ray.origin + ptr.ray.direction * s2);
    }

    public void CancelDrag()
    {
        if (!m_dragging)
            return;
        Raise(VexDragDropEvent.CancelStarted);
        m_dropTarget = null;
        m_dropHandled = false;
        m_dragging = false;
        m_returning = true;
        bool animated = m_animateCancel && StartCancelReturn();

        IUIObject h = Host;
        if (h != null)
        {
            POINTER_INFO off = default(POINTER_INFO);
            off.inputEvent = POINTER_INFO.EVENT_KIND.ReleaseOff;
            h.OnInput(off);
        }
        h = Host;
        if (h != null && UIManager.Exists())
            UIManager.Instance.Detarget(h);
        // Without the return movement the control is put back at once, so it can be dragged again.
        if (!animated)
            ReturnFinished(null);
    }

    // Starts the eased return movement of a cancelled drag; false when none could be started.
    public bool StartCancelReturn()
    {
        IUIObject h = Host;
        if (h == null)
            return false;
        EasingFunction easing = VexAnimation.GetEasing((VexAnimation.EASE_CURVE)h.dragEasing);
        LocalPositionAnim anim = LocalPositionAnim.Launch(h.gameObject, VexAnimation.VALUE_MODE.Absolute, returnPosition,
                                                          easing, h.dragEasingDuration, 0f, null, ReturnFinished);
        return anim != null;
    }

    void ReturnFinished(VexAnimation anim)
    {
        IUIObject h = Host;
        if (h == null)
            return;
        h.transform.localPosition = startLocalPosition;
        m_returning = false;
        Raise(VexDragDropEvent.CancelFinished);
    }

    public void AddDragDropDelegate(DragDropDelegate del) { dragDropDelegate += del; }
    public void RemoveDragDropDelegate(DragDropDelegate del) { dragDropDelegate -= del; }
    public void SetDragDropDelegate(DragDropDelegate del) { dragDropDelegate = del; }
    public void SetDragInputDelegate(InputDelegate del) { dragInputDelegate = del; }
    public void AddDragInputDelegate(InputDelegate del) { dragInputDelegate += del; }
    public void RemoveDragInputDelegate(InputDelegate del) { dragInputDelegate -= del; }
    public InputDelegate GetDragInputDelegate() { return dragInputDelegate; }
}
