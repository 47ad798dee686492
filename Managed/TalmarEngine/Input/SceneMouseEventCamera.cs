// A camera component as the pointer messages see it: its pixel rectangle, far clip plane, culling
// mask, clear flags and rays; the GUI element under a point is its GUI layer's answer.
namespace TalmarEngine
{
    internal sealed class SceneMouseEventCamera : MouseEventCamera
    {
        private readonly Camera m_Camera;

        internal SceneMouseEventCamera(Camera camera) { m_Camera = camera; }

        internal override Camera camera { get { return m_Camera; } }
        internal override Rect pixelRect { get { return m_Camera.pixelRect; } }
        internal override Component HitTestGUILayer(Vector3 screenPosition)
        {
            GUILayer layer = m_Camera.GetComponent(typeof(GUILayer)) as GUILayer;
            return layer != null ? layer.HitTest(screenPosition) : null;
        }
        internal override float farClipPlane { get { return m_Camera.farClipPlane; } }
        internal override int cullingMask { get { return m_Camera.cullingMask; } }
        internal override int clearFlags { get { return m_Camera.clearFlags; } }
        internal override Ray ScreenPointToRay(Vector3 screenPosition) { return m_Camera.ScreenPointToRay(screenPosition); }
    }
}
