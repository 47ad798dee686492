using System.Text;
using TalmarEngine;

// The UI manager's frame: the update that polls the touches, the mouse or the ray and keeps a
// pointer record for each.
public partial class UIManager
{
    // ---- Per-frame update and the polls.

    public virtual void Update()
    {
        float now = Time.realtimeSinceStartup;
        realDeltaTime = now - lastUpdateTime;
        lastUpdateTime = now;
        int frame = Time.frameCount;
        if (lastPolledFrame == frame)
            return;
        lastPolledFrame = frame;
        if (pointers == null)
            return;
        if (poller != null)
            poller();
        if (Live(focus) != null)
        {
            if (Application.isEditor)
                PollEditorKeyboard();
            else
                PollKeyboard();
        }
        Dispatch();
    }

    void PollMouseThenRay()
    {
        PollMouse();
        PollRay();
    }

    void PollTouchesThenRay()
    {
        PollTouches();
        PollRay();
    }

    // A pointer went down: a fresh record (zero motion, the tap flag set) with the next action id.
    void BeginPress(ref POINTER_INFO p, Vector3 at)
    {
        p.Reset(actionCounter);
        ++actionCounter;
        p.inputEvent = POINTER_INFO.EVENT_KIND.Press;
        p.held = true;
        p.pressPosition = at;
        p.pressTime = Time.time;
    }

    // A pointer went up: a tap while it stayed within the tolerance, else a release.
    static void EndPress(ref POINTER_INFO p)
    {
        p.inputEvent = p.isTap ? POINTER_INFO.EVENT_KIND.Tap : POINTER_INFO.EVENT_KIND.Release;
        p.held = false;
        p.pressTime = 0f;
    }

    void TapTest(ref POINTER_INFO p)
    {
        if (!p.isTap)
            return;
        Vector3 d = p.pressPosition - p.position;
        if (Mathf.Abs(d.x) > dragThreshold || Mathf.Abs(d.y) > dragThreshold)
            p.isTap = false;
    }

    void PollMouse()
    {
        if (uiCameras.Length == 0)
            return;
        bool down = MouseButtonHeld();
        float wheel = MouseWheel() * realDeltaTime;
        StepMouse(ref pointers[0, activePointers[0]], down, wheel, MousePosition());
    }

    // The mouse as the engine reports it; a scripted mouse replaces these reads.
    protected virtual bool MouseButtonHeld() { return Input.GetMouseButton(0); }
    protected virtual Vector3 MousePosition() { return Input.mousePosition; }
    protected virtual float MouseWheel() { return Input.GetAxis(WheelAxisName); }

    // One mouse poll of the pointer's record in the first camera, carried over to the others.
    void StepMouse(ref POINTER_INFO p, bool down, float wheel, Vector3 m)
    {
        if (down && p.held)
        {
            if (m != p.position)
            {
                p.inputEvent = POINTER_INFO.EVENT_KIND.Drag;
                p.delta = m - p.position;
                p.position = m;
                TapTest(ref p);
            }
            else
            {
                p.inputEvent = POINTER_INFO.EVENT_KIND.NoChange;
                p.delta = Vector3.zero;
            }
        }
        else if (down)
        {
            // The reset zeroes the position, so the press's delta is the mouse position itself.
            // The hovered control stays the target here: the dispatch of the press tells it that
            // it lost the pointer (or takes it over) before the target changes.
            BeginPress(ref p, m);
            p.delta = m;
        }
        else if (p.held)
        {
            p.delta = m - p.position;
            p.position = m;
            TapTest(ref p);
            EndPress(ref p);
        }
        else if (m != p.position)
        {
            p.inputEvent = POINTER_INFO.EVENT_KIND.Move;
            p.delta = m - p.position;
            p.position = m;
        }
        else
        {
            p.inputEvent = POINTER_INFO.EVENT_KIND.NoChange;
            p.delta = Vector3.zero;
        }
        if (wheel != 0f)
            p.delta.z = wheel;
        p.position = m;
        p.previousRay = p.ray;
        p.ray = ScreenRay(p.camera, p.position, p.ray);

        int slot = p.id;
        for (int c = 1; c < uiCameras.Length; ++c)
        {
            if (uiCameras[c] == null || !CameraUsable(uiCameras[c].camera))
                continue;
            CarryOver(c, slot);
        }
    }

    static Ray ScreenRay(Camera camera, Vector3 position, Ray fallback)
    {
        return camera != null ? camera.ScreenPointToRay(position) : fallback;
    }

    void CarryOver(int c, int slot)
    {
        pointers[c, slot].CopySharedState(pointers[0, slot]);
        pointers[c, slot].previousRay = pointers[c, slot].ray;
        pointers[c, slot].ray = ScreenRay(pointers[c, slot].camera, pointers[c, slot].position, pointers[c, slot].ray);
    }

