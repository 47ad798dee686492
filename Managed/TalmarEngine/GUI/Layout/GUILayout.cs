// Controls without rectangles: each asks automatic layout for its rectangle (a placeholder in the
// layout event, the placed one in the event after it) and then runs the matching GUI control in
// it. Also rows, columns, fixed screen areas, scroll regions, gaps, windows laid out automatically
// and the size hints every control takes last.
using System;

namespace TalmarEngine
{
    public static partial class GUILayout
    {
        // What sliders and scroll bars are measured with: the natural size of their style.
        internal const string kSliderPlaceholderText = "mmmm";
        // The one-style scroll region finds its bars under the style's name with these.
        internal const string kVerticalBarSuffix = "VerticalScrollbar";
        internal const string kHorizontalBarSuffix = "HorizontalScrollbar";
        // The names the closings pass (nothing reads them).
        internal const string kRowName = "GUILayout.EndRow";
        internal const string kColumnName = "GUILayout.EndColumn";
        internal const string kScrollRegionName = "GUILayout.EndScrollRegion";
        // A flexible gap's weight takes almost all of the surplus shared by weights.
        internal const int kFlexGapWeight = 10000;

        // ---- hints --------------------------------------------------------------------------

        public static LayoutHint ExactWidth(float width) { return new LayoutHint(LayoutHintKind.ExactWidth, width); }
        public static LayoutHint AtLeastWidth(float width) { return new LayoutHint(LayoutHintKind.AtLeastWidth, width); }
        public static LayoutHint AtMostWidth(float width) { return new LayoutHint(LayoutHintKind.AtMostWidth, width); }
        public static LayoutHint ExactHeight(float height) { return new LayoutHint(LayoutHintKind.ExactHeight, height); }
        public static LayoutHint AtLeastHeight(float height) { return new LayoutHint(LayoutHintKind.AtLeastHeight, height); }
        public static LayoutHint AtMostHeight(float height) { return new LayoutHint(LayoutHintKind.AtMostHeight, height); }
        public static LayoutHint GrowWidth(bool grow) { return new LayoutHint(LayoutHintKind.GrowWidth, grow ? 1 : 0); }
        public static LayoutHint GrowHeight(bool grow) { return new LayoutHint(LayoutHintKind.GrowHeight, grow ? 1 : 0); }

        private static ILayoutStyle View(GUIStyle style) { return GUIStyleLayoutView.Of(style); }

        private static Rect Request(ControlContent content, GUIStyle style, LayoutHint[] hints)
        {
            return GUILayoutSystem.RequestRect(content, View(style), hints);
        }

        // ---- content controls ---------------------------------------------------------------

        public static void AutoLabel(string text, params LayoutHint[] hints) { AutoLabelCore(ControlContent.Scratch(text), GUI.activeSkin.labelStyle, hints); }
        public static void AutoLabel(Texture image, params LayoutHint[] hints) { AutoLabelCore(ControlContent.Scratch(image), GUI.activeSkin.labelStyle, hints); }
        public static void AutoLabel(ControlContent content, params LayoutHint[] hints) { AutoLabelCore(content, GUI.activeSkin.labelStyle, hints); }
        public static void AutoLabel(string text, GUIStyle style, params LayoutHint[] hints) { AutoLabelCore(ControlContent.Scratch(text), style, hints); }
        public static void AutoLabel(Texture image, GUIStyle style, params LayoutHint[] hints) { AutoLabelCore(ControlContent.Scratch(image), style, hints); }
        public static void AutoLabel(ControlContent content, GUIStyle style, params LayoutHint[] hints) { AutoLabelCore(content, style, hints); }

        private static void AutoLabelCore(ControlContent content, GUIStyle style, LayoutHint[] hints)
        {
            Rect position = Request(content, style, hints);
            GUI.Caption(position, content, style);
        }

        public static void AutoBox(string text, params LayoutHint[] hints) { AutoBoxCore(ControlContent.Scratch(text), GUI.activeSkin.boxStyle, hints); }
        public static void AutoBox(Texture image, params LayoutHint[] hints) { AutoBoxCore(ControlContent.Scratch(image), GUI.activeSkin.boxStyle, hints); }
        public static void AutoBox(ControlContent content, params LayoutHint[] hints) { AutoBoxCore(content, GUI.activeSkin.boxStyle, hints); }
        public static void AutoBox(string text, GUIStyle style, params LayoutHint[] hints) { AutoBoxCore(ControlContent.Scratch(text), style, hints); }
        public static void AutoBox(Texture image, GUIStyle style, params LayoutHint[] hints) { AutoBoxCore(ControlContent.Scratch(image), style, hints); }
        public static void AutoBox(ControlContent content, GUIStyle style, params LayoutHint[] hints) { AutoBoxCore(content, style, hints); }

