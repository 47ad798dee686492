using TalmarEngine;

// What the two on-screen sticks share as behaviours: the touch raycaster's touch messages and the
// mouse messages (for a host that sends them) turned into a press, a drag and a release of the
// stick, and the gate a drag passes. Their state and the rest of their steps are their own and
// ThumbStick's.
public abstract class VirtualStick : MonoBehaviour
{
    protected abstract void PressStick(Vector2 point);
    protected abstract void DragStick(Vector2 point);
    public abstract void ReleaseStick();

    // A drag moves the stick unless the stick is blocked; once the level has finished the stick
    // lets go instead.
    protected bool DragMoves(bool hidden, GameObject manager, GameObject pauseObject, GameObject player)
    {
        if (ThumbStick.Blocked(hidden, manager, pauseObject, player))
            return false;
        if (!ThumbStick.Locked(manager))
            return true;
        ReleaseStick();
        return false;
    }

    void OnTouchBegan(Touch touch) { PressStick(touch.position); }
    void OnTouchMoved(Touch touch) { DragStick(touch.position); }
    void OnTouchEnded(TouchInfo info) { ReleaseStick(); }
    void OnTouchEndedOutside(TouchInfo info) { ReleaseStick(); }
    void OnCursorPress() { PressStick(ThumbStick.MousePoint()); }
    void OnCursorDrag() { DragStick(ThumbStick.MousePoint()); }
    void OnCursorRelease() { ReleaseStick(); }
}
