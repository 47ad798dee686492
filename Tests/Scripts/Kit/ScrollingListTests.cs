// The scrolling list: its layout and clipping, its scrolling (rubber band, rebound, snapping, the
// scroll to an item, the wheel, its own input), and the list item buttons and item group that
// drive it.
using System;
using System.Collections.Generic;
using TalmarEngine;
using EV = POINTER_INFO.EVENT_KIND;
using F = TalmarTests.ControlFixture;
using L = TalmarTests.ListFixture;

namespace TalmarTests
{
    static class ListChecks
    {
        public static void Near(float expected, float actual, float tolerance, string what)
        {
            Assert.IsTrue(Math.Abs(expected - actual) <= tolerance, what + ": expected " + expected + ", got " + actual);
        }

        public static void Finite(UIScrollingList list, string what)
        {
            Assert.IsFalse(float.IsNaN(list.scrollPosition) || float.IsInfinity(list.scrollPosition), what + ": position " + list.scrollPosition);
            Vector3 at = list.contentRoot.transform.localPosition;
            Assert.IsFalse(float.IsNaN(at.x) || float.IsNaN(at.y), what + ": content at " + F.V(at));
        }
    }

    public class ScrollingListLayoutTests
    {
        [TearDown]
        public static void CleanUp()
        {
            AnimFixture.Clean();
            F.DestroyAll();
        }

        [Test]
        public void AFullLayoutPlacesItemsOneSpacingApartAndSetsLengthRangeAndOverscroll()
        {
            // spaceAtEnds, the first item's x, the content length, the scroll range
            var rows = new[]
            {
                new { ends = true, first = -3f, length = 36f, range = 20f },
                new { ends = false, first = -5f, length = 34f, range = 14f },
            };
            foreach (var row in rows)
                using (var rig = new KitRig())
                {
                    ClockedList list = L.List(rig, ListOrientation.Horizontal, 20f, 10f, 2f, row.ends);
                    list.layoutOnAdd = false;
                    List<ProbeListItem> items = L.Items(rig, list, 3);
                    list.PositionItems();
                    string what = "spaceAtEnds " + row.ends;
                    for (int i = 0; i < 3; i++)
                    {
                        Assert.AreEqual(F.V(new Vector3(row.first + 12f * i, 0f, 0f)), F.V(items[i].transform.localPosition), what + ": item " + i);
                        Assert.AreEqual(i, items[i].Index, what);
                        Assert.AreEqual(1, items[i].edgeQueries, what + ": fresh edges once");
                    }
                    Assert.AreEqual(row.length, list.ContentLength, what + ": length");
                    Assert.AreEqual(row.range, list.ScrollRange, what + ": range");
                    ListChecks.Near(20f / row.range * 0.5f, list.overscrollLimit, 1e-6f, what + ": overscroll");
                }
        }

        [Test]
        public void AppendingItemsOneByOneLaysOutOnlyTheNewOnesAndAddsOneSpacingBetween()
        {
            foreach (bool ends in new[] { true, false })
                using (var rig = new KitRig())
                {
                    ClockedList list = L.List(rig, ListOrientation.Horizontal, 20f, 10f, 2f, ends);
                    var lengths = new List<string>();
                    for (int i = 0; i < 3; i++)
                    {
                        L.Items(rig, list, 1);
                        lengths.Add(list.ContentLength.ToString());
                    }
                    Assert.AreEqual("10,22,34", string.Join(",", lengths.ToArray()), "spaceAtEnds " + ends);
                    Assert.AreEqual(0, list.pendingItems.Count, "laid out on adding");
                    Assert.AreEqual(F.V(new Vector3(ends ? 9f : 7f, 0f, 0f)), F.V(list.GetItem(1).transform.localPosition), "the second item");
                }
        }

