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
            return CompareBaseObjects(this, other as Object);
        }

        public static implicit operator bool(Object exists)
        {
            return !CompareBaseObjects(exists, null);
        }

        public static bool operator ==(Object x, Object y) { return CompareBaseObjects(x, y); }

        public static bool operator !=(Object x, Object y) { return !CompareBaseObjects(x, y); }
    }
}
