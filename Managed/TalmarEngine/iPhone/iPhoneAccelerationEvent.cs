// One accelerometer sample of the older phone API.
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct iPhoneAccelerationEvent
    {
        private Vector3 m_Acceleration;
        private float m_TimeDelta;

        public Vector3 acceleration { get { return m_Acceleration; } }
        public float deltaTime { get { return m_TimeDelta; } }
        // Older name.
        public float timeDelta { get { return m_TimeDelta; } }
        public Vector3 accelVector { get { return m_Acceleration; } }
        // Seconds since the previous sample (0 for the first one).
        public float sampleInterval { get { return m_TimeDelta; } }
        public float timeStep { get { return m_TimeDelta; } }
    }
}
