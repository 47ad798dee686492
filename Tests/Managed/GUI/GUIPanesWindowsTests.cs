// Scroll panes (bars, content size, wheel, revealing a rectangle) and floating windows (order,
// focus, dragging, records dropped by the layout pass) inside GUI frames.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class GUIPanesWindowsTests
    {
        private const int kMouseDown = GUIFrameRig.kMouseDown, kMouseUp = GUIFrameRig.kMouseUp,
                          kMouseMove = GUIFrameRig.kMouseMove, kMouseDrag = GUIFrameRig.kMouseDrag,
                          kScrollWheel = GUIFrameRig.kScrollWheel, kRepaint = GUIFrameRig.kRepaint,
                          kLayout = GUIFrameRig.kLayout, kUsed = GUIFrameRig.kUsed;

        // A pane with 15-wide and 15-high bars and no margins.
        private sealed class Pane
        {
            public Rect position = new Rect(0f, 0f, 100f, 100f);
            public Rect view = new Rect(0f, 0f, 300f, 300f);
            public Vector2 scroll;
            public Rect contentClip;
            public readonly GUIStyle horizontal = GUIFrameRig.Style(0, 0, 0, 0);
            public readonly GUIStyle vertical = GUIFrameRig.Style(0, 0, 0, 0);

            public Pane()
            {
                horizontal.forcedHeight = 15f;
                vertical.forcedWidth = 15f;
                // The skin's arrow and thumb styles are found by these names.
                horizontal.styleName = "horizontalscrollbar";
                vertical.styleName = "verticalscrollbar";
            }

            public Action Call()
            {
                return () =>
                {
                    scroll = GUI.BeginScrollPane(position, scroll, view, false, false, horizontal, vertical, GUIStyle.emptyStyle);
                    contentClip = GUIClip.topmostRect;
                    GUI.EndScrollPane();
                };
            }
        }

        [Test]
        public void ScrollPaneBarsTakeTheirRoomFromTheContent()
        {
            // view width, view height, expected clip width and height
            object[][] cases = {
                new object[] { 300f, 300f, 85f, 85f },   // both bars
                new object[] { 300f, 50f, 100f, 85f },   // only the horizontal bar
                new object[] { 50f, 300f, 85f, 100f },   // only the vertical bar
                new object[] { 90f, 300f, 85f, 85f },    // the vertical bar makes the width too small
                new object[] { 50f, 50f, 100f, 100f },   // no bars
            };
            foreach (object[] c in cases)
            {
                GUIFrameRig rig = new GUIFrameRig();
                try
                {
                    Pane pane = new Pane();
                    pane.view = new Rect(0f, 0f, (float)c[0], (float)c[1]);
                    rig.Run(kMouseMove, 500f, 500f, pane.Call());
                    string what = "view " + c[0] + " x " + c[1];
                    Assert.AreEqual(c[2], pane.contentClip.width, what + ": content width");
                    Assert.AreEqual(c[3], pane.contentClip.height, what + ": content height");
                }
                finally { GUIFrameRig.Restore(); }
            }
        }

        // A skin whose style table was never built (as a skin is after loading) names its styles as
        // it becomes current, so a scroll pane with the skin's own bars finds their thumbs and arrows
        // by name from its first frame on, without a warning and without the error style.
        [Test]
        public void AFreshSkinsScrollPaneFindsItsBarsPartsByName()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                Native.StartLogCapture();
                string names = "";
                foreach (int type in new[] { kMouseMove, kRepaint })
                    rig.Run(type, 20f, 20f, () =>
                    {
                        GUISkin skin = GUI.activeSkin;
                        names = skin.verticalScrollbarStyle.styleName + " " + skin.horizontalScrollbarStyle.styleName;
                        GUI.BeginScrollPane(new Rect(0f, 0f, 100f, 100f), Vector2.zero, new Rect(0f, 0f, 300f, 300f));
                        GUI.EndScrollPane();
                    });
                string log = Native.TakeLog();
                Assert.AreEqual("verticalscrollbar horizontalscrollbar", names, "named before the first lookup");
                Assert.IsFalse(log.Contains("Unable to find style"), "no part is missing: " + log);
            }
            finally { GUIFrameRig.Restore(); }
        }

        [Test]
        public void APaneThatFitsTakesTheSameIDsInEveryEvent()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                Pane pane = new Pane();
                pane.view = new Rect(0f, 0f, 50f, 50f);
                pane.scroll = new Vector2(7f, 9f);
                int after = 0;
                Action call = () => { pane.Call()(); after = GUIUtility.AllocateControlID(0); };
                rig.Run(kLayout, 0f, 0f, call);
                Assert.AreEqual(7f, pane.scroll.x, "layout keeps the scroll position");
                int layoutID = after;
                rig.Run(kMouseMove, 0f, 0f, call);
                Assert.AreEqual(0f, pane.scroll.x, "no bar: scroll x 0");
                Assert.AreEqual(0f, pane.scroll.y, "no bar: scroll y 0");
                Assert.AreEqual(layoutID, after, "the control after the pane keeps its ID");
            }
            finally { GUIFrameRig.Restore(); }
        }

        [Test]
        public void TheWheelMovesThePaneAndTheNextCallAnswersIt()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                Pane pane = new Pane();
                Event wheel = GUIFrameRig.NewEvent(kScrollWheel, 50f, 50f);
                wheel.pointerDelta = new Vector2(0f, 3f);
                rig.Run(wheel, pane.Call());
                Assert.AreEqual(kUsed, wheel.storedType, "wheel used");
                Assert.AreEqual(0f, pane.scroll.y, "this call still answers the caller's position");

                rig.Run(kMouseMove, 500f, 500f, pane.Call());
                Assert.AreEqual(60f, pane.scroll.y, "20 per wheel step");

                // Outside the pane the wheel does nothing.
                Event away = GUIFrameRig.NewEvent(kScrollWheel, 150f, 50f);
                away.pointerDelta = new Vector2(0f, 3f);
                rig.Run(away, pane.Call());
                Assert.AreEqual(kScrollWheel, away.storedType, "wheel outside not used");
                rig.Run(kMouseMove, 500f, 500f, pane.Call());
                Assert.AreEqual(60f, pane.scroll.y, "unchanged");
            }
            finally { GUIFrameRig.Restore(); }
        }

        [Test]
        public void ShowRectScrollsJustEnoughToShowTheRectangle()
        {
            ScrollPaneState state = new ScrollPaneState();
            state.visibleRect = new Rect(0f, 0f, 100f, 100f);
            GUI.ShowRect(state, new Rect(150f, 10f, 20f, 20f));
            Assert.AreEqual(70f, state.scrollPosition.x, "right edge into view");
            Assert.IsTrue(state.applyScroll, "the pane answers it next time");
            Assert.IsFalse(state.revealing, "reveal flag cleared");
            GUI.ShowRect(state, new Rect(-30f, 10f, 20f, 20f));
            Assert.AreEqual(-30f, state.scrollPosition.x, "left edge into view");
            // Larger than the view: both corrections apply, each measured from the position before
            // either (+150 for the bottom edge, then -50 for the top).
            GUI.ShowRect(state, new Rect(0f, -50f, 300f, 300f));
            Assert.AreEqual(100f, state.scrollPosition.y, "larger than the view");
        }

        [Test]
        public void ClosingOrRevealingWithoutAnOpenPaneThrows()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                rig.Run(kMouseMove, 0f, 0f, () =>
                {
                    Assert.Throws<InvalidOperationException>(() => GUI.EndScrollPane());
                    Assert.Throws<NullReferenceException>(() => GUI.RevealRect(new Rect(0f, 0f, 1f, 1f)));
                });
            }
            finally { GUIFrameRig.Restore(); }
        }

        // Two windows side by side; the second has a drag handle.
        private sealed class Windows
        {
            public Rect first = new Rect(0f, 0f, 100f, 100f);
            public Rect second = new Rect(200f, 0f, 100f, 100f);
            public bool declareFirst = true;
            public int firstBodyRuns;

            public Action Call()
            {
                return () =>
                {
                    if (declareFirst)
                        first = GUI.FloatingWindow(1, first, id => firstBodyRuns++, "one", GUIStyle.emptyStyle);
                    second = GUI.FloatingWindow(2, second, id => GUI.WindowDragHandle(), "two", GUIStyle.emptyStyle);
                };
            }
        }

        private static WindowRecord Record(int id)
        {
            return (WindowRecord)GUI.inGameWindows.windows[id];
        }

        [Test]
        public void APressBringsAWindowToTheFrontWithFocus()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                Windows w = new Windows();
                rig.RunWithWindows(kLayout, 0f, 0f, w.Call());
                Assert.AreEqual(0, Record(1).order, "declared first: front");
                Assert.AreEqual(1, Record(2).order, "declared second: behind");

                rig.RunWithWindows(kMouseDown, 250f, 50f, w.Call());
                Assert.AreEqual(0, Record(2).order, "pressed window to the front");
                Assert.AreEqual(1, Record(1).order, "the other behind it");
                Assert.AreEqual(2, GUI.focusedWindowID, "focus");

                rig.RunWithWindows(kMouseUp, 250f, 50f, w.Call());
                rig.RunWithWindows(kMouseDown, 150f, 500f, w.Call());
                Assert.AreEqual(-1, GUI.focusedWindowID, "a press outside every window clears focus");
            }
            finally { GUIFrameRig.Restore(); }
        }

        [Test]
        public void ADragHandleMovesItsWindow()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                Windows w = new Windows();
                rig.RunWithWindows(kLayout, 0f, 0f, w.Call());
                Event down = rig.RunWithWindows(kMouseDown, 210f, 10f, w.Call());
                Assert.AreEqual(kUsed, down.storedType, "the handle takes the press");
                rig.RunWithWindows(kMouseDrag, 240f, 35f, w.Call());
                rig.RunWithWindows(kMouseUp, 240f, 35f, w.Call());
                Assert.AreEqual(0, GUIUtility.captureControl, "released");

                // The script passes its old rectangle; the declaration answers the moved one.
                Rect stale = new Rect(200f, 0f, 100f, 100f);
                w.second = stale;
                rig.RunWithWindows(kLayout, 0f, 0f, w.Call());
                Assert.AreEqual(230f, w.second.x, "moved x");
                Assert.AreEqual(25f, w.second.y, "moved y");
                Assert.AreEqual(100f, w.second.width, "size kept");
                rig.RunWithWindows(kLayout, 0f, 0f, w.Call());
                Assert.AreEqual(230f, w.second.x, "the script's rectangle holds again");
            }
            finally { GUIFrameRig.Restore(); }
        }

        [Test]
        public void AWindowNotDeclaredBeforeALayoutEventDisappears()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                Windows w = new Windows();
                rig.RunWithWindows(kLayout, 0f, 0f, w.Call());
                Assert.AreEqual(1, w.firstBodyRuns, "the layout pass runs the body");
                w.declareFirst = false;
                rig.RunWithWindows(kLayout, 0f, 0f, w.Call());
                Assert.IsNull(Record(1), "dropped");
                Assert.AreEqual(1, w.firstBodyRuns, "an undeclared body does not run");

                w.declareFirst = true;
                rig.RunWithWindows(kLayout, 0f, 0f, w.Call());
                Assert.AreEqual(1, Record(1).order, "declared again: a new record at the back");
            }
            finally { GUIFrameRig.Restore(); }
        }

        [Test]
        public void RaiseAndLowerMoveBeyondTheEnds()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                Windows w = new Windows();
                rig.RunWithWindows(kLayout, 0f, 0f, w.Call());
                rig.Run(kMouseMove, 0f, 0f, () =>
                {
                    WindowSet.current = GUI.inGameWindows;
                    GUI.RaiseWindow(2);
                    GUI.LowerWindow(1);
                    Native.StartLogCapture();
                    GUI.RaiseWindow(99);
                });
                Assert.Contains("GUI window not found: 99", Native.TakeLog(), "unknown window");
                Assert.AreEqual(-1, Record(2).order, "raised in front of 0");
                Assert.AreEqual(1, Record(1).order, "lowered behind the largest order, 0");
                Assert.IsTrue(GUI.windowOrderDirty, "renumbering pending");
                rig.RunWithWindows(kMouseDown, 500f, 500f, w.Call());
                Assert.AreEqual(0, Record(2).order, "renumbered by the next press");
                Assert.AreEqual(1, Record(1).order, "renumbered by the next press");
            }
            finally { GUIFrameRig.Restore(); }
        }

        [Test]
        public void ADragHandleOutsideAWindowLogsAndDoesNothing()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                Native.StartLogCapture();
                Event e = rig.Run(kMouseDown, 5f, 5f, () => GUI.WindowDragHandle());
                Assert.Contains("WindowDragHandle can only be used inside a window body", Native.TakeLog());
                Assert.AreEqual(kMouseDown, e.storedType, "event not used");
            }
            finally { GUIFrameRig.Restore(); }
        }
    }
}
