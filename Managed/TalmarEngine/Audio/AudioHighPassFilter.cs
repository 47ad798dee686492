// Managed wrapper of a high-pass filter; every write is pushed to its effect unit.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class AudioHighPassFilter : Behaviour
    {
        public AudioHighPassFilter() {}

        public extern float cutoffFrequency
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float highpassResonaceQ
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
