// Where automatic layout finds the GUI state. Without a GUI installed every call outside a GUI
// frame is refused and events read as ignored.
using System;

namespace TalmarEngine
{
    internal static class LayoutHost
    {
        private static ILayoutHost s_Current = new NoGUI();

        // Never null: assigning null puts the empty state back.
        internal static ILayoutHost current
        {
            get { return s_Current; }
            set { s_Current = value ?? new NoGUI(); }
        }

        private sealed class NoGUI : ILayoutHost
        {
            private const int kIgnoreEvent = 11;
            private readonly ILayoutStyle m_Empty = new PlainLayoutStyle();

            public int eventType { get { return kIgnoreEvent; } }
            public string eventTypeName { get { return LayoutMessages.EventTypeName(kIgnoreEvent); } }
            public int screenWidth { get { return Screen.width; } }
            public int screenHeight { get { return Screen.height; } }

            public void EnsureInsideGUICall()
            {
                throw new ArgumentException("GUI functions can only be called from inside OnGUI.");
            }

            public ILayoutStyle emptyStyle { get { return m_Empty; } }
            public ILayoutStyle NewStyle() { return new PlainLayoutStyle(); }
            public object CopyContent(object content) { return content; }

            public bool FindWindow(int windowId, out Rect rect, out ILayoutStyle style)
            {
                Debug.LogError("GUI layout: no window " + windowId + " without a GUI.");
                rect = new Rect();
                style = null;
                return false;
            }

            public void MoveWindow(int windowId, Rect rect) { }
        }
    }
}
