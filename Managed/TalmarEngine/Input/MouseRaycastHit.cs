// The parts of a physics ray-cast hit the pointer messages need.
namespace TalmarEngine
{
    internal struct MouseRaycastHit
    {
        // The hit collider's rigid body, or null when the collider has none.
        public Component rigidbody;

        // The collider the ray hit.
        public Component collider;
    }
}
