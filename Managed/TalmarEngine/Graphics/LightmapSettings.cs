// The current scene's baked lightmaps and how they are used.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class LightmapSettings : Object
    {
        public LightmapSettings() { }

        // A new array on every read; setting replaces the whole list (null elements are refused).
        public static extern LightmapData[] lightmaps
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // 0 single lightmaps, 1 dual lightmaps.
        public static extern int lightmapsMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