        [Test]
        public void ClippingShowsTheItemsInTheWindowClipsItsTwoEndsAndHidesWhatLeftIt()
        {
            using (var rig = new KitRig())
            {
                // Ten items of height 10 in a view 20 high: item k spans y 10 - 10k down to -10k.
                ClockedList list = L.List(rig, ListOrientation.Vertical, 10f, 20f);
                List<ProbeListItem> items = L.Items(rig, list, 10);
                Assert.AreEqual(80f, list.ScrollRange);
                // position, shown items (c: clipped), the rest hidden and inactive
                var rows = new[]
                {
                    new { position = 0.0625f, shown = "0c,1,2c" },
                    new { position = 0.5f, shown = "3c,4,5c" },
                    new { position = 1f, shown = "7c,8,9c" },
                };
                foreach (var row in rows)
                {
                    list.ScrollListTo(row.position);
                    var seen = new List<string>();
                    foreach (ProbeListItem item in items)
                    {
                        Assert.AreEqual(!item.hidden, item.gameObject.active, "hidden items are switched off: " + item.name);
                        if (!item.hidden)
                            seen.Add(item.Index + (item.clipped ? "c" : ""));
                    }
                    Assert.AreEqual(row.shown, string.Join(",", seen.ToArray()), "at " + row.position);
                }
                Assert.AreEqual(F.V(list.clippingRect.TopLeft()), F.V(items[9].clip.TopLeft()), "the ends carry the list's rectangle");
            }
        }

        [Test]
        public void AnInsertionWithEasingEasesTheOtherItemsAndHoldsOneInputLockUntilTheyArrive()
        {
            using (var rig = new KitRig())
            {
                UIManager manager = rig.Manager<UIManager>(UIManager.INPUT_SOURCE.Touch, rig.Camera("Eye", 0f));
                ClockedList list = L.List(rig, ListOrientation.Horizontal, 20f, 10f);
                List<ProbeListItem> items = L.Items(rig, list, 3);
                ProbeListItem added = Native.AddScriptToNewGameObject<ProbeListItem>();
                rig.Keep(added.gameObject);
                list.InsertItem(added, 0, true);
                Assert.AreEqual(F.V(new Vector3(-5f, 0f, 0f)), F.V(added.transform.localPosition), "the new item jumps into place");
                Assert.AreEqual(F.V(new Vector3(-5f, 0f, 0f)), F.V(items[0].transform.localPosition), "the others start where they were");
                Assert.AreEqual(3, list.itemEasers.Count, "one easing per moved item");
                Assert.IsTrue(manager.inputLocked, "input locked while they ease");
                list.Step(0.0333f);
                Assert.AreEqual(3, list.itemEasers.Count, "the next frame does not lay them out again");
                for (int i = 0; i < 40; i++)
                    Native.StepTime(0.0333);
                Assert.AreEqual(F.V(new Vector3(5f, 0f, 0f)), F.V(items[0].transform.localPosition), "eased to its new place");
                Assert.AreEqual(0, list.itemEasers.Count);
                Assert.IsFalse(manager.inputLocked, "the lock is given back");
            }
        }

        [Test]
        public void AnObjectWithoutAListItemIsRefusedWithAWarningNamingItAndTheList()
        {
            using (var rig = new KitRig())
            {
                ClockedList list = L.List(rig, ListOrientation.Vertical, 10f, 20f);
                L.Items(rig, list, 2);
                GameObject plain = rig.Keep(new GameObject("Plain"));
                Native.StartLogCapture();
                list.AddItem(plain);
                string log = Native.TakeLog();
                Assert.Contains("'Plain'", log, "names the object");
                Assert.Contains("'List'", log, "names the list");
                Assert.AreEqual(2, list.Count, "nothing added");
                Assert.IsNull(plain.transform.parent, "the object stays where it was");
                Native.StartLogCapture();
                list.AddItem((GameObject)null);
                Assert.Contains("'none'", Native.TakeLog(), "no object at all is refused the same way");
                Assert.AreEqual(2, list.Count);
            }
        }

