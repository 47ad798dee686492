// NetworkDisconnection: why a connection ended (the argument of OnDisconnectedFromServer and
// OnDisconnectedFromMasterServer).
namespace TalmarEngine
{
    public enum NetworkDisconnection
    {
        Disconnected = 19,
        LostConnection = 20,
    }
}
