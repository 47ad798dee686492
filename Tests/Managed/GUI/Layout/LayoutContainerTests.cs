// Rows and columns: measuring, margins collapsing between neighbours, pads, surplus shared by
// maximum sizes and stretch weights, rounding, hints, gaps and reading placed items back.
using System;
using TalmarEngine;
using static TalmarTests.LayoutAssert;

namespace TalmarTests
{
    public class LayoutContainerTests
    {
        private static FakeLayoutHost s_Host;

        private static void SetUp()
        {
            s_Host = FakeLayoutHost.Install();
            s_Host.type = 7;
        }

        [Test]
        public void RowGivesRoomToMaximumSizesFirstThenToStretchWeights()
        {
            SetUp();
            try
            {
                // width, A's x and width, B's x and width
                var cases = new[]
                {
                    new { width = 70f, a = "0,0,40,0", b = "40,0,30,0" },
                    new { width = 150f, a = "0,0,60,0", b = "60,0,90,0" },
                    new { width = 50f, a = "0,0,20,0", b = "20,0,30,0" },
                };
                foreach (var c in cases)
                {
                    LayoutItem a = Item(20f, 60f, 0), b = Item(30f, 30f, 1);
                    LayoutContainer row = Group(false, a, b);
                    row.MeasureWidth();
                    Assert.AreEqual(50f, row.contentMinWidth, "content minimum");
                    Assert.AreEqual(90f, row.contentMaxWidth, "content maximum");
                    Assert.AreEqual(1, row.widthStretchSum, "stretch sum");
                    row.PlaceHorizontally(0f, c.width);
                    Placed(c.a, a.placedRect, "A at " + c.width);
                    Placed(c.b, b.placedRect, "B at " + c.width);
                }
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void TouchingMarginsInARowCollapseToTheLargerAndTheOuterOnesPassToTheParent()
        {
            SetUp();
            try
            {
                LayoutItem a = Item(10f, 10f, 0, 4, 8), b = Item(10f, 10f, 0, 6, 2), c = Item(10f, 10f, 0, 0, 5);
                LayoutContainer row = Group(false, a, b, c);
                row.MeasureWidth();
                Assert.AreEqual(40f, row.minimumWidth, "three widths and the spaces 8 and 2, no pads");
                Assert.AreEqual(4, row.ownMargin.left, "first child's left margin");
                Assert.AreEqual(5, row.ownMargin.right, "last child's right margin");
                row.PlaceHorizontally(0f, 40f);
                Assert.AreEqual(0f, a.placedRect.x, "A");
                Assert.AreEqual(18f, b.placedRect.x, "B after the space of 8");
                Assert.AreEqual(30f, c.placedRect.x, "C after the space of 2");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void ColumnMarginsPassThroughWithoutAStyleAndBecomePadsWithOne()
        {
            SetUp();
            try
            {
                LayoutItem a = Item(40f, 40f, 0, 4, 6), b = Item(50f, 50f, 0, 10, 2);
                LayoutContainer plain = Group(true, a, b);
                plain.MeasureWidth();
                Assert.AreEqual(56f, plain.contentMinWidth, "62 less the smallest margins 4 and 2");
                Assert.AreEqual(56f, plain.minimumWidth, "no pads");
                Assert.AreEqual(4, plain.ownMargin.left, "left margin passes");
                Assert.AreEqual(2, plain.ownMargin.right, "right margin passes");
                plain.PlaceHorizontally(0f, 56f);
                Placed("0,0,40,0", a.placedRect, "A at its margin beyond the passed one");
                Placed("6,0,50,0", b.placedRect, "B");

                var padded = new FakeLayoutStyle(1, 1, 0, 0);
                padded.innerPadding = new LayoutEdges(6, 6, 0, 0);
                LayoutContainer styled = Group(true, Item(40f, 40f, 0, 4, 6), Item(50f, 50f, 0, 10, 2));
                styled.itemStyle = padded;
                styled.MeasureWidth();
                Assert.AreEqual(68f, styled.minimumWidth, "56 and pads of 6 and 6");
                Assert.AreEqual(1, styled.ownMargin.left, "the style's own margin stays");
                Assert.AreEqual(1, styled.ownMargin.right, "the style's own margin stays");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void HintsOfTheOtherAxisTurnChildMarginsIntoPads()
        {
            SetUp();
            try
            {
                LayoutContainer hinted = Group(true, Item(40f, 40f, 0, 4, 6));
                hinted.TakeHints(new[] { new LayoutHint(LayoutHintKind.ExactHeight, 30f) });
                hinted.MeasureWidth();
                Assert.AreEqual(50f, hinted.minimumWidth, "a height hint makes the margins pads of the width");
                Assert.AreEqual(0, hinted.ownMargin.left, "nothing passes to the parent");

                LayoutContainer row = Group(false, new LayoutItem(10f, 10f, 20f, 20f, new FakeLayoutStyle(0, 0, 3, 5)));
                row.TakeHints(new[] { new LayoutHint(LayoutHintKind.ExactWidth, 10f) });
                row.MeasureHeight();
                Assert.AreEqual(28f, row.minimumHeight, "a width hint makes the margins pads of the height");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void PlacedPositionsRoundHalvesToTheEvenNeighbour()
        {
            SetUp();
            try
            {
                foreach (var c in new[] { new { x = 2.5f, placed = 2f }, new { x = 3.5f, placed = 4f }, new { x = -0.5f, placed = 0f } })
                {
                    LayoutItem child = Item(10f, 10f, 0);
                    LayoutContainer row = Group(false, child);
                    row.MeasureWidth();
                    row.PlaceHorizontally(c.x, 10f);
                    Assert.AreEqual(c.placed, child.placedRect.x, "x " + c.x);
                }
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void HintsSetSizesAndWeightsInArrayOrder()
        {
            SetUp();
            try
            {
                Func<float, LayoutHint> exactW = v => new LayoutHint(LayoutHintKind.ExactWidth, v);
                Func<float, LayoutHint> least = v => new LayoutHint(LayoutHintKind.AtLeastWidth, v);
                Func<float, LayoutHint> most = v => new LayoutHint(LayoutHintKind.AtMostWidth, v);
                var cases = new[]
                {
                    new { hints = new[] { least(80f), most(50f) }, expected = "50..50 stretch 0" },
                    new { hints = new[] { most(50f), least(80f) }, expected = "80..80 stretch 0" },
                    new { hints = new[] { exactW(30f) }, expected = "30..30 stretch 0" },
                    new { hints = new[] { least(80f) }, expected = "80..80 stretch 1" },
                    new { hints = new[] { new LayoutHint(LayoutHintKind.GrowWidth, 3) }, expected = "10..20 stretch 3" },
                    new { hints = new[] { new LayoutHint((LayoutHintKind)9, 3f) }, expected = "10..20 stretch 1" },
                };
                foreach (var c in cases)
                {
                    var item = new LayoutItem(10f, 20f, 0f, 0f, new FakeLayoutStyle(), c.hints);
                    Assert.AreEqual(c.expected, item.minimumWidth + ".." + item.maximumWidth + " stretch " + item.widthStretch,
                                    c.hints.Length + " hints, first " + c.hints[0].kind);
                }

                Assert.Throws<InvalidCastException>(
                    () => new LayoutItem(0f, 0f, 0f, 0f, new FakeLayoutStyle(), new[] { new LayoutHint(LayoutHintKind.GrowWidth, 1f) }));
                Assert.Throws<InvalidCastException>(
                    () => new LayoutItem(0f, 0f, 0f, 0f, new FakeLayoutStyle(), new[] { new LayoutHint(LayoutHintKind.ExactWidth, 1) }));
                var g = new LayoutContainer();
                g.TakeHints(new[] { new LayoutHint(LayoutHintKind.ItemGap, 7) });
                Assert.AreEqual(7f, g.gap, "a container's item gap");
                Assert.Throws<InvalidCastException>(() => g.TakeHints(new[] { new LayoutHint(LayoutHintKind.ItemGap, 7f) }));
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void AnExactWidthBelowTheContentGrowsToTheContentAndStopsStretching()
        {
            SetUp();
            try
            {
                var g = new LayoutContainer(FakeLayoutHost.sharedEmpty, new[] { new LayoutHint(LayoutHintKind.ExactWidth, 200f) });
                g.AddItem(Item(300f, 300f, 1));
                g.MeasureWidth();
                Assert.AreEqual("300..300 stretch 0", g.minimumWidth + ".." + g.maximumWidth + " stretch " + g.widthStretch);
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void GapItemsAddTheirSizeButNoMargins()
        {
            SetUp();
            try
            {
                var gap = new LayoutItem(10f, 10f, 0f, 0f, GUILayoutSystem.gapStyle);
                LayoutItem a = Item(10f, 10f, 0, 4, 4), b = Item(10f, 10f, 0, 6, 6);
                LayoutContainer row = Group(false, gap, a, b);
                row.MeasureWidth();
                Assert.AreEqual(36f, row.minimumWidth, "gap 10, A 10, space 6, B 10: A counts as first");
                Assert.AreEqual(0, row.ownMargin.left, "the leading gap's margin");
                Assert.AreEqual(0, gap.widthStretch, "the gap style never stretches");
                row.PlaceHorizontally(0f, 36f);
                Placed("0,0,10,0", gap.placedRect, "gap");
                Placed("10,0,10,0", a.placedRect, "A right after the gap");
                Placed("26,0,10,0", b.placedRect, "B after the larger touching margin");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void EmptyContainersPlaceThemselvesOnly()
        {
            SetUp();
            try
            {
                var column = new LayoutContainer();
                column.PlaceVertically(5f, 30f);
                Placed("0,5,0,30", column.placedRect, "own y and height");
                LayoutContainer row = Group(false);
                row.MeasureWidth();
                row.PlaceHorizontally(3f, 40f);
                Placed("3,0,40,0", row.placedRect, "own x and width");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void ReadingBackPastTheRecordedItemsIsAnErrorAndLastRectLogsInsteadOfThrowing()
        {
            SetUp();
            try
            {
                LayoutItem a = Item(10f, 10f, 0);
                a.placedRect = new Rect(1f, 2f, 3f, 4f);
                LayoutContainer g = Group(true, a);
                Native.StartLogCapture();
                Assert.AreEqual(LayoutItem.placeholderRect, g.LastRect(), "before any read");
                Assert.Contains("LastRect is asked before any control", Native.TakeLog());
                Assert.AreEqual(a.placedRect, g.PeekNextRect(), "peek");
                Assert.AreEqual(0, g.readCursor, "peeking does not move");
                Assert.AreEqual(a, g.TakeNext(), "first");
                Assert.AreEqual(a.placedRect, g.LastRect(), "the item read last");
                ArgumentException past = Assert.Throws<ArgumentException>(() => g.TakeNext());
                Assert.AreEqual("GUI layout: request 1 reads past the 1 items the layout event recorded here, in a Repaint event. " +
                                "The GUI calls must be the same in the layout event and the event after it.", past.Message);
                Assert.Throws<ArgumentException>(() => g.PeekNextRect());
                g.readCursor = 5;
                Native.StartLogCapture();
                Assert.AreEqual(LayoutItem.placeholderRect, g.LastRect(), "beyond the items");
                Assert.Contains("GUI layout: LastRect reads item 5 of a group of 1 items, in event Repaint", Native.TakeLog());
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }
    }
}
