// The look of a style in one state: background image and text colour. Every change reaches the
// owning style's native record.
using System;

namespace TalmarEngine
{
    [Serializable]
    public sealed class StyleAppearance
    {
        [SerializeField] private Texture m_Background;
        [SerializeField] private Color m_TextColor = new Color(0f, 0f, 0f, 1f);
        [NonSerialized] internal GUIStyle owner;

        public Texture background
        {
            get { return m_Background; }
            set
            {
                m_Background = value;
                Apply();
            }
        }

        public Color textColor
        {
            get { return m_TextColor; }
            set
            {
                m_TextColor = value;
                Apply();
            }
        }

        // Copies the values, not the record.
        internal void CopyFrom(StyleAppearance other)
        {
            m_Background = other.m_Background;
            m_TextColor = other.m_TextColor;
            Apply();
        }

        private void Apply()
        {
            if (owner != null)
                owner.ApplyToNative();
        }
    }
}
