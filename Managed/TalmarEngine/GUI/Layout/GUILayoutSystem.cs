// Automatic GUI layout's passes. A behaviour (or window) with layout runs its GUI twice per event:
// in the layout event every control records an item in a tree of containers, and the tree is
// measured and placed when the pass ends; in the following pass the same controls, called in the
// same order, read their placed rectangles back one by one. One record per behaviour and per
// window keeps the tree between the two passes.
using System;
using System.Collections.Generic;

namespace TalmarEngine
{
    public static class GUILayoutSystem
    {
        internal const int kRepaintEvent = 7;
        internal const int kLayoutEvent = 8;
        internal const int kUsedEvent = 12;

        private static readonly Dictionary<int, LayoutRecord> s_ScriptRecords;
        private static readonly Dictionary<int, LayoutRecord> s_WindowRecords;

        internal static readonly LayoutRecord current;

        // Compared by identity: an item with this very style is a gap.
        internal static readonly ILayoutStyle s_GapStyle;

        // An explicit class constructor runs at the first use of the class, not earlier, so the
        // styles are made by the GUI host in place at that time.
        static GUILayoutSystem()
        {
            s_ScriptRecords = new Dictionary<int, LayoutRecord>();
            s_WindowRecords = new Dictionary<int, LayoutRecord>();
            current = new LayoutRecord();
            s_GapStyle = LayoutHost.current.NewStyle();
        }

        internal static Rect placeholderRect { get { return LayoutItem.placeholderRect; } }

        // Gaps never stretch across their row or column.
        internal static ILayoutStyle gapStyle
        {
            get
            {
                s_GapStyle.expandWidth = false;
                return s_GapStyle;
            }
        }

        internal static LayoutContainer targetContainer
        {
            get { return current.targetContainer; }
        }

        internal static LayoutRecord SelectRecord(int id, bool isWindow)
        {
            Dictionary<int, LayoutRecord> table = isWindow ? s_WindowRecords : s_ScriptRecords;
            LayoutRecord record;
            if (!table.TryGetValue(id, out record))
            {
                record = new LayoutRecord();
                table[id] = record;
            }
            current.CopyFrom(record);
            return record;
        }

        internal static void BeginPass(int instanceId)
        {
            LayoutRecord record = SelectRecord(instanceId, false);
            if (LayoutHost.current.eventType == kLayoutEvent)
                StartTree(record, new LayoutContainer());
        }

        internal static void BeginWindowPass(int windowId, GUIStyle style, LayoutHint[] hints)
        {
            BeginWindowPass(windowId, GUIStyleLayoutView.Of(style), hints);
        }

        internal static void BeginWindowPass(int windowId, ILayoutStyle style, LayoutHint[] hints)
        {
            LayoutRecord record = SelectRecord(windowId, true);
            if (LayoutHost.current.eventType != kLayoutEvent)
                return;
            var root = new LayoutContainer();
            record.targetContainer = current.targetContainer = root;
            root.itemStyle = style;
            root.windowId = windowId;
            if (hints != null)
                root.TakeHints(hints);
            StartTree(record, root);
        }

        // A layout event starts a new tree: a new root, the stack holding only it, new areas.
        private static void StartTree(LayoutRecord record, LayoutContainer root)
        {
            record.targetContainer = current.targetContainer = root;
            current.containerStack.Clear();
            current.containerStack.Push(root);
            record.areaContainer = current.areaContainer = new LayoutContainer();
        }

        // The window passes keep the behaviour's references while they run windows' passes.
        internal static object SaveCurrent()
        {
            var saved = new LayoutRecord(current);
            return saved;
        }

        internal static void RestoreCurrent(object saved)
        {
            var record = saved as LayoutRecord;
            if (record != null)
                current.CopyFrom(record);
        }

        internal static void EndPass()
        {
            if (LayoutHost.current.eventType == kLayoutEvent)
                RunLayout();
        }

        // Measures and places the current root (never larger than the screen, at 0, 0) or the
        // window's root, then the fixed areas.
        internal static void RunLayout()
        {
            LayoutContainer root = current.targetContainer;
            if (root.windowId == -1)
            {
                ILayoutHost host = LayoutHost.current;
                root.MeasureWidth();
                root.PlaceHorizontally(0f, Mathf.Min(host.screenWidth, root.maximumWidth));
                root.MeasureHeight();
                root.PlaceVertically(0f, Mathf.Min(host.screenHeight, root.maximumHeight));
            }
            else
            {
                LayoutOneContainer(root);
            }
            LayoutAreas(current.areaContainer);
        }

