// Internal calls the test host offers the terrain behaviour tests.
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class TerrainNative
    {
        // Whether the renderer's neighbour in a direction (0 left, 1 right, 2 top, 3 bottom) is the
        // other renderer (none when other is null).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool NeighborIs(TalmarEngine.TerrainRenderer renderer, int direction, TalmarEngine.TerrainRenderer other);

        // The base-map distance the renderer's last level-of-detail step was given.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float BasemapDistance(TalmarEngine.TerrainRenderer renderer);
    }
}
