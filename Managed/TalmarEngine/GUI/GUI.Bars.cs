// The compound controls of GUI: button bars and grids that select one cell of many, sliders, and
// scrollbars made of a slider track with two arrow buttons that step and auto-repeat.
namespace TalmarEngine
{
    public static partial class GUI
    {
        // A press this far (squared) from every cell selects nothing.
        private const float kNearestCellLimit = 10000000f;
        private const double kFirstStepDelayMilliseconds = 250;
        private const double kStepRepeatMilliseconds = 30;

        private const int kFocusNone = 0;
        private const int kFocusSkip = 2;

        // ---- button bars and grids ----------------------------------------------------------

        public static int ButtonBar(Rect position, int selected, string[] texts)
        {
            return ButtonBar(position, selected, ControlContent.Scratch(texts), null);
        }

        public static int ButtonBar(Rect position, int selected, Texture[] images)
        {
            return ButtonBar(position, selected, ControlContent.Scratch(images), null);
        }

        public static int ButtonBar(Rect position, int selected, ControlContent[] contents)
        {
            return ButtonBar(position, selected, contents, null);
        }

        public static int ButtonBar(Rect position, int selected, string[] texts, GUIStyle style)
        {
            return ButtonBar(position, selected, ControlContent.Scratch(texts), style);
        }

        public static int ButtonBar(Rect position, int selected, Texture[] images, GUIStyle style)
        {
            return ButtonBar(position, selected, ControlContent.Scratch(images), style);
        }

        public static int ButtonBar(Rect position, int selected, ControlContent[] contents, GUIStyle style)
        {
            GUIStyle first, middle, last;
            FindEdgeStyles(ref style, GUISkin.kFirstCellSuffix, GUISkin.kMiddleCellSuffix, GUISkin.kLastCellSuffix,
                           out first, out middle, out last);
            return DoButtonGrid(position, selected, contents, contents.Length, style, first, middle, last);
        }

        public static int ButtonGrid(Rect position, int selected, string[] texts, int cellsPerRow)
        {
            return ButtonGrid(position, selected, ControlContent.Scratch(texts), cellsPerRow, null);
        }

        public static int ButtonGrid(Rect position, int selected, Texture[] images, int cellsPerRow)
        {
            return ButtonGrid(position, selected, ControlContent.Scratch(images), cellsPerRow, null);
        }

        public static int ButtonGrid(Rect position, int selected, ControlContent[] contents, int cellsPerRow)
        {
            return ButtonGrid(position, selected, contents, cellsPerRow, null);
        }

        public static int ButtonGrid(Rect position, int selected, string[] texts, int cellsPerRow, GUIStyle style)
        {
            return ButtonGrid(position, selected, ControlContent.Scratch(texts), cellsPerRow, style);
        }

        public static int ButtonGrid(Rect position, int selected, Texture[] images, int cellsPerRow, GUIStyle style)
        {
            return ButtonGrid(position, selected, ControlContent.Scratch(images), cellsPerRow, style);
        }

        public static int ButtonGrid(Rect position, int selected, ControlContent[] contents, int cellsPerRow, GUIStyle style)
        {
            if (style == null)
                style = activeSkin.buttonStyle;
            return DoButtonGrid(position, selected, contents, cellsPerRow, style, style, style, style);
        }

        // The first, middle and last cell styles of a bar: the skin's styles named after the base
        // style with the three suffixes, each falling back as a missing one must.
        internal static void FindEdgeStyles(ref GUIStyle style, string firstSuffix, string middleSuffix, string lastSuffix,
                                            out GUIStyle first, out GUIStyle middle, out GUIStyle last)
        {
            GUISkin skin = activeSkin;
            if (style == null)
                style = skin.buttonStyle;
            string name = style.styleName;
            middle = skin.TryStyleNamed(name + middleSuffix) ?? style;
            first = skin.TryStyleNamed(name + firstSuffix) ?? middle;
            last = skin.TryStyleNamed(name + lastSuffix) ?? middle;
        }