        // The root fills the whole screen whatever its maximum sizes.
        internal static void RunLayoutToScreen()
        {
            LayoutContainer root = current.targetContainer;
            ILayoutHost host = LayoutHost.current;
            root.MeasureWidth();
            root.PlaceHorizontally(0f, host.screenWidth);
            root.MeasureHeight();
            root.PlaceVertically(0f, host.screenHeight);
            LayoutAreas(current.areaContainer);
        }

        // Lays the root out at the given width and answers the height it needs.
        internal static float RunLayoutForWidth(float width)
        {
            LayoutContainer root = current.targetContainer;
            if (root != null && root.windowId == -1)
            {
                root.MeasureWidth();
                root.PlaceHorizontally(0f, width);
                root.MeasureHeight();
                root.PlaceVertically(0f, Mathf.Min(LayoutHost.current.screenHeight, root.maximumHeight));
                float height = root.minimumHeight;
                LayoutAreas(current.areaContainer);
                return height;
            }
            if (root != null)
                LayoutOneContainer(root);
            return 0f;
        }

        internal static void LayoutAreas(LayoutContainer areas)
        {
            List<LayoutItem> items = areas.items;
            for (int i = 0; i < items.Count; i++)
                LayoutOneContainer((LayoutContainer)items[i]);
            areas.RewindCursor();
        }

        // A container laid out on its own: kept within the sizes it had before measuring (a fixed
        // area keeps the size it was opened with), or, for a window's root, fitted to the window,
        // whose rectangle then follows the placed one.
        internal static void LayoutOneContainer(LayoutContainer g)
        {
            if (!g.windowContainer)
            {
                float keptMinWidth = g.minimumWidth, keptMaxWidth = g.maximumWidth;
                g.MeasureWidth();
                g.PlaceHorizontally(g.placedRect.x, Mathf.Clamp(g.maximumWidth, keptMinWidth, keptMaxWidth));
                float keptMinHeight = g.minimumHeight, keptMaxHeight = g.maximumHeight;
                g.MeasureHeight();
                g.PlaceVertically(g.placedRect.y, Mathf.Clamp(g.maximumHeight, keptMinHeight, keptMaxHeight));
                return;
            }
            Rect window;
            ILayoutStyle windowStyle;
            // The window lookup has logged a window it does not know; its root is skipped.
            if (!LayoutHost.current.FindWindow(g.windowId, out window, out windowStyle))
                return;
            g.MeasureWidth();
            g.PlaceHorizontally(window.x, Mathf.Clamp(window.width, g.minimumWidth, g.maximumWidth));
            g.MeasureHeight();
            g.PlaceVertically(window.y, Mathf.Clamp(window.height, g.minimumHeight, g.maximumHeight));
            if (g.placedRect != window)
                LayoutHost.current.MoveWindow(g.windowId, g.placedRect);
        }

        internal static LayoutContainer MakeContainer(Type containerClass)
        {
            // The two classes layout itself opens are made without reflection.
            if (containerClass == typeof(LayoutContainer))
                return new LayoutContainer();
            if (containerClass == typeof(ScrollContainer))
                return new ScrollContainer();
            if (containerClass != null && typeof(LayoutContainer).IsAssignableFrom(containerClass))
                return (LayoutContainer)Activator.CreateInstance(containerClass);
            throw new ArgumentException(LayoutMessages.WrongContainerClass);
        }

        internal static LayoutContainer OpenContainer(ILayoutStyle style, LayoutHint[] hints, Type containerClass)
        {
            LayoutContainer g;
            int type = LayoutHost.current.eventType;
            if (type == kLayoutEvent || type == kUsedEvent)
            {
                g = MakeContainer(containerClass);
                g.itemStyle = style;
                if (hints != null)
                    g.TakeHints(hints);
                current.targetContainer.AddItem(g);
            }
            else
            {
                g = TakeContainer(current.targetContainer);
            }
            current.containerStack.Push(g);
            current.targetContainer = g;
            return g;
        }

        private static LayoutContainer TakeContainer(LayoutContainer from)
        {
            var g = from.TakeNext() as LayoutContainer;
            if (g == null)
                throw new ArgumentException(LayoutMessages.Mismatch + LayoutHost.current.eventTypeName);
            g.RewindCursor();
            return g;
        }

        internal static void CloseContainer(string name)
        {
            current.containerStack.Pop();
            current.targetContainer = current.containerStack.Peek();
        }

        // Closing a fixed area: the container below it becomes the target again.
        internal static void CloseArea()
        {
            current.containerStack.Pop();
            current.targetContainer = current.containerStack.Peek();
        }

