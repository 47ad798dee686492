// Internal calls the test host gives the managed GUI tests (beside GUINative's native lists).
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class GUIHostNative
    {
        // The GUI event dispatcher the GUI calls report to (once).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUp();

        // The values a style's native record holds, as one text.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string StyleRecord(TalmarEngine.GUIStyle style);

        // Looks the built-in skin up under another resource name (null: the engine's own) and
        // forgets the loaded one and whether its absence was reported.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UseBuiltinSkinName(string name);
    }
}