        [Test]
        public void AContentThatFillsTheViewOrIsShorterDoesNotScrollAndNeverGivesNaN()
        {
            // items of width 10 in a view 20 wide: exactly filling it, and shorter than it
            foreach (int count in new[] { 2, 1 })
                using (var rig = new KitRig())
                {
                    ClockedList list = L.List(rig, ListOrientation.Horizontal, 20f, 10f);
                    list.snapToItems = true;
                    L.Items(rig, list, count);
                    string what = count + " items";
                    Assert.IsTrue(list.ScrollRange <= 0f, what + ": no range");
                    Assert.AreEqual(0f, list.overscrollLimit, what + ": no pull beyond the ends");
                    list.ListDragged(L.Drag(-6f, 0f));
                    Assert.AreEqual(0f, list.scrollDelta, what + ": a drag moves nothing");
                    list.PointerReleased();
                    for (int i = 0; i < 5; i++)
                        list.Step(0.0333f);
                    ListChecks.Finite(list, what + " after the release");
                    list.ScrollWheel(1f);
                    list.ScrollToItem(count - 1, 0f);
                    list.Step(0.0333f);
                    ListChecks.Finite(list, what + " after a wheel step and a scroll to an item");
                    Assert.AreEqual(0f, list.scrollPosition, what);
                    list.ClearList(false);
                    list.Step(0.0333f);
                    ListChecks.Finite(list, what + " emptied");
                }
        }
    }

    public class ScrollingListScrollTests
    {
        [TearDown]
        public static void CleanUp()
        {
            AnimFixture.Clean();
            F.DestroyAll();
        }

        // A vertical list 20 high over items of height 10: the range is 10 per item less 20.
        static ClockedList Column(KitRig rig, int items, ListDirection direction = ListDirection.Forward)
        {
            ClockedList list = L.List(rig, ListOrientation.Vertical, 10f, 20f, 0f, false, direction);
            L.Items(rig, list, items);
            return list;
        }

        [Test]
        public void PulledBeyondAnEndByAQuarterViewEachStepHalvesAndAtHalfAViewItStops()
        {
            // start, finger step (units), the share of the step the list follows
            var rows = new[]
            {
                new { start = 1.05f, step = 0.01f, share = 0.5f },
                new { start = 1.1f, step = 0.01f, share = 0f },
                new { start = -0.05f, step = -0.01f, share = 0.5f },
                new { start = -0.1f, step = -0.01f, share = 0f },
            };
            foreach (var row in rows)
                using (var rig = new KitRig())
                {
                    ClockedList list = Column(rig, 12);
                    Assert.AreEqual(100f, list.ScrollRange);
                    list.ScrollListTo(row.start);
                    list.ListDragged(L.Drag(0f, row.step));
                    float followed = (list.scrollPosition - row.start) / (row.step / 100f);
                    ListChecks.Near(row.share, followed, 0.01f, "from " + row.start);
                }
        }

        [Test]
        public void ReleasedBeyondAnEndWithoutSpeedTheListSlidesBackByTheReboundScale()
        {
            // start, frame time, the overshoot after one frame as a share of the one before
            var rows = new[]
            {
                new { start = 1.05f, frame = 0.0166f, share = 0.9f },
                new { start = -0.05f, frame = 0.0166f, share = 0.9f },
                new { start = 1.05f, frame = 0.2f, share = 1f - 0.2f / 0.166f },
            };
            foreach (var row in rows)
                using (var rig = new KitRig())
                {
                    ClockedList list = Column(rig, 12);
                    list.ScrollListTo(row.start);
                    list.ListDragged(L.Drag(0f, 0.0001f));
                    list.ListDragged(L.Drag(0f, 0f));
                    Assert.AreEqual(0f, list.scrollDelta, "a drag by nothing leaves no speed");
                    list.PointerReleased();
                    float end = row.start > 0f ? 1f : 0f;
                    float before = list.scrollPosition - end;
                    list.Step(row.frame);
                    ListChecks.Near(row.share, (list.scrollPosition - end) / before, 1e-3f, "from " + row.start + " over " + row.frame + " s");
                }
        }

