// Managed wrapper of the rigid-body component (its members come with the rigid-body script interface).
namespace TalmarEngine
{
    public class Rigidbody : Component
    {
    }
}
