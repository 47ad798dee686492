// What a script learns about the state packet or call it handles: time stamp (seconds), sender
// and view ID; filled by the engine, in the engine's 24-byte layout (the double first).
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct NetworkMessageInfo
    {
#pragma warning disable 0649
        internal double m_TimeStamp;
        internal NetworkPlayer m_Sender;
        internal NetworkViewID m_ViewID;
#pragma warning restore 0649

        public double timestamp
        {
            get { return m_TimeStamp; }
        }

        public NetworkPlayer sender
        {
            get { return m_Sender; }
        }

        // The view the message is about; null when no view has its ID.
        public NetworkView networkView
        {
            get { return NetworkView.Find(m_ViewID); }
        }
    }
}
