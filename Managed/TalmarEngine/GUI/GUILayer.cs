// Managed wrapper of the GUI layer of a camera: finds the screen-space GUI element under a screen
// position (pixels, z ignored).
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class GUILayer : Behaviour
    {
        public GUILayer() { }

        public GUIElement HitTest(Vector3 screenPosition) { return INTERNAL_CALL_HitTest(this, ref screenPosition); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern GUIElement INTERNAL_CALL_HitTest(GUILayer self, ref Vector3 screenPosition);
    }
}
