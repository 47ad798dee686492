// NetworkPeerType: what this peer is in the session.
namespace TalmarEngine
{
    public enum NetworkPeerType
    {
        Disconnected = 0,
        Server = 1,
        Client = 2,
    }
}
