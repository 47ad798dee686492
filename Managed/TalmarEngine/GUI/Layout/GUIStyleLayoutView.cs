// A GUI style as automatic layout sees it. Each style has one view for as long as it lives, so a
// view's identity is its style's (the empty style and the gap style are recognised by identity).
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    internal sealed class GUIStyleLayoutView : ILayoutStyle
    {
        private static readonly ConditionalWeakTable<GUIStyle, GUIStyleLayoutView> s_Views =
            new ConditionalWeakTable<GUIStyle, GUIStyleLayoutView>();
        private static readonly ConditionalWeakTable<GUIStyle, GUIStyleLayoutView>.CreateValueCallback s_Make =
            s => new GUIStyleLayoutView(s);

        internal readonly GUIStyle style;

        private GUIStyleLayoutView(GUIStyle style)
        {
            this.style = style;
        }

        // The view of a style; null for null.
        internal static ILayoutStyle Of(GUIStyle style)
        {
            return style != null ? s_Views.GetValue(style, s_Make) : null;
        }

        // The style behind a view made here; null for any other layout style.
        internal static GUIStyle StyleOf(ILayoutStyle view)
        {
            var mine = view as GUIStyleLayoutView;
            return mine != null ? mine.style : null;
        }

        public string styleName { get { return style.styleName; } }
        public float forcedWidth { get { return style.forcedWidth; } }
        public float forcedHeight { get { return style.forcedHeight; } }
        public bool expandWidth { get { return style.expandWidth; } set { style.expandWidth = value; } }
        public bool expandHeight { get { return style.expandHeight; } }
        public bool heightDependsOnWidth { get { return style.heightDependsOnWidth; } }

        public LayoutEdges outerMargin
        {
            get
            {
                EdgeOffsets m = style.outerMargin;
                return new LayoutEdges(m.left, m.right, m.top, m.bottom);
            }
        }

        public LayoutEdges innerPadding
        {
            get
            {
                EdgeOffsets p = style.innerPadding;
                return new LayoutEdges(p.left, p.right, p.top, p.bottom);
            }
        }

        public Vector2 CalcSize(object content) { return style.CalcSize((ControlContent)content); }
        public float CalcHeight(object content, float width) { return style.CalcHeight((ControlContent)content, width); }

        public void CalcMinMaxWidth(object content, out float minWidth, out float maxWidth)
        {
            style.CalcMinMaxWidth((ControlContent)content, out minWidth, out maxWidth);
        }
    }
}
