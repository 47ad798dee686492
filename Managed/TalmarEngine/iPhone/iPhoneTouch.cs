// One touch of the older phone API, laid out as the engine copies it.
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct iPhoneTouch
    {
        private int m_FingerId;
        private Vector2 m_Position;
        private Vector2 m_PositionDelta;
        private float m_TimeDelta;
        private int m_TapCount;
        private int m_Phase;

        public int fingerId { get { return m_FingerId; } }
        public Vector2 position { get { return m_Position; } }
        public Vector2 deltaPosition { get { return m_PositionDelta; } }
        public float deltaTime { get { return m_TimeDelta; } }
        public int tapCount { get { return m_TapCount; } }
        public TouchPhase phase { get { return (TouchPhase)m_Phase; } }
        // Older names.
        public Vector2 positionDelta { get { return m_PositionDelta; } }
        public float timeDelta { get { return m_TimeDelta; } }
        public int touchId { get { return m_FingerId; } }
        public Vector2 screenPosition { get { return m_Position; } }
        public Vector2 moveDelta { get { return m_PositionDelta; } }
        public Vector2 positionStep { get { return m_PositionDelta; } }
        public float moveInterval { get { return m_TimeDelta; } }
        public float timeStep { get { return m_TimeDelta; } }
        public int tapTally { get { return m_TapCount; } }
        // The platform's phase value: 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled.
        public int touchStage { get { return m_Phase; } }
    }
}
