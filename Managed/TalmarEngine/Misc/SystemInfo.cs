// Facts about the device for scripts: operating system, processor, memory, the graphics device and
// its abilities, and the device's identity.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class SystemInfo
    {
        public static extern string operatingSystem { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string processorType { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int processorCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int systemMemorySize { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int graphicsMemorySize { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string graphicsDeviceName { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string graphicsDeviceVendor { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string graphicsDeviceVersion { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int graphicsDeviceID { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int graphicsDeviceVendorID { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int graphicsShaderLevel { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int graphicsPixelFillrate { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern bool supportsShadows { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern bool supportsRenderTextures { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern bool supportsImageEffects { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern bool supportsVertexPrograms { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // The render-texture format by its number (0 ARGB32, 1 depth, 3 shadow map, 4 RGB565,
        // 5 ARGB4444, 6 ARGB1555, 7 default); false for every format without render textures.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool SupportsRenderTextureFormat(int format);

        public static extern string deviceUniqueIdentifier { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string deviceName { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string deviceModel { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
