// Internal calls of the host for the physics tests.
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class PhysicsNative
    {
        // A physics manager over the real kit, with gravity (0, -9.81, 0).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StartPhysics();

        // One fixed physics step of 0.02 s.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FixedStep();

        // A new renderer on the game object that draws nothing; its wrapper is a Renderer.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TalmarEngine.Component AddTestRenderer(TalmarEngine.GameObject go);
    }
}