        private static void AutoBoxCore(ControlContent content, GUIStyle style, LayoutHint[] hints)
        {
            Rect position = Request(content, style, hints);
            GUI.Panel(position, content, style);
        }

        public static bool AutoButton(string text, params LayoutHint[] hints) { return AutoButtonCore(ControlContent.Scratch(text), GUI.activeSkin.buttonStyle, hints); }
        public static bool AutoButton(Texture image, params LayoutHint[] hints) { return AutoButtonCore(ControlContent.Scratch(image), GUI.activeSkin.buttonStyle, hints); }
        public static bool AutoButton(ControlContent content, params LayoutHint[] hints) { return AutoButtonCore(content, GUI.activeSkin.buttonStyle, hints); }
        public static bool AutoButton(string text, GUIStyle style, params LayoutHint[] hints) { return AutoButtonCore(ControlContent.Scratch(text), style, hints); }
        public static bool AutoButton(Texture image, GUIStyle style, params LayoutHint[] hints) { return AutoButtonCore(ControlContent.Scratch(image), style, hints); }
        public static bool AutoButton(ControlContent content, GUIStyle style, params LayoutHint[] hints) { return AutoButtonCore(content, style, hints); }

        private static bool AutoButtonCore(ControlContent content, GUIStyle style, LayoutHint[] hints)
        {
            Rect position = Request(content, style, hints);
            return GUI.PushButton(position, content, style);
        }

        public static bool AutoHoldButton(string text, params LayoutHint[] hints) { return AutoHoldButtonCore(ControlContent.Scratch(text), GUI.activeSkin.buttonStyle, hints); }
        public static bool AutoHoldButton(Texture image, params LayoutHint[] hints) { return AutoHoldButtonCore(ControlContent.Scratch(image), GUI.activeSkin.buttonStyle, hints); }
        public static bool AutoHoldButton(ControlContent content, params LayoutHint[] hints) { return AutoHoldButtonCore(content, GUI.activeSkin.buttonStyle, hints); }
        public static bool AutoHoldButton(string text, GUIStyle style, params LayoutHint[] hints) { return AutoHoldButtonCore(ControlContent.Scratch(text), style, hints); }
        public static bool AutoHoldButton(Texture image, GUIStyle style, params LayoutHint[] hints) { return AutoHoldButtonCore(ControlContent.Scratch(image), style, hints); }
        public static bool AutoHoldButton(ControlContent content, GUIStyle style, params LayoutHint[] hints) { return AutoHoldButtonCore(content, style, hints); }

        private static bool AutoHoldButtonCore(ControlContent content, GUIStyle style, LayoutHint[] hints)
        {
            Rect position = Request(content, style, hints);
            return GUI.HoldButton(position, content, style, 0);
        }

        public static bool AutoCheckBox(bool value, string text, params LayoutHint[] hints) { return AutoCheckBoxCore(value, ControlContent.Scratch(text), GUI.activeSkin.toggleStyle, hints); }
        public static bool AutoCheckBox(bool value, Texture image, params LayoutHint[] hints) { return AutoCheckBoxCore(value, ControlContent.Scratch(image), GUI.activeSkin.toggleStyle, hints); }
        public static bool AutoCheckBox(bool value, ControlContent content, params LayoutHint[] hints) { return AutoCheckBoxCore(value, content, GUI.activeSkin.toggleStyle, hints); }
        public static bool AutoCheckBox(bool value, string text, GUIStyle style, params LayoutHint[] hints) { return AutoCheckBoxCore(value, ControlContent.Scratch(text), style, hints); }
        public static bool AutoCheckBox(bool value, Texture image, GUIStyle style, params LayoutHint[] hints) { return AutoCheckBoxCore(value, ControlContent.Scratch(image), style, hints); }
        public static bool AutoCheckBox(bool value, ControlContent content, GUIStyle style, params LayoutHint[] hints) { return AutoCheckBoxCore(value, content, style, hints); }

        private static bool AutoCheckBoxCore(bool value, ControlContent content, GUIStyle style, LayoutHint[] hints)
        {
            Rect position = Request(content, style, hints);
            return GUI.CheckBox(position, value, content, style);
        }

        // ---- button bars and grids ----------------------------------------------------------

