// Button bars and grids (gaps, cell rectangles, the nearest cell), scrollbars (steps, clamps,
// auto-repeat) and sliders (thumb drags, paging) inside GUI frames.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class GUIBarsTests
    {
        private const int kMouseDown = GUIFrameRig.kMouseDown, kMouseUp = GUIFrameRig.kMouseUp,
                          kMouseMove = GUIFrameRig.kMouseMove, kMouseDrag = GUIFrameRig.kMouseDrag,
                          kRepaint = GUIFrameRig.kRepaint;

        private static string Show(Rect r)
        {
            return r.x + "," + r.y + "," + r.width + "," + r.height;
        }

        [Test]
        public void GapWidthsTakeTheLargerMarginOfNeighbours()
        {
            GUIStyle first = GUIFrameRig.Style(0, 3, 0, 0);
            GUIStyle middle = GUIFrameRig.Style(5, 2, 0, 0);
            GUIStyle last = GUIFrameRig.Style(4, 0, 0, 0);
            object[][] cases = {
                new object[] { 1, 0 },
                new object[] { 2, 4 },               // first right 3 against last left 4
                new object[] { 3, 5 + 4 },           // max(3, 5) + max(2, 4)
                new object[] { 5, 5 + 4 + 2 * 5 },   // and twice max(5, 2) between middles
            };
            foreach (object[] c in cases)
                Assert.AreEqual(c[1], GUI.TotalGapWidth((int)c[0], first, first, middle, last), c[0] + " cells per row");
        }

        [Test]
        public void CellRectanglesAreRoundedPerEdge()
        {
            GUIStyle s = GUIFrameRig.Style(4, 4, 4, 4);
            Rect bar = new Rect(0f, 0f, 300f, 20f);
            int gap = GUI.TotalGapWidth(3, s, s, s, s);
            Assert.AreEqual(8, gap, "gap of three cells");
            Rect[] cells = GUI.CellRects(bar, 3, 3, (300f - gap) / 3f, 20f, s, s, s, s);
            Assert.AreEqual("0,0,97,20", Show(cells[0]), "first");
            Assert.AreEqual("101,0,98,20", Show(cells[1]), "middle");
            Assert.AreEqual("203,0,97,20", Show(cells[2]), "last");

            // Four cells, two per row: the rows are max(top 2, bottom 6) apart.
            GUIStyle grid = GUIFrameRig.Style(0, 0, 2, 6);
            cells = GUI.CellRects(new Rect(10f, 10f, 100f, 46f), 4, 2, 50f, 20f, grid, grid, grid, grid);
            Assert.AreEqual("10,10,50,20", Show(cells[0]), "row 1, cell 1");
            Assert.AreEqual("60,10,50,20", Show(cells[1]), "row 1, cell 2");
            Assert.AreEqual("10,36,50,20", Show(cells[2]), "row 2 starts at the left again");
            Assert.AreEqual("60,36,50,20", Show(cells[3]), "row 2, cell 2");
        }

        [Test]
        public void TheCellUnderAPointOrTheNearestWithinReach()
        {
            Rect[] cells = { new Rect(0f, 0f, 50f, 20f), new Rect(50f, 0f, 50f, 20f) };
            object[][] cases = {
                new object[] { 10f, 10f, false, 0 },
                new object[] { 50f, 10f, false, 1 },    // a left edge belongs to the cell
                new object[] { 150f, 10f, false, -1 },
                new object[] { 150f, 10f, true, 1 },
                new object[] { -20f, 500f, true, 0 },
                new object[] { 3262f, 10f, true, 1 },   // 3162 from the nearer cell: within reach
                new object[] { 3263f, 10f, true, -1 },  // 3163 away: 10004569 squared, out of reach
                new object[] { 0f, -3200f, true, -1 },
            };
            foreach (object[] c in cases)
            {
                Vector2 p = new Vector2((float)c[0], (float)c[1]);
                Assert.AreEqual(c[3], GUI.CellUnderPoint(cells, p, (bool)c[2]), "(" + c[0] + ", " + c[1] + ") nearest " + c[2]);
            }
        }

        [Test]
        public void AGridPressedInsideSelectsTheCellNearestTheRelease()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                ControlContent[] cells = { new ControlContent("a"), new ControlContent("b"), new ControlContent("c") };
                Rect position = new Rect(0f, 0f, 300f, 20f);
                int selected = 0;
                Func<Action> grid = () => () => selected = GUI.ButtonGrid(position, selected, cells, 3, GUIFrameRig.Style(0, 0, 0, 0));

                Event down = rig.Run(kMouseDown, 150f, 10f, grid());
                Assert.AreEqual(GUIFrameRig.kUsed, down.storedType, "press used");
                Assert.IsTrue(GUIUtility.captureControl != 0, "press captures");
                Assert.AreEqual(0, selected, "press selects nothing yet");

                // Released far below the last cell, but within reach of it.
                bool changed = false;
                rig.Run(kMouseUp, 280f, 900f, () => { selected = GUI.ButtonGrid(position, selected, cells, 3, GUIFrameRig.Style(0, 0, 0, 0)); changed = GUI.valueChanged; });
                Assert.AreEqual(2, selected, "nearest cell");
                Assert.IsTrue(changed, "valueChanged");
                Assert.AreEqual(0, GUIUtility.captureControl, "released");

                // A release out of reach of every cell selects nothing, and still reports a change.
                rig.Run(kMouseDown, 10f, 10f, grid());
                changed = false;
                rig.Run(kMouseUp, 5000f, 10f, () => { selected = GUI.ButtonGrid(position, selected, cells, 3, GUIFrameRig.Style(0, 0, 0, 0)); changed = GUI.valueChanged; });
                Assert.AreEqual(-1, selected, "out of reach");
                Assert.IsTrue(changed, "valueChanged out of reach");

                // A press outside takes nothing; no cells take no ID and answer the selection.
                Event outside = rig.Run(kMouseDown, 500f, 10f, grid());
                Assert.AreEqual(kMouseDown, outside.storedType, "press outside not used");
                int none = 7;
                rig.Run(kMouseDown, 10f, 10f, () => none = GUI.ButtonGrid(position, 7, new ControlContent[0], 3));
                Assert.AreEqual(7, none, "no cells");
            }
            finally { GUIFrameRig.Restore(); }
        }

        // A 200-wide horizontal scrollbar with 10-wide arrows at each end.
        private sealed class Scrollbar
        {
            public float value;
            public float left = 0f, right = 100f, size = 10f;
            public readonly GUIStyle track = GUIFrameRig.Style(0, 0, 0, 0);
            public readonly GUIStyle thumb = GUIFrameRig.Style(0, 0, 0, 0);
            public readonly GUIStyle minButton = GUIFrameRig.Style(0, 0, 0, 0);
            public readonly GUIStyle maxButton = GUIFrameRig.Style(0, 0, 0, 0);

            public Scrollbar()
            {
                minButton.forcedWidth = 10f;
                maxButton.forcedWidth = 10f;
                thumb.forcedWidth = 10f;
            }

            public Action Call()
            {
                return () => value = GUI.ScrollbarCore(new Rect(0f, 0f, 200f, 10f), value, size, left, right,
                                                       track, thumb, minButton, maxButton, true);
            }
        }

        [Test]
        public void ScrollbarArrowsStepAndTheValueStaysInRange()
        {
            // left, right, start value, arrow x, expected after one step
            object[][] cases = {
                new object[] { 0f, 100f, 50f, 5f, 40f },     // min arrow: -10
                new object[] { 0f, 100f, 85f, 195f, 90f },   // max arrow: +10, at most 100 - 10
                new object[] { 0f, 100f, 5f, 5f, 0f },
                new object[] { 100f, 0f, 50f, 5f, 60f },     // reversed: the min arrow steps up
                new object[] { 100f, 0f, 5f, 195f, 0f },
                new object[] { 100f, 0f, 85f, 5f, 90f },     // reversed range is [0, 90] too
            };
            foreach (object[] c in cases)
            {
                GUIFrameRig rig = new GUIFrameRig();
                try
                {
                    Scrollbar bar = new Scrollbar();
                    bar.left = (float)c[0];
                    bar.right = (float)c[1];
                    bar.value = (float)c[2];
                    float x = (float)c[3];
                    rig.Run(kMouseDown, x, 5f, bar.Call());
                    rig.Run(kRepaint, x, 5f, bar.Call());
                    Assert.AreEqual(c[4], bar.value, c[0] + ".." + c[1] + " from " + c[2] + " at x " + x);
                }
                finally { GUIFrameRig.Restore(); }
            }
        }

        [Test]
        public void AHeldArrowStepsAtOnceThenAfter250MsThenEvery30Ms()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                Scrollbar bar = new Scrollbar();
                bar.value = 80f;
                DateTime t0 = rig.clock.time;
                rig.Run(kMouseDown, 5f, 5f, bar.Call());
                // milliseconds after the press, expected value after the repaint then
                object[][] repaints = {
                    new object[] { 0, 70f }, new object[] { 100, 70f }, new object[] { 249, 70f },
                    new object[] { 250, 60f }, new object[] { 260, 60f }, new object[] { 280, 50f },
                    new object[] { 295, 50f }, new object[] { 310, 40f },
                };
                foreach (object[] r in repaints)
                {
                    rig.clock.time = t0.AddMilliseconds((int)r[0]);
                    rig.Run(kRepaint, 5f, 5f, bar.Call());
                    Assert.AreEqual(r[1], bar.value, "after " + r[0] + " ms");
                }

                // The pointer leaves the arrow: no more steps; the release elsewhere frees it.
                rig.clock.time = t0.AddMilliseconds(400);
                rig.Run(kRepaint, 100f, 50f, bar.Call());
                Assert.AreEqual(40f, bar.value, "pointer away");
                rig.Run(kMouseUp, 100f, 50f, bar.Call());
                Assert.AreEqual(0, GUIUtility.captureControl, "released");

                // A release by the arrows clears the held scrollbar, so the next press steps at once.
                rig.Run(kMouseDown, 5f, 5f, bar.Call());
                rig.Run(kRepaint, 5f, 5f, bar.Call());
                Assert.AreEqual(30f, bar.value, "second press steps at once");
                rig.Run(kMouseUp, 5f, 5f, bar.Call());
                Assert.AreEqual(0, GUI.heldScrollbarID, "held scrollbar cleared by the used release");
            }
            finally { GUIFrameRig.Restore(); }
        }

        [Test]
        public void AThumbDragMapsPointerMovementToValue()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                // 180 track pixels minus a 10-pixel thumb over 0..100 with size 10: 170/100 per unit.
                Scrollbar bar = new Scrollbar();
                bar.value = 0f;
                rig.Run(kMouseDown, 15f, 5f, bar.Call());   // on the thumb: 10 + 0 .. 10 + 27
                Assert.AreEqual(0f, bar.value, "press on the thumb keeps the value");
                rig.Run(kMouseDrag, 15f + 34f, 5f, bar.Call());
                Assert.AreEqual(20f, (float)Math.Round(bar.value, 3), "34 pixels move 20 units");
                rig.Run(kMouseDrag, 1000f, 5f, bar.Call());
                Assert.AreEqual(90f, bar.value, "clamped to the end minus the size");
                rig.Run(kMouseUp, 1000f, 5f, bar.Call());
                Assert.AreEqual(0, GUIUtility.captureControl, "released");
            }
            finally { GUIFrameRig.Restore(); }
        }

        [Test]
        public void PagingStepsTowardsThePointerAndReleasesOnReachingIt()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                Scrollbar bar = new Scrollbar();
                bar.value = 0f;
                DateTime t0 = rig.clock.time;
                // The thumb covers x 10..37; the pointer at 60 is past it.
                rig.Run(kMouseDown, 60f, 5f, bar.Call());
                Assert.AreEqual(9f, bar.value, "first page at once");
                Assert.IsTrue(GUIUtility.captureControl != 0, "press captures");
                Assert.IsTrue(GUI.valueChanged, "paging sets valueChanged");

                rig.clock.time = t0.AddMilliseconds(100);
                rig.Run(kRepaint, 60f, 5f, bar.Call());
                Assert.AreEqual(9f, bar.value, "waits 250 ms");
                rig.clock.time = t0.AddMilliseconds(250);
                rig.Run(kRepaint, 60f, 5f, bar.Call());
                Assert.AreEqual(18f, bar.value, "second page");
                // The thumb now covers 10 + 18 * 1.7 = 40.6 .. 67.6: it has reached the pointer.
                rig.clock.time = t0.AddMilliseconds(300);
                int capture = GUIUtility.captureControl;
                rig.Run(kRepaint, 60f, 5f, bar.Call());
                Assert.AreEqual(18f, bar.value, "no page over the thumb");
                Assert.AreEqual(0, GUIUtility.captureControl, "capture released at the pointer (was " + capture + ")");
            }
            finally { GUIFrameRig.Restore(); }
        }

        [Test]
        public void SlidersOutsideAFrameThrow()
        {
            GUIStyle s = GUIFrameRig.Style(0, 0, 0, 0);
            Assert.Throws<ArgumentException>(() => GUI.SlideValue(new Rect(0f, 0f, 10f, 10f), 1f, 0f, 0f, 2f, s, s, true, 1));
            Assert.Throws<ArgumentException>(() => GUI.ButtonGrid(new Rect(0f, 0f, 10f, 10f), 0, new ControlContent[0], 1, s));
        }
    }
}
