// One size hint: its kind and a value that is a float (sizes) or an int (stretch weights and item
// gaps). Reading the value as the other type is an invalid cast, as for a boxed value.
using System;

namespace TalmarEngine
{
    public sealed class LayoutHint
    {
        private readonly LayoutHintKind m_Kind;
        private bool m_IsInt;
        private float m_Float;
        private int m_Int;

        public LayoutHint(LayoutHintKind kind, float value)
        {
            m_Kind = kind;
            m_Float = value;
        }

        public LayoutHint(LayoutHintKind kind, int value)
        {
            m_Kind = kind;
            m_IsInt = true;
            m_Int = value;
        }

        public LayoutHintKind kind { get { return m_Kind; } }

        // The value as stored: a boxed float or int.
        public object value
        {
            get { return m_IsInt ? (object)m_Int : (object)m_Float; }
        }

        internal float floatValue
        {
            get
            {
                if (m_IsInt)
                    throw new InvalidCastException("The " + m_Kind + " hint holds an int, not a float.");
                return m_Float;
            }
        }

        internal int intValue
        {
            get
            {
                if (!m_IsInt)
                    throw new InvalidCastException("The " + m_Kind + " hint holds a float, not an int.");
                return m_Int;
            }
        }

        // Replaces the value by an int (the flexible gap's weight).
        internal void SetInt(int value)
        {
            m_IsInt = true;
            m_Int = value;
        }
    }
}
