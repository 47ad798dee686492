using System.Text;
using TalmarEngine;

// The UI manager's side of drag and drop: the drag's pointer, its drop targets and its end.
public partial class UIManager
{
    // ---- Drag and drop, manager side.

    public void BeginDrag(POINTER_INFO ptr)
    {
        IUIObject target = Live(ptr.target);
        if (target == null)
            return;
        target.OnDragDropEvent(new VexDragDropParams(VexDragDropEvent.Started, target, ptr));
        // A control that refused the drag (still on its way back) is not moved.
        target = Live(target);
        if (target != null && target.dragging)
            target.DragUpdatePosition(ptr);
    }

    public void DragStep(POINTER_INFO ptr)
    {
        IUIObject d = Live(ptr.target);
        if (d == null)
            return;
        d.DragUpdatePosition(ptr);
        if (Live(d) == null)
            return;
        int dropMask = d.dropMask.value;
        Transform own = d.transform;
        RaycastHit[] hits = Physics.RaycastAll(ptr.ray, ptr.maxDistance, ptr.layerMask & dropMask);
        if (OnlySelf(hits, own) && ptr.id >= 0 && pointers != null && ptr.id < pointers.GetLength(1))
        {
            for (int c = 0; c < uiCameras.Length && c < pointers.GetLength(0); ++c)
            {
                if (uiCameras[c] == null || uiCameras[c].camera == ptr.camera)
                    continue;
                POINTER_INFO other = pointers[c, ptr.id];
                RaycastHit[] more = Physics.RaycastAll(other.ray, other.maxDistance, other.layerMask & dropMask);
                if (!OnlySelf(more, own))
                {
                    hits = more;
                    break;
                }
            }
        }
        GameObject under = null;
        float best = float.PositiveInfinity;
        for (int i = 0; i < hits.Length; ++i)
        {
            Transform t = hits[i].transform;
            if (t == null || t == own)
                continue;
            if (under == null || hits[i].distance < best)
            {
                under = t.gameObject;
                best = hits[i].distance;
            }
        }
        d.dropTarget = under;
        d = Live(d);
        if (d == null)
            return;
        switch (ptr.inputEvent)
        {
            case POINTER_INFO.EVENT_KIND.NoChange:
            case POINTER_INFO.EVENT_KIND.Drag:
                d.OnDragDropEvent(new VexDragDropParams(VexDragDropEvent.Moved, d, ptr));
                break;
            case POINTER_INFO.EVENT_KIND.Release:
                d.OnDragDropEvent(new VexDragDropParams(VexDragDropEvent.Released, d, ptr));
                break;
        }
    }

    static bool OnlySelf(RaycastHit[] hits, Transform own)
    {
        return hits.Length == 0 || (hits.Length == 1 && hits[0].transform == own);
    }
}
