// NetworkLogLevel: how much the networking code logs (errors only, informational messages, all).
namespace TalmarEngine
{
    public enum NetworkLogLevel
    {
        Off = 0,
        Informational = 1,
        Full = 2,
    }
}
