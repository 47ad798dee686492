// Managed wrapper of a low-pass filter; every write is pushed to its effect unit.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class AudioLowPassFilter : Behaviour
    {
        public AudioLowPassFilter() {}

        public extern float cutoffFrequency
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float lowpassResonaceQ
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