        // Areas are laid out after the root, each on its own, not in the flow of the container that
        // was open when they were opened.
        internal static LayoutContainer OpenArea(ILayoutStyle style, Type containerClass)
        {
            LayoutContainer g;
            int type = LayoutHost.current.eventType;
            if (type == kLayoutEvent || type == kUsedEvent)
            {
                g = MakeContainer(containerClass);
                g.itemStyle = style;
                current.areaContainer.AddItem(g);
            }
            else
            {
                g = TakeContainer(current.areaContainer);
            }
            current.containerStack.Push(g);
            current.targetContainer = g;
            return g;
        }

        internal static Rect RequestRect(object content, ILayoutStyle style, LayoutHint[] hints)
        {
            ILayoutHost host = LayoutHost.current;
            host.EnsureInsideGUICall();
            switch (host.eventType)
            {
                case kLayoutEvent:
                    if (style.heightDependsOnWidth)
                    {
                        current.targetContainer.AddItem(new WrappedTextItem(style, content, hints));
                    }
                    else
                    {
                        Vector2 size = style.CalcSize(content);
                        current.targetContainer.AddItem(new LayoutItem(size.x, size.x, size.y, size.y, style, hints));
                    }
                    return placeholderRect;
                case kUsedEvent:
                    return placeholderRect;
                default:
                    return current.targetContainer.TakeNext().placedRect;
            }
        }

        internal static Rect RequestSizedRect(float width, float height, ILayoutStyle style, LayoutHint[] hints)
        {
            return RequestSizedRect(width, width, height, height, style, hints);
        }

        internal static Rect RequestSizedRect(float minWidth, float maxWidth, float minHeight, float maxHeight, ILayoutStyle style,
                                              LayoutHint[] hints)
        {
            switch (LayoutHost.current.eventType)
            {
                case kLayoutEvent:
                    current.targetContainer.AddItem(new LayoutItem(minWidth, maxWidth, minHeight, maxHeight,
                                                                   style ?? LayoutHost.current.emptyStyle, hints));
                    return placeholderRect;
                case kUsedEvent:
                    return placeholderRect;
                default:
                    return current.targetContainer.TakeNext().placedRect;
            }
        }

        // The style has no effect: an aspect item always has the empty style.
        internal static Rect RequestAspectRect(float ratio, ILayoutStyle style, LayoutHint[] hints)
        {
            switch (LayoutHost.current.eventType)
            {
                case kLayoutEvent:
                    current.targetContainer.AddItem(new AspectItem(ratio, hints));
                    return placeholderRect;
                case kUsedEvent:
                    return placeholderRect;
                default:
                    return current.targetContainer.TakeNext().placedRect;
            }
        }

        // Rectangle requests for scripts: a missing style is the empty style.
        public static Rect RequestRect(ControlContent content, GUIStyle style, params LayoutHint[] hints)
        {
            return RequestRect(content, GUIStyleLayoutView.Of(style), hints);
        }

        public static Rect RequestSizedRect(float width, float height, params LayoutHint[] hints)
        {
            return RequestSizedRect(width, width, height, height, GUIStyle.emptyStyle, hints);
        }

        public static Rect RequestSizedRect(float width, float height, GUIStyle style, params LayoutHint[] hints)
        {
            return RequestSizedRect(width, width, height, height, style, hints);
        }

        public static Rect RequestSizedRect(float minWidth, float maxWidth, float minHeight, float maxHeight, params LayoutHint[] hints)
        {
            return RequestSizedRect(minWidth, maxWidth, minHeight, maxHeight, GUIStyle.emptyStyle, hints);
        }

        public static Rect RequestSizedRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                                            params LayoutHint[] hints)
        {
            return RequestSizedRect(minWidth, maxWidth, minHeight, maxHeight, GUIStyleLayoutView.Of(style ?? GUIStyle.emptyStyle), hints);
        }

        public static Rect RequestAspectRect(float ratio, params LayoutHint[] hints)
        {
            return RequestAspectRect(ratio, (ILayoutStyle)null, hints);
        }

        public static Rect RequestAspectRect(float ratio, GUIStyle style, params LayoutHint[] hints)
        {
            return RequestAspectRect(ratio, (ILayoutStyle)null, hints);
        }

        // The rectangle of the control read last.
        public static Rect LastRect()
        {
            int type = LayoutHost.current.eventType;
            if (type == kLayoutEvent || type == kUsedEvent)
                return placeholderRect;
            return current.targetContainer.LastRect();
        }
    }
}
