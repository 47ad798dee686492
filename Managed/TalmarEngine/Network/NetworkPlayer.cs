// A player of a network game by its player ID: 0 the server, 1 and up the clients, -1 none.
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct NetworkPlayer
    {
        internal int index;
    }
}
