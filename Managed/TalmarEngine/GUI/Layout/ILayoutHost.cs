// The GUI state automatic layout works through: the current event, the screen size, the GUI-frame
// check, the shared empty style, contents and the windows whose roots the layout places.
// LayoutHost.current holds the implementation in use.
namespace TalmarEngine
{
    internal interface ILayoutHost
    {
        // The current event's type (7 repaint, 8 layout, 12 used, ...) and its name for messages.
        int eventType { get; }
        string eventTypeName { get; }

        int screenWidth { get; }
        int screenHeight { get; }

        // Throws when no GUI frame is open.
        void EnsureInsideGUICall();

        // The style that stands for "no style".
        ILayoutStyle emptyStyle { get; }

        // A new style with default settings (the gap style is made once from it).
        ILayoutStyle NewStyle();

        // A copy of a content that the caller may keep.
        object CopyContent(object content);

        // The rectangle and style of the window with the ID; false (after the window lookup has
        // logged) when there is none.
        bool FindWindow(int windowId, out Rect rect, out ILayoutStyle style);

        // Replaces the window's rectangle and sets its rect-changed flag.
        void MoveWindow(int windowId, Rect rect);
    }
}
