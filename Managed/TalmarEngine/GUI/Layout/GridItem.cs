// The item of a grid of equal cells (the button grid): its sizes are the cell sizes times the rows
// and columns plus the spaces between cells, from the style's fixed size, the hints or the largest
// content.
namespace TalmarEngine
{
    internal class GridItem : LayoutItem
    {
        private const float kUnset = -1f;

        public int cellCount;
        public int columns;
        public float cellMinWidth;
        public float cellMaxWidth;
        public float cellMinHeight;
        public float cellMaxHeight;

        public int RowCount
        {
            get { return cellCount / columns + (cellCount % columns != 0 ? 1 : 0); }
        }

        public GridItem(object[] contents, int columns, ILayoutStyle style, LayoutHint[] hints)
            : base(0f, 0f, 0f, 0f, LayoutHost.current.emptyStyle)
        {
            cellMinWidth = cellMaxWidth = cellMinHeight = cellMaxHeight = kUnset;
            cellCount = contents.Length;
            this.columns = columns;
            TakeStyle(style);
            TakeHints(hints);
            if (this.columns == 0 || cellCount == 0)
                return;

            LayoutEdges margin = style.outerMargin;
            int rows = RowCount;
            float hSpace = Mathf.Max(margin.left, margin.right) * (this.columns - 1);
            float vSpace = Mathf.Max(margin.top, margin.bottom) * (rows - 1);
            if (style.forcedWidth != 0f)
                cellMinWidth = cellMaxWidth = style.forcedWidth;
            if (style.forcedHeight != 0f)
                cellMinHeight = cellMaxHeight = style.forcedHeight;
            if (cellMinWidth == kUnset)
            {
                if (minimumWidth != 0f)
                    cellMinWidth = (minimumWidth - hSpace) / this.columns;
                if (maximumWidth != 0f)
                    cellMaxWidth = (maximumWidth - hSpace) / this.columns;
            }
            if (cellMinHeight == kUnset)
            {
                if (minimumHeight != 0f)
                    cellMinHeight = (minimumHeight - vSpace) / rows;
                if (maximumHeight != 0f)
                    cellMaxHeight = (maximumHeight - vSpace) / rows;
            }
            if (cellMinWidth == kUnset || cellMaxWidth == kUnset || cellMinHeight == kUnset || cellMaxHeight == kUnset)
            {
                float cw = 0f, ch = 0f;
                for (int i = 0; i < contents.Length; i++)
                {
                    Vector2 size = style.CalcSize(contents[i]);
                    cw = Mathf.Max(cw, size.x);
                    ch = Mathf.Max(ch, size.y);
                }
                if (cellMinWidth == kUnset)
                    cellMinWidth = cellMaxWidth != kUnset ? Mathf.Min(cw, cellMaxWidth) : cw;
                if (cellMaxWidth == kUnset)
                    cellMaxWidth = cellMinWidth != kUnset ? Mathf.Max(cw, cellMinWidth) : cw;
                if (cellMinHeight == kUnset)
                    cellMinHeight = cellMaxHeight != kUnset ? Mathf.Min(ch, cellMaxHeight) : ch;
                if (cellMaxHeight == kUnset)
                {
                    // The hinted maximum height, not the tallest content.
                    if (cellMinHeight != kUnset)
                        maximumHeight = Mathf.Max(maximumHeight, cellMinHeight);
                    cellMaxHeight = maximumHeight;
                }
            }
            minimumWidth = cellMinWidth * this.columns + hSpace;
            maximumWidth = cellMaxWidth * this.columns + hSpace;
            minimumHeight = cellMinHeight * rows + vSpace;
            maximumHeight = cellMaxHeight * rows + vSpace;
        }

        // The button grid's rectangle request: a new grid item in the layout event.
        public static Rect RequestGridRect(object[] contents, int columns, ILayoutStyle style, LayoutHint[] hints)
        {
            switch (LayoutHost.current.eventType)
            {
                case GUILayoutSystem.kLayoutEvent:
                    GUILayoutSystem.targetContainer.AddItem(new GridItem(contents, columns, style, hints));
                    return new Rect(0f, 0f, 0f, 0f);
                case GUILayoutSystem.kUsedEvent:
                    return LayoutItem.placeholderRect;
                default:
                    return GUILayoutSystem.targetContainer.TakeNext().placedRect;
            }
        }
    }
}
