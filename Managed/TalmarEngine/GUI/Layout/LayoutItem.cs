// One control in automatic layout: its style, its minimum and maximum sizes, its stretch weights
// and the rectangle placing gave it. Containers and the specialised items derive from it.
using System.Text;

namespace TalmarEngine
{
    internal class LayoutItem
    {
        internal static readonly Rect placeholderRect = new Rect(0f, 0f, 1f, 1f);

        // Indentation level of the debug text form, shared by every item.
        internal static int describeIndent;

        private ILayoutStyle m_ItemStyle;

        public float minimumWidth;
        public float maximumWidth;
        public float minimumHeight;
        public float maximumHeight;
        public Rect placedRect;
        public int widthStretch;
        public int heightStretch;

        // A null style stands for the empty style.
        public LayoutItem(float minimumWidth, float maximumWidth, float minimumHeight, float maximumHeight, ILayoutStyle style)
        {
            placedRect = new Rect(0f, 0f, 0f, 0f);
            this.minimumWidth = minimumWidth;
            this.maximumWidth = maximumWidth;
            this.minimumHeight = minimumHeight;
            this.maximumHeight = maximumHeight;
            itemStyle = style ?? LayoutHost.current.emptyStyle;
        }

        public LayoutItem(float minimumWidth, float maximumWidth, float minimumHeight, float maximumHeight, ILayoutStyle style,
                          LayoutHint[] hints)
        {
            placedRect = new Rect(0f, 0f, 0f, 0f);
            this.minimumWidth = minimumWidth;
            this.maximumWidth = maximumWidth;
            this.minimumHeight = minimumHeight;
            this.maximumHeight = maximumHeight;
            itemStyle = style;
            TakeHints(hints);
        }

        // Setting the style also takes its stretch weights.
        public ILayoutStyle itemStyle
        {
            get { return m_ItemStyle; }
            set
            {
                m_ItemStyle = value;
                TakeStyle(value);
            }
        }

        public override string ToString()
        {
            return Describe();
        }

        internal virtual string Describe()
        {
            var text = new StringBuilder();
            AppendIndent(text);
            text.Append(m_ItemStyle != null ? m_ItemStyle.styleName : "(no style)");
            text.Append(' ').Append(placedRect.ToString());
            text.Append(" w ").Append(minimumWidth).Append("..").Append(maximumWidth);
            if (widthStretch != 0)
                text.Append(" (stretch)");
            text.Append(" h ").Append(minimumHeight).Append("..").Append(maximumHeight);
            if (heightStretch != 0)
                text.Append(" (stretch)");
            return text.ToString();
        }

        internal static void AppendIndent(StringBuilder text)
        {
            for (int i = 0; i < describeIndent; i++)
                text.Append(' ');
        }

        public virtual void TakeHints(LayoutHint[] hints)
        {
            if (hints == null)
                return;
            for (int i = 0; i < hints.Length; i++)
            {
                LayoutHint hint = hints[i];
                switch (hint.kind)
                {
                    case LayoutHintKind.ExactWidth:
                        maximumWidth = minimumWidth = hint.floatValue;
                        widthStretch = 0;
                        break;
                    case LayoutHintKind.ExactHeight:
                        maximumHeight = minimumHeight = hint.floatValue;
                        heightStretch = 0;
                        break;
                    case LayoutHintKind.AtLeastWidth:
                        minimumWidth = hint.floatValue;
                        if (maximumWidth < minimumWidth)
                            maximumWidth = minimumWidth;
                        break;
                    case LayoutHintKind.AtMostWidth:
                        maximumWidth = hint.floatValue;
                        if (maximumWidth < minimumWidth)
                            minimumWidth = maximumWidth;
                        widthStretch = 0;
                        break;
                    case LayoutHintKind.AtLeastHeight:
                        minimumHeight = hint.floatValue;
                        if (maximumHeight < minimumHeight)
                            maximumHeight = minimumHeight;
                        break;
                    case LayoutHintKind.AtMostHeight:
                        maximumHeight = hint.floatValue;
                        if (maximumHeight < minimumHeight)
                            minimumHeight = maximumHeight;
                        heightStretch = 0;
                        break;
                    case LayoutHintKind.GrowWidth:
                        widthStretch = hint.intValue;
                        break;
                    case LayoutHintKind.GrowHeight:
                        heightStretch = hint.intValue;
                        break;
                }
            }
            if (maximumWidth != 0f && maximumWidth < minimumWidth)
                maximumWidth = minimumWidth;
            if (maximumHeight != 0f && maximumHeight < minimumHeight)
                maximumHeight = minimumHeight;
        }

        public virtual void TakeStyle(ILayoutStyle style)
        {
            widthStretch = style.forcedWidth == 0f && style.expandWidth ? 1 : 0;
            heightStretch = style.forcedHeight == 0f && style.expandHeight ? 1 : 0;
            m_ItemStyle = style;
        }

        public virtual void PlaceVertically(float y, float height)
        {
            placedRect.y = y;
            placedRect.height = height;
        }

        public virtual void PlaceHorizontally(float x, float width)
        {
            placedRect.x = x;
            placedRect.width = width;
        }

        public virtual void MeasureHeight() { }

        public virtual void MeasureWidth() { }

        public virtual LayoutEdges itemMargin
        {
            get { return m_ItemStyle.outerMargin; }
        }
    }
}
