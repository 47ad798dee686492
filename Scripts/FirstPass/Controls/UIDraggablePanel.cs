using TalmarEngine;

// A panel with looks for normal, over and dragged that follows drags.
//
// Besides the four mode transitions it owns five look changes, at positions 4 to 8. They get no
// completion delegate: after one finishes it stays the active transition until the next starts.
public class UIDraggablePanel : UIPanelBase
{
    public const int Normal = 0;
    public const int Over = 1;
    public const int Dragged = 2;

    public const string OverToNormalName = "Over To Normal";
    public const string DraggedToNormalName = "Dragged To Normal";
    public const string NormalToOverName = "Normal To Over";
    public const string DraggedToOverName = "Dragged To Over";
    public const string ToDraggedName = "To Dragged";

    // Positions of the look changes in the transition list.
    public const int OverToNormal = 4;
    public const int DraggedToNormal = 5;
    public const int NormalToOver = 6;
    public const int DraggedToOver = 7;
    public const int ToDragged = 8;

    public TransitionSet transitions = new TransitionSet(NewTransitions());
    [System.NonSerialized] public int state;
    public bool m_draggable;
    public bool constrainPosition;
    public Vector3 minPosition;
    public Vector3 maxPosition;

    static VexTransition[] NewTransitions()
    {
        VexTransition[] list = NewModeTransitions(5);
        list[OverToNormal] = new VexTransition(OverToNormalName);
        list[DraggedToNormal] = new VexTransition(DraggedToNormalName);
        list[NormalToOver] = new VexTransition(NormalToOverName);
        list[DraggedToOver] = new VexTransition(DraggedToOverName);
        list[ToDragged] = new VexTransition(ToDraggedName);
        return list;
    }

    public override TransitionSet Transitions { get { return transitions; } }

    public override void OnInput(POINTER_INFO ptr)
    {
        if (!m_inputEnabled)
            return;
        if (inputDelegate != null)
        {
            inputDelegate(ref ptr);
            if (this == null)
                return;
        }
        switch (ptr.inputEvent)
        {
            case POINTER_INFO.EVENT_KIND.Move:
                if (state != Over)
                    SetState(Over);
                break;
            case POINTER_INFO.EVENT_KIND.MoveOff:
            case POINTER_INFO.EVENT_KIND.ReleaseOff:
                if (PointerLeft(ref ptr))
                    SetState(Normal);
                break;
            case POINTER_INFO.EVENT_KIND.Drag:
                if (m_draggable && !ptr.passedOnByControl && ptr.delta != Vector3.zero)
                    Follow(ptr);
                break;
        }
        if (this == null)
            return;
        base.OnInput(ptr);
    }

    // Moves the panel by the pointer's motion across the plane through it that faces the camera.
    void Follow(POINTER_INFO ptr)
    {
        Plane plane = new Plane(transform.forward * -1f, transform.position);
        float now, before;
        plane.Raycast(ptr.ray, out now);
        plane.Raycast(ptr.previousRay, out before);
        Vector3 hitNow = ptr.ray.origin + ptr.ray.direction * now;
        Vector3 hitBefore = ptr.previousRay.origin + ptr.previousRay.direction * before;
        Vector3 pos = transform.position + (hitNow - hitBefore);
        if (constrainPosition)
        {
            pos.x = Mathf.Clamp(pos.x, minPosition.x, maxPosition.x);
            pos.y = Mathf.Clamp(pos.y, minPosition.y, maxPosition.y);
            pos.z = Mathf.Clamp(pos.z, minPosition.z, maxPosition.z);
        }
        transform.position = pos;
        SetState(Dragged);
    }

    public int State { get { return state; } }

    // Ends the running transition and plays the look change chosen by the old and the new look.
    public void SetState(int value)
    {
        if (value == state)
            return;
        int old = state;
        state = value;
        if (activeTransition != null)
            activeTransition.Halt();
        int position;
        switch (value)
        {
            case Normal: position = old == Over ? OverToNormal : DraggedToNormal; break;
            case Over: position = old == Normal ? NormalToOver : DraggedToOver; break;
            case Dragged: position = ToDragged; break;
            default: position = OverToNormal; break;
        }
        activeTransition = GetTransition(position);
        if (activeTransition != null)
            activeTransition.Run();
    }

    public void Show() { StartTransition(PanelTransition.BringInForward); }
    public void Hide() { StartTransition(PanelTransition.DismissForward); }

    public static UIDraggablePanel Create(string name, Vector3 pos) { return NewPanelObject<UIDraggablePanel>(name, pos); }
    public static UIDraggablePanel Create(string name, Vector3 pos, Quaternion rotation) { return NewPanelObject<UIDraggablePanel>(name, pos, rotation); }
}
