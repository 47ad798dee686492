using System.Text;
using TalmarEngine;

// The UI manager's dispatch: each pointer record raycast through the UI cameras and handed to its
// control as press, move, drag, release or tap.
public partial class UIManager
{
    // ---- Dispatch.

    void Dispatch()
    {
        POINTER_INFO[,] table = pointers;
        nonUIHitCount = 0;
        rayHitNonUI = false;
        for (int s = 0; s < pointerHitUI.Length; ++s)
            pointerHitUI[s] = false;

        for (int i = 0; i < numActive; ++i)
        {
            int s = activePointers[i];
            for (int c = 0; c < uiCameras.Length; ++c)
            {
                if (uiCameras[c] == null || !CameraUsable(uiCameras[c].camera))
                    continue;
                Deliver(ref table[c, s], c);
                // A control's handling may have rebuilt the table (a camera change): its fresh
                // records wait for the next frame.
                if (table != pointers)
                    return;
                if (pointerListeners != null)
                    pointerListeners(table[c, s]);
                if (table != pointers)
                    return;
                if (pointerHitUI[s])
                    break;
            }
        }

        if (inputSource == INPUT_SOURCE.Ray || inputSource == INPUT_SOURCE.MouseAndRay || inputSource == INPUT_SOURCE.TouchAndRay)
        {
            Deliver(ref rayPointer, -1);
            if (rayListeners != null)
                rayListeners(rayPointer);
        }

        if (nonUIHitListeners != null)
        {
            for (int n = 0; n < nonUIHitCount && table == pointers; ++n)
            {
                NonUIHitInfo info = nonUIHits[n];
                nonUIQueued[info.pointerIndex] = false;
                if (!pointerHitUI[info.pointerIndex] && nonUIHitListeners != null)
                    nonUIHitListeners(table[info.cameraIndex, info.pointerIndex]);
            }
            if (rayHitNonUI && nonUIHitListeners != null)
                nonUIHitListeners(rayPointer);
        }
        nonUIHitCount = 0;
    }

    void NoteNonUIHit(int slot, int c)
    {
        if (nonUIHitListeners == null)
            return;
        if (c == -1)
        {
            rayHitNonUI = true;
            return;
        }
        if (slot < 0 || slot >= numPointers || pointerHitUI[slot] || nonUIQueued[slot] || nonUIHitCount >= nonUIHits.Length)
            return;
        nonUIQueued[slot] = true;
        nonUIHits[nonUIHitCount++] = new NonUIHitInfo(slot, c);
    }

    // The control of a hit object: its component found by the control interface.
    public static IUIObject ControlOf(GameObject go)
    {
        if (go == null)
            return null;
        return (IUIObject)go.GetComponent(typeof(IUIObject));
    }

    // What the player cannot see does not take a touch. A panel hidden by switching its renderers
    // and controls off keeps its colliders; without this its invisible buttons and backdrop would
    // catch the touches meant for what is drawn behind them. A control that takes input stops the
    // pointer whether drawn or not; anything else stops it while its renderer draws (a hidden sprite
    // does not), and a collider without a renderer stops it unless it belongs to a disabled control.
    public static bool LetsPointerThrough(Collider collider)
    {
        if (collider == null)
            return false;
        GameObject go = collider.gameObject;
        IUIObject control = ControlOf(go);
        if (control != null && control.inputEnabled)
            return false;
        SpriteRoot sprite = control as SpriteRoot;
        if (sprite != null && sprite.IsHidden())
            return true;
        Renderer shown = go.renderer;
        if (shown != null)
            return !shown.enabled;
        return control != null;
    }

    // The nearest hit along the ray that does not let the pointer through (LetsPointerThrough): what
    // a pointer on that ray would reach.
    public static bool NearestStop(Ray ray, float maxDistance, int layerMask, out RaycastHit stop)
    {
        if (!Physics.Raycast(ray, out stop, maxDistance, layerMask))
            return false;
        if (!LetsPointerThrough(stop.collider))
            return true;
        bool found = false;
        foreach (RaycastHit h in Physics.RaycastAll(ray, maxDistance, layerMask))
        {
            if (LetsPointerThrough(h.collider) || (found && h.distance >= stop.distance))
                continue;
            stop = h;
            found = true;
        }
        return found;
    }

    bool CastRay(ref POINTER_INFO p)
    {
        return NearestStop(p.ray, p.maxDistance, p.layerMask, out scratchHit);
    }

    // Raycasts the record's ray; answers whether anything was hit and gives the control there.
    bool Resolve(ref POINTER_INFO p, int c, out IUIObject control)
    {
        control = null;
        if (!CastRay(ref p))
        {
            scratchHit = default(RaycastHit);
            p.hit = scratchHit;
            return false;
        }
        p.hit = scratchHit;
        Collider collider = scratchHit.collider;
        IUIObject found = collider != null ? ControlOf(collider.gameObject) : null;
        if (found != null)
            control = Live(found.GetControl(ref p));
        if (control == null)
            NoteNonUIHit(p.id, c);
        return true;
    }

