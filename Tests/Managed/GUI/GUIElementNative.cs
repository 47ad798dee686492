// Internal calls the test host offers the GUI element, text mesh and vertex light tests.
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class GUIElementNative
    {
        // The render manager's window rectangle (pixels).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetWindowRect(ref TalmarEngine.Rect rect);

        // The mesh the text mesh builds its text into.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TalmarEngine.Mesh TextMeshMesh(TalmarEngine.TextMesh textMesh);

        // Makes a recording device the process's device when it has none; true when its device records.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool UseRecordingDevice();

        // Whether the recording device's fixed-function light slot is on, and what it was given.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool DeviceLightSlot(int slot, out TalmarEngine.Vector3 position, out TalmarEngine.Color color);
    }
}
