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

        // How many lights the tree renderer's last render was handed.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int TreeLightCount(TalmarEngine.TreeRenderer renderer);

        // The renderer's name in the record of calls (any of the three renderer classes).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string Key(object renderer);

        // Records the renderer calls the terrain behaviour makes until StopRecording, which answers
        // them as "Class.Call@key" entries joined by ';' (the level-of-detail steps, the neighbours,
        // the renders and the detail reloads).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StartRecording();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string StopRecording();
    }
}