        public static int AutoButtonBar(int selected, string[] texts, params LayoutHint[] hints) { return AutoButtonBar(selected, ControlContent.Scratch(texts), GUI.activeSkin.buttonStyle, hints); }
        public static int AutoButtonBar(int selected, Texture[] images, params LayoutHint[] hints) { return AutoButtonBar(selected, ControlContent.Scratch(images), GUI.activeSkin.buttonStyle, hints); }
        public static int AutoButtonBar(int selected, ControlContent[] contents, params LayoutHint[] hints) { return AutoButtonBar(selected, contents, GUI.activeSkin.buttonStyle, hints); }
        public static int AutoButtonBar(int selected, string[] texts, GUIStyle style, params LayoutHint[] hints) { return AutoButtonBar(selected, ControlContent.Scratch(texts), style, hints); }
        public static int AutoButtonBar(int selected, Texture[] images, GUIStyle style, params LayoutHint[] hints) { return AutoButtonBar(selected, ControlContent.Scratch(images), style, hints); }

        // The bar asks for exactly n times its widest cell plus the margins between its cells, each
        // cell measured with the edge style that will draw it.
        public static int AutoButtonBar(int selected, ControlContent[] contents, GUIStyle style, params LayoutHint[] hints)
        {
            GUIStyle first, middle, last;
            GUI.FindEdgeStyles(ref style, GUISkin.kFirstCellSuffix, GUISkin.kMiddleCellSuffix, GUISkin.kLastCellSuffix,
                               out first, out middle, out last);
            Vector2 size = ButtonBarSize(contents, View(style), View(first), View(middle), View(last));
            Rect position = GUILayoutSystem.RequestSizedRect(size.x, size.y, View(style), hints);
            return GUI.ButtonBar(position, selected, contents, style);
        }

        internal static Vector2 ButtonBarSize(object[] contents, ILayoutStyle style, ILayoutStyle first, ILayoutStyle middle,
                                              ILayoutStyle last)
        {
            int n = contents.Length;
            ILayoutStyle cur = n > 1 ? first : style;
            ILayoutStyle next = n > 1 ? middle : style;
            ILayoutStyle end = n > 1 ? last : style;
            int spacing = cur.outerMargin.left;
            float width = 0f, height = 0f;
            for (int i = 0; i < n; i++)
            {
                if (i == n - 2)
                {
                    cur = next;
                    next = end;
                }
                if (i == n - 1)
                    cur = end;
                Vector2 s = cur.CalcSize(contents[i]);
                width = Mathf.Max(width, s.x);
                height = Mathf.Max(height, s.y);
                if (i == n - 1)
                    spacing += cur.outerMargin.right;
                else
                    spacing += Math.Max(cur.outerMargin.right, next.outerMargin.left);
            }
            return new Vector2(width * n + spacing, height);
        }

        public static int AutoButtonGrid(int selected, string[] texts, int columns, params LayoutHint[] hints) { return AutoButtonGrid(selected, ControlContent.Scratch(texts), columns, GUI.activeSkin.buttonStyle, hints); }
        public static int AutoButtonGrid(int selected, Texture[] images, int columns, params LayoutHint[] hints) { return AutoButtonGrid(selected, ControlContent.Scratch(images), columns, GUI.activeSkin.buttonStyle, hints); }
        public static int AutoButtonGrid(int selected, ControlContent[] contents, int columns, params LayoutHint[] hints) { return AutoButtonGrid(selected, contents, columns, GUI.activeSkin.buttonStyle, hints); }
        public static int AutoButtonGrid(int selected, string[] texts, int columns, GUIStyle style, params LayoutHint[] hints) { return AutoButtonGrid(selected, ControlContent.Scratch(texts), columns, style, hints); }
        public static int AutoButtonGrid(int selected, Texture[] images, int columns, GUIStyle style, params LayoutHint[] hints) { return AutoButtonGrid(selected, ControlContent.Scratch(images), columns, style, hints); }

        public static int AutoButtonGrid(int selected, ControlContent[] contents, int columns, GUIStyle style, params LayoutHint[] hints)
        {
            Rect position = GridItem.RequestGridRect(contents, columns, View(style), hints);
            return GUI.ButtonGrid(position, selected, contents, columns, style);
        }

        // ---- sliders and scroll bars --------------------------------------------------------

        public static float AutoSliderH(float value, float leftValue, float rightValue, params LayoutHint[] hints)
        {
            GUISkin skin = GUI.activeSkin;
            return AutoSliderH(value, leftValue, rightValue, skin.horizontalSliderStyle, skin.horizontalSliderThumbStyle, hints);
        }