        [Test]
        public void ASnapAimsWhereCoastingWouldStopAndTakesAsLongOrAtOnceWithoutFriction()
        {
            // The host's time manager (made by a first step) holds the engine's fixed step.
            Native.StepTime(0.0);
            double fixedStep = Time.fixedDeltaTime;
            double coast = fixedStep * (-4.0 - Math.Log10(0.01)) / Math.Log10(0.96);
            Assert.IsTrue(coast > 0.05, "the fixed step gives a coast longer than the shortest snap: " + coast);
            // friction, the item snapped to, the snap's time
            var rows = new[]
            {
                new { friction = 0.04f, item = 5, time = (float)coast },
                new { friction = 0f, item = 3, time = 0.05f },
            };
            foreach (var row in rows)
                using (var rig = new KitRig())
                {
                    // Eleven items: item k sits in the middle of the view at (10k - 5) / 90.
                    ClockedList list = Column(rig, 11);
                    list.snapToItems = true;
                    list.minSnapTime = 0.05f;
                    list.friction = row.friction;
                    var snapped = new List<IUIListObject>();
                    list.AddItemSnappedDelegate(item => snapped.Add(item));
                    list.ScrollListTo(0.25f);
                    list.ListDragged(L.Drag(0f, 0.9f));
                    ListChecks.Near(0.01f, list.scrollDelta, 1e-6f, "a speed of 0.01 a frame");
                    list.PointerReleased();
                    string what = "friction " + row.friction;
                    Assert.AreEqual(1, snapped.Count, what + ": told once");
                    Assert.IsTrue(ReferenceEquals(list.GetItem(row.item), list.SnappedItem), what + ": snapped to item " + row.item + ", not " + list.SnappedItem.Index);
                    ListChecks.Near((10f * row.item - 5f) / 90f, list.autoScrollTarget, 1e-5f, what + ": centres the item");
                    ListChecks.Near(row.time, list.autoScrollDuration, 1e-3f * row.time, what + ": time");
                    list.Step(row.time + 0.01f);
                    ListChecks.Near(list.autoScrollTarget, list.scrollPosition, 1e-6f, what + ": arrived");
                }
        }

        [Test]
        public void AScrollToAnItemInTimeZeroJumpsOnTheNextFrameCentringItOrEndingAtAnEnd()
        {
            // item, the position it ends at
            var rows = new[] { new { item = 0, position = 0f }, new { item = 5, position = 0.5f }, new { item = 10, position = 1f } };
            foreach (var row in rows)
                using (var rig = new KitRig())
                {
                    ClockedList list = Column(rig, 11);
                    list.ScrollListTo(0.3f);
                    list.ScrollToItem(row.item, 0f);
                    Assert.AreEqual(0.3f, list.scrollPosition, "not before the next frame");
                    list.Step(0.0333f);
                    ListChecks.Near(row.position, list.scrollPosition, 1e-6f, "item " + row.item);
                    if (row.item == 5)
                        ListChecks.Near(0f, list.GetItem(5).transform.position.y, 1e-4f, "in the middle of the view");
                }
        }

        [Test]
        public void AWheelStepMovesAReverseListTheOtherWayAndStopsAtTheEnds()
        {
            // direction, wheel amount, the position after it (from 0.5, range 90, factor 100)
            var rows = new[]
            {
                new { direction = ListDirection.Forward, amount = 0.1f, position = 0.5f - 10f / 90f },
                new { direction = ListDirection.Reverse, amount = 0.1f, position = 0.5f + 10f / 90f },
                new { direction = ListDirection.Forward, amount = 10f, position = 0f },
                new { direction = ListDirection.Reverse, amount = 10f, position = 1f },
            };
            foreach (var row in rows)
                using (var rig = new KitRig())
                {
                    ClockedList list = Column(rig, 11, row.direction);
                    list.ScrollListTo(0.5f);
                    var ptr = L.Finger(EV.NoChange, 0f, 0f, 0f, 0f, Vector3.zero, false);
                    ptr.delta.z = row.amount;
                    list.OnInput(ptr);
                    ListChecks.Near(row.position, list.scrollPosition, 1e-5f, row.direction + " by " + row.amount);
                }
        }

        [Test]
        public void AScrollToAnItemRunsOnRealTimeWhileTheGameIsPaused()
        {
            using (var rig = new KitRig())
            {
                UIScrollingList list = Native.AddScriptToNewGameObject<UIScrollingList>();
                rig.Keep(list.gameObject);
                list.orientation = ListOrientation.Vertical;
                list.viewSize = new Vector2(10f, 20f);
                Native.StepTime(0.0333);
                L.Items(rig, list, 11);
                Time.timeScale = 0f;
                list.ScrollToItem(5, 0.1f);
                for (int i = 0; i < 5; i++)
                    Native.StepTime(0.0333);
                Assert.AreEqual(0f, Time.deltaTime, "the game stands still");
                ListChecks.Near(0.5f, list.scrollPosition, 1e-6f, "the list arrived all the same");
            }
        }

