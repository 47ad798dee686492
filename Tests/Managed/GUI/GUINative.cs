// Internal calls the test host gives the managed GUI tests.
using System;
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class GUINative
    {
        // A new native control-ID list that lives as long as the process.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern IntPtr NewIDList();

        // The GUI event dispatcher the GUI calls report to (once).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUp();

        // The values a style's native record holds, as one text.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string StyleRecord(TalmarEngine.GUIStyle style);
    }
}