        public static float AutoSliderH(float value, float leftValue, float rightValue, GUIStyle slider, GUIStyle thumb, params LayoutHint[] hints)
        {
            Rect position = Request(ControlContent.Scratch(kSliderPlaceholderText), slider, hints);
            return GUI.SliderH(position, value, leftValue, rightValue, slider, thumb);
        }

        public static float AutoSliderV(float value, float topValue, float bottomValue, params LayoutHint[] hints)
        {
            GUISkin skin = GUI.activeSkin;
            return AutoSliderV(value, topValue, bottomValue, skin.verticalSliderStyle, skin.verticalSliderThumbStyle, hints);
        }

        public static float AutoSliderV(float value, float topValue, float bottomValue, GUIStyle slider, GUIStyle thumb, params LayoutHint[] hints)
        {
            Rect position = Request(ControlContent.Scratch(kSliderPlaceholderText), slider, hints);
            return GUI.SliderV(position, value, topValue, bottomValue, slider, thumb);
        }

        public static float AutoScrollbarH(float value, float size, float leftValue, float rightValue, params LayoutHint[] hints)
        {
            return AutoScrollbarH(value, size, leftValue, rightValue, GUI.activeSkin.horizontalScrollbarStyle, hints);
        }

        public static float AutoScrollbarH(float value, float size, float leftValue, float rightValue, GUIStyle style, params LayoutHint[] hints)
        {
            Rect position = Request(ControlContent.Scratch(kSliderPlaceholderText), style, hints);
            return GUI.ScrollbarH(position, value, size, leftValue, rightValue, style);
        }

        public static float AutoScrollbarV(float value, float size, float topValue, float bottomValue, params LayoutHint[] hints)
        {
            return AutoScrollbarV(value, size, topValue, bottomValue, GUI.activeSkin.verticalScrollbarStyle, hints);
        }

        public static float AutoScrollbarV(float value, float size, float topValue, float bottomValue, GUIStyle style, params LayoutHint[] hints)
        {
            Rect position = Request(ControlContent.Scratch(kSliderPlaceholderText), style, hints);
            return GUI.ScrollbarV(position, value, size, topValue, bottomValue, style);
        }

        // ---- gaps ---------------------------------------------------------------------------

        // A fixed space along the current row or column.
        public static void AutoGap(float pixels)
        {
            LayoutHost.current.EnsureInsideGUICall();
            if (GUILayoutSystem.targetContainer.vertical)
                GUILayoutSystem.RequestSizedRect(0f, pixels, GUILayoutSystem.gapStyle, new[] { ExactHeight(pixels) });
            else
                GUILayoutSystem.RequestSizedRect(pixels, 0f, GUILayoutSystem.gapStyle, new[] { ExactWidth(pixels) });
        }

        // A space that takes the surplus of the current row or column.
        public static void AutoFlexGap()
        {
            LayoutHost.current.EnsureInsideGUICall();
            LayoutHint hint = GUILayoutSystem.targetContainer.vertical ? GrowHeight(true) : GrowWidth(true);
            hint.SetInt(kFlexGapWeight);
            GUILayoutSystem.RequestSizedRect(0f, 0f, GUILayoutSystem.gapStyle, new[] { hint });
        }

        // ---- rows and columns ---------------------------------------------------------------

        public static void BeginRow(params LayoutHint[] hints) { OpenGroup(false, ControlContent.none, GUIStyle.emptyStyle, hints); }
        public static void BeginRow(GUIStyle style, params LayoutHint[] hints) { OpenGroup(false, ControlContent.none, style, hints); }
        public static void BeginRow(string text, GUIStyle style, params LayoutHint[] hints) { OpenGroup(false, ControlContent.Scratch(text), style, hints); }
        public static void BeginRow(Texture image, GUIStyle style, params LayoutHint[] hints) { OpenGroup(false, ControlContent.Scratch(image), style, hints); }
        public static void BeginRow(ControlContent content, GUIStyle style, params LayoutHint[] hints) { OpenGroup(false, content, style, hints); }
        public static void EndRow() { GUILayoutSystem.CloseContainer(kRowName); }

