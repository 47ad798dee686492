// Base class of managed wrappers over native records that are not engine objects: the engine makes
// them with the record's address and clears it when the record dies. Wrappers compare by that
// address, so a wrapper whose record is gone equals null and tests false.
using System;
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public class TrackedWrapper
    {
        // Written by the engine only.
        internal IntPtr m_Ptr;

        public static bool operator ==(TrackedWrapper x, TrackedWrapper y)
        {
            object left = x;
            object right = y;
            if (left == null && right == null)
                return true;
            if (right == null)
                return x.m_Ptr == IntPtr.Zero;
            if (left == null)
                return y.m_Ptr == IntPtr.Zero;
            return x.m_Ptr == y.m_Ptr;
        }

        public static bool operator !=(TrackedWrapper x, TrackedWrapper y)
        {
            return !(x == y);
        }

        public override bool Equals(object o)
        {
            return this == (o as TrackedWrapper);
        }

        public override int GetHashCode()
        {
            return unchecked((int)m_Ptr.ToInt64());
        }

        public static implicit operator bool(TrackedWrapper exists)
        {
            return exists != null;
        }
    }
}
