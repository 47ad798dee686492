// The entry points of the window passes and of the scroll-pane stack that the GUI frame and the
// control IDs reach. They do nothing until floating windows and scroll panes are built on them.
using System.Collections.Generic;

namespace TalmarEngine
{
    // The state of one scroll pane.
    internal sealed class ScrollPaneState
    {
    }

    public static partial class GUI
    {
        internal static readonly Stack<ScrollPaneState> openScrollPanes = new Stack<ScrollPaneState>();

        // The input pass of the windows, invoked by the GUI manager before the behaviours.
        internal static void BeginWindows(Event evt, int skinMode, IDList list, int ownerInstanceID) { }

        // The layout and repaint pass of the windows, after the behaviours.
        internal static void EndWindows(IDList list) { }

        // The innermost open scroll pane, or null.
        internal static ScrollPaneState TopScrollPane() { return openScrollPanes.Count > 0 ? openScrollPanes.Peek() : null; }

        // Scrolls the pane so that the rectangle shows.
        internal static void ShowRect(ScrollPaneState pane, Rect rect) { }

        public static void GiveWindowFocus(int windowID)
        {
            GUIUtility.EnsureInsideGUICall();
            focusedWindowID = windowID;
        }

        // The ID of the window whose body runs; -1 outside window bodies.
        internal static int CurrentWindowID() { return -1; }
    }
}
