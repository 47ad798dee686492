// Full-screen movies and vibration of the older phone API.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class iPhoneUtils
    {
        // Control mode 0 (full controls), scaling mode 1 (aspect fit) when omitted.
        public static void PlayMovie(string path, Color bgColor, int controlMode, int scalingMode)
        {
            INTERNAL_CALL_PlayMovie(path, ref bgColor, controlMode, scalingMode);
        }

        public static void PlayMovie(string path, Color bgColor, int controlMode) { PlayMovie(path, bgColor, controlMode, 1); }

        public static void PlayMovie(string path, Color bgColor) { PlayMovie(path, bgColor, 0, 1); }

        public static void PlayMovieURL(string url, Color bgColor, int controlMode, int scalingMode)
        {
            INTERNAL_CALL_PlayMovieURL(url, ref bgColor, controlMode, scalingMode);
        }

        public static void PlayMovieURL(string url, Color bgColor, int controlMode) { PlayMovieURL(url, bgColor, controlMode, 1); }

        public static void PlayMovieURL(string url, Color bgColor) { PlayMovieURL(url, bgColor, 0, 1); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_PlayMovie(string path, ref Color bgColor, int controlMode, int scalingMode);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_PlayMovieURL(string url, ref Color bgColor, int controlMode, int scalingMode);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Vibrate();
    }
}
