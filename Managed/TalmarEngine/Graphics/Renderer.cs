// Managed wrapper of the renderer base: so far the lightmap tiling and offset that ray hits read
// (the other members come with the renderer's script interface).
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class Renderer : Component
    {
        // x, y: the scale of the lightmap coordinates; z, w: their offset.
        public Vector4 lightmapTilingOffset
        {
            get { Vector4 value; INTERNAL_get_lightmapTilingOffset(out value); return value; }
            set { INTERNAL_set_lightmapTilingOffset(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_lightmapTilingOffset(out Vector4 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_lightmapTilingOffset(ref Vector4 value);
    }
}
