// An item of wrapped text: its width range comes from the style, and its height from the style's
// measure of the content at the width it was placed with, unless hints fixed the height.
namespace TalmarEngine
{
    internal class WrappedTextItem : LayoutItem
    {
        public object content;
        public float pinnedMinHeight;
        public float pinnedMaxHeight;

        public WrappedTextItem(ILayoutStyle style, object content, LayoutHint[] hints)
            : base(0f, 0f, 0f, 0f, style)
        {
            this.content = LayoutHost.current.CopyContent(content);
            TakeHints(hints);
            pinnedMinHeight = minimumHeight;
            pinnedMaxHeight = maximumHeight;
        }

        public override void MeasureWidth()
        {
            if (minimumWidth != 0f && maximumWidth != 0f)
                return;
            float min = 0f, max = 0f;
            itemStyle.CalcMinMaxWidth(content, out min, out max);
            if (minimumWidth == 0f)
                minimumWidth = min;
            if (maximumWidth == 0f)
                maximumWidth = max;
        }

        public override void MeasureHeight()
        {
            if (pinnedMinHeight != 0f && pinnedMaxHeight != 0f)
                return;
            float h = itemStyle.CalcHeight(content, placedRect.width);
            minimumHeight = pinnedMinHeight == 0f ? h : pinnedMinHeight;
            maximumHeight = pinnedMaxHeight == 0f ? h : pinnedMaxHeight;
        }
    }
}