        // The grid worker of ButtonBar and ButtonGrid.
        internal static int DoButtonGrid(Rect position, int selected, ControlContent[] contents, int cellsPerRow,
                                         GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last)
        {
            GUIUtility.EnsureInsideGUICall();
            int count = contents.Length;
            if (count == 0)
                return selected;

            int id = GUIUtility.AllocateControlID(buttonGridHint, kFocusNone, position);
            int rows = count / cellsPerRow;
            if (count % cellsPerRow != 0)
                rows++;

            float cellWidth = (position.width - TotalGapWidth(cellsPerRow, style, first, middle, last)) / cellsPerRow;
            float cellHeight = (position.height - Mathf.Max(style.outerMargin.top, style.outerMargin.bottom) * (rows - 1)) / rows;
            if (style.forcedWidth != 0f)
                cellWidth = style.forcedWidth;
            if (style.forcedHeight != 0f)
                cellHeight = style.forcedHeight;

            Event current = Event.activeEvent;
            switch (current.TypeSeenBy(id))
            {
                case (int)EventType.MouseDown:
                    if (position.Contains(current.pointerPosition))
                    {
                        Rect[] rects = CellRects(position, count, cellsPerRow, cellWidth, cellHeight, style, first, middle, last);
                        if (CellUnderPoint(rects, current.pointerPosition, true) != -1)
                        {
                            GUIUtility.captureControl = id;
                            current.MarkUsed();
                        }
                    }
                    return selected;
                case (int)EventType.MouseUp:
                    if (GUIUtility.captureControl == id)
                    {
                        GUIUtility.captureControl = 0;
                        current.MarkUsed();
                        Rect[] rects = CellRects(position, count, cellsPerRow, cellWidth, cellHeight, style, first, middle, last);
                        int released = CellUnderPoint(rects, current.pointerPosition, true);
                        valueChanged = true;
                        return released;
                    }
                    return selected;
                case (int)EventType.MouseDrag:
                    if (GUIUtility.captureControl == id)
                        current.MarkUsed();
                    return selected;
                case (int)EventType.Repaint:
                    DrawButtonGrid(position, selected, contents, cellsPerRow, cellWidth, cellHeight, style, first, middle, last, id);
                    return selected;
                default:
                    return selected;
            }
        }

        private static void DrawButtonGrid(Rect position, int selected, ControlContent[] contents, int cellsPerRow,
                                           float cellWidth, float cellHeight, GUIStyle style, GUIStyle first,
                                           GUIStyle middle, GUIStyle last, int id)
        {
            int count = contents.Length;
            GUIClip.Push(position);
            try
            {
                Event current = Event.activeEvent;
                Rect local = new Rect(0f, 0f, position.width, position.height);
                Rect[] rects = CellRects(local, count, cellsPerRow, cellWidth, cellHeight, style, first, middle, last);
                int capture = GUIUtility.captureControl;
                Vector2 mouse = current.pointerPosition;
                int hoverCell = CellUnderPoint(rects, mouse, capture == id);
                GUIUtility.mouseUsed = GUIUtility.mouseUsed || local.Contains(mouse);

                bool hoverAllowed = (GUIClip.enabled || capture == id) && (capture == id || capture == 0);
                bool active = capture == id && guiEnabled;
                GUIStyle selectedStyle = null;
                for (int i = 0; i < count; i++)
                {
                    GUIStyle cellStyle = i == 0 ? first : middle;
                    if (i == count - 1)
                        cellStyle = last;
                    if (count == 1)
                        cellStyle = style;
                    if (i == selected)
                    {
                        selectedStyle = cellStyle;
                        continue;
                    }
                    cellStyle.Draw(rects[i], contents[i], i == hoverCell && hoverAllowed, active, false, false);
                }
                if (selected >= 0 && selected < count)
                {
                    bool selectedActive = capture == id || (selected == hoverCell && capture == 0);
                    selectedStyle.Draw(rects[selected], contents[selected], selected == hoverCell && hoverAllowed,
                                       selectedActive, true, false);
                }
            }
            finally
            {
                Event current = Event.activeEvent;
                GUIClip.Pop(current, current.effectiveType);
            }
        }

        // Width taken by the gaps between the cells of one row: the larger margin of each pair of
        // neighbours.
        internal static int TotalGapWidth(int cellsPerRow, GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last)
        {
            if (cellsPerRow < 2)
                return 0;
            if (cellsPerRow == 2)
                return Mathf.Max(first.outerMargin.right, last.outerMargin.left);
            int inner = Mathf.Max(middle.outerMargin.left, middle.outerMargin.right);
            return Mathf.Max(first.outerMargin.right, middle.outerMargin.left)
                 + Mathf.Max(middle.outerMargin.right, last.outerMargin.left)
                 + (cellsPerRow - 3) * inner;
        }

