// What GUILayout records: button-bar sizes, fixed and flexible gaps, fixed areas and scroll regions,
// read back as the following pass sees them.
using System;
using System.Collections.Generic;
using TalmarEngine;
using static TalmarTests.LayoutAssert;

namespace TalmarTests
{
    public class GUILayoutGroupTests
    {
        private const int kRepaint = 7, kLayout = 8, kUsed = 12;

        private static void Pass(FakeLayoutHost host, int type, Action body)
        {
            host.type = type;
            GUILayoutSystem.BeginPass(201);
            body();
            GUILayoutSystem.EndPass();
        }

        private static FakeLayoutStyle Fixed(bool stretch)
        {
            var style = new FakeLayoutStyle();
            style.expandWidth = stretch;
            return style;
        }

        [Test]
        public void AButtonBarAsksForItsWidestCellTimesTheCellsPlusTheMarginsBetween()
        {
            FakeLayoutHost.Install();
            try
            {
                object[] three = { new Vector2(40f, 20f), new Vector2(50f, 24f), new Vector2(30f, 18f) };
                var plain = new FakeLayoutStyle();
                Assert.AreEqual(new Vector2(150f, 24f), GUILayout.ButtonBarSize(three, plain, plain, plain, plain), "no margins");

                var first = new FakeLayoutStyle(2, 3);
                var middle = new FakeLayoutStyle(4, 5);
                var last = new FakeLayoutStyle(6, 7);
                last.scale = 2f;
                // Spaces 2, max(3, 4), max(5, 6), 7; the last cell measured 60 by the last style.
                Assert.AreEqual(new Vector2(199f, 36f), GUILayout.ButtonBarSize(three, plain, first, middle, last), "edge styles");
                var bar = new FakeLayoutStyle(9, 1);
                Assert.AreEqual(new Vector2(9f, 0f), GUILayout.ButtonBarSize(new object[0], bar, first, middle, last), "no cells");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void AFlexibleGapPushesWhatFollowsItToTheFarEndOfTheRow()
        {
            FakeLayoutHost host = FakeLayoutHost.Install();
            try
            {
                var rects = new List<string>();
                Action body = () =>
                {
                    GUILayout.OpenGroup(false, FakeLayoutHost.sharedEmpty, new[] { GUILayout.ExactWidth(300f) });
                    rects.Add(Show(GUILayoutSystem.RequestRect(new Vector2(40f, 20f), Fixed(false), null)));
                    GUILayout.AutoFlexGap();
                    rects.Add(Show(GUILayoutSystem.RequestRect(new Vector2(60f, 20f), Fixed(true), null)));
                    GUILayoutSystem.CloseContainer("row");
                };
                Pass(host, kLayout, body);
                rects.Clear();
                Pass(host, kRepaint, body);
                Assert.AreEqual("0,0,40,20 240,0,60,20", string.Join(" ", rects), "label at the start, button at the end");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void AFixedGapHasNoStretchAndRunsAlongItsGroup()
        {
            FakeLayoutHost host = FakeLayoutHost.Install();
            try
            {
                host.type = kLayout;
                GUILayoutSystem.BeginPass(202);
                LayoutContainer row = GUILayout.OpenGroup(false, FakeLayoutHost.sharedEmpty, null);
                GUILayout.AutoGap(10f);
                GUILayoutSystem.CloseContainer("row");
                LayoutContainer column = GUILayout.OpenGroup(true, FakeLayoutHost.sharedEmpty, null);
                GUILayout.AutoGap(10f);
                GUILayoutSystem.CloseContainer("column");
                LayoutItem inRow = row.items[0], inColumn = column.items[0];
                Assert.AreEqual("10x0 stretch 0,0", inRow.maximumWidth + "x" + inRow.maximumHeight + " stretch " + inRow.widthStretch + "," + inRow.heightStretch, "row");
                Assert.AreEqual("0x10 stretch 0,0", inColumn.maximumWidth + "x" + inColumn.maximumHeight + " stretch " + inColumn.widthStretch + "," + inColumn.heightStretch, "column");
                Assert.IsTrue(LayoutContainer.IsGap(inRow), "a gap item");
                host.insideGUI = false;
                Assert.Throws<ArgumentException>(() => GUILayout.AutoGap(1f));
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void AFixedAreaKeepsItsRectangleWhateverItsContentWants()
        {
            FakeLayoutHost host = FakeLayoutHost.Install();
            try
            {
                var rects = new List<string>();
                Action body = () =>
                {
                    GUILayoutSystem.RequestRect(new Vector2(30f, 30f), Fixed(false), null);
                    GUILayout.OpenGroup(false, FakeLayoutHost.sharedEmpty, null);
                    LayoutContainer area = GUILayout.OpenFixedArea(new Rect(10f, 20f, 100f, 50f), FakeLayoutHost.sharedEmpty);
                    GUILayout.OpenGroup(false, FakeLayoutHost.sharedEmpty, null);
                    rects.Add(Show(GUILayoutSystem.RequestRect(new Vector2(300f, 10f), Fixed(true), null)));
                    GUILayoutSystem.CloseContainer("row");
                    Assert.IsTrue(GUILayout.CloseFixedArea(), "closed");
                    rects.Add(Show(area.placedRect));
                    GUILayoutSystem.CloseContainer("row");
                };
                Pass(host, kLayout, body);
                rects.Clear();
                Pass(host, kRepaint, body);
                Assert.AreEqual("0,0,300,10 10,20,100,50", string.Join(" ", rects), "content from the area's origin; the area at its rectangle");

                host.type = kUsed;
                GUILayout.OpenFixedArea(new Rect(0f, 0f, 5f, 5f), FakeLayoutHost.sharedEmpty);
                int depth = GUILayoutSystem.current.containerStack.Count;
                Assert.IsFalse(GUILayout.CloseFixedArea(), "nothing closes in a used event");
                Assert.AreEqual(depth, GUILayoutSystem.current.containerStack.Count, "the stack stays");
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }

        [Test]
        public void AScrollRegionThatAlwaysShowsItsVerticalBarLeavesRoomForItFromTheFirstLayout()
        {
            FakeLayoutHost host = FakeLayoutHost.Install();
            try
            {
                var bar = new FakeLayoutStyle(2, 0, 0, 0);
                bar.forcedWidth = 15f;
                bar.forcedHeight = 15f;
                ScrollContainer region = null;
                Rect content = new Rect();
                Action body = () =>
                {
                    region = GUILayout.OpenScrollRegion(false, true, bar, bar, FakeLayoutHost.sharedEmpty, new[] { GUILayout.ExactWidth(200f) });
                    content = GUILayoutSystem.RequestRect(new Vector2(50f, 10f), Fixed(true), null);
                    GUILayoutSystem.CloseContainer("scroll");
                };
                Pass(host, kLayout, body);
                Assert.IsTrue(region.showsVScrollbar, "always shown");
                Assert.AreEqual(183f, region.viewWidth, "200 less the bar's 15 and margin 2");
                Pass(host, kRepaint, body);
                Placed("0,0,183,10", content, "content in the view, from its origin");

                host.type = kLayout;
                GUILayoutSystem.BeginPass(203);
                GUILayoutSystem.RequestRect(new Vector2(5f, 5f), Fixed(false), null);
                host.type = kRepaint;
                GUILayoutSystem.BeginPass(203);
                Assert.Throws<ArgumentException>(
                    () => GUILayout.OpenScrollRegion(false, false, bar, bar, FakeLayoutHost.sharedEmpty, null));
                host.type = kLayout;
                GUILayoutSystem.BeginPass(204);
                GUILayout.OpenGroup(true, FakeLayoutHost.sharedEmpty, null);
                GUILayoutSystem.CloseContainer("column");
                host.type = kRepaint;
                GUILayoutSystem.BeginPass(204);
                Assert.Throws<InvalidCastException>(
                    () => GUILayout.OpenScrollRegion(false, false, bar, bar, FakeLayoutHost.sharedEmpty, null));
            }
            finally
            {
                FakeLayoutHost.Restore();
            }
        }
    }
}
