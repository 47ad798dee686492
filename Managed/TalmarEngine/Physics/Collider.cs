// Managed wrapper of the collider base (its members come with the collider script interface).
namespace TalmarEngine
{
    public class Collider : Component
    {
    }
}