        [Test]
        public void TheListAndItsSliderFollowEachOtherAndLettingGoOfTheKnobSnaps()
        {
            using (var rig = new KitRig())
            {
                UISliderControl slider = KitValueFixture.Made<UISliderControl>("Scroll bar");
                slider.pivot = SpriteRoot.PIVOT.Middle;
                slider.Resize(100f, 10f);
                slider.knobSize = new Vector2(20f, 20f);
                slider.Start();
                ClockedList list = L.List(rig, ListOrientation.Vertical, 10f, 20f, 0f, false, ListDirection.Forward, slider);
                list.snapToItems = true;
                L.Items(rig, list, 11);
                list.ScrollListTo(0.4f);
                ListChecks.Near(0.4f, slider.Value, 1e-6f, "the slider follows the list");
                slider.Value = 0.7f;
                ListChecks.Near(0.7f, list.scrollPosition, 1e-6f, "the list follows the slider");
                ListChecks.Near(63f, list.contentRoot.transform.localPosition.y, 1e-4f, "its content placed there");
                Assert.IsNull(list.SnappedItem, "no snap while the knob moves");
                POINTER_INFO up = F.Record(EV.Release);
                slider.Knob.OnInput(ref up);
                Assert.IsTrue(ReferenceEquals(list.GetItem(7), list.SnappedItem), "letting go snaps to the item nearest 0.7");
            }
        }

        [Test]
        public void AFingerLiftedFartherThanTheThresholdReachesTheListAsARelease()
        {
            // travel from the press, the event the list's delegate sees
            var rows = new[] { new { travel = 20f, seen = "Release" }, new { travel = 3f, seen = "Tap" } };
            foreach (var row in rows)
                using (var rig = new KitRig())
                {
                    ClockedList list = Column(rig, 11);
                    var seen = new List<string>();
                    list.AddInputDelegate((ref POINTER_INFO p) => seen.Add(p.inputEvent + (p.isTap ? " tap" : "")));
                    list.OnInput(L.Finger(EV.Drag, 0f, row.travel, 0f, row.travel, Vector3.zero));
                    list.OnInput(L.Finger(EV.Tap, 0f, row.travel, 0f, 0f, Vector3.zero, false));
                    Assert.AreEqual(row.seen, seen[1].Split(' ')[0], "travel " + row.travel);
                    Assert.AreEqual(row.travel > 8f, list.scrollPosition > 0f, "the list follows only a drag beyond the threshold");
                    Assert.IsTrue(list.pointerUp, "released either way");
                }
        }
    }

    // Logs the subjects a container is told about.
    public class SubjectLog : KitProbe, IUIObjectContainer
    {
        [NonSerialized] public List<string> log = new List<string>();
        public string Log { get { return string.Join(",", log.ToArray()); } }
        public void AddChild(GameObject child) { }
        public void RemoveChild(GameObject child) { }
        public void AddSubject(GameObject subject) { log.Add("+" + subject.name); }
        public void RemoveSubject(GameObject subject) { log.Add("-" + subject.name); }
    }

    public class ListItemTests
    {
        [TearDown]
        public static void CleanUp()
        {
            AnimFixture.Clean();
            F.DestroyAll();
        }

        // A vertical list 20 high holding five entries of the kind, each 10 x 10.
        static ClockedList ListOf<T>(KitRig rig, List<T> entries) where T : UIListEntry
        {
            ClockedList list = L.List(rig, ListOrientation.Vertical, 10f, 20f);
            for (int i = 0; i < 5; i++)
            {
                T entry = F.Sprite<T>("Row " + i, 10f, 10f);
                list.AddItem(entry);
                entries.Add(entry);
            }
            return list;
        }

        static void Give(UIListEntry entry, POINTER_INFO ptr) { entry.OnInput(ref ptr); }

