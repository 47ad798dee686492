// A row or a column of layout items: measures its children bottom-up, then places them top-down,
// widths before heights. Touching margins of neighbours collapse to the larger one; surplus room
// goes first to the children's maximum sizes, then to their stretch weights. In passes after the
// layout event it hands its placed children back one by one.
using System;
using System.Collections.Generic;
using System.Text;

namespace TalmarEngine
{
    internal class LayoutContainer : LayoutItem
    {
        public List<LayoutItem> items = new List<LayoutItem>();
        public LayoutEdges ownMargin = new LayoutEdges();
        public bool vertical = true;
        public bool zeroOrigin;
        public float gap;
        public bool windowContainer;
        public int windowId = -1;
        public int readCursor;
        public int widthStretchSum = 100;
        public int heightStretchSum = 100;
        public bool widthHinted;
        public bool heightHinted;
        public float contentMinWidth = 100f;
        public float contentMaxWidth = 100f;
        public float contentMinHeight = 100f;
        public float contentMaxHeight = 100f;

        public LayoutContainer()
            : base(0f, 0f, 0f, 0f, LayoutHost.current.emptyStyle)
        {
        }

        public LayoutContainer(ILayoutStyle style, LayoutHint[] hints)
            : base(0f, 0f, 0f, 0f, style)
        {
            if (hints != null)
                TakeHints(hints);
            LayoutEdges margin = itemStyle.outerMargin;
            ownMargin = margin;
        }

        public void AddItem(LayoutItem item)
        {
            items.Add(item);
        }

        public void RewindCursor()
        {
            readCursor = 0;
        }

        public LayoutItem TakeNext()
        {
            if (readCursor < items.Count)
                return items[readCursor++];
            throw new ArgumentException(ReadPastMessage());
        }

        public Rect PeekNextRect()
        {
            if (readCursor < items.Count)
                return items[readCursor].placedRect;
            throw new ArgumentException(ReadPastMessage());
        }

        public Rect LastRect()
        {
            if (readCursor == 0)
            {
                Debug.LogError(LayoutMessages.LastRectBeforeAnyRead);
                return placeholderRect;
            }
            if (readCursor <= items.Count)
                return items[readCursor - 1].placedRect;
            Debug.LogError(LayoutMessages.LastRectPast1 + readCursor + LayoutMessages.LastRectPast2 + items.Count +
                           LayoutMessages.LastRectPast3 + LayoutHost.current.eventTypeName);
            return placeholderRect;
        }

        private string ReadPastMessage()
        {
            return LayoutMessages.ReadPast1 + readCursor + LayoutMessages.ReadPast2 + items.Count + LayoutMessages.ReadPast3 +
                   LayoutHost.current.eventTypeName + LayoutMessages.ReadPast4;
        }

        internal override string Describe()
        {
            var text = new StringBuilder();
            AppendIndent(text);
            text.Append(base.Describe()).Append(" content height ").Append(contentMinHeight).Append(" {\n");
            describeIndent += 4;
            for (int i = 0; i < items.Count; i++)
                text.Append(items[i].Describe()).Append('\n');
            describeIndent -= 4;
            AppendIndent(text);
            text.Append('}');
            return text.ToString();
        }

        public override void TakeStyle(ILayoutStyle style)
        {
            base.TakeStyle(style);
            ownMargin = style.outerMargin;
        }

        public override void TakeHints(LayoutHint[] hints)
        {
            base.TakeHints(hints);
            if (hints == null)
                return;
            for (int i = 0; i < hints.Length; i++)
            {
                switch (hints[i].kind)
                {
                    case LayoutHintKind.ExactWidth:
                    case LayoutHintKind.AtLeastWidth:
                    case LayoutHintKind.AtMostWidth:
                        widthHinted = true;
                        break;
                    case LayoutHintKind.ExactHeight:
                    case LayoutHintKind.AtLeastHeight:
                    case LayoutHintKind.AtMostHeight:
                        heightHinted = true;
                        break;
                    case LayoutHintKind.ItemGap:
                        gap = hints[i].intValue;
                        break;
                }
            }
        }

