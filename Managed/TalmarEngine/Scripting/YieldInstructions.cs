// Values a coroutine yields to tell the engine when to step it again.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public class YieldInstruction
    {
    }

    // Resumes the coroutine once the given number of seconds of game time has passed.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class WaitForSeconds : YieldInstruction
    {
        internal float m_Seconds;

        public WaitForSeconds(float seconds) { m_Seconds = seconds; }
    }

    // Resumes the coroutine after the next fixed step.
    public sealed class WaitForFixedUpdate : YieldInstruction
    {
        public WaitForFixedUpdate() { }
    }

    // Resumes the coroutine at the end of the frame, after rendering.
    public sealed class WaitForEndOfFrame : YieldInstruction
    {
        public WaitForEndOfFrame() { }
    }

    // A running coroutine; yielding it waits until it has finished. Only the engine creates these.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Coroutine : YieldInstruction
    {
        internal IntPtr m_Ptr;

        private Coroutine() { }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void ReleaseCoroutine();

        ~Coroutine() { ReleaseCoroutine(); }
    }

    // Whether SendMessage and its relatives require some script to have the method.
    public enum SendMessageOptions
    {
        RequireReceiver = 0,
        DontRequireReceiver = 1,
    }
}
