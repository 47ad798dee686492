// Four integer insets of a rectangle (padding, margin, border, overflow of a style). Every change
// reaches the owning style's native record.
using System;

namespace TalmarEngine
{
    [Serializable]
    public sealed class EdgeOffsets
    {
        [SerializeField] private int m_Left;
        [SerializeField] private int m_Right;
        [SerializeField] private int m_Top;
        [SerializeField] private int m_Bottom;
        [NonSerialized] internal GUIStyle owner;

        public EdgeOffsets() { }

        public EdgeOffsets(int left, int right, int top, int bottom)
        {
            m_Left = left;
            m_Right = right;
            m_Top = top;
            m_Bottom = bottom;
        }

        public int left { get { return m_Left; } set { m_Left = value; Apply(); } }
        public int right { get { return m_Right; } set { m_Right = value; Apply(); } }
        public int top { get { return m_Top; } set { m_Top = value; Apply(); } }
        public int bottom { get { return m_Bottom; } set { m_Bottom = value; Apply(); } }

        public int horizontalTotal { get { return m_Left + m_Right; } }
        public int verticalTotal { get { return m_Top + m_Bottom; } }

        public Rect Grow(Rect r)
        {
            return new Rect(r.x - m_Left, r.y - m_Top, r.width + m_Left + m_Right, r.height + m_Top + m_Bottom);
        }

        public Rect Shrink(Rect r)
        {
            return new Rect(r.x + m_Left, r.y + m_Top, r.width - m_Left - m_Right, r.height - m_Top - m_Bottom);
        }

        public override string ToString()
        {
            return string.Format("EdgeOffsets (l:{0} r:{1} t:{2} b:{3})", m_Left, m_Right, m_Top, m_Bottom);
        }

        internal void CopyFrom(EdgeOffsets other)
        {
            m_Left = other.m_Left;
            m_Right = other.m_Right;
            m_Top = other.m_Top;
            m_Bottom = other.m_Bottom;
            Apply();
        }

        private void Apply()
        {
            if (owner != null)
                owner.ApplyToNative();
        }
    }
}
