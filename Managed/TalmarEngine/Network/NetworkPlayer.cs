// A player of a network game by its player ID: 0 the server, 1 and up the clients in joining order,
// -1 none, -2 a proxied server as reached through the proxy.
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct NetworkPlayer
    {
        internal int index;

        // Players come from the engine only: one made from an address is player 0.
        public NetworkPlayer(string ip, int port)
        {
            Debug.LogError(NetworkTexts.PlayerFromAddress);
            index = 0;
        }

        internal NetworkPlayer(int playerIndex)
        {
            index = playerIndex;
        }

        public static NetworkPlayer unassigned
        {
            get { return new NetworkPlayer(-1); }
        }

        // The local player's address is that of this machine's interface, not a table entry.
        public string ipAddress
        {
            get { return IsLocal ? Internal_GetLocalIP() : Internal_GetIPAddress(index); }
        }

        public int port
        {
            get { return IsLocal ? Internal_GetLocalPort() : Internal_GetPort(index); }
        }

        public string guid
        {
            get { return IsLocal ? Internal_GetLocalGUID() : Internal_GetGUID(index); }
        }

        // This peer's address as seen from outside, whatever the player.
        public string externalIP
        {
            get { return Internal_GetExternalIP(); }
        }

        public int externalPort
        {
            get { return Internal_GetExternalPort(); }
        }

        public override string ToString()
        {
            return index.ToString(CultureInfo.InvariantCulture);
        }

        public override int GetHashCode()
        {
            return index;
        }

        public override bool Equals(object other)
        {
            return other is NetworkPlayer && ((NetworkPlayer)other).index == index;
        }

        public static bool operator ==(NetworkPlayer lhs, NetworkPlayer rhs)
        {
            return lhs.index == rhs.index;
        }

        public static bool operator !=(NetworkPlayer lhs, NetworkPlayer rhs)
        {
            return lhs.index != rhs.index;
        }

        private bool IsLocal
        {
            get { return index == Internal_GetPlayerIndex(); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetIPAddress(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetPort(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetExternalIP();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetExternalPort();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetLocalIP();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetLocalPort();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetPlayerIndex();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetGUID(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetLocalGUID();
    }
}
