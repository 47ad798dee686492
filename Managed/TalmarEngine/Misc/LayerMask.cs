// A set of layers as a bit mask (bit n selects layer n), with the conversions between layer names
// and layer numbers.
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct LayerMask
    {
        private int m_Mask;

        public static implicit operator int(LayerMask mask) { return mask.m_Mask; }

        public static implicit operator LayerMask(int intVal)
        {
            LayerMask mask;
            mask.m_Mask = intVal;
            return mask;
        }

        public int value
        {
            get { return m_Mask; }
            set { m_Mask = value; }
        }

        public int maskBits
        {
            get { return m_Mask; }
            set { m_Mask = value; }
        }

        // The name of layer 0-31 (empty when unnamed); another number logs an error and gives "".
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LayerToName(int layer);

        // The layer with exactly that name; -1 when none has it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int NameToLayer(string layerName);
    }
}
