// An ICMP echo to an address, run by the engine's ping worker: done with the round trip in
// milliseconds, or done with -1 when no answer came.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Ping
    {
#pragma warning disable 0649
        internal IntPtr m_Ptr;
#pragma warning restore 0649

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Ping(string address);

        public extern bool isDone { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int time { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern string ip { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Releases the record now; the ping itself is forgotten.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void DestroyPing();

        // On the collector's thread: the release is only queued for the main thread.
        ~Ping()
        {
            DestroyPing();
        }
    }
}
