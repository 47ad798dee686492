// Managed wrapper of a sound asset.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class AudioClip : Object
    {
        public AudioClip() {}

        // Seconds; 0 without a sound.
        public extern float length
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int samples
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int channels
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int frequency
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // False while a streamed download cannot be played yet.
        public extern bool isReadyToPlay
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
