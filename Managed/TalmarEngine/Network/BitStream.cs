// The stream a script's OnSerializeNetworkView reads or writes its state through: a handle on the
// engine's state packer, set only for the length of that call.
using System;
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class BitStream
    {
        // Set and cleared by the engine around each call.
#pragma warning disable 0649
        internal IntPtr m_Ptr;
#pragma warning restore 0649
    }
}
