// Managed wrapper of a distortion filter; every write is pushed to its effect unit.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class AudioDistortionFilter : Behaviour
    {
        public AudioDistortionFilter() {}

        public extern float distortionLevel
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
