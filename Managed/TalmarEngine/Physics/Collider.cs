// Managed wrapper of the collider base (its other members come with the collider script interface).
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class Collider : Component
    {
        // The body whose actor holds the collider's shape; null for a static collider.
        public extern Rigidbody attachedRigidbody { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