        public override LayoutEdges itemMargin
        {
            get { return ownMargin; }
        }

        // The gap style is compared with the stored object: reading the property would write the
        // style's stretch flag for every child.
        internal static bool IsGap(LayoutItem item)
        {
            return ReferenceEquals(item.itemStyle, GUILayoutSystem.s_GapStyle);
        }

        private bool HasOwnStyle
        {
            get { return !ReferenceEquals(itemStyle, LayoutHost.current.emptyStyle); }
        }

        public override void MeasureWidth()
        {
            LayoutEdges pad = itemStyle.innerPadding;
            int count = items.Count;
            if (count == 0)
            {
                maximumWidth = minimumWidth = pad.left + pad.right;
                return;
            }
            contentMinWidth = contentMaxWidth = 0f;
            int leftMin = 0, rightMin = 0;
            widthStretchSum = 0;
            bool first = true;
            if (vertical)
            {
                for (int i = 0; i < count; i++)
                {
                    LayoutItem child = items[i];
                    child.MeasureWidth();
                    LayoutEdges m = child.itemMargin;
                    if (!IsGap(child))
                    {
                        if (first)
                        {
                            leftMin = m.left;
                            rightMin = m.right;
                            first = false;
                        }
                        else
                        {
                            leftMin = Math.Min(m.left, leftMin);
                            rightMin = Math.Min(m.right, rightMin);
                        }
                        contentMinWidth = Mathf.Max(child.minimumWidth + m.left + m.right, contentMinWidth);
                        contentMaxWidth = Mathf.Max(child.maximumWidth + m.left + m.right, contentMaxWidth);
                    }
                    widthStretchSum += child.widthStretch;
                }
                contentMinWidth -= leftMin + rightMin;
                contentMaxWidth -= leftMin + rightMin;
            }
            else
            {
                int lastMargin = 0;
                for (int i = 0; i < count; i++)
                {
                    LayoutItem child = items[i];
                    child.MeasureWidth();
                    LayoutEdges m = child.itemMargin;
                    if (!IsGap(child))
                    {
                        int between;
                        if (first)
                        {
                            between = 0;
                            first = false;
                        }
                        else
                        {
                            between = lastMargin > m.left ? lastMargin : m.left;
                        }
                        contentMinWidth += child.minimumWidth + gap + between;
                        contentMaxWidth += child.maximumWidth + gap + between;
                        lastMargin = m.right;
                    }
                    else
                    {
                        contentMinWidth += child.minimumWidth;
                        contentMaxWidth += child.maximumWidth;
                    }
                    widthStretchSum += child.widthStretch;
                }
                contentMinWidth -= gap;
                contentMaxWidth -= gap;
                leftMin = items[0].itemMargin.left;
                rightMin = lastMargin;
            }
            int leftPad = 0, rightPad = 0;
            if (HasOwnStyle || heightHinted)
            {
                leftPad = Math.Max(pad.left, leftMin);
                rightPad = Math.Max(pad.right, rightMin);
            }
            else
            {
                ownMargin.left = leftMin;
                ownMargin.right = rightMin;
            }
            minimumWidth = Mathf.Max(minimumWidth, contentMinWidth + leftPad + rightPad);
            if (maximumWidth == 0f)
            {
                widthStretch += widthStretchSum + (itemStyle.expandWidth ? 1 : 0);
                maximumWidth = contentMaxWidth + leftPad + rightPad;
            }
            else
            {
                widthStretch = 0;
            }
            maximumWidth = Mathf.Max(maximumWidth, minimumWidth);
            if (itemStyle.forcedWidth != 0f)
            {
                maximumWidth = minimumWidth = itemStyle.forcedWidth;
                widthStretch = 0;
            }
        }

