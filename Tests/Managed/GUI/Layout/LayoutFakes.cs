// Fakes for automatic layout: a style whose contents are their own sizes (a Vector2 content
// measures as itself) and a GUI host whose event type, screen and windows the tests set.
using System;
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    internal sealed class FakeLayoutStyle : PlainLayoutStyle
    {
        public float wrapMinWidth, wrapMaxWidth, wrapArea;
        // Contents measure as themselves times this.
        public float scale = 1f;
        public int heightCalls;

        public FakeLayoutStyle(int left = 0, int right = 0, int top = 0, int bottom = 0)
        {
            outerMargin = new LayoutEdges(left, right, top, bottom);
        }

        public override Vector2 CalcSize(object content) { return (Vector2)content * scale; }

        // Wrapped text of a fixed area: narrower is taller.
        public override float CalcHeight(object content, float width)
        {
            heightCalls++;
            return wrapArea / width;
        }

        public override void CalcMinMaxWidth(object content, out float minWidth, out float maxWidth)
        {
            minWidth = wrapMinWidth;
            maxWidth = wrapMaxWidth;
        }
    }

    internal sealed class FakeLayoutHost : ILayoutHost
    {
        // One empty style for every fake, so trees built under one fake read as unstyled under
        // the next.
        public static readonly PlainLayoutStyle sharedEmpty = new PlainLayoutStyle();

        public int type = 8;
        public int width = 320, height = 480;
        public bool insideGUI = true;
        public readonly Dictionary<int, Rect> windows = new Dictionary<int, Rect>();
        public readonly Dictionary<int, ILayoutStyle> windowStyles = new Dictionary<int, ILayoutStyle>();
        public readonly List<string> moves = new List<string>();
        public int lookups;

        public static FakeLayoutHost Install()
        {
            var host = new FakeLayoutHost();
            LayoutHost.current = host;
            return host;
        }

        public static void Restore() { LayoutHost.current = null; }

        public int eventType { get { return type; } }
        public string eventTypeName { get { return LayoutMessages.EventTypeName(type); } }
        public int screenWidth { get { return width; } }
        public int screenHeight { get { return height; } }

        public void EnsureInsideGUICall()
        {
            if (!insideGUI)
                throw new ArgumentException("outside OnGUI");
        }

        public ILayoutStyle emptyStyle { get { return sharedEmpty; } }
        public ILayoutStyle NewStyle() { return new PlainLayoutStyle(); }
        public object CopyContent(object content) { return content; }

        public bool FindWindow(int windowId, out Rect rect, out ILayoutStyle style)
        {
            lookups++;
            style = windowStyles.ContainsKey(windowId) ? windowStyles[windowId] : sharedEmpty;
            return windows.TryGetValue(windowId, out rect);
        }

        public void MoveWindow(int windowId, Rect rect)
        {
            windows[windowId] = rect;
            moves.Add(windowId + ":" + LayoutAssert.Show(rect));
        }
    }

    internal static class LayoutAssert
    {
        public static string Show(Rect r)
        {
            return r.x + "," + r.y + "," + r.width + "," + r.height;
        }

        public static void Placed(string expected, Rect actual, string what)
        {
            Assert.AreEqual(expected, Show(actual), what);
        }

        // An item of fixed size range and stretch, with an outer margin.
        public static LayoutItem Item(float min, float max, int stretch, int left = 0, int right = 0)
        {
            var item = new LayoutItem(min, max, 10f, 10f, new FakeLayoutStyle(left, right));
            item.widthStretch = stretch;
            return item;
        }

        public static LayoutContainer Group(bool vertical, params LayoutItem[] children)
        {
            var g = new LayoutContainer();
            g.vertical = vertical;
            foreach (LayoutItem child in children)
                g.AddItem(child);
            return g;
        }
    }
}
