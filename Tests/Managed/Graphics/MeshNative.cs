// Internal calls of the host for the mesh tests.
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class MeshNative
    {
        // The sample bundle's built-in resources become the engine's; false when they cannot be read.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool UseDefaultResources();

        // What the game object's mesh filter, mesh renderer and collider hold.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string Describe(TalmarEngine.GameObject go);
    }
}
