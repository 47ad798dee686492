// The managed network API's own texts: each one constant, shared by the members that use it.
namespace TalmarEngine
{
    internal static class NetworkTexts
    {
        internal const string PlayerFromAddress =
            "NetworkPlayer cannot be made from an address and a port; use the players the engine hands out (Network.player, Network.connections, NetworkMessageInfo.sender). This one is player 0.";
        internal const string DestroyWithoutView =
            "Network.Destroy was given a game object without a network view; nothing was destroyed.";
        internal const string DefaultHostComment = "No comment";
    }
}
