// The companion of a window laid out automatically: the window's body, the client rectangle the
// script gave and its hints. The window runs RunBody as its body, which prepares the window's root
// container before the script's body fills it.

namespace TalmarEngine
{
    internal sealed class LayoutWindowCall
    {
        public readonly WindowBody body;
        public readonly Rect clientRect;
        public readonly LayoutHint[] hints;

        public LayoutWindowCall(WindowBody body, Rect clientRect, LayoutHint[] hints)
        {
            this.body = body;
            this.clientRect = clientRect;
            this.hints = hints;
        }

        public void RunBody(int windowId)
        {
            LayoutContainer root = GUILayoutSystem.targetContainer;
            ILayoutHost host = LayoutHost.current;
            if (host.eventType == GUILayoutSystem.kLayoutEvent)
            {
                Rect windowRect;
                ILayoutStyle windowStyle;
                bool found = host.FindWindow(windowId, out windowRect, out windowStyle);
                root.zeroOrigin = true;
                root.placedRect = clientRect;
                if (hints != null)
                    root.TakeHints(hints);
                root.windowContainer = true;
                root.windowId = windowId;
                // A window the GUI does not know leaves the root's style as it was.
                if (found)
                    root.itemStyle = windowStyle;
            }
            else
            {
                root.RewindCursor();
            }
            if (body != null)
                body(windowId);
        }
    }
}
