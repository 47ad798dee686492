// Base class of every managed wrapper of an engine object.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public partial class Object
    {
        // The wrapper header the engine reads and writes: instance ID, then the native pointer.
        // The engine clears both when the native object goes away.
        private int m_InstanceID;
        private IntPtr m_CachedPtr;

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool CompareBaseObjects(Object lhs, Object rhs);

        public int GetInstanceID() { return m_InstanceID; }

        public override int GetHashCode() { return m_InstanceID; }

        public override bool Equals(object other)
        {
            return SameOrBothGone(this, other as Object);
        }

        public static implicit operator bool(Object exists)
        {
            return IsThere(exists);
        }

        public static bool operator ==(Object x, Object y) { return SameOrBothGone(x, y); }

        public static bool operator !=(Object x, Object y) { return !SameOrBothGone(x, y); }

        // A wrapper still bound to its native object answers here, without entering the engine: the
        // engine asks the same of the pointer, and looks the instance ID up only when it is empty
        // (an object that went away, or a persistent one it may load again).
        static bool IsThere(Object o)
        {
            if ((object)o == null)
                return false;
            return o.m_CachedPtr != IntPtr.Zero || !CompareBaseObjects(o, null);
        }

        // Two sides are equal when both are gone (or null) or both wrap the same instance.
        static bool SameOrBothGone(Object x, Object y)
        {
            if ((object)x == (object)y)
                return true;
            if ((object)y == null)
                return !IsThere(x);
            if ((object)x == null)
                return !IsThere(y);
            if (x.m_CachedPtr != IntPtr.Zero && y.m_CachedPtr != IntPtr.Zero)
                return x.m_InstanceID == y.m_InstanceID;
            return CompareBaseObjects(x, y);
        }
    }
}
