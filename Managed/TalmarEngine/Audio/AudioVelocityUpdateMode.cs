// When a listener or source sends its velocity: decided at its first update, in the fixed step, or
// every frame.
namespace TalmarEngine
{
    public enum AudioVelocityUpdateMode
    {
        Auto = 0,
        Fixed = 1,
        Dynamic = 2,
    }
}
