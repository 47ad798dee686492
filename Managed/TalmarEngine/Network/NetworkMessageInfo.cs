// What a script learns about the state packet or call it handles: time stamp (seconds), sender
// and view ID; filled by the engine.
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
    }
}
