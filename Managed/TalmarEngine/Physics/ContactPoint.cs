// One point of a contact as a script sees it. Native code fills arrays of it directly, so the field
// order is fixed and mirrors the native ManagedContactPoint (point, normal, then the two colliders).
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct ContactPoint
    {
        internal Vector3 m_Point;
        internal Vector3 m_Normal;
        internal Collider m_ThisCollider;
        internal Collider m_OtherCollider;

        // The contact point in world space.
        public Vector3 point { get { return m_Point; } }
        // The contact normal, pointing as the receiving side sees it.
        public Vector3 normal { get { return m_Normal; } }
        // The receiver's collider in this contact.
        public Collider thisCollider { get { return m_ThisCollider; } }
        // The other side's collider.
        public Collider otherCollider { get { return m_OtherCollider; } }
    }
}
