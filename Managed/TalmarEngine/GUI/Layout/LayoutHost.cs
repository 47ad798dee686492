// Where automatic layout finds the GUI state: the engine's GUI unless a test installs its own.
namespace TalmarEngine
{
    internal static class LayoutHost
    {
        private static ILayoutHost s_Current = new GUILayoutHost();

        // Never null: assigning null puts the engine's GUI back.
        internal static ILayoutHost current
        {
            get { return s_Current; }
            set { s_Current = value ?? new GUILayoutHost(); }
        }
    }
}
