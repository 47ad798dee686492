// The automatic-layout passes as the GUI frame reaches them. They do nothing until automatic layout
// is built on them.
namespace TalmarEngine
{
    internal static class GUILayoutSystem
    {
        // Makes the layout record of the behaviour (or window) current.
        internal static object SelectRecord(int id, bool isWindow) { return null; }

        // Starts a behaviour's pass with layout.
        internal static void BeginPass(int instanceID) { }

        // Ends a behaviour's pass with layout; in the layout event it lays the items out.
        internal static void EndPass() { }

        // Measures and places the current record's items.
        internal static void RunLayout() { }
    }
}
