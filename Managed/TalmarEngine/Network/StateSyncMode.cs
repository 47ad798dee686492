// StateSyncMode: how a network view sends its observed component's state.
namespace TalmarEngine
{
    public enum StateSyncMode
    {
        Off = 0,
        ReliableDeltaCompressed = 1,
        Unreliable = 2,
    }
}
