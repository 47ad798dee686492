// Managed wrapper of a render texture (the native RenderTexture): a texture cameras and blits render
// into, described by size, depth bits and format; its surfaces exist once created. Also the active
// render target and the pool of temporary render textures.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class RenderTexture : Texture
    {
        public RenderTexture(int width, int height, int depth, int format)
        {
            Internal_CreateRenderTexture(this);
            this.width = width;
            this.height = height;
            this.depth = depth;
            this.format = format;
        }
        // Format 7: the device's default colour format.
        public RenderTexture(int width, int height, int depth) : this(width, height, depth, 7) { }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Internal_CreateRenderTexture(RenderTexture rt);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern RenderTexture GetTemporary(int width, int height, int depthBuffer, int format);
        public static RenderTexture GetTemporary(int width, int height, int depthBuffer) { return GetTemporary(width, height, depthBuffer, 7); }
        public static RenderTexture GetTemporary(int width, int height) { return GetTemporary(width, height, 0, 7); }
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ReleaseTemporary(RenderTexture temp);

        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int Internal_GetWidth(RenderTexture mono);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Internal_SetWidth(RenderTexture mono, int width);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int Internal_GetHeight(RenderTexture mono);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Internal_SetHeight(RenderTexture mono, int width);
        public override int width
        {
            get { return Internal_GetWidth(this); }
            set { Internal_SetWidth(this, value); }
        }
        public override int height
        {
            get { return Internal_GetHeight(this); }
            set { Internal_SetHeight(this, value); }
        }
        // Bits of the depth buffer: 0, 16 or 24.
        public extern int depth
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern bool isPowerOfTwo
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // 0 ARGB32, 1 depth; 7 the device's default.
        public extern int format
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern bool useMipMap
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern bool isCubemap
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public bool Create() { return INTERNAL_CALL_Create(this); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool INTERNAL_CALL_Create(RenderTexture self);
        public void Release() { INTERNAL_CALL_Release(this); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_Release(RenderTexture self);
        public bool IsCreated() { return INTERNAL_CALL_IsCreated(this); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool INTERNAL_CALL_IsCreated(RenderTexture self);
        public void DiscardContents() { INTERNAL_CALL_DiscardContents(this); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_DiscardContents(RenderTexture self);

        public Vector2 GetTexelOffset()
        {
            Vector2 output = new Vector2();
            Internal_GetTexelOffset(this, out output);
            return output;
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Internal_GetTexelOffset(RenderTexture tex, out Vector2 output);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void SetGlobalShaderProperty(string propertyName);
        // Kept for scripts written against older versions: does nothing.
        public void SetUnusedColor(Color color) { }

        // The current render target; null renders to the screen.
        public static extern RenderTexture active
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // Whether render textures can be used; switching off releases every render texture's surfaces.
        public static extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
