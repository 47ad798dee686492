// Where the window passes meet automatic layout: saving and restoring the layout system's current
// references around the passes, and opening a window's layout root before its body runs in the
// layout event (with exact width and height hints from the window's rectangle when force-rect is
// set).
namespace TalmarEngine
{
    public static partial class GUI
    {
        private static object SaveLayoutReferences()
        {
            return GUILayoutSystem.SaveCurrent();
        }

        private static void RestoreLayoutReferences(object saved)
        {
            GUILayoutSystem.RestoreCurrent(saved);
        }

        private static void BeginWindowLayout(WindowRecord w)
        {
            LayoutHint[] hints = null;
            if (w.forceRect)
                hints = new[] { GUILayout.ExactWidth(w.rect.width), GUILayout.ExactHeight(w.rect.height) };
            GUILayoutSystem.BeginWindowPass(w.windowID, w.style, hints);
        }
    }
}
