// RpcRecipients: who receives a remote procedure call (bits 0-1 the recipients, bit 2 buffered for
// players that connect later).
namespace TalmarEngine
{
    public enum RpcRecipients
    {
        Server = 0,
        Others = 1,
        All = 2,
        OthersBuffered = 5,
        AllBuffered = 6,
    }
}
