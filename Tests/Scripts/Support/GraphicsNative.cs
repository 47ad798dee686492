// The engine test host's graphics set-up, for game tests that make materials or read cameras: a
// headless graphics device and the render managers (the same internal call the engine's own managed
// tests use).
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class GraphicsNative
    {
        // Makes the device and managers once per process; true when there is a device.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool SetUp();
    }
}
