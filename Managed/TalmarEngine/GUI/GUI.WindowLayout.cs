// Where the window passes meet automatic layout: saving and restoring the layout system's current
// references around the passes, and opening a window's layout root before its body runs in the
// layout event (with exact width and height hints from the window's rectangle when force-rect is
// set). Until automatic layout provides its window pass these steps do nothing.
namespace TalmarEngine
{
    public static partial class GUI
    {
        private static object SaveLayoutReferences()
        {
            return null;
        }

        private static void RestoreLayoutReferences(object saved)
        {
        }

        private static void BeginWindowLayout(WindowRecord w)
        {
        }
    }
}