    void Send(IUIObject control, ref POINTER_INFO p, POINTER_INFO.EVENT_KIND e)
    {
        scratchRecord = p;
        scratchRecord.inputEvent = e;
        control.OnInput(scratchRecord);
    }

    void MarkHit(int id)
    {
        if (id >= 0 && id < pointerHitUI.Length)
            pointerHitUI[id] = true;
    }

    void Deliver(ref POINTER_INFO p, int c)
    {
        p.target = Live(p.target);
        if (p.target != null && p.target.dragging)
        {
            DragStep(p);
        }
        else
        {
            IUIObject h;
            bool hit;
            switch (p.inputEvent)
            {
                case POINTER_INFO.EVENT_KIND.NoChange:
                case POINTER_INFO.EVENT_KIND.Move:
                    hit = Resolve(ref p, c, out h);
                    if (!hit)
                    {
                        if (p.target != null && !p.held)
                        {
                            p.inputEvent = POINTER_INFO.EVENT_KIND.MoveOff;
                            p.target.OnInput(p);
                        }
                        if (!p.held)
                            p.target = null;
                    }
                    else if (!p.held)
                    {
                        if (p.target != null && !ReferenceEquals(p.target, h) && !inputLocked)
                            Send(p.target, ref p, POINTER_INFO.EVENT_KIND.MoveOff);
                        if (!inputLocked)
                        {
                            p.target = Live(h);
                            if (p.target != null)
                                p.target.OnInput(p);
                        }
                    }
                    else if (p.target != null && !inputLocked)
                    {
                        p.target.OnInput(p);
                    }
                    break;

                case POINTER_INFO.EVENT_KIND.Press:
                    hit = Resolve(ref p, c, out h);
                    if (!hit)
                    {
                        if (inputLocked && p.target != null)
                            Send(p.target, ref p, POINTER_INFO.EVENT_KIND.ReleaseOff);
                        p.target = null;
                    }
                    else
                    {
                        if (p.target != null && !ReferenceEquals(p.target, h) && !inputLocked)
                            Send(p.target, ref p, POINTER_INFO.EVENT_KIND.MoveOff);
                        if (!inputLocked)
                        {
                            p.target = Live(h);
                        }
                        else
                        {
                            if (Live(p.target) != null)
                                Send(p.target, ref p, POINTER_INFO.EVENT_KIND.ReleaseOff);
                            p.target = null;
                        }
                    }
                    bool focusKind = (p.type == POINTER_INFO.POINTER_KIND.Ray) == focusWithRay;
                    p.target = Live(p.target);
                    if (p.target == null)
                    {
                        if (focusKind)
                            SetFocus(null);
                    }
                    else
                    {
                        if (!inputLocked)
                            p.target.OnInput(p);
                        p.target = Live(p.target);
                        if (p.target != null && !ReferenceEquals(p.target, Live(focus)) && focusKind)
                            SetFocus(p.target);
                    }
                    break;

                case POINTER_INFO.EVENT_KIND.Release:
                case POINTER_INFO.EVENT_KIND.Tap:
                    Resolve(ref p, c, out h);
                    if (ReferenceEquals(h, p.target))
                    {
                        if (p.target != null)
                        {
                            p.target.OnInput(p);
                            MarkHit(p.id);
                        }
                    }
                    else
                    {
                        if (p.target != null)
                        {
                            Send(p.target, ref p, p.inputEvent == POINTER_INFO.EVENT_KIND.Release
                                 ? POINTER_INFO.EVENT_KIND.ReleaseOff : POINTER_INFO.EVENT_KIND.Tap);
                            MarkHit(p.id);
                        }
                        else if (h != null)
                        {
                            MarkHit(p.id);
                        }
                        if (!inputLocked)
                        {
                            p.target = Live(h);
                            if (p.target != null && p.inputEvent == POINTER_INFO.EVENT_KIND.Release)
                                p.target.OnInput(p);
                        }
                    }
                    if (p.type == POINTER_INFO.POINTER_KIND.Touch)
                        p.target = null;
                    break;

                case POINTER_INFO.EVENT_KIND.Drag:
                    if (CastRay(ref p))
                    {
                        p.hit = scratchHit;
                        if (p.target == null)
                            NoteNonUIHit(p.id, c);
                    }
                    else
                    {
                        p.hit = default(RaycastHit);
                    }
                    if (p.target != null && !inputLocked)
                    {
                        p.target.OnInput(p);
                        IUIObject t = Live(p.target);
                        p.target = t;
                        if (t != null && t.draggable && !p.isTap && t.inputEnabled)
                            BeginDrag(p);
                    }
                    break;

                default:
                    break;
            }
        }
        p.target = Live(p.target);
        if (p.target != null)
            MarkHit(p.id);
    }
}
