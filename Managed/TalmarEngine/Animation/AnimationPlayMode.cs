// The play-mode values of the older play overloads; they reach the engine unchanged.
namespace TalmarEngine
{
    public enum AnimationPlayMode
    {
        Stop = 0,
        Queue = 1,
        Mix = 2,
    }
}
