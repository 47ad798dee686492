// Managed wrapper of a component that can be enabled and disabled.
namespace TalmarEngine
{
    public class Behaviour : Component
    {
    }
}
