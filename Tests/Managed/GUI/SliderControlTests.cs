// Sliders and scroll-bar thumbs: pressing, dragging, paging with auto-repeat and the drawn thumb,
// against a fake GUI state, fake styles and a clock the tests drive.
using System;
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    internal sealed class FakeSliderStyle : ISliderStyle
    {
        public int left, right, top, bottom;
        public float width, height;
        public readonly List<string> draws = new List<string>();

        public int paddingLeft { get { return left; } }
        public int paddingRight { get { return right; } }
        public int paddingTop { get { return top; } }
        public int paddingBottom { get { return bottom; } }
        public float fixedWidth { get { return width; } }
        public float fixedHeight { get { return height; } }

        public void Draw(Rect position, int controlID)
        {
            draws.Add(position.x + "," + position.y + "," + position.width + "," + position.height + "#" + controlID);
        }
    }

    internal sealed class FakeSliderGUI : ISliderGUI
    {
        public int eventType;
        public Vector2 mouse;
        public bool used;
        public int hot;
        public bool changedFlag;
        public bool pageScrollbars;
        public int repaints;
        public DateTime nextStep;
        public int troughSide;
        public readonly Dictionary<int, SliderDragState> states = new Dictionary<int, SliderDragState>();

        public int GetEventTypeForControl(int controlID) { return eventType; }
        public Vector2 mousePosition { get { return mouse; } }
        public void UseEvent() { used = true; eventType = 12; }
        public int hotControl { get { return hot; } set { hot = value; } }
        public bool changed { get { return changedFlag; } set { changedFlag = value; } }
        public DateTime nextScrollStepTime { get { return nextStep; } set { nextStep = value; } }
        public int scrollTroughSide { get { return troughSide; } set { troughSide = value; } }
        public bool usePageScrollbars { get { return pageScrollbars; } }
        public void InternalRepaintEditorWindow() { repaints++; }

        public object GetStateObject(Type type, int controlID)
        {
            Assert.AreEqual(typeof(SliderDragState), type, "state class");
            SliderDragState state;
            if (!states.TryGetValue(controlID, out state))
                states[controlID] = state = new SliderDragState();
            return state;
        }

        public SliderDragState State(int id) { return (SliderDragState)GetStateObject(typeof(SliderDragState), id); }
    }

    internal sealed class FakeClock : SystemClock
    {
        public DateTime time = new DateTime(2020, 1, 1, 12, 0, 0);
        internal override DateTime now { get { return time; } }
    }

    // One slider's settings; Send runs one event through a fresh SliderControl, as the GUI does.
    internal sealed class SliderRig
    {
        public const int kId = 42;
        public readonly FakeSliderGUI gui = new FakeSliderGUI();
        public readonly FakeClock clock = new FakeClock();
        public readonly FakeSliderStyle sliderStyle = new FakeSliderStyle();
        public readonly FakeSliderStyle thumbStyle = new FakeSliderStyle();
        public Rect position = new Rect(0f, 0f, 200f, 20f);
        public float value, size, start, end = 100f;
        public bool horizontal = true;

        public SliderRig()
        {
            SliderGUI.current = gui;
            SystemClock.current = clock;
        }

        public float Send(int type, float x, float y)
        {
            gui.eventType = type;
            gui.mouse = new Vector2(x, y);
            gui.used = false;
            return new SliderControl(position, value, size, start, end, sliderStyle, thumbStyle, horizontal, kId).Process();
        }

        // Sends the event and keeps the answer as the slider's value, as a GUI caller would.
        public float Apply(int type, float x, float y)
        {
            value = Send(type, x, y);
            return value;
        }

        public string LastThumbDraw()
        {
            Send(7, -1000f, -1000f);
            return thumbStyle.draws[thumbStyle.draws.Count - 1];
        }

        public static void Restore()
        {
            SliderGUI.current = null;
            SystemClock.current = null;
        }
    }

    public class SliderControlTests
    {
        private const int kMouseDown = 0, kMouseUp = 1, kMouseMove = 2, kMouseDrag = 3, kRepaint = 7;

        private static void Near(float expected, float actual, string what)
        {
            if (Math.Abs(expected - actual) > 1e-3f)
                throw new AssertionException(what + ": expected <" + expected + "> but was <" + actual + ">");
        }

        [Test]
        public void WithoutStylesOrForOtherEventsTheValueIsUnchanged()
        {
            try
            {
                SliderRig rig = new SliderRig();
                rig.value = 30f;
                rig.gui.hot = SliderRig.kId;
                Near(30f, rig.Send(kMouseMove, 150f, 10f), "mouse move");
                Near(30f, new SliderControl(rig.position, 30f, 0f, 0f, 100f, null, rig.thumbStyle, true, SliderRig.kId).Process(), "no trough style");
                rig.gui.eventType = kRepaint;
                Near(30f, new SliderControl(rig.position, 30f, 0f, 0f, 100f, rig.sliderStyle, null, true, SliderRig.kId).Process(), "no thumb style");
                Assert.AreEqual(0, rig.sliderStyle.draws.Count, "nothing drawn without both styles");

                SliderGUI.current = null;
                Near(30f, new SliderControl(rig.position, 30f, 0f, 0f, 100f, rig.sliderStyle, rig.thumbStyle, true, 1).Process(), "no GUI installed");
            }
            finally { SliderRig.Restore(); }
        }

        [Test]
        public void AnEmptyRangeNeverTakesTheMouse()
        {
            try
            {
                SliderRig rig = new SliderRig();
                rig.start = rig.end = 5f;
                rig.value = 5f;
                rig.sliderStyle.left = 3;
                rig.thumbStyle.width = 8f;
                Near(5f, rig.Send(kMouseDown, 100f, 10f), "press");
                Assert.AreEqual(0, rig.gui.hot, "press takes no hot control");
                Assert.IsFalse(rig.gui.used, "press leaves the event");

                // Hot from an earlier range, with its drag still recorded.
                rig.gui.hot = SliderRig.kId;
                rig.gui.State(SliderRig.kId).isDragging = true;
                Near(5f, rig.Send(kRepaint, 100f, 10f), "repaint");
                Assert.AreEqual(SliderRig.kId, rig.gui.hot, "repaint leaves the hot control");
                Assert.AreEqual(0, rig.gui.repaints, "no repeat asked for");
                Assert.AreEqual("3,0,8,20#42", rig.thumbStyle.draws[0], "thumb drawn at the trough's start");
                Near(5f, rig.Send(kMouseDrag, 150f, 10f), "drag stays finite");
            }
            finally { SliderRig.Restore(); }
        }

        // Thumb rectangles for both orientations and directions (value 50, size 10, 220 pixels
        // with trough padding 5/5/2/2 and a 20-pixel thumb style: 2 pixels per value).
        [Test]
        public void TheThumbRectangleFollowsOrientationAndDirection()
        {
            object[][] cases = {
                new object[] { true, 0f, 100f, "105,2,40,16#42" },
                new object[] { true, 100f, 0f, "85,0,40,20#42" }, // reversed horizontal: whole height
                new object[] { false, 0f, 100f, "5,102,10,40#42" },
                new object[] { false, 100f, 0f, "5,82,10,40#42" },
            };
            try
            {
                foreach (object[] c in cases)
                {
                    SliderRig rig = new SliderRig();
                    rig.horizontal = (bool)c[0];
                    rig.position = rig.horizontal ? new Rect(0f, 0f, 230f, 20f) : new Rect(0f, 0f, 20f, 224f);
                    rig.start = (float)c[1];
                    rig.end = (float)c[2];
                    rig.value = 50f;
                    rig.size = 10f;
                    rig.sliderStyle.left = rig.sliderStyle.right = 5;
                    rig.sliderStyle.top = rig.sliderStyle.bottom = 2;
                    rig.thumbStyle.width = rig.thumbStyle.height = 20f;
                    Assert.AreEqual(c[3], rig.LastThumbDraw(), (rig.horizontal ? "horizontal " : "vertical ") + c[1] + ".." + c[2]);
                    Assert.AreEqual(rig.position.x + "," + rig.position.y + "," + rig.position.width + "," + rig.position.height + "#42",
                                    rig.sliderStyle.draws[0], "trough over the position");
                }
            }
            finally { SliderRig.Restore(); }
        }

        [Test]
        public void DraggingTheThumbMovesByPixelsOverPixelsPerValue()
        {
            // 200 usable pixels for 0..100: 220 wide, trough padding 5 + 5, a 10-pixel thumb.
            try
            {
                foreach (bool horizontal in new[] { true, false })
                {
                    string what = horizontal ? "horizontal" : "vertical";
                    SliderRig rig = new SliderRig();
                    rig.horizontal = horizontal;
                    rig.position = horizontal ? new Rect(10f, 0f, 220f, 20f) : new Rect(0f, 10f, 20f, 220f);
                    rig.sliderStyle.left = rig.sliderStyle.right = rig.sliderStyle.top = rig.sliderStyle.bottom = 5;
                    rig.thumbStyle.width = rig.thumbStyle.height = 10f;
                    rig.value = 40f;
                    Func<float, float, Vector2> at = (along, across) => horizontal ? new Vector2(along, across) : new Vector2(across, along);

                    Vector2 onThumb = at(100f, 10f); // thumb from 95 to 105
                    Near(40f, rig.Apply(kMouseDown, onThumb.x, onThumb.y), what + ": grabbing keeps the value");
                    Assert.AreEqual(SliderRig.kId, rig.gui.hot, what + ": hot");
                    Assert.IsFalse(rig.gui.changedFlag, what + ": grabbing changes nothing");

                    Vector2 moved = at(150f, 10f);
                    Near(65f, rig.Send(kMouseDrag, moved.x, moved.y), what + ": 50 pixels are 25");
                    Assert.IsTrue(rig.gui.used && rig.gui.changedFlag, what + ": drag used and changed");
                    Vector2 far = at(1000f, 10f);
                    Near(100f, rig.Send(kMouseDrag, far.x, far.y), what + ": clamped to the end");
                    Vector2 before = at(-1000f, 10f);
                    Near(0f, rig.Send(kMouseDrag, before.x, before.y), what + ": clamped to the start");

                    Near(40f, rig.Send(kMouseUp, moved.x, moved.y), what + ": release answers the value");
                    Assert.AreEqual(0, rig.gui.hot, what + ": release frees the mouse");
                    Assert.IsTrue(rig.gui.used, what + ": release used");
                    Near(40f, rig.Send(kMouseDrag, far.x, far.y), what + ": not hot, no drag");
                    Assert.IsFalse(rig.gui.used, what + ": a drag of another control is left");
                }
            }
            finally { SliderRig.Restore(); }
        }

        [Test]
        public void ASmallThumbIsGrabbedAnywhereInTheTwelvePixelSquare()
        {
            // A 4 x 4 thumb at (50, 4), one pixel per value: the square is x 46..58, y 0..12.
            object[][] cases = {
                new object[] { 46f, 0f, true },
                new object[] { 57.9f, 11.9f, true },
                new object[] { 52f, 1f, true },
                new object[] { 45.9f, 6f, false },
                new object[] { 58f, 6f, false },
            };
            try
            {
                foreach (object[] c in cases)
                {
                    SliderRig rig = new SliderRig();
                    rig.position = new Rect(0f, 0f, 104f, 12f);
                    rig.sliderStyle.top = rig.sliderStyle.bottom = 4;
                    rig.thumbStyle.width = 4f;
                    rig.value = 50f;
                    float x = (float)c[0], y = (float)c[1];
                    string what = "press at " + x + "," + y;
                    float got = rig.Send(kMouseDown, x, y);
                    SliderDragState state = rig.gui.State(SliderRig.kId);
                    Assert.IsTrue(state.isDragging, what + ": dragging");
                    Assert.AreEqual(SliderRig.kId, rig.gui.hot, what + ": hot");
                    if ((bool)c[2])
                    {
                        Near(50f, got, what + ": grabbed, value kept");
                        Near(50f, state.dragStartValue, what + ": drag from the value");
                        Assert.IsFalse(rig.gui.changedFlag, what + ": unchanged");
                    }
                    else
                    {
                        Near(x - 2f, got, what + ": thumb centred on the mouse");
                        Near(x - 2f, state.dragStartValue, what + ": drag from the new value");
                        Assert.IsTrue(rig.gui.changedFlag, what + ": changed");
                    }
                    Near(x, state.dragStartPos, what + ": drag start position");
                }
            }
            finally { SliderRig.Restore(); }
        }

        [Test]
        public void HoldingTheTroughPagesAfter250ThenEvery30Milliseconds()
        {
            // A scroll bar 0..100 with a 10-unit thumb on 200 pixels: thumb from 2 v to 2 v + 20.
            try
            {
                SliderRig rig = new SliderRig();
                rig.gui.pageScrollbars = true;
                rig.size = 10f;
                rig.value = 20f;
                DateTime t0 = rig.clock.time;

                Near(29f, rig.Apply(kMouseDown, 150f, 10f), "press right of the thumb: one page");
                Assert.AreEqual(SliderRig.kId, rig.gui.hot, "hot");
                Assert.IsTrue(rig.gui.used && rig.gui.changedFlag, "used and changed");
                Assert.AreEqual(1, rig.gui.troughSide, "repeating the right side");
                Assert.AreEqual(t0.AddMilliseconds(250), rig.gui.nextStep, "first repeat time");
                Assert.IsFalse(rig.gui.State(SliderRig.kId).isDragging, "paging is no drag");

                object[][] repaints = {
                    new object[] { 249, 150f, 29f },
                    new object[] { 250, 150f, 38f },
                    new object[] { 279, 150f, 38f },
                    new object[] { 280, 150f, 47f },
                    new object[] { 400, 10f, 47f },  // mouse left of the thumb: other side, no step
                    new object[] { 401, 150f, 56f },
                    new object[] { 431, 150f, 65f },
                };
                foreach (object[] r in repaints)
                {
                    rig.clock.time = t0.AddMilliseconds((int)r[0]);
                    Near((float)r[2], rig.Apply(kRepaint, (float)r[1], 10f), "repaint at " + r[0] + " ms, x " + r[1]);
                }
                Assert.AreEqual(t0.AddMilliseconds(461), rig.gui.nextStep, "next step 30 ms on");

                // At 65 the thumb covers 130..150, the mouse at its far edge: one more page
                // forward puts it under the mouse.
                rig.clock.time = t0.AddMilliseconds(461);
                Near(74f, rig.Apply(kRepaint, 150f, 10f), "last page");
                int repaintsAsked = rig.gui.repaints;
                Near(74f, rig.Apply(kRepaint, 150f, 10f), "thumb under the mouse");
                Assert.AreEqual(0, rig.gui.hot, "the held trough lets go at the thumb");
                Assert.AreEqual(repaintsAsked, rig.gui.repaints, "no more repaints asked for");
            }
            finally { SliderRig.Restore(); }
        }

        [Test]
        public void PagesStepBothWaysAndStopAtTheEnds()
        {
            // (start, end, value, press x, expected): 0.9 of the thumb size per page.
            object[][] cases = {
                new object[] { 0f, 100f, 20f, 150f, 29f },
                new object[] { 0f, 100f, 20f, 10f, 11f },
                new object[] { 0f, 100f, 85f, 195f, 90f }, // past the end: clamped to end - size
                new object[] { 0f, 100f, 5f, 2f, 0f },
                new object[] { 100f, 0f, 50f, 190f, 41f },  // reversed: right is toward the end
                new object[] { 100f, 0f, 50f, 10f, 59f },
                new object[] { 100f, 0f, 5f, 195f, 0f },
                // Exactly at the thumb's far edge (outside the thumb): still past it, forward.
                new object[] { 0f, 100f, 20f, 60f, 29f },
                new object[] { 100f, 0f, 50f, 100f, 41f },
                new object[] { 100f, 0f, 85f, 5f, 90f },
            };
            try
            {
                foreach (object[] c in cases)
                {
                    SliderRig rig = new SliderRig();
                    rig.gui.pageScrollbars = true;
                    rig.size = 10f;
                    rig.start = (float)c[0];
                    rig.end = (float)c[1];
                    rig.value = (float)c[2];
                    Near((float)c[4], rig.Send(kMouseDown, (float)c[3], 10f), c[0] + ".." + c[1] + " from " + c[2] + " at " + c[3]);
                }
            }
            finally { SliderRig.Restore(); }
        }

        [Test]
        public void WithoutPageScrollingATroughPressJumpsAndDrags()
        {
            try
            {
                SliderRig rig = new SliderRig();
                rig.size = 10f;
                rig.value = 20f;
                // Thumb centred on x 150: 150 / 2 - 10 / 2 = 70.
                Near(70f, rig.Apply(kMouseDown, 150f, 10f), "jump");
                Assert.IsTrue(rig.gui.State(SliderRig.kId).isDragging, "dragging from there");
                Near(80f, rig.Send(kMouseDrag, 170f, 10f), "and drags");
                // Repaint while held off the thumb repeats only the clamped value.
                rig.gui.troughSide = 1;
                Near(70f, rig.Send(kRepaint, 190f, 10f), "repaint keeps the value");
            }
            finally { SliderRig.Restore(); }
        }

        [Test]
        public void AReversedSliderClampsToEndAndStartMinusSize()
        {
            // 100..0 with a 10-unit thumb on 200 pixels: -2 pixels per value, thumb at
            // (v + 10 - 100) * -2 for 20 pixels; at 50 it covers 80..100.
            object[][] drags = {
                new object[] { 140f, 25f },
                new object[] { 60f, 65f },
                new object[] { 1000f, 0f },
                new object[] { -1000f, 90f },
            };
            try
            {
                foreach (bool horizontal in new[] { true, false })
                {
                    SliderRig rig = new SliderRig();
                    rig.horizontal = horizontal;
                    rig.position = horizontal ? new Rect(0f, 0f, 200f, 20f) : new Rect(0f, 0f, 20f, 200f);
                    rig.start = 100f;
                    rig.end = 0f;
                    rig.size = 10f;
                    rig.value = 50f;
                    string what = horizontal ? "horizontal" : "vertical";
                    Near(50f, horizontal ? rig.Send(kMouseDown, 90f, 10f) : rig.Send(kMouseDown, 10f, 90f), what + ": grab");
                    Assert.IsTrue(rig.gui.State(SliderRig.kId).isDragging, what + ": grabbed");
                    foreach (object[] d in drags)
                    {
                        float along = (float)d[0];
                        float got = horizontal ? rig.Send(kMouseDrag, along, 10f) : rig.Send(kMouseDrag, 10f, along);
                        Near((float)d[1], got, what + ": drag to " + along);
                    }
                    rig.value = 95f;
                    Near(95f, rig.Send(kMouseUp, 0f, 0f), "release answers the value as given, unclamped");
                }
            }
            finally { SliderRig.Restore(); }
        }

        [Test]
        public void ASliderWithoutRoomForItsThumbKeepsAFiniteValue()
        {
            // Trough exactly as wide as the thumb: no pixels to move along.
            try
            {
                SliderRig rig = new SliderRig();
                rig.position = new Rect(0f, 0f, 20f, 20f);
                rig.thumbStyle.width = 20f;
                rig.value = 30f;
                Near(30f, rig.Send(kMouseDown, 10f, 10f), "grab");
                float dragged = rig.Send(kMouseDrag, 10f, 10f);
                Assert.IsFalse(float.IsNaN(dragged) || float.IsInfinity(dragged), "drag without movement: " + dragged);
                Near(30f, dragged, "drag keeps the value");
            }
            finally { SliderRig.Restore(); }
        }
    }
}
