// Managed wrapper of the box collider.
namespace TalmarEngine
{
    public class BoxCollider : Collider
    {
    }
}
