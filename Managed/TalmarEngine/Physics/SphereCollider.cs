// Managed wrapper of the sphere collider.
namespace TalmarEngine
{
    public class SphereCollider : Collider
    {
    }
}