        [Test]
        public void ATapWithinTheThresholdSelectsARowAndOnlyReportsAClickOnAClickRow()
        {
            using (var rig = new KitRig())
            {
                foreach (bool clickRow in new[] { false, true })
                {
                    List<UIListEntry> entries = new List<UIListEntry>();
                    ClockedList list = clickRow ? ListOf(rig, new List<UIListClickEntry>()) : ListOf(rig, entries);
                    UIListEntry row = (UIListEntry)list.GetItem(1);
                    int changes = 0;
                    list.AddValueChangedDelegate(c => ++changes);
                    Give(row, L.Finger(EV.Press, 0f, 0f, 0f, 0f, Vector3.zero));
                    Assert.AreEqual(clickRow ? (int)ButtonState.Active : (int)ButtonState.Normal, row.ControlState,
                                    "pressed: a row shows active only once selected");
                    Give(row, L.Finger(EV.Tap, 2f, 2f, 0f, 0f, Vector3.zero, false));
                    string what = clickRow ? "click row" : "row";
                    Assert.AreEqual(!clickRow, row.Selected, what + " selected");
                    Assert.AreEqual(!clickRow, ReferenceEquals(list.SelectedItem, row), what + ": the list's selection");
                    Assert.IsTrue(ReferenceEquals(list.LastClickedControl, row), what + ": the click is reported");
                    Assert.AreEqual(clickRow ? (int)ButtonState.Normal : (int)ButtonState.Active, row.ControlState, what + " look");
                    Assert.AreEqual(1, changes, what + ": one change");
                }
            }
        }

        [Test]
        public void APressMovedBeyondTheThresholdScrollsTheListAndItsLiftSelectsNothing()
        {
            using (var rig = new KitRig())
            {
                var entries = new List<UIListEntry>();
                ClockedList list = ListOf(rig, entries);
                Assert.AreEqual(30f, list.ScrollRange);
                UIListEntry row = entries[1];
                Give(row, L.Finger(EV.Press, 0f, 0f, 0f, 0f, Vector3.zero));
                Give(row, L.Finger(EV.Drag, 0f, 12f, 0f, 12f, Vector3.zero));
                ListChecks.Near(0.4f, list.scrollPosition, 1e-5f, "the list follows the finger");
                Give(row, L.Finger(EV.Tap, 0f, 12f, 0f, 0f, Vector3.zero, false));
                Assert.IsFalse(row.Selected, "a release, not a tap");
                Assert.IsNull(list.SelectedItem);
                Assert.IsTrue(list.pointerUp, "the list is released");
                Assert.AreEqual((int)ButtonState.Normal, row.ControlState);
            }
        }

        [Test]
        public void ADisabledRowChangesNoLookAndInvokesNothingYetStillScrollsItsList()
        {
            using (var rig = new KitRig())
            {
                var entries = new List<UIListEntry>();
                ClockedList list = ListOf(rig, entries);
                UIListEntry row = entries[0];
                var log = new List<string>();
                ButtonFixture.Wire(row, log);
                row.inputEnabled = false;
                Give(row, L.Finger(EV.Drag, 0f, 6f, 0f, 6f, Vector3.zero));
                ListChecks.Near(0.2f, list.scrollPosition, 1e-5f, "dragged");
                Give(row, L.Finger(EV.Tap, 0f, 6f, 0f, 0f, Vector3.zero, false));
                Assert.IsTrue(list.pointerUp, "released");
                Assert.AreEqual((int)ButtonState.Disabled, row.ControlState);
                Assert.IsFalse(row.Selected);
                Assert.AreEqual("", string.Join(",", log.ToArray()), "no delegate of the row runs");
            }
        }

