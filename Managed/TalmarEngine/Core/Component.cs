// Managed wrapper of a component attached to a game object.
namespace TalmarEngine
{
    public class Component : Object
    {
    }
}
