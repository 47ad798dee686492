// One camera as the pointer messages see it: MouseEventSource gives one of these per camera;
// `camera` is the camera component itself, recorded in CursorHit.hitCamera.
namespace TalmarEngine
{
    internal abstract class MouseEventCamera
    {
        internal abstract Camera camera { get; }

        // The camera's rectangle on the screen in pixels, y from the bottom.
        internal abstract Rect pixelRect { get; }

        // The element the camera's GUI layer finds at the screen position; null when the camera
        // has no GUI layer or the layer finds nothing there.
        internal abstract Component HitTestGUILayer(Vector3 screenPosition);

        internal abstract float farClipPlane { get; }

        internal abstract int cullingMask { get; }

        // 1 skybox, 2 solid colour, 3 depth only, 4 nothing.
        internal abstract int clearFlags { get; }

        internal abstract Ray ScreenPointToRay(Vector3 screenPosition);
    }
}
