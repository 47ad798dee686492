// A contact as one of its two sides sees it, made fresh for each script method that asks for it.
// Native code writes the fields by name; their order stays as it is.
using System.Collections;

namespace TalmarEngine
{
    public class Collision
    {
        internal Vector3 m_RelativeVelocity;
        internal Rigidbody m_Rigidbody;
        internal Collider m_Collider;
        internal ContactPoint[] m_Contacts;

        public Collision()
        {
        }

        // The other side's velocity relative to the receiver.
        public Vector3 relativeVelocity { get { return m_RelativeVelocity; } }
        // The other side's rigid body, null when it has none.
        public Rigidbody rigidbody { get { return m_Rigidbody; } }
        // The other side's collider.
        public Collider collider { get { return m_Collider; } }

        public Transform transform { get { return rigidbody != null ? rigidbody.transform : collider.transform; } }
        public GameObject gameObject { get { return m_Rigidbody != null ? m_Rigidbody.gameObject : m_Collider.gameObject; } }

        // The contact points themselves (not a copy).
        public ContactPoint[] contacts { get { return m_Contacts; } }

        public virtual IEnumerator GetEnumerator()
        {
            return contacts.GetEnumerator();
        }

        public Vector3 impactForceSum { get { return relativeVelocity; } }
        public Vector3 frictionForceSum { get { return Vector3.zero; } }

        // The rigid body when there is one, else the collider.
        public Component other { get { return m_Rigidbody != null ? (Component)m_Rigidbody : m_Collider; } }
    }
}