        public override void MeasureHeight()
        {
            LayoutEdges pad = itemStyle.innerPadding;
            int count = items.Count;
            if (count == 0)
            {
                maximumHeight = minimumHeight = pad.top + pad.bottom;
                return;
            }
            contentMinHeight = contentMaxHeight = 0f;
            int topMin = 0, bottomMin = 0;
            heightStretchSum = 0;
            bool first = true;
            if (vertical)
            {
                int lastMargin = 0;
                for (int i = 0; i < count; i++)
                {
                    LayoutItem child = items[i];
                    child.MeasureHeight();
                    LayoutEdges m = child.itemMargin;
                    if (!IsGap(child))
                    {
                        int between;
                        if (first)
                        {
                            between = 0;
                            first = false;
                        }
                        else
                        {
                            between = lastMargin > m.top ? lastMargin : m.top;
                        }
                        contentMinHeight += child.minimumHeight + gap + between;
                        contentMaxHeight += child.maximumHeight + gap + between;
                        lastMargin = m.bottom;
                    }
                    else
                    {
                        contentMinHeight += child.minimumHeight;
                        contentMaxHeight += child.maximumHeight;
                    }
                    heightStretchSum += child.heightStretch;
                }
                contentMinHeight -= gap;
                contentMaxHeight -= gap;
                topMin = items[0].itemMargin.top;
                bottomMin = lastMargin;
            }
            else
            {
                for (int i = 0; i < count; i++)
                {
                    LayoutItem child = items[i];
                    child.MeasureHeight();
                    LayoutEdges m = child.itemMargin;
                    if (!IsGap(child))
                    {
                        if (first)
                        {
                            topMin = m.top;
                            bottomMin = m.bottom;
                            first = false;
                        }
                        else
                        {
                            topMin = Math.Min(m.top, topMin);
                            bottomMin = Math.Min(m.bottom, bottomMin);
                        }
                        // Across a row the children's heights are compared without their margins.
                        contentMinHeight = Mathf.Max(child.minimumHeight, contentMinHeight);
                        contentMaxHeight = Mathf.Max(child.maximumHeight, contentMaxHeight);
                    }
                    heightStretchSum += child.heightStretch;
                }
            }
            int topPad = 0, bottomPad = 0;
            if (HasOwnStyle || widthHinted)
            {
                topPad = Math.Max(pad.top, topMin);
                bottomPad = Math.Max(pad.bottom, bottomMin);
            }
            else
            {
                ownMargin.top = topMin;
                ownMargin.bottom = bottomMin;
            }
            minimumHeight = Mathf.Max(minimumHeight, contentMinHeight + topPad + bottomPad);
            if (maximumHeight == 0f)
            {
                heightStretch += heightStretchSum + (itemStyle.expandHeight ? 1 : 0);
                maximumHeight = contentMaxHeight + topPad + bottomPad;
            }
            else
            {
                heightStretch = 0;
            }
            maximumHeight = Mathf.Max(maximumHeight, minimumHeight);
            if (itemStyle.forcedHeight != 0f)
            {
                maximumHeight = minimumHeight = itemStyle.forcedHeight;
                heightStretch = 0;
            }
        }

        public override void PlaceHorizontally(float x, float width)
        {
            base.PlaceHorizontally(x, width);
            if (zeroOrigin)
                x = 0f;
            if (vertical)
                PlaceAcross(true, x, width);
            else
                PlaceAlong(true, x, width);
        }

        public override void PlaceVertically(float y, float height)
        {
            base.PlaceVertically(y, height);
            if (items.Count == 0)
                return;
            if (zeroOrigin)
                y = 0f;
            if (vertical)
                PlaceAlong(false, y, height);
            else
                PlaceAcross(false, y, height);
        }

