// The identity of a network view across the peers of a game; the engine's 12-byte record.
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct NetworkViewID
    {
#pragma warning disable 0649
        internal uint m_LevelPrefix;
        internal uint m_ID;
        internal uint m_Type;
#pragma warning restore 0649
    }
}
