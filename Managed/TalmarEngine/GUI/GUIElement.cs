// Managed wrapper of the screen-space GUI elements (text and texture elements): their rectangle on the
// screen and whether a screen position falls inside it; what a GUI layer's hit test answers with.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class GUIElement : Behaviour
    {
        // The rectangle in pixels for the camera's pixel rectangle, or for the window (at the origin)
        // when the camera is null.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Rect GetScreenRect(Camera camera);

        public bool HitTest(Vector3 screenPosition, Camera camera)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition, camera);
        }

        public bool HitTest(Vector3 screenPosition)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition, null);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_HitTest(GUIElement self, ref Vector3 screenPosition, Camera camera);

        public Rect GetScreenRect()
        {
            return GetScreenRect(null);
        }
    }
}