        // Cell rectangles row by row; x and width are rounded so neighbouring cells share edges.
        internal static Rect[] CellRects(Rect position, int count, int cellsPerRow, float cellWidth, float cellHeight,
                                         GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last)
        {
            Rect[] rects = new Rect[count];
            float x = position.x;
            float y = position.y;
            int column = 0;
            GUIStyle gapStyle = count > 1 ? first : style;
            int rowGap = Mathf.Max(style.outerMargin.top, style.outerMargin.bottom);
            for (int i = 0; i < count; i++)
            {
                Rect r = new Rect(x, y, cellWidth, cellHeight);
                r.width = Mathf.Round(x + cellWidth) - Mathf.Round(x);
                r.x = Mathf.Round(x);
                rects[i] = r;

                GUIStyle next = i == count - 2 ? last : middle;
                x += cellWidth + Mathf.Max(gapStyle.outerMargin.right, next.outerMargin.left);
                column++;
                if (column >= cellsPerRow)
                {
                    column = 0;
                    y += cellHeight + rowGap;
                    x = position.x;
                }
            }
            return rects;
        }

        // The cell containing the point; with findNearest, else the nearest cell within reach.
        internal static int CellUnderPoint(Rect[] rects, Vector2 point, bool findNearest)
        {
            for (int i = 0; i < rects.Length; i++)
            {
                if (rects[i].Contains(point))
                    return i;
            }
            if (!findNearest)
                return -1;
            int best = -1;
            float bestDistance = kNearestCellLimit;
            for (int i = 0; i < rects.Length; i++)
            {
                Rect r = rects[i];
                float dx = point.x - Mathf.Clamp(point.x, r.xMin, r.xMax);
                float dy = point.y - Mathf.Clamp(point.y, r.yMin, r.yMax);
                float distance = dx * dx + dy * dy;
                if (distance < bestDistance)
                {
                    bestDistance = distance;
                    best = i;
                }
            }
            return best;
        }

        // ---- sliders ------------------------------------------------------------------------

        public static float SliderH(Rect position, float value, float leftValue, float rightValue)
        {
            GUISkin skin = activeSkin;
            return SliderH(position, value, leftValue, rightValue, skin.horizontalSliderStyle, skin.horizontalSliderThumbStyle);
        }

        public static float SliderH(Rect position, float value, float leftValue, float rightValue, GUIStyle track, GUIStyle thumb)
        {
            int id = GUIUtility.AllocateControlID(sliderHint, kFocusNone, position);
            return SlideValue(position, value, 0f, leftValue, rightValue, track, thumb, true, id);
        }

        public static float SliderV(Rect position, float value, float topValue, float bottomValue)
        {
            GUISkin skin = activeSkin;
            return SliderV(position, value, topValue, bottomValue, skin.verticalSliderStyle, skin.verticalSliderThumbStyle);
        }

        public static float SliderV(Rect position, float value, float topValue, float bottomValue, GUIStyle track, GUIStyle thumb)
        {
            int id = GUIUtility.AllocateControlID(sliderHint, kFocusNone, position);
            return SlideValue(position, value, 0f, topValue, bottomValue, track, thumb, false, id);
        }

        public static float SlideValue(Rect position, float value, float size, float startValue, float endValue,
                                       GUIStyle track, GUIStyle thumb, bool horizontal, int id)
        {
            GUIUtility.EnsureInsideGUICall();
            SliderGUI.current = GUISliderState.instance;
            SliderControl slider = new SliderControl(position, value, size, startValue, endValue,
                                                     GUISliderStyle.For(track), GUISliderStyle.For(thumb), horizontal, id);
            return slider.Process();
        }

        // ---- scrollbars ---------------------------------------------------------------------

        public static float ScrollbarH(Rect position, float value, float size, float leftValue, float rightValue)
        {
            GUISkin skin = activeSkin;
            return ScrollbarCore(position, value, size, leftValue, rightValue, skin.horizontalScrollbarStyle,
                                 skin.horizontalScrollbarThumbStyle, skin.horizontalScrollbarLeftButtonStyle,
                                 skin.horizontalScrollbarRightButtonStyle, true);
        }

