// The two-pass protocol: items recorded in the layout event and read back by cursor in the next
// event, used events, mismatched passes, the screen limit of the root, window roots and records
// per behaviour.
using System;
using System.Collections.Generic;
using TalmarEngine;
using static TalmarTests.LayoutAssert;

namespace TalmarTests
{
    public class GUILayoutSystemTests
    {
        private const int kRepaint = 7, kLayout = 8, kUsed = 12, kMouseDown = 0;
        private static readonly FakeLayoutStyle s_Style = new FakeLayoutStyle();

        // One OnGUI call of a behaviour with layout in an event of the given type.
        private static void Pass(FakeLayoutHost host, int type, int id, Action body)
        {
            host.type = type;
            GUILayoutSystem.BeginPass(id);
            body();
            GUILayoutSystem.EndPass();
        }

        private static Rect Request(float width, float height)
        {
            return GUILayoutSystem.RequestRect(new Vector2(width, height), s_Style, null);
        }

        [Test]
        public void RequestsGetThePlaceholderInTheLayoutEventAndThePlacedRectanglesInTheNext()
        {
            FakeLayoutHost host = FakeLayoutHost.Install();
            try
            {
                var seen = new List<string>();
                Action body = () =>
                {
                    seen.Add(Show(Request(50f, 20f)));
                    seen.Add(Show(Request(30f, 10f)));
                    seen.Add(Show(Request(60f, 15f)));
                };
                // Every event after a layout event reads the tree that layout event built.
                Pass(host, kLayout, 101, body);
                Pass(host, kRepaint, 101, body);
                Pass(host, kLayout, 101, () => { Request(50f, 20f); Request(30f, 10f); Request(60f, 15f); });
                Pass(host, kMouseDown, 101, body);
                Assert.AreEqual("0,0,1,1 0,0,1,1 0,0,1,1 | 0,0,60,20 0,20,60,10 0,30,60,15 | 0,0,60,20 0,20,60,10 0,30,60,15",
                                string.Join(" ", seen.GetRange(0, 3)) + " | " + string.Join(" ", seen.GetRange(3, 3)) + " | " +
                                string.Join(" ", seen.GetRange(6, 3)));
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void CallsThatDifferBetweenThePassesRaiseArgumentErrorsNamingTheEvent()
        {
            FakeLayoutHost host = FakeLayoutHost.Install();
            try
            {
                Pass(host, kLayout, 102, () => { Request(1f, 1f); Request(1f, 1f); Request(1f, 1f); });
                host.type = kRepaint;
                GUILayoutSystem.BeginPass(102);
                Request(1f, 1f);
                Request(1f, 1f);
                Request(1f, 1f);
                ArgumentException fourth = Assert.Throws<ArgumentException>(() => Request(1f, 1f));
                Assert.AreEqual("GUI layout: request 3 reads past the 3 items the layout event recorded here, in a Repaint event. " +
                                "The GUI calls must be the same in the layout event and the event after it.", fourth.Message);

                Pass(host, kLayout, 103, () => Request(10f, 10f));
                host.type = kRepaint;
                GUILayoutSystem.BeginPass(103);
                ArgumentException row = Assert.Throws<ArgumentException>(
                    () => GUILayoutSystem.OpenContainer(FakeLayoutHost.sharedEmpty, null, typeof(LayoutContainer)));
                Assert.AreEqual("GUI layout mismatch: a row, column, area or scroll region opens where the layout event " +
                                "recorded a control, in event Repaint", row.Message);

                ArgumentException wrongClass = Assert.Throws<ArgumentException>(() => GUILayoutSystem.MakeContainer(typeof(LayoutItem)));
                Assert.Contains("must be LayoutContainer", wrongClass.Message);
                Assert.Throws<InvalidOperationException>(() =>
                {
                    host.type = kLayout;
                    GUILayoutSystem.BeginPass(104);
                    GUILayoutSystem.CloseContainer("extra");
                });
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void AfterAMismatchedPassOtherBehavioursStillLayOutAndTheNextLayoutEventRebuilds()
        {
            FakeLayoutHost host = FakeLayoutHost.Install();
            try
            {
                Action broken = () => Request(10f, 10f);
                Action good = () => { Request(40f, 10f); Request(40f, 10f); };
                Pass(host, kLayout, 105, broken);
                Pass(host, kLayout, 106, good);
                host.type = kRepaint;
                GUILayoutSystem.BeginPass(105);
                Request(10f, 10f);
                Assert.Throws<ArgumentException>(() => Request(10f, 10f));
                // The script host logs the error and goes on with the next behaviour.
                var rects = new List<string>();
                Pass(host, kRepaint, 106, () => { rects.Add(Show(Request(40f, 10f))); rects.Add(Show(Request(40f, 10f))); });
                Assert.AreEqual("0,0,40,10 0,10,40,10", string.Join(" ", rects), "the other behaviour");

                Action twoNow = () => { rects.Add(Show(Request(10f, 10f))); rects.Add(Show(Request(10f, 10f))); };
                rects.Clear();
                Pass(host, kLayout, 105, twoNow);
                Pass(host, kRepaint, 105, twoNow);
                Assert.AreEqual("0,0,1,1 0,0,1,1 0,0,10,10 0,10,10,10", string.Join(" ", rects), "rebuilt by the next layout event");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void AUsedEventReadsNothingAndOpeningsMakeNewContainers()
        {
            FakeLayoutHost host = FakeLayoutHost.Install();
            try
            {
                Action body = () =>
                {
                    GUILayoutSystem.OpenContainer(FakeLayoutHost.sharedEmpty, null, typeof(LayoutContainer));
                    Request(10f, 10f);
                    GUILayoutSystem.CloseContainer("row");
                };
                Pass(host, kLayout, 107, body);
                host.type = kRepaint;
                GUILayoutSystem.BeginPass(107);
                LayoutContainer recorded = GUILayoutSystem.OpenContainer(FakeLayoutHost.sharedEmpty, null, typeof(LayoutContainer));
                Placed("0,0,10,10", Request(10f, 10f), "read before the event is used");
                host.type = kUsed;
                Placed("0,0,1,1", Request(10f, 10f), "request in a used event");
                Placed("0,0,1,1", GUILayoutSystem.RequestSizedRect(5f, 5f, FakeLayoutHost.sharedEmpty, null), "sized request in a used event");
                Assert.AreEqual(1, recorded.readCursor, "nothing read");
                LayoutContainer made = GUILayoutSystem.OpenContainer(FakeLayoutHost.sharedEmpty, null, typeof(LayoutContainer));
                Assert.IsTrue(made != recorded && made.items.Count == 0, "a new container");
                Placed("0,0,1,1", GUILayoutSystem.LastRect(), "LastRect in a used event");
                Placed("0,0,1,1", GridItem.RequestGridRect(new object[] { new Vector2(1f, 1f) }, 1, s_Style, null), "grid request in a used event");
                host.type = kLayout;
                Placed("0,0,0,0", GridItem.RequestGridRect(new object[] { new Vector2(1f, 1f) }, 1, s_Style, null), "grid request in a layout event");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void TheRootIsNeverWiderThanTheScreenAndStartsAtTheOrigin()
        {
            FakeLayoutHost host = FakeLayoutHost.Install();
            try
            {
                host.width = 320;
                host.height = 100;
                foreach (var c in new[] { new { max = 1000f, width = 320f }, new { max = 200f, width = 200f } })
                {
                    Pass(host, kLayout, 108, () => GUILayoutSystem.RequestSizedRect(50f, c.max, 500f, 500f, FakeLayoutHost.sharedEmpty, null));
                    Placed("0,0," + c.width + ",100", GUILayoutSystem.targetContainer.placedRect, "root of maximum width " + c.max);
                }
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void RecordsAreKeptPerBehaviourAndOnlyTheirContainersAreReplaced()
        {
            FakeLayoutHost host = FakeLayoutHost.Install();
            try
            {
                Pass(host, kLayout, 109, () => Request(10f, 10f));
                LayoutRecord first = GUILayoutSystem.SelectRecord(109, false);
                LayoutContainer firstRoot = first.targetContainer;
                Pass(host, kLayout, 110, () => { Request(20f, 20f); Request(20f, 20f); });
                Assert.AreEqual(1, GUILayoutSystem.SelectRecord(109, false).targetContainer.items.Count, "109 keeps its tree");
                Assert.AreEqual(2, GUILayoutSystem.SelectRecord(110, false).targetContainer.items.Count, "110 has its own");
                Assert.IsTrue(GUILayoutSystem.SelectRecord(110, true) != GUILayoutSystem.SelectRecord(110, false), "windows apart");
                Pass(host, kLayout, 109, () => Request(10f, 10f));
                LayoutRecord again = GUILayoutSystem.SelectRecord(109, false);
                Assert.IsTrue(again == first, "the same record");
                Assert.IsTrue(again.targetContainer != firstRoot, "a new root");

                host.type = kRepaint;
                GUILayoutSystem.BeginPass(109);
                Native.StartLogCapture();
                host.type = kLayout;
                Placed("0,0,1,1", GUILayoutSystem.LastRect(), "LastRect in a layout event");
                Assert.AreEqual("", Native.TakeLog(), "nothing logged");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void AWindowRootThatLandsElsewhereMovesItsWindow()
        {
            FakeLayoutHost host = FakeLayoutHost.Install();
            try
            {
                host.windows[5] = new Rect(10f, 20f, 200f, 100f);
                var call = new LayoutWindowCall(id => Request(300f, 40f), new Rect(10f, 20f, 200f, 100f), null);
                host.type = kLayout;
                GUILayoutSystem.BeginWindowPass(5, FakeLayoutHost.sharedEmpty, null);
                call.RunBody(5);
                GUILayoutSystem.RunLayout();
                Assert.AreEqual("5:10,20,300,40", string.Join(" ", host.moves), "fitted to its content");

                host.moves.Clear();
                GUILayoutSystem.BeginWindowPass(5, FakeLayoutHost.sharedEmpty, null);
                call.RunBody(5);
                GUILayoutSystem.RunLayout();
                Assert.AreEqual("", string.Join(" ", host.moves), "an equal rectangle changes nothing");

                host.type = kRepaint;
                GUILayoutSystem.BeginWindowPass(5, FakeLayoutHost.sharedEmpty, null);
                Rect placed = Rect.MinMaxRect(0f, 0f, 0f, 0f);
                call = new LayoutWindowCall(id => placed = Request(300f, 40f), new Rect(10f, 20f, 200f, 100f), null);
                call.RunBody(5);
                Placed("0,0,300,40", placed, "content from the window's own origin");

                // A window the GUI does not know is skipped.
                host.type = kLayout;
                host.moves.Clear();
                GUILayoutSystem.BeginWindowPass(6, FakeLayoutHost.sharedEmpty, null);
                call.RunBody(6);
                GUILayoutSystem.RunLayout();
                Assert.AreEqual("", string.Join(" ", host.moves), "unknown window");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void TheEngineHostMovesTheWindowRecordAndMarksItsRectangleChanged()
        {
            WindowSet kept = WindowSet.current;
            try
            {
                WindowSet.current = new WindowSet();
                var w = new WindowRecord(9);
                w.rect = new Rect(1f, 2f, 3f, 4f);
                WindowSet.current.windows[9] = w;
                var host = new GUILayoutHost();
                Rect found;
                ILayoutStyle style;
                Assert.IsTrue(host.FindWindow(9, out found, out style), "found");
                Assert.AreEqual(w.rect, found, "its rectangle");
                host.MoveWindow(9, new Rect(5f, 6f, 7f, 8f));
                Placed("5,6,7,8", w.rect, "moved");
                Assert.IsTrue(w.rectChanged, "rect-changed flag");
                Native.StartLogCapture();
                Assert.IsFalse(host.FindWindow(10, out found, out style), "no such window");
                Assert.Contains("10", Native.TakeLog(), "the lookup logs the missing ID");
            }
            finally
            {
                WindowSet.current = kept;
            }
        }
    }
}
