// Internal calls of the managed test host for the audio tests.
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class AudioNative
    {
        // A fresh audio manager over the recording sound system (answering outputRate) or, with
        // recording false, over the mixer, rendered only by RunAudio.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StartAudio(bool recording, int outputRate);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StopAudio();

        // A clip of the sound type and load type with a sound of the recording system.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TalmarEngine.AudioClip MakeClip(int type, int stream);

        // The start delay in output samples the source handed to the manager.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern long ScheduledDelay(TalmarEngine.AudioSource source);

        // How many one-shots the source plays, and the instance id of the newest one's clip (0
        // without any).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int OneShotCount(TalmarEngine.AudioSource source);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LastOneShotClip(TalmarEngine.AudioSource source);

        // The manager's frame update, then frames of the mix rendered.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunAudio(int frames);

        // "http://127.0.0.1:<port>", serving "/tone.mp3".
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string SoundServer();
    }
}