        public static float ScrollbarH(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle style)
        {
            GUISkin skin = activeSkin;
            string name = style.styleName;
            return ScrollbarCore(position, value, size, leftValue, rightValue, style,
                                 skin.StyleNamed(name + GUISkin.kThumbSuffix),
                                 skin.StyleNamed(name + GUISkin.kLeftButtonSuffix),
                                 skin.StyleNamed(name + GUISkin.kRightButtonSuffix), true);
        }

        public static float ScrollbarV(Rect position, float value, float size, float topValue, float bottomValue)
        {
            GUISkin skin = activeSkin;
            return ScrollbarCore(position, value, size, topValue, bottomValue, skin.verticalScrollbarStyle,
                                 skin.verticalScrollbarThumbStyle, skin.verticalScrollbarUpButtonStyle,
                                 skin.verticalScrollbarDownButtonStyle, false);
        }

        public static float ScrollbarV(Rect position, float value, float size, float topValue, float bottomValue, GUIStyle style)
        {
            GUISkin skin = activeSkin;
            string name = style.styleName;
            return ScrollbarCore(position, value, size, topValue, bottomValue, style,
                                 skin.StyleNamed(name + GUISkin.kThumbSuffix),
                                 skin.StyleNamed(name + GUISkin.kUpButtonSuffix),
                                 skin.StyleNamed(name + GUISkin.kDownButtonSuffix), false);
        }

        internal static float ScrollbarCore(Rect position, float value, float size, float leftValue, float rightValue,
                                            GUIStyle track, GUIStyle thumb, GUIStyle minButton, GUIStyle maxButton,
                                            bool horizontal)
        {
            GUIUtility.EnsureInsideGUICall();
            int id = GUIUtility.AllocateControlID(sliderHint, kFocusSkip, position);

            Rect trackRect, minRect, maxRect;
            if (horizontal)
            {
                float minWidth = minButton.forcedWidth;
                float maxWidth = maxButton.forcedWidth;
                trackRect = new Rect(position.x + minWidth, position.y, position.width - minWidth - maxWidth, position.height);
                minRect = new Rect(position.x, position.y, minWidth, position.height);
                maxRect = new Rect(position.x + position.width - maxWidth, position.y, maxWidth, position.height);
            }
            else
            {
                float minHeight = minButton.forcedHeight;
                float maxHeight = maxButton.forcedHeight;
                trackRect = new Rect(position.x, position.y + minHeight, position.width, position.height - minHeight - maxHeight);
                minRect = new Rect(position.x, position.y, position.width, minHeight);
                maxRect = new Rect(position.x, position.y + position.height - maxHeight, position.width, maxHeight);
            }

            value = SlideValue(trackRect, value, size, leftValue, rightValue, track, thumb, horizontal, id);

            bool wasMouseUp = Event.activeEvent.effectiveType == (int)EventType.MouseUp;
            float direction = leftValue < rightValue ? 1f : -1f;
            if (ScrollStepButton(id, minRect, minButton))
                value -= scrollStep * direction;
            if (ScrollStepButton(id, maxRect, maxButton))
                value += scrollStep * direction;
            if (wasMouseUp && Event.activeEvent.effectiveType == (int)EventType.Used)
                heldScrollbarID = 0;

            if (leftValue < rightValue)
                return Mathf.Clamp(value, leftValue, rightValue - size);
            return Mathf.Clamp(value, rightValue, leftValue - size);
        }

        // One arrow of a scrollbar: steps at once when pressed, then after 250 ms, then every 30 ms
        // while held (tested at repaints).
        internal static bool ScrollStepButton(int scrollbarID, Rect position, GUIStyle style)
        {
            bool stepped = false;
            if (HoldButton(position, ControlContent.none, style, kFocusSkip))
            {
                bool first = heldScrollbarID != scrollbarID;
                heldScrollbarID = scrollbarID;
                System.DateTime now = SystemClock.current.now;
                if (first)
                {
                    valueChanged = true;
                    stepped = true;
                    nextRepeatTime = now.AddMilliseconds(kFirstStepDelayMilliseconds);
                }
                else if (now >= nextRepeatTime)
                {
                    valueChanged = true;
                    stepped = true;
                    nextRepeatTime = now.AddMilliseconds(kStepRepeatMilliseconds);
                }
                if (Event.activeEvent.effectiveType == (int)EventType.Repaint)
                    InternalRepaintEditorWindow();
            }
            return stepped;
        }
    }
}
