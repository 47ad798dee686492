// Which other animation states a play request stops: those of the same layer, or all of them.
namespace TalmarEngine
{
    public enum PlayMode
    {
        StopSameLayer = 0,
        StopAll = 4,
    }
}
