// The space of a translation or rotation: the world's axes, or the transform's own.
namespace TalmarEngine
{
    public enum Space
    {
        World = 0,
        Self = 1,
    }
}
