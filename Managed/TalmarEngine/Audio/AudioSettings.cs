// The audio system's settings: the speaker mode asked for, the driver's own and the output rate.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class AudioSettings
    {
        public AudioSettings() {}

        // The speaker mode of the output device itself.
        public static extern AudioSpeakerMode driverCaps
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
        // Setting another mode than the one in force starts the sound system again (playing sounds end).
        public static extern AudioSpeakerMode speakerMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
        public static extern int outputSampleRate
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
