// Automatic layout over the engine's GUI: the active event, the screen, the GUI frame check, the
// styles' layout views and the current window set.
namespace TalmarEngine
{
    internal sealed class GUILayoutHost : ILayoutHost
    {
        private const int kIgnoreEvent = (int)EventType.Ignore;

        // Outside a GUI frame there is no event: it reads as ignored.
        public int eventType
        {
            get
            {
                Event current = Event.activeEvent;
                return current != null ? current.effectiveType : kIgnoreEvent;
            }
        }

        public string eventTypeName { get { return ((EventType)eventType).ToString(); } }
        public int screenWidth { get { return Screen.width; } }
        public int screenHeight { get { return Screen.height; } }

        public void EnsureInsideGUICall()
        {
            GUIUtility.EnsureInsideGUICall();
        }

        public ILayoutStyle emptyStyle { get { return GUIStyleLayoutView.Of(GUIStyle.emptyStyle); } }
        public ILayoutStyle NewStyle() { return GUIStyleLayoutView.Of(new GUIStyle()); }
        public object CopyContent(object content) { return new ControlContent((ControlContent)content); }

        public bool FindWindow(int windowId, out Rect rect, out ILayoutStyle style)
        {
            WindowRecord w = GUI.FindWindow(WindowSet.current, windowId);
            if (w == null)
            {
                rect = new Rect();
                style = null;
                return false;
            }
            rect = w.rect;
            style = GUIStyleLayoutView.Of(w.style);
            return true;
        }

        public void MoveWindow(int windowId, Rect rect)
        {
            WindowRecord w = GUI.FindWindow(WindowSet.current, windowId);
            if (w == null)
                return;
            w.rect = rect;
            w.rectChanged = true;
        }
    }
}
