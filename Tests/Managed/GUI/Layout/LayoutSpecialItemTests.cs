// Scroll containers, aspect-ratio items, grids of equal cells and wrapped text.
using TalmarEngine;
using static TalmarTests.LayoutAssert;

namespace TalmarTests
{
    public class LayoutSpecialItemTests
    {
        private static ScrollContainer Scroll(LayoutItem content)
        {
            var bar = new FakeLayoutStyle(1, 0, 2, 0);
            bar.forcedWidth = 15f;
            bar.forcedHeight = 15f;
            var scroll = new ScrollContainer();
            scroll.Prepare(false, false, bar, bar, null);
            scroll.AddItem(content);
            return scroll;
        }

        [Test]
        public void ScrollContainerShowsAHorizontalBarOnlyWhenTheContentIsWiderThanItsRoom()
        {
            FakeLayoutHost.Install();
            try
            {
                foreach (var c in new[] { new { width = 300f, bar = true, view = 400f, content = 400f },
                                          new { width = 500f, bar = false, view = 500f, content = 500f } })
                {
                    LayoutItem content = Item(400f, 400f, 1);
                    ScrollContainer scroll = Scroll(content);
                    scroll.MeasureWidth();
                    Assert.AreEqual(32f, scroll.minimumWidth, "small minimum without hints");
                    scroll.PlaceHorizontally(0f, c.width);
                    Assert.AreEqual(c.bar, scroll.showsHScrollbar, "bar at " + c.width);
                    Assert.AreEqual(c.view, scroll.viewWidth, "view at " + c.width);
                    Assert.AreEqual(c.width, scroll.placedRect.width, "own width at " + c.width);
                    Assert.AreEqual(c.content, content.placedRect.width, "content at " + c.width);
                }
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void ScrollContainerTallerThanItsRoomNarrowsItsContentForTheVerticalBar()
        {
            FakeLayoutHost.Install();
            try
            {
                var content = new LayoutItem(100f, 400f, 1000f, 1000f, new FakeLayoutStyle());
                ScrollContainer scroll = Scroll(content);
                scroll.MeasureWidth();
                scroll.PlaceHorizontally(0f, 300f);
                Assert.AreEqual(300f, content.placedRect.width, "content first placed at the full width");
                scroll.MeasureHeight();
                Assert.AreEqual(32f, scroll.minimumHeight, "small minimum without hints");
                scroll.PlaceVertically(0f, 200f);
                Assert.AreEqual(284f, content.placedRect.width, "narrowed by the bar's 15 and its margin 1");
                Assert.AreEqual(284f, scroll.viewWidth, "view width");
                Assert.AreEqual(300f, scroll.placedRect.width, "own width kept");
                Assert.AreEqual(1000f, content.placedRect.height, "content at its measured height");
                Assert.AreEqual(1000f, scroll.viewHeight, "view height");
                Assert.AreEqual(200f, scroll.placedRect.height, "own height");

                var hinted = Scroll(Item(400f, 400f, 0));
                hinted.TakeHints(new[] { new LayoutHint(LayoutHintKind.AtLeastWidth, 120f), new LayoutHint(LayoutHintKind.AtLeastHeight, 90f) });
                hinted.MeasureWidth();
                hinted.MeasureHeight();
                Assert.AreEqual(120f, hinted.minimumWidth, "hinted minimum width");
                Assert.AreEqual(90f, hinted.minimumHeight, "hinted minimum height");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void AspectItemTakesItsHeightFromItsPlacedWidth()
        {
            FakeLayoutHost.Install();
            try
            {
                var item = new AspectItem(2f, null);
                item.PlaceHorizontally(0f, 100f);
                item.MeasureHeight();
                Assert.AreEqual(50f, item.minimumHeight, "minimum");
                Assert.AreEqual(50f, item.maximumHeight, "maximum");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void GridSizesAreCellsTimesRowsAndColumnsPlusTheSpacesBetween()
        {
            FakeLayoutHost.Install();
            try
            {
                object[] five = { new Vector2(40f, 20f), new Vector2(10f, 5f), new Vector2(40f, 20f), new Vector2(1f, 1f), new Vector2(0f, 0f) };
                var margins = new FakeLayoutStyle(4, 6, 2, 3);
                var forced = new FakeLayoutStyle(4, 6, 2, 3);
                forced.forcedWidth = 30f;
                forced.forcedHeight = 10f;
                var cases = new[]
                {
                    new { style = margins, columns = 2, hints = (LayoutHint[])null, expected = "rows 3: 86..86 x 66..66" },
                    new { style = forced, columns = 2, hints = (LayoutHint[])null, expected = "rows 3: 66..66 x 36..36" },
                    new { style = margins, columns = 5, hints = (LayoutHint[])null, expected = "rows 1: 224..224 x 20..20" },
                    new { style = margins, columns = 2, hints = new[] { new LayoutHint(LayoutHintKind.AtLeastWidth, 106f) },
                          expected = "rows 3: 106..106 x 66..66" },
                    new { style = margins, columns = 0, hints = new[] { new LayoutHint(LayoutHintKind.ExactWidth, 70f) },
                          expected = "rows 0: 70..70 x 0..0" },
                };
                foreach (var c in cases)
                {
                    var grid = new GridItem(five, c.columns, c.style, c.hints);
                    string rows = c.columns != 0 ? grid.RowCount.ToString() : "0";
                    Assert.AreEqual(c.expected, "rows " + rows + ": " + grid.minimumWidth + ".." + grid.maximumWidth + " x " +
                                    grid.minimumHeight + ".." + grid.maximumHeight, c.columns + " columns");
                }
                var none = new GridItem(new object[0], 3, margins, null);
                Assert.AreEqual("0..0", none.minimumWidth + ".." + none.maximumWidth, "no contents");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void WrappedTextAsksItsStyleForTheHeightAtThePlacedWidthUnlessHintsPinIt()
        {
            FakeLayoutHost.Install();
            try
            {
                var style = new FakeLayoutStyle();
                style.wrapMinWidth = 50f;
                style.wrapMaxWidth = 200f;
                style.wrapArea = 2000f;
                var free = new WrappedTextItem(style, "text", null);
                free.MeasureWidth();
                Assert.AreEqual("50..200", free.minimumWidth + ".." + free.maximumWidth, "width range from the style");
                free.PlaceHorizontally(0f, 100f);
                free.MeasureHeight();
                Assert.AreEqual("20..20", free.minimumHeight + ".." + free.maximumHeight, "height at width 100");

                style.heightCalls = 0;
                var pinned = new WrappedTextItem(style, "text", new[] { new LayoutHint(LayoutHintKind.ExactHeight, 30f) });
                pinned.PlaceHorizontally(0f, 100f);
                pinned.MeasureHeight();
                Assert.AreEqual("30..30", pinned.minimumHeight + ".." + pinned.maximumHeight, "pinned height");
                Assert.AreEqual(0, style.heightCalls, "never measured");

                var low = new WrappedTextItem(style, "text", new[] { new LayoutHint(LayoutHintKind.AtMostHeight, 80f) });
                low.PlaceHorizontally(0f, 40f);
                low.MeasureHeight();
                Assert.AreEqual("50..80", low.minimumHeight + ".." + low.maximumHeight, "measured minimum, pinned maximum");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }
    }
}
