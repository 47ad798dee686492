// A column whose content may be larger than the room it gets: it measures the content without its
// own limits, keeps small minimum sizes for itself, and when placed decides whether a horizontal
// scroll bar is needed and how large the scrolled view is.
namespace TalmarEngine
{
    internal class ScrollContainer : LayoutContainer
    {
        // Without a size hint a scroll region asks for no more than this much room.
        private const float kSmallestMinimum = 32f;

        public ILayoutStyle hScrollbarStyle;
        public ILayoutStyle vScrollbarStyle;
        public float measuredMinWidth;
        public float measuredMaxWidth;
        public float measuredMinHeight;
        public float measuredMaxHeight;
        public float viewWidth;
        public float viewHeight;
        public bool canScrollX;
        public bool showsHScrollbar;
        public bool showsVScrollbar;

        public ScrollContainer()
        {
            canScrollX = true;
        }

        // A scroll region's set-up in the layout event: a stretching column with its bar styles
        // and the bars it always shows, then the script's hints.
        internal void Prepare(bool alwaysShowHorizontal, bool alwaysShowVertical, ILayoutStyle horizontalScrollbar,
                              ILayoutStyle verticalScrollbar, LayoutHint[] hints)
        {
            zeroOrigin = true;
            vertical = true;
            widthStretch = 1;
            heightStretch = 1;
            vScrollbarStyle = verticalScrollbar;
            hScrollbarStyle = horizontalScrollbar;
            showsVScrollbar = alwaysShowVertical;
            showsHScrollbar = alwaysShowHorizontal;
            TakeHints(hints);
        }

        public override void MeasureWidth()
        {
            float keptMin = minimumWidth, keptMax = maximumWidth;
            if (canScrollX)
                minimumWidth = maximumWidth = 0f;
            base.MeasureWidth();
            measuredMinWidth = minimumWidth;
            measuredMaxWidth = maximumWidth;
            if (minimumWidth > kSmallestMinimum)
                minimumWidth = kSmallestMinimum;
            if (canScrollX)
            {
                if (keptMin != 0f)
                    minimumWidth = keptMin;
                if (keptMax != 0f)
                {
                    maximumWidth = keptMax;
                    widthStretch = 0;
                }
            }
        }

        public override void PlaceHorizontally(float x, float width)
        {
            float available = width;
            if (showsVScrollbar)
                available = available - vScrollbarStyle.forcedWidth - vScrollbarStyle.outerMargin.left;
            if (canScrollX && available < measuredMinWidth)
            {
                showsHScrollbar = true;
                minimumWidth = measuredMinWidth;
                maximumWidth = measuredMaxWidth;
                base.PlaceHorizontally(x, measuredMinWidth);
                placedRect.width = width;
                viewWidth = measuredMinWidth;
            }
            else
            {
                showsHScrollbar = false;
                if (canScrollX)
                {
                    minimumWidth = measuredMinWidth;
                    maximumWidth = measuredMaxWidth;
                }
                base.PlaceHorizontally(x, available);
                placedRect.width = width;
                viewWidth = available;
            }
        }

        public override void MeasureHeight()
        {
            float keptMin = minimumHeight, keptMax = maximumHeight;
            minimumHeight = maximumHeight = 0f;
            base.MeasureHeight();
            measuredMinHeight = minimumHeight;
            measuredMaxHeight = maximumHeight;
            if (showsHScrollbar)
            {
                float bar = hScrollbarStyle.forcedHeight + hScrollbarStyle.outerMargin.top;
                minimumHeight += bar;
                maximumHeight += bar;
            }
            if (minimumHeight > kSmallestMinimum)
                minimumHeight = kSmallestMinimum;
            if (keptMin != 0f)
                minimumHeight = keptMin;
            if (keptMax != 0f)
            {
                maximumHeight = keptMax;
                heightStretch = 0;
            }
        }

        public override void PlaceVertically(float y, float height)
        {
            float available = height;
            if (showsHScrollbar)
                available -= hScrollbarStyle.forcedHeight + hScrollbarStyle.outerMargin.top;
            if (available < measuredMinHeight)
            {
                // A vertical bar will appear: when none was planned, narrow the content by it and
                // measure again, since narrower wrapped text may grow taller.
                if (!showsHScrollbar && !showsVScrollbar)
                {
                    viewWidth = placedRect.width - vScrollbarStyle.forcedWidth - vScrollbarStyle.outerMargin.left;
                    if (viewWidth < measuredMinWidth)
                        viewWidth = measuredMinWidth;
                    float keptWidth = placedRect.width;
                    PlaceHorizontally(placedRect.x, viewWidth);
                    MeasureHeight();
                    placedRect.width = keptWidth;
                }
                float keptMin = minimumHeight, keptMax = maximumHeight;
                minimumHeight = measuredMinHeight;
                maximumHeight = measuredMaxHeight;
                base.PlaceVertically(y, measuredMinHeight);
                minimumHeight = keptMin;
                maximumHeight = keptMax;
                placedRect.height = height;
                viewHeight = measuredMinHeight;
            }
            else
            {
                minimumHeight = measuredMinHeight;
                maximumHeight = measuredMaxHeight;
                base.PlaceVertically(y, available);
                placedRect.height = height;
                viewHeight = available;
            }
        }
    }
}