        [Test]
        public void AHandMadeBoxFollowsEachCropAndUncropRestoresItWithAThinDepth()
        {
            // crop, kept share, the box's centre and size after it (a box 100 x 20 at the origin)
            var rows = new[]
            {
                new { crop = "right", kept = 0.25f, centre = new Vector3(-37.5f, 0f, 0f), size = new Vector3(25f, 20f, 1f) },
                new { crop = "left", kept = 0.25f, centre = new Vector3(37.5f, 0f, 0f), size = new Vector3(25f, 20f, 1f) },
                new { crop = "top", kept = 0.5f, centre = new Vector3(0f, -5f, 0f), size = new Vector3(100f, 10f, 1f) },
                new { crop = "bottom", kept = 0.5f, centre = new Vector3(0f, 5f, 0f), size = new Vector3(100f, 10f, 1f) },
            };
            foreach (var row in rows)
            {
                GameObject go = F.Keep(new GameObject("Cut"));
                var box = go.AddComponent<BoxCollider>();
                box.size = new Vector3(100f, 20f, 1f);
                UIListEntry entry = Native.AddScriptTo<UIListEntry>(go.transform);
                entry.Start();
                entry.Resize(100f, 20f);
                switch (row.crop)
                {
                    case "right": entry.CropRight(row.kept); break;
                    case "left": entry.CropLeft(row.kept); break;
                    case "top": entry.CropTop(row.kept); break;
                    default: entry.CropBottom(row.kept); break;
                }
                Assert.AreEqual(F.V(row.centre), F.V(box.center), row.crop + " centre");
                Assert.AreEqual(F.V(row.size), F.V(box.size), row.crop + " size");
                entry.Uncrop();
                Assert.AreEqual(F.V(Vector3.zero), F.V(box.center), row.crop + ": centre restored");
                Assert.AreEqual(F.V(new Vector3(100f, 20f, 0.001f)), F.V(box.size), row.crop + ": size restored");
            }
        }

        // A vertical list 20 high holding four groups, each around a 10 x 10 button.
        static ClockedList GroupList(KitRig rig, List<ListEntryGroup> groups, List<UIPushButton> buttons)
        {
            ClockedList list = L.List(rig, ListOrientation.Vertical, 10f, 20f);
            for (int i = 0; i < 4; i++)
            {
                ListEntryGroup group = Native.AddScriptToNewGameObject<ListEntryGroup>();
                rig.Keep(group.gameObject);
                group.name = "Group " + i;
                UIPushButton inner = F.Sprite<UIPushButton>("Buy " + i, 10f, 10f);
                inner.transform.parent = group.transform;
                inner.transform.localPosition = Vector3.zero;
                group.Start();
                list.AddItem(group);
                groups.Add(group);
                buttons.Add(inner);
            }
            return list;
        }

        // The wheel reaches the list through what it is over: a row, a disabled row, a group (on
        // its own or through its button); a ray's record carries no wheel.
        [Test]
        public void AWheelOverARowADisabledRowOrAGroupScrollsTheListButARaysDoesNot()
        {
            foreach (string over in new[] { "row", "disabled row", "group", "group's button" })
                foreach (POINTER_INFO.POINTER_KIND kind in new[] { POINTER_INFO.POINTER_KIND.Mouse, POINTER_INFO.POINTER_KIND.Ray })
                    using (var rig = new KitRig())
                    {
                        POINTER_INFO wheel = L.Finger(EV.NoChange, 0f, 0f, 0f, 0f, Vector3.zero, false);
                        wheel.type = kind;
                        wheel.delta.z = 0.1f;
                        ClockedList list;
                        if (over.StartsWith("group"))
                        {
                            var buttons = new List<UIPushButton>();
                            list = GroupList(rig, new List<ListEntryGroup>(), buttons);
                            list.ScrollListTo(0.5f);
                            if (over == "group")
                                ((ListEntryGroup)list.GetItem(1)).OnInput(wheel);
                            else
                                buttons[1].OnInput(ref wheel);
                        }
                        else
                        {
                            var entries = new List<UIListEntry>();
                            list = ListOf(rig, entries);
                            list.ScrollListTo(0.5f);
                            entries[1].inputEnabled = over == "row";
                            Give(entries[1], wheel);
                        }
                        // range 20 (groups) or 30 (rows), wheel factor 100
                        float step = 10f / list.ScrollRange;
                        float expected = kind == POINTER_INFO.POINTER_KIND.Ray ? 0.5f : 0.5f - step;
                        ListChecks.Near(expected, list.scrollPosition, 1e-5f, kind + " wheel over a " + over);
                    }
        }

