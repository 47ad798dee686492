using System.Runtime.CompilerServices;

// The bench host's touch, screen and physics calls for the touch benchmark.
public static class TouchBenchNative
{
    // A physics manager over the real kit, made once.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartPhysics();

    // The size Screen.width and Screen.height answer.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetScreenSize(int width, int height);

    // One finger event as the platform gives it (phase 0 began, 1 moved, 3 ended; view points,
    // origin top left); scripts see it after the next NextFrame.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Touch(int phase, int finger, float x, float y);

    // The platform's touch step at the start of a frame.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void NextFrame();
}