        // Children side by side along the axis (x for a row, y for a column): each gets its minimum
        // plus a share of the room up to its maximum, then its weight's share of what is left.
        private void PlaceAlong(bool horizontal, float pos, float size)
        {
            int count = items.Count;
            if (HasOwnStyle)
            {
                LayoutEdges pad = itemStyle.innerPadding;
                float nearMar = horizontal ? pad.left : pad.top;
                float farMar = horizontal ? pad.right : pad.bottom;
                if (count > 0)
                {
                    LayoutEdges firstMargin = items[0].itemMargin;
                    LayoutEdges lastMarginOfLast = items[count - 1].itemMargin;
                    nearMar = Mathf.Max(nearMar, horizontal ? firstMargin.left : firstMargin.top);
                    farMar = Mathf.Max(farMar, horizontal ? lastMarginOfLast.right : lastMarginOfLast.bottom);
                }
                pos += nearMar;
                size -= farMar + nearMar;
            }
            float contentMin = horizontal ? contentMinWidth : contentMinHeight;
            float contentMax = horizontal ? contentMaxWidth : contentMaxHeight;
            int stretchSum = horizontal ? widthStretchSum : heightStretchSum;
            float available = size - gap * (count - 1);
            float scale = 0f;
            if (contentMin != contentMax)
                scale = Mathf.Clamp((available - contentMin) / (contentMax - contentMin), 0f, 1f);
            float extra = 0f;
            if (available > contentMax && stretchSum > 0)
                extra = (available - contentMax) / stretchSum;
            int lastMargin = 0;
            bool first = true;
            for (int i = 0; i < count; i++)
            {
                LayoutItem child = items[i];
                float min = horizontal ? child.minimumWidth : child.minimumHeight;
                float max = horizontal ? child.maximumWidth : child.maximumHeight;
                int stretch = horizontal ? child.widthStretch : child.heightStretch;
                float length = min + (max - min) * scale;
                length += extra * stretch;
                if (!IsGap(child))
                {
                    LayoutEdges m = child.itemMargin;
                    int near = horizontal ? m.left : m.top;
                    if (first)
                    {
                        near = 0;
                        first = false;
                    }
                    pos += lastMargin > near ? lastMargin : near;
                    lastMargin = horizontal ? m.right : m.bottom;
                }
                if (horizontal)
                    child.PlaceHorizontally(Mathf.Round(pos), Mathf.Round(length));
                else
                    child.PlaceVertically(Mathf.Round(pos), Mathf.Round(length));
                pos += length + gap;
            }
        }

        // Children across the axis (x in a column, y in a row): each spans the container less the
        // larger of its margin and the padding on each side, or keeps its size range when it does
        // not stretch.
        private void PlaceAcross(bool horizontal, float pos, float size)
        {
            int count = items.Count;
            if (HasOwnStyle)
            {
                LayoutEdges pad = itemStyle.innerPadding;
                int padNear = horizontal ? pad.left : pad.top;
                int padFar = horizontal ? pad.right : pad.bottom;
                for (int i = 0; i < count; i++)
                {
                    LayoutItem child = items[i];
                    LayoutEdges m = child.itemMargin;
                    int nearMar = Math.Max(horizontal ? m.left : m.top, padNear);
                    float thisPos = pos + nearMar;
                    float thisSize = size - Math.Max(horizontal ? m.right : m.bottom, padFar) - nearMar;
                    PlaceChildAcross(child, horizontal, thisPos, thisSize);
                }
            }
            else
            {
                LayoutEdges own = itemMargin;
                int ownNear = horizontal ? own.left : own.top;
                int ownFar = horizontal ? own.right : own.bottom;
                float thisPos = pos - ownNear;
                float thisSize = size + ownNear + ownFar;
                for (int i = 0; i < count; i++)
                {
                    LayoutItem child = items[i];
                    LayoutEdges m = child.itemMargin;
                    int near = horizontal ? m.left : m.top;
                    int far = horizontal ? m.right : m.bottom;
                    PlaceChildAcross(child, horizontal, thisPos + near, thisSize - (near + far));
                }
            }
        }

        private static void PlaceChildAcross(LayoutItem child, bool horizontal, float pos, float size)
        {
            if (horizontal)
            {
                if (child.widthStretch == 0)
                    size = Mathf.Clamp(size, child.minimumWidth, child.maximumWidth);
                child.PlaceHorizontally(pos, size);
            }
            else
            {
                if (child.heightStretch == 0)
                    size = Mathf.Clamp(size, child.minimumHeight, child.maximumHeight);
                child.PlaceVertically(pos, size);
            }
        }
    }
}
