// Pointer messages for scripts: once per frame the host calls DispatchMouseEvents, which finds
// the GUI element and the collider under the mouse through the cameras and sends OnCursorPress,
// OnCursorDrag, OnCursorReleaseAsClick, OnCursorRelease, OnCursorEnter, OnCursorOver and
// OnCursorExit to the game objects involved. Only mouse button 0 is tracked.
namespace TalmarEngine
{
    internal static class MouseEventDispatcher
    {
        // Slot 0 holds GUI elements, slot 1 colliders.
        private const int kGUISlot = 0;
        private const int kColliderSlot = 1;

        // Layer 2 is left out of the pointer's ray casts.
        private const int kIgnoreRaycastLayerBit = 1 << 2;

        // What was under the mouse in the previous pass, and what the button went down on.
        internal static readonly CursorHit[] s_PreviousHits = new CursorHit[2];
        internal static readonly CursorHit[] s_PressedHits = new CursorHit[2];

        internal static void DispatchMouseEvents()
        {
            MouseEventSource source = MouseEventSource.current;
            CursorHit[] current = new CursorHit[2];

            Vector3 mousePosition = source.mousePosition;
            MouseEventCamera[] cameras = source.GetAllCameras();

            if (!source.IsMouseUsedByGUI() && cameras != null)
            {
                foreach (MouseEventCamera camera in cameras)
                {
                    if (camera == null || !camera.pixelRect.Contains(mousePosition))
                        continue;

                    Component element = camera.HitTestGUILayer(mousePosition);
                    if (element != null)
                    {
                        current[kGUISlot].hitObject = element.gameObject;
                        current[kGUISlot].hitCamera = camera.camera;
                    }

                    float farClip = camera.farClipPlane;
                    if (farClip > 0f)
                    {
                        Ray ray = camera.ScreenPointToRay(mousePosition);
                        int layerMask = camera.cullingMask & ~kIgnoreRaycastLayerBit;
                        MouseRaycastHit hit;
                        if (source.Raycast(ray, farClip, layerMask, out hit))
                        {
                            current[kColliderSlot].hitObject = hit.rigidbody != null ? hit.rigidbody.gameObject : hit.collider.gameObject;
                            current[kColliderSlot].hitCamera = camera.camera;
                            continue;
                        }
                    }

                    // A camera that clears the screen hides the colliders found through the
                    // cameras drawn before it.
                    int clearFlags = camera.clearFlags;
                    if (clearFlags == 1 || clearFlags == 2)
                        current[kColliderSlot] = new CursorHit();
                }
            }

            for (int i = 0; i < 2; i++)
            {
                if (source.GetMouseButtonDown(0))
                {
                    if (current[i])
                    {
                        s_PressedHits[i] = current[i];
                        s_PressedHits[i].Notify("OnCursorPress");
                    }
                }
                else if (!source.GetMouseButton(0))
                {
                    if (s_PressedHits[i])
                    {
                        if (CursorHit.SameAs(current[i], s_PressedHits[i]))
                            s_PressedHits[i].Notify("OnCursorReleaseAsClick");
                        s_PressedHits[i].Notify("OnCursorRelease");
                        s_PressedHits[i] = new CursorHit();
                    }
                }
                else if (s_PressedHits[i])
                {
                    s_PressedHits[i].Notify("OnCursorDrag");
                }

                if (CursorHit.SameAs(current[i], s_PreviousHits[i]))
                {
                    if (current[i])
                        current[i].Notify("OnCursorOver");
                }
                else
                {
                    if (s_PreviousHits[i])
                        s_PreviousHits[i].Notify("OnCursorExit");
                    if (current[i])
                    {
                        current[i].Notify("OnCursorEnter");
                        current[i].Notify("OnCursorOver");
                    }
                }

                s_PreviousHits[i] = current[i];
            }
        }
    }
}