        public static void BeginColumn(params LayoutHint[] hints) { OpenGroup(true, ControlContent.none, GUIStyle.emptyStyle, hints); }
        public static void BeginColumn(GUIStyle style, params LayoutHint[] hints) { OpenGroup(true, ControlContent.none, style, hints); }
        public static void BeginColumn(string text, GUIStyle style, params LayoutHint[] hints) { OpenGroup(true, ControlContent.Scratch(text), style, hints); }
        public static void BeginColumn(Texture image, GUIStyle style, params LayoutHint[] hints) { OpenGroup(true, ControlContent.Scratch(image), style, hints); }
        public static void BeginColumn(ControlContent content, GUIStyle style, params LayoutHint[] hints) { OpenGroup(true, content, style, hints); }
        public static void EndColumn() { GUILayoutSystem.CloseContainer(kColumnName); }

        private static void OpenGroup(bool vertical, ControlContent content, GUIStyle style, LayoutHint[] hints)
        {
            LayoutContainer g = OpenGroup(vertical, View(style), hints);
            if (style != GUIStyle.emptyStyle)
                GUI.Panel(g.placedRect, content, style);
        }

        // The row's or column's container; its direction is set in every event.
        internal static LayoutContainer OpenGroup(bool vertical, ILayoutStyle style, LayoutHint[] hints)
        {
            LayoutContainer g = GUILayoutSystem.OpenContainer(style, hints, typeof(LayoutContainer));
            g.vertical = vertical;
            return g;
        }

        // ---- fixed areas --------------------------------------------------------------------

        public static void BeginFixedArea(Rect screenRect) { BeginFixedArea(screenRect, ControlContent.none, GUIStyle.emptyStyle); }
        public static void BeginFixedArea(Rect screenRect, string text) { BeginFixedArea(screenRect, ControlContent.Scratch(text), GUIStyle.emptyStyle); }
        public static void BeginFixedArea(Rect screenRect, Texture image) { BeginFixedArea(screenRect, ControlContent.Scratch(image), GUIStyle.emptyStyle); }
        public static void BeginFixedArea(Rect screenRect, ControlContent content) { BeginFixedArea(screenRect, content, GUIStyle.emptyStyle); }
        public static void BeginFixedArea(Rect screenRect, GUIStyle style) { BeginFixedArea(screenRect, ControlContent.none, style); }
        public static void BeginFixedArea(Rect screenRect, string text, GUIStyle style) { BeginFixedArea(screenRect, ControlContent.Scratch(text), style); }
        public static void BeginFixedArea(Rect screenRect, Texture image, GUIStyle style) { BeginFixedArea(screenRect, ControlContent.Scratch(image), style); }

        // A container of its own at a screen rectangle, laid out after the flow and kept at the
        // rectangle's size.
        public static void BeginFixedArea(Rect screenRect, ControlContent content, GUIStyle style)
        {
            LayoutContainer g = OpenFixedArea(screenRect, View(style));
            GUI.BeginPane(g.placedRect, content, style);
        }

        internal static LayoutContainer OpenFixedArea(Rect screenRect, ILayoutStyle style)
        {
            LayoutHost.current.EnsureInsideGUICall();
            LayoutContainer g = GUILayoutSystem.OpenArea(style, typeof(LayoutContainer));
            if (LayoutHost.current.eventType == GUILayoutSystem.kLayoutEvent)
            {
                g.zeroOrigin = true;
                g.minimumWidth = g.maximumWidth = screenRect.width;
                g.minimumHeight = g.maximumHeight = screenRect.height;
                g.placedRect = Rect.MinMaxRect(screenRect.x, screenRect.y, g.placedRect.xMax, g.placedRect.yMax);
            }
            return g;
        }

        public static void EndFixedArea()
        {
            if (CloseFixedArea())
                GUI.EndPane();
        }

        // In a used event the area was made anew and is not on the stack: nothing closes.
        internal static bool CloseFixedArea()
        {
            LayoutHost.current.EnsureInsideGUICall();
            if (LayoutHost.current.eventType == GUILayoutSystem.kUsedEvent)
                return false;
            GUILayoutSystem.CloseArea();
            return true;
        }

        // ---- scroll regions -----------------------------------------------------------------

        public static Vector2 BeginScrollRegion(Vector2 scrollPosition, params LayoutHint[] hints)
        {
            GUISkin skin = GUI.activeSkin;
            return BeginScrollRegion(scrollPosition, false, false, skin.horizontalScrollbarStyle, skin.verticalScrollbarStyle,
                                     skin.scrollViewStyle, hints);
        }

        public static Vector2 BeginScrollRegion(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                                params LayoutHint[] hints)
        {
            GUISkin skin = GUI.activeSkin;
            return BeginScrollRegion(scrollPosition, alwaysShowHorizontal, alwaysShowVertical, skin.horizontalScrollbarStyle,
                                     skin.verticalScrollbarStyle, skin.scrollViewStyle, hints);
        }

