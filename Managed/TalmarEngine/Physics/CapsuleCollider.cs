// Managed wrapper of the capsule collider.
namespace TalmarEngine
{
    public class CapsuleCollider : Collider
    {
    }
}
