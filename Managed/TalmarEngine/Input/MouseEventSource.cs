// What MouseEventDispatcher reads from the rest of the engine: the mouse (from Input), the camera
// list (rendering), whether the GUI used the mouse this frame (GUI) and the ray cast against the
// colliders (physics). The subsystems that own these may install a subclass as `current`; this base
// reads the mouse from Input, lists the render manager's enabled cameras, casts its rays through
// Physics.Raycast, and answers a mouse the GUI did not use.
namespace TalmarEngine
{
    internal class MouseEventSource
    {
        private static MouseEventSource s_Current = new MouseEventSource();

        // Never null: assigning null puts the base back.
        internal static MouseEventSource current
        {
            get { return s_Current; }
            set { s_Current = value ?? new MouseEventSource(); }
        }

        // Pixels, y from the bottom.
        internal virtual Vector3 mousePosition { get { return Input.mousePosition; } }

        internal virtual bool GetMouseButtonDown(int button) { return Input.GetMouseButtonDown(button); }

        internal virtual bool GetMouseButton(int button) { return Input.GetMouseButton(button); }

        // Every enabled camera in the render manager's order (on-screen cameras first, each list by
        // depth).
        internal virtual MouseEventCamera[] GetAllCameras()
        {
            Camera[] all = Camera.allCameras;
            int enabled = 0;
            foreach (Camera camera in all)
                if (camera != null && camera.enabled)
                    enabled++;
            MouseEventCamera[] cameras = new MouseEventCamera[enabled];
            int next = 0;
            foreach (Camera camera in all)
                if (camera != null && camera.enabled)
                    cameras[next++] = new SceneMouseEventCamera(camera);
            return cameras;
        }

        internal virtual bool IsMouseUsedByGUI() { return GUIUtility.mouseUsed; }

        // The first collider along the ray within distance whose layer is in layerMask, with the
        // rigid body it rides on.
        internal virtual bool Raycast(Ray ray, float distance, int layerMask, out MouseRaycastHit hit)
        {
            hit = new MouseRaycastHit();
            RaycastHit physicsHit;
            if (!Physics.Raycast(ray, out physicsHit, distance, layerMask))
                return false;
            hit.collider = physicsHit.collider;
            hit.rigidbody = physicsHit.rigidbody;
            return true;
        }
    }
}
