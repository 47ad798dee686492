// Facts about the device for scripts: processor, memory, operating system and device strings.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class SystemInfo
    {
        public static extern int systemMemorySize { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int processorCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string processorType { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string operatingSystem { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string deviceModel { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string deviceName { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string deviceUniqueIdentifier { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int graphicsPixelFillrate { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
