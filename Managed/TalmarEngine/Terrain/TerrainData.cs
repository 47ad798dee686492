// Managed wrapper of a terrain data asset: made by script with the smallest heightmap (33 x 33), and
// the heightmap's grid and extent.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class TerrainData : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern TerrainData();

        public extern int heightmapWidth
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public extern int heightmapHeight
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public Vector3 size
        {
            get { Vector3 value; INTERNAL_get_size(out value); return value; }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_size(out Vector3 value);
    }
}