        public static Vector2 BeginScrollRegion(Vector2 scrollPosition, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar,
                                                params LayoutHint[] hints)
        {
            return BeginScrollRegion(scrollPosition, false, false, horizontalScrollbar, verticalScrollbar, GUI.activeSkin.scrollViewStyle, hints);
        }

        public static Vector2 BeginScrollRegion(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                                GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar, params LayoutHint[] hints)
        {
            return BeginScrollRegion(scrollPosition, alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar,
                                     GUI.activeSkin.scrollViewStyle, hints);
        }

        // The background style alone: the bars are the skin's styles named after it, else the skin's.
        public static Vector2 BeginScrollRegion(Vector2 scrollPosition, GUIStyle background)
        {
            GUISkin skin = GUI.activeSkin;
            string name = background.styleName;
            GUIStyle vertical = skin.TryStyleNamed(name + kVerticalBarSuffix) ?? skin.verticalScrollbarStyle;
            GUIStyle horizontal = skin.TryStyleNamed(name + kHorizontalBarSuffix) ?? skin.horizontalScrollbarStyle;
            return BeginScrollRegion(scrollPosition, false, false, horizontal, vertical, background, new LayoutHint[0]);
        }

        public static Vector2 BeginScrollRegion(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                                GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar, GUIStyle background,
                                                params LayoutHint[] hints)
        {
            ScrollContainer g = OpenScrollRegion(alwaysShowHorizontal, alwaysShowVertical, View(horizontalScrollbar), View(verticalScrollbar),
                                                 View(background), hints);
            return GUI.BeginScrollPane(g.placedRect, scrollPosition, new Rect(0f, 0f, g.viewWidth, g.viewHeight),
                                       alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar, background);
        }

        // A scroll region's container: recorded as a stretching column in the layout event, read
        // back (an invalid cast when the passes differ) in the others.
        internal static ScrollContainer OpenScrollRegion(bool alwaysShowHorizontal, bool alwaysShowVertical, ILayoutStyle horizontalScrollbar,
                                                         ILayoutStyle verticalScrollbar, ILayoutStyle background, LayoutHint[] hints)
        {
            LayoutHost.current.EnsureInsideGUICall();
            var g = (ScrollContainer)GUILayoutSystem.OpenContainer(background, null, typeof(ScrollContainer));
            if (LayoutHost.current.eventType == GUILayoutSystem.kLayoutEvent)
                g.Prepare(alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar, hints);
            return g;
        }

        public static void EndScrollRegion()
        {
            GUILayoutSystem.CloseContainer(kScrollRegionName);
            GUI.EndScrollPane();
        }

        // ---- windows ------------------------------------------------------------------------

        public static Rect AutoWindow(int windowID, Rect clientRect, WindowBody body, string title, params LayoutHint[] hints) { return AutoWindow(windowID, clientRect, body, ControlContent.Scratch(title), GUI.activeSkin.windowStyle, hints); }
        public static Rect AutoWindow(int windowID, Rect clientRect, WindowBody body, Texture image, params LayoutHint[] hints) { return AutoWindow(windowID, clientRect, body, ControlContent.Scratch(image), GUI.activeSkin.windowStyle, hints); }
        public static Rect AutoWindow(int windowID, Rect clientRect, WindowBody body, ControlContent content, params LayoutHint[] hints) { return AutoWindow(windowID, clientRect, body, content, GUI.activeSkin.windowStyle, hints); }
        public static Rect AutoWindow(int windowID, Rect clientRect, WindowBody body, string title, GUIStyle style, params LayoutHint[] hints) { return AutoWindow(windowID, clientRect, body, ControlContent.Scratch(title), style, hints); }
        public static Rect AutoWindow(int windowID, Rect clientRect, WindowBody body, Texture image, GUIStyle style, params LayoutHint[] hints) { return AutoWindow(windowID, clientRect, body, ControlContent.Scratch(image), style, hints); }

        // A floating window whose body is laid out automatically.
        public static Rect AutoWindow(int windowID, Rect clientRect, WindowBody body, ControlContent content, GUIStyle style, params LayoutHint[] hints)
        {
            GUIUtility.EnsureInsideGUICall();
            var call = new LayoutWindowCall(body, clientRect, hints);
            return GUI.FloatingWindow(windowID, clientRect, call.RunBody, content, style);
        }
    }
}
