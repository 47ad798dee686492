// One shape a character controller's move touched, the argument of "OnControllerColliderHit". The
// engine writes the fields by name; their order stays as it is.
namespace TalmarEngine
{
    public class ControllerColliderHit
    {
        internal CharacterController m_Controller;
        internal Collider m_Collider;
        internal Vector3 m_Point;
        internal Vector3 m_Normal;
        internal Vector3 m_MotionDirection;
        internal float m_MotionLength;
        internal bool m_Push;

        public ControllerColliderHit() {}

        public CharacterController controller { get { return m_Controller; } }
        public Collider collider { get { return m_Collider; } }
        public Rigidbody rigidbody { get { return m_Collider.attachedRigidbody; } }
        public GameObject gameObject { get { return m_Collider.gameObject; } }
        public Transform transform { get { return m_Collider.transform; } }
        public Vector3 point { get { return m_Point; } }
        public Vector3 normal { get { return m_Normal; } }
        public Vector3 motionDirection { get { return m_MotionDirection; } }
        public float motionLength { get { return m_MotionLength; } }
        // False when delivered; the engine does not read it.
        public bool push { get { return m_Push; } set { m_Push = value; } }
    }
}
