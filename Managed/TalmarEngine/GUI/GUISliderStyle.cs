// A GUI style as a slider sees it: its inner padding, forced size and drawing with empty content.
namespace TalmarEngine
{
    internal sealed class GUISliderStyle : ISliderStyle
    {
        private readonly GUIStyle m_Style;

        private GUISliderStyle(GUIStyle style)
        {
            m_Style = style;
        }

        // Null for a missing style, so the slider answers its value unchanged.
        internal static GUISliderStyle For(GUIStyle style)
        {
            return style != null ? new GUISliderStyle(style) : null;
        }

        public int paddingLeft { get { return m_Style.innerPadding.left; } }
        public int paddingRight { get { return m_Style.innerPadding.right; } }
        public int paddingTop { get { return m_Style.innerPadding.top; } }
        public int paddingBottom { get { return m_Style.innerPadding.bottom; } }
        public float fixedWidth { get { return m_Style.forcedWidth; } }
        public float fixedHeight { get { return m_Style.forcedHeight; } }

        public void Draw(Rect position, int controlID)
        {
            m_Style.Draw(position, ControlContent.none, controlID);
        }
    }
}