        [Test]
        public void AGroupReportsTapsOnItsButtonAsClicksAndTurnsDragsIntoScrolling()
        {
            using (var rig = new KitRig())
            {
                var groups = new List<ListEntryGroup>();
                var buttons = new List<UIPushButton>();
                ClockedList list = GroupList(rig, groups, buttons);
                UIPushButton button = buttons[1];
                Assert.AreEqual(20f, list.ScrollRange, "each group measures its button");
                Assert.IsTrue(ReferenceEquals(groups[1], button.Container), "the button reports to its group");
                POINTER_INFO tap = L.Finger(EV.Tap, 1f, 1f, 0f, 0f, Vector3.zero, false);
                tap.target = button;
                button.OnInput(ref tap);
                Assert.IsTrue(ReferenceEquals(button, list.LastClickedControl), "the tap on the button is the list's click");

                list.lastClickedControl = null;
                POINTER_INFO drag = L.Finger(EV.Drag, 0f, 10f, 0f, 10f, Vector3.zero);
                drag.target = button;
                button.OnInput(ref drag);
                ListChecks.Near(0.5f, list.scrollPosition, 1e-5f, "a drag across the group scrolls the list");
                POINTER_INFO lift = L.Finger(EV.Tap, 0f, 10f, 0f, 0f, Vector3.zero, false);
                lift.target = button;
                button.OnInput(ref lift);
                Assert.IsNull(list.LastClickedControl, "lifted beyond the threshold: no click");
                Assert.IsTrue(list.pointerUp);
            }
        }

        [Test]
        public void AGroupGathersItsFreeTextsMeasuresFromItsOriginAndKeepsItsClippedFlag()
        {
            using (var rig = new KitRig())
            {
                ListEntryGroup group = Native.AddScriptToNewGameObject<ListEntryGroup>();
                rig.Keep(group.gameObject);
                SpriteText free = F.PlacedLabel(group, new Vector3(2f, -1f, 0f), new Vector3(6f, -3f, 0f));
                free.name = "Price";
                ProbeTextControl caption = Native.AddScriptToNewGameObject<ProbeTextControl>();
                rig.Keep(caption.gameObject);
                caption.transform.parent = group.transform;
                caption.label = F.PlacedLabel(caption, new Vector3(0f, 0f, 0f), new Vector3(1f, -1f, 0f));
                UIPushButton button = F.Sprite<UIPushButton>("Buy", 2f, 1f);
                button.transform.parent = group.transform;
                button.transform.localPosition = new Vector3(10f, -10f, 0f);

                Assert.IsTrue(ReferenceEquals(free, group.GetTextElement("Price")), "the free text is gathered");
                Assert.AreEqual(1, group.texts.Count, "a text control's label is not a free text");
                Assert.IsTrue(ReferenceEquals(caption.Container, group), "the text control reports to the group");
                group.FindOuterEdges();
                Assert.AreEqual(F.V(Vector3.zero), F.V(group.TopLeftEdge()), "parts right of and below the origin");
                Assert.AreEqual(F.V(new Vector3(11f, -10.5f, 0f)), F.V(group.BottomRightEdge()));

                group.Clipped = true;
                Assert.IsTrue(button.IsClipped, "clipped once: the parts are clipped");
                group.Clipped = true;
                Assert.IsFalse(button.IsClipped, "clipped twice: the parts are unclipped");
                Assert.IsTrue(group.Clipped, "and the flag stays set");
                Assert.IsFalse(group.Selected);
                group.Selected = true;
                Assert.IsFalse(button.IsHidden(), "a selection changes nothing visible");

                var panel = Native.AddScriptTo<SubjectLog>(rig.Keep(new GameObject("Panel")).transform);
                group.Container = panel;
                panel.log.Clear();
                AtlasSprite plain = AtlasFixture.Sprite(AtlasFixture.Clip("Look", 1));
                plain.name = "Badge";
                group.AddChild(plain.gameObject);
                group.RemoveChild(plain.gameObject);
                Assert.AreEqual("-Badge", panel.Log, "a plain sprite is only unregistered");
            }
        }
    }
}
