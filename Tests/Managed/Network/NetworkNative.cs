// Internal calls of the managed test host for the networking tests: native record layouts and one
// script state body run through the engine's packer.
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class NetworkNative
    {
        // sizeof of the native record ("NetworkPlayer", "NetworkViewID", "NetworkMessageInfo",
        // "BitStream" for the managed stream's handle), and offsetof of its field by the managed name.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int SizeOf(string record);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int OffsetOf(string record, string field);

        // Runs the behaviour's state body through a packer in write mode, with the info of a send
        // (time stamp -1, sender -1, view AllocatedID 5); answers the packer's address.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern long SerializeState(TalmarEngine.MonoBehaviour behaviour);
    }
}
