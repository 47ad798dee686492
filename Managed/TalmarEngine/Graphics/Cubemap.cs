// Managed wrapper of a cube map texture (the native Cubemap): six square faces of one size.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class Cubemap : Texture
    {
        public Cubemap(int size, int format, bool mipmap) { Internal_Create(this, size, format, mipmap); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Create(Cubemap mono, int size, int format, bool mipmap);

        // Faces: 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z.
        public void SetPixel(int face, int x, int y, Color color) { INTERNAL_CALL_SetPixel(this, face, x, y, ref color); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetPixel(Cubemap self, int face, int x, int y, ref Color color);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern Color GetPixel(int face, int x, int y);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern Color[] GetPixels(int face, int miplevel);
        public Color[] GetPixels(int face) { return GetPixels(face, 0); }
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void SetPixels(Color[] colors, int face, int miplevel);
        public void SetPixels(Color[] colors, int face) { SetPixels(colors, face, 0); }
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void Apply(bool updateMipmaps);
        public void Apply() { Apply(true); }
        public extern int format
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }
    }
}
