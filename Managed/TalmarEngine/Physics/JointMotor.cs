// A motor record: target angular velocity (degrees per second), force limit and free spin, laid
// out as the native record; free spin travels in a 16-bit slot whose low byte is the switch.
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct JointMotor
    {
        private float m_TargetVelocity;
        private float m_Force;
        private short m_FreeSpin;

        public float targetVelocity { get { return m_TargetVelocity; } set { m_TargetVelocity = value; } }
        public float force { get { return m_Force; } set { m_Force = value; } }
        public bool freeSpin { get { return (m_FreeSpin & 0xFF) != 0; } set { m_FreeSpin = (short)(value ? 1 : 0); } }
    }
}