    // The slot a finger holds, or a new one for a finger that has none: its own slot when that is
    // free, else the highest free slot that no live finger of that number is holding on to; -1
    // when every slot is taken, and the finger is then ignored.
    int SlotForFinger(int finger, out bool fresh)
    {
        fresh = false;
        for (int s = 0; s < numTouchSlots; ++s)
            if (slotFinger[s] == finger)
                return s;
        fresh = true;
        if (finger >= 0 && finger < numTouchSlots && slotFinger[finger] < 0)
        {
            slotFinger[finger] = finger;
            return finger;
        }
        for (int s = numTouchSlots - 1; s >= 0; --s)
            if (slotFinger[s] < 0 && !FingerIsDown(s))
            {
                slotFinger[s] = finger;
                return s;
            }
        return -1;
    }

    static bool FingerIsDown(int finger)
    {
        int count = Input.touchCount;
        for (int i = 0; i < count; ++i)
            if (Input.GetTouch(i).fingerId == finger)
                return true;
        return false;
    }

    void PollTouches()
    {
        if (uiCameras.Length == 0)
            return;
        int count = Input.touchCount;
        for (int s = 0; s < numTouchSlots; ++s)
            slotSeen[s] = false;
        numActive = 0;
        for (int i = 0; i < count && numActive < numTouchSlots; ++i)
        {
            Touch touch = Input.GetTouch(i);
            TouchPhase phase = touch.phase;
            bool ending = phase == TouchPhase.Ended || phase == TouchPhase.Canceled;
            bool fresh;
            int s = SlotForFinger(touch.fingerId, out fresh);
            if (s < 0 || (fresh && ending))
            {
                // A finger that ends without ever having had a record has nothing to report.
                if (s >= 0)
                    slotFinger[s] = -1;
                continue;
            }
            // A finger that got its slot only now (it found none at its press) starts as a press.
            if (fresh)
                phase = TouchPhase.Began;
            slotSeen[s] = true;
            activePointers[numActive++] = s;
            StepTouch(ref pointers[0, s], phase, new Vector3(touch.position.x, touch.position.y, 0f),
                      new Vector3(touch.deltaPosition.x, touch.deltaPosition.y, 0f));
        }
        // Slots of lifted fingers, and of fingers that vanished without an end, come free after
        // the poll, so a slot never carries two fingers in one frame.
        for (int s = 0; s < numTouchSlots; ++s)
            if (!slotSeen[s] || !pointers[0, s].held)
                slotFinger[s] = -1;

        for (int c = 1; c < uiCameras.Length; ++c)
            for (int i = 0; i < numActive; ++i)
                CarryOver(c, activePointers[i]);
    }

    void StepTouch(ref POINTER_INFO p, TouchPhase phase, Vector3 position, Vector3 delta)
    {
        switch (phase)
        {
            case TouchPhase.Began:
                BeginPress(ref p, position);
                p.target = null;
                break;
            case TouchPhase.Moved:
                p.inputEvent = POINTER_INFO.EVENT_KIND.Drag;
                p.delta = delta;
                p.position = position;
                TapTest(ref p);
                break;
            case TouchPhase.Stationary:
                p.inputEvent = POINTER_INFO.EVENT_KIND.NoChange;
                p.delta = Vector3.zero;
                break;
            default:
                p.delta = delta;
                EndPress(ref p);
                break;
        }
        p.position = position;
        p.previousRay = p.ray;
        p.ray = ScreenRay(p.camera, p.position, p.ray);
    }

    void PollRay()
    {
        bool active;
        if (!string.IsNullOrEmpty(rayButtonName))
        {
            active = Input.GetButton(rayButtonName);
        }
        else
        {
            active = rayState != RAY_STATE.Inactive;
            if (rayState == RAY_STATE.ActiveOnce)
                rayState = RAY_STATE.Inactive;
        }
        rayActive = active;
        Transform t = rayTransform;
        if (t == null)
            return;
        Vector3 origin = t.position;
        Vector3 forward = t.forward;
        Vector3 w = origin + forward * rayMaxDistance;
        bool moved = forward != rayPointer.ray.direction || origin != rayPointer.ray.origin;
        if (active && rayPointer.held)
        {
            if (moved)
            {
                rayPointer.inputEvent = POINTER_INFO.EVENT_KIND.Drag;
                rayPointer.delta = w - rayPointer.position;
                rayPointer.position = w;
                if (rayPointer.isTap && (rayPointer.pressPosition - rayPointer.position).sqrMagnitude > rayDragThreshold * rayDragThreshold)
                    rayPointer.isTap = false;
            }
            else
            {
                rayPointer.inputEvent = POINTER_INFO.EVENT_KIND.NoChange;
                rayPointer.delta = Vector3.zero;
            }
        }
        else if (active)
        {
            BeginPress(ref rayPointer, w);
            rayPointer.delta = w;
            rayPointer.position = w;
        }
        else if (rayPointer.held)
        {
            rayPointer.delta = w - rayPointer.position;
            rayPointer.position = w;
            EndPress(ref rayPointer);
        }
        else if (moved)
        {
            rayPointer.inputEvent = POINTER_INFO.EVENT_KIND.Move;
            rayPointer.delta = w - rayPointer.position;
            rayPointer.position = w;
        }
        else
        {
            rayPointer.inputEvent = POINTER_INFO.EVENT_KIND.NoChange;
            rayPointer.delta = Vector3.zero;
        }
        rayPointer.previousRay = rayPointer.ray;
        rayPointer.ray = new Ray(origin, forward);
    }
}
