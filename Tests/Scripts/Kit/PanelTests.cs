// The kit's panels and their switcher: mode transitions with the input lock, activation and
// one-shot delegates, children and subjects, the pop-up's show and hide with its press listener,
// the draggable panel's looks and drags, and the switcher's navigation, history and counting.
// Panels here are small fixtures whose every transition is one relative move along x.
using System;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;
using EV = POINTER_INFO.EVENT_KIND;
using SRC = UIManager.INPUT_SOURCE;

namespace TalmarTests
{
    static class PanelFixture
    {
        // Enough frames of AnimFixture.Frame for any fixture transition to end.
        public const int Settle = 12;

        // A panel on a new object whose every transition moves it by one unit along x in the
        // given seconds (none when 0).
        public static T Panel<T>(string name, int index = 0, float seconds = 0.5f, Component parent = null) where T : UIPanelBase
        {
            T panel = Native.AddScriptToNewGameObject<T>();
            AnimFixture.Keep(panel.gameObject);
            panel.name = name;
            panel.index = index;
            if (parent != null)
                panel.transform.parent = parent.transform;
            if (seconds > 0f)
                foreach (VexTransition t in panel.Transitions.list)
                {
                    AnimSettings move = t.AddElement(VexAnimation.ANIM_TYPE.LocalPosition);
                    move.mode = VexAnimation.VALUE_MODE.Relative;
                    move.vector1 = new Vector3(1f, 0f, 0f);
                    move.duration = seconds;
                }
            return panel;
        }

        // Logs "<panel> <mode>" each time one of the panel's mode transitions ends.
        public static void LogModes(UIPanelBase panel, List<string> log)
        {
            for (int i = 0; i < UIPanelBase.ModeCount; i++)
            {
                string entry = panel.name + " " + (PanelTransition)i;
                panel.Transitions.list[i].AddCompletedHandler(t => log.Add(entry));
            }
        }

        public static UIManager Manager(KitRig rig) { return rig.Manager<UIManager>(SRC.Touch, rig.Camera("Eye", 0f)); }

        public static string Sorted(List<string> log)
        {
            string[] items = log.ToArray();
            Array.Sort(items, StringComparer.Ordinal);
            return string.Join(", ", items);
        }

        public static POINTER_INFO Record(EV e, int actionId, POINTER_INFO.POINTER_KIND kind = POINTER_INFO.POINTER_KIND.Touch)
        {
            return new POINTER_INFO { inputEvent = e, actionId = actionId, type = kind, maxDistance = float.PositiveInfinity };
        }
    }

    public class PanelBaseTests
    {
        [TearDown]
        public static void CleanUp() { AnimFixture.Clean(); }

        [Test]
        public void ABringInDuringADismissalCompletesItFirstAndTheLocksStayBalanced()
        {
            using (KitRig rig = new KitRig())
            {
                UIManager manager = PanelFixture.Manager(rig);
                var log = new List<string>();
                UIPlainPanel panel = PanelFixture.Panel<UIPlainPanel>("P");
                panel.toggleActivation = true;
                PanelFixture.LogModes(panel, log);
                int disables = 0;
                panel.AddTempTransitionDelegate((p, t) => disables += p.gameObject.active ? 0 : 1);

                panel.StartTransition(PanelTransition.DismissForward);
                Assert.AreEqual(1, manager.lockCount, "the dismissal locks");
                AnimFixture.Frames(2);
                Assert.AreEqual("", string.Join(", ", log.ToArray()), "still running");

                panel.StartTransition(PanelTransition.BringInForward);
                Assert.AreEqual("P DismissForward", string.Join(", ", log.ToArray()), "the dismissal completed first");
                Assert.AreEqual(1, disables, "switched off at the dismissal's completion");
                Assert.IsTrue(panel.gameObject.active, "and on again for the bring-in");
                Assert.AreEqual(1, manager.lockCount, "the dismissal's lock went before the bring-in took its own");
                Assert.IsTrue(panel.IsTransitioning);

                AnimFixture.Frames(PanelFixture.Settle);
                Assert.AreEqual("P DismissForward, P BringInForward", string.Join(", ", log.ToArray()));
                Assert.AreEqual(0, manager.lockCount);
                Assert.IsFalse(manager.inputLocked);
                Assert.IsFalse(panel.IsTransitioning);
                Assert.IsTrue(panel.gameObject.active);

                panel.StartTransition(PanelTransition.DismissBack);
                AnimFixture.Frames(PanelFixture.Settle);
                Assert.IsFalse(panel.gameObject.active, "a completed dismissal switches the object off");
                Assert.AreEqual(0, manager.lockCount);
            }
        }

        [Test]
        public void ATransitionWithNothingToAnimateCompletesInsideTheCall()
        {
            using (KitRig rig = new KitRig())
            {
                UIManager manager = PanelFixture.Manager(rig);
                var log = new List<string>();
                UIPlainPanel panel = PanelFixture.Panel<UIPlainPanel>("Empty", 0, 0f);
                panel.blockInput = new[] { true, false, true, true };
                PanelFixture.LogModes(panel, log);
                foreach (PanelTransition mode in new[] { PanelTransition.BringInForward, PanelTransition.BringInBack })
                {
                    panel.StartTransition(mode);
                    Assert.AreEqual(0, manager.lockCount, mode + ": lock taken and released within the call");
                    Assert.IsFalse(panel.IsTransitioning, mode.ToString());
                }
                Assert.AreEqual("Empty BringInForward, Empty BringInBack", string.Join(", ", log.ToArray()));
            }
        }

        [Test]
        public void AOneShotDelegateFiresOnceAlsoWhenInterrupted()
        {
            UIPlainPanel panel = PanelFixture.Panel<UIPlainPanel>("P");
            var fired = new List<string>();
            PanelTransitionDelegate note = (p, t) => fired.Add(t.name);

            // Interrupted by the next start.
            panel.AddTempTransitionDelegate(note);
            panel.StartTransition(PanelTransition.BringInForward);
            AnimFixture.Frames(1);
            panel.StartTransition(PanelTransition.DismissForward);
            Assert.AreEqual(UIPanelBase.BringInForwardName, string.Join(", ", fired.ToArray()));
            AnimFixture.Frames(PanelFixture.Settle);
            Assert.AreEqual(1, fired.Count, "not again when the dismissal completes");

            // Completed.
            fired.Clear();
            panel.AddTempTransitionDelegate(note);
            panel.BringIn();
            AnimFixture.Frames(PanelFixture.Settle);
            panel.Dismiss();
            AnimFixture.Frames(PanelFixture.Settle);
            Assert.AreEqual(UIPanelBase.BringInForwardName, string.Join(", ", fired.ToArray()));

            // One added while the delegates run waits for the next completion.
            fired.Clear();
            panel.AddTempTransitionDelegate((p, t) => { fired.Add("first " + t.name); p.AddTempTransitionDelegate(note); });
            panel.BringIn();
            AnimFixture.Frames(PanelFixture.Settle);
            panel.Dismiss();
            AnimFixture.Frames(PanelFixture.Settle);
            panel.BringIn();
            AnimFixture.Frames(PanelFixture.Settle);
            Assert.AreEqual("first " + UIPanelBase.BringInForwardName + ", " + UIPanelBase.DismissForwardName, string.Join(", ", fired.ToArray()));
        }

        [Test]
        public void StartingByNameStartsEveryMatchAndPositionsPastTheModesTakeNoLock()
        {
            using (KitRig rig = new KitRig())
            {
                UIManager manager = PanelFixture.Manager(rig);
                var log = new List<string>();
                UIPlainPanel panel = PanelFixture.Panel<UIPlainPanel>("P");
                PanelFixture.LogModes(panel, log);
                panel.Transitions.list[1].name = UIPanelBase.BringInForwardName.ToUpperInvariant();

                panel.StartTransition("bring in FORWARD");
                Assert.AreEqual("P BringInForward", string.Join(", ", log.ToArray()), "the first match was started and ended by the second");
                Assert.IsTrue(panel.activeTransition == panel.Transitions.list[1]);
                Assert.AreEqual(1, panel.activeMode);
                Assert.AreEqual(1, manager.lockCount, "the first match's lock was released");
                AnimFixture.Frames(PanelFixture.Settle);
                Assert.AreEqual(0, manager.lockCount);
                panel.StartTransition("no such transition");
                Assert.AreEqual(0, manager.lockCount);
                Assert.IsNull(panel.GetTransition("no such transition"));
                Assert.IsNull(panel.GetTransition(4));
                Assert.IsNull(panel.GetTransition(-1));

                UIDraggablePanel drag = PanelFixture.Panel<UIDraggablePanel>("D");
                drag.StartTransition(UIDraggablePanel.ToDraggedName.ToLowerInvariant());
                Assert.IsTrue(drag.activeTransition == drag.Transitions.list[UIDraggablePanel.ToDragged]);
                Assert.AreEqual(0, manager.lockCount, "position 8 has no input lock");
                drag.BringIn();
                Assert.AreEqual(1, manager.lockCount);
                AnimFixture.Frames(PanelFixture.Settle);
                Assert.AreEqual(0, manager.lockCount);
            }
        }

        [Test]
        public void ChildrenAreListedPerAddAndSubjectsOncePassedUp()
        {
            using (KitRig rig = new KitRig())
            {
                UIPlainPanel outer = PanelFixture.Panel<UIPlainPanel>("Outer");
                UIPlainPanel panel = PanelFixture.Panel<UIPlainPanel>("P");
                panel.Container = outer;
                KitProbe probe = rig.Probe<KitProbe>("Probe", 0f, 0f, 10f);

                panel.AddChild(probe.gameObject);
                panel.AddChild(probe.gameObject);
                Assert.AreEqual(2, panel.childControls.Count, "a control added twice is listed twice");
                Assert.IsTrue(probe.Container == (IUIObjectContainer)panel);
                Assert.AreEqual(1, panel.subjects.Count, "its object is recorded once");
                Assert.AreEqual(1, panel.Transitions.list[2].extraSubjects.Count, "and animated once by each transition");
                Assert.AreEqual(1, outer.subjects.Count, "and passed up once");

                panel.RemoveChild(probe.gameObject);
                Assert.AreEqual(1, panel.childControls.Count, "one node per removal");
                Assert.IsNull(probe.Container);
                Assert.AreEqual(0, panel.subjects.Count);
                Assert.AreEqual(0, outer.subjects.Count);
                Assert.AreEqual(0, panel.Transitions.list[0].extraSubjects.Count);
                panel.RemoveChild(probe.gameObject);
                Assert.AreEqual(0, panel.childControls.Count);

                // An object that is neither control nor panel is only a subject, and follows the
                // panel's activity.
                GameObject plain = AnimFixture.Object("Plain", Vector3.zero);
                Native.SetGameObjectActive(panel, false);
                panel.AddChild(plain);
                Assert.IsFalse(plain.active, "an inactive panel's new child goes inactive");
                Assert.AreEqual(1, panel.subjects.Count);
                Assert.AreEqual(0, panel.childControls.Count + panel.childPanels.Count);
            }
        }

        [Test]
        public void ContainersAreTheNearestAncestorAndTheSetterMovesSubjects()
        {
            UIPlainPanel outer = PanelFixture.Panel<UIPlainPanel>("Outer");
            UIPlainPanel middle = PanelFixture.Panel<UIPlainPanel>("Middle", 0, 0.5f, outer);
            UIPlainPanel inner = PanelFixture.Panel<UIPlainPanel>("Inner", 0, 0.5f, middle);
            UIPlainPanel stranger = PanelFixture.Panel<UIPlainPanel>("Stranger");

            Assert.IsFalse(inner.AcceptContainer(outer), "another container lies between");
            Assert.IsFalse(inner.AcceptContainer(stranger), "not an ancestor");
            Assert.IsNull(inner.Container);
            GameObject part = AnimFixture.Object("Part", Vector3.zero);
            inner.AddSubject(part);
            Assert.IsTrue(inner.AcceptContainer(middle));
            Assert.IsTrue(inner.Container == (IUIObjectContainer)middle);
            Assert.AreEqual(0, middle.subjects.Count, "AcceptContainer moved no subjects");
            inner.Container = outer;
            Assert.IsTrue(outer.subjects.ContainsKey(part.GetHashCode()), "the setter hands them to the new container");
            inner.Container = stranger;
            Assert.IsTrue(stranger.subjects.ContainsKey(part.GetHashCode()));
            Assert.IsFalse(outer.subjects.ContainsKey(part.GetHashCode()), "and takes them from the old one");

            // Starting scans the subtree: the middle panel lists the inner one and is its container.
            outer.Start();
            middle.Start();
            Assert.AreEqual(1, middle.childPanels.Count);
            Assert.IsTrue(middle.childPanels.First.value == inner);
            Assert.IsTrue(inner.Container == (IUIObjectContainer)middle, "the nearest enclosing panel");
            Assert.IsTrue(middle.Container == (IUIObjectContainer)outer);
        }

        [Test]
        public void InputPassesUpMarkedAsPassedOn()
        {
            UIPlainPanel outer = PanelFixture.Panel<UIPlainPanel>("Outer");
            UIPopupPanel popup = PanelFixture.Panel<UIPopupPanel>("Popup", 0, 0.5f, outer);
            popup.Container = outer;
            popup.initialState = UIPopupPanel.Shown;
            popup.Awake();
            popup.childInputHides = true;
            var seen = new List<string>();
            popup.AddInputDelegate((ref POINTER_INFO p) => seen.Add("popup " + p.inputEvent + " " + p.passedOnByControl));

            // The plain panel passes up a record from its control marked; the pop-up takes it as
            // child input and hides.
            UIPlainPanel child = PanelFixture.Panel<UIPlainPanel>("Child", 0, 0.5f, popup);
            child.Container = popup;
            child.OnInput(PanelFixture.Record(EV.Tap, 5));
            Assert.AreEqual("popup Tap True", string.Join(", ", seen.ToArray()));
            Assert.IsFalse(popup.IsShown(), "input passed up from a child hides with childInputHides");

            popup.inputEnabled = false;
            child.OnInput(PanelFixture.Record(EV.Tap, 6));
            Assert.AreEqual(1, seen.Count, "a disabled pop-up ignores input");
        }
    }

    public class PanelVariantTests
    {
        [TearDown]
        public static void CleanUp() { AnimFixture.Clean(); }

        [Test]
        public void APopupWithTheDefaultsShowsOnATapHidesOnAnEmptyPressAndIgnoresTheSameAction()
        {
            using (KitRig rig = new KitRig())
            {
                UIManager manager = PanelFixture.Manager(rig);
                UIPopupPanel popup = PanelFixture.Panel<UIPopupPanel>("Popup");
                Assert.AreEqual(UIPopupPanel.Hidden, popup.State, "wakes in its initial state");

                popup.OnInput(PanelFixture.Record(EV.Press, 1));
                Assert.IsFalse(popup.IsShown(), "tapOnly: a press does nothing");
                popup.OnInput(PanelFixture.Record(EV.Tap, 1));
                Assert.IsTrue(popup.IsShown());
                Assert.AreEqual(1, manager.pointerListeners.GetInvocationList().Length);

                manager.pointerListeners(PanelFixture.Record(EV.Press, 2));
                Assert.IsFalse(popup.IsShown(), "a press on empty space hides it");
                Assert.IsNull(manager.pointerListeners, "and it left the listener list");

                popup.OnInput(PanelFixture.Record(EV.Tap, 1));
                Assert.IsFalse(popup.IsShown(), "the same action is handled once");
                popup.OnInput(PanelFixture.Record(EV.Tap, 3));
                Assert.IsTrue(popup.IsShown());

                // A press on one of its own controls keeps it; one outside hides it.
                popup.hideOnOutsidePress = true;
                KitProbe inside = rig.Probe<KitProbe>("Inside", 0f, 0f, 10f);
                inside.transform.parent = popup.transform;
                KitProbe outside = rig.Probe<KitProbe>("Outside", 50f, 0f, 10f);
                POINTER_INFO press = PanelFixture.Record(EV.Press, 4);
                press.target = inside;
                manager.pointerListeners(press);
                Assert.IsTrue(popup.IsShown());
                press.target = outside;
                manager.pointerListeners(press);
                Assert.IsFalse(popup.IsShown());
                Assert.IsNull(manager.pointerListeners);
            }
        }

        [Test]
        public void APopupShownByTheRayLeavesTheRayListOnEveryHide()
        {
            using (KitRig rig = new KitRig())
            {
                UIManager manager = PanelFixture.Manager(rig);
                UIPopupPanel popup = PanelFixture.Panel<UIPopupPanel>("Popup");
                for (int round = 0; round < 3; round++)
                {
                    popup.OnInput(PanelFixture.Record(EV.Tap, 10 + round, POINTER_INFO.POINTER_KIND.Ray));
                    Assert.IsTrue(popup.IsShown());
                    Assert.AreEqual(1, manager.rayListeners.GetInvocationList().Length, "round " + round);
                    Assert.IsNull(manager.pointerListeners);
                    popup.Hide();
                    Assert.IsNull(manager.rayListeners, "round " + round + ": left the list it joined");
                }

                // Going away while shown leaves the list too.
                popup.Show();
                Assert.AreEqual(1, manager.rayListeners.GetInvocationList().Length, "the last record came from the ray");
                Object.DestroyImmediate(popup);
                Assert.IsNull(manager.rayListeners);
            }
        }

        [Test]
        public void PopupModesMapToItsStateAndChildInputShows()
        {
            var log = new List<string>();
            UIPopupPanel popup = PanelFixture.Panel<UIPopupPanel>("Popup");
            PanelFixture.LogModes(popup, log);
            popup.StartTransition(PanelTransition.BringInBack);
            Assert.IsTrue(popup.IsShown());
            Assert.IsTrue(popup.activeTransition == popup.GetTransition(PanelTransition.BringInForward), "shown with the forward bring-in");
            popup.SetState(UIPopupPanel.Shown);
            Assert.IsTrue(popup.activeTransition == popup.GetTransition(PanelTransition.BringInForward), "the same state plays nothing");
            popup.StartTransition(PanelTransition.DismissBack);
            Assert.IsFalse(popup.IsShown());
            Assert.AreEqual("Popup BringInForward", string.Join(", ", log.ToArray()));
            Assert.IsTrue(popup.activeTransition == popup.GetTransition(PanelTransition.DismissForward));

            // Input passed up from a control shows a hidden pop-up but leaves a shown one alone.
            POINTER_INFO passed = PanelFixture.Record(EV.Tap, 20);
            passed.passedOnByControl = true;
            popup.OnInput(passed);
            Assert.IsTrue(popup.IsShown());
            passed.actionId = 21;
            popup.OnInput(passed);
            Assert.IsTrue(popup.IsShown(), "childInputHides is off");

            // Without directInputShows a tap on the panel itself toggles it.
            popup.directInputShows = false;
            popup.OnInput(PanelFixture.Record(EV.Tap, 22));
            Assert.IsFalse(popup.IsShown());
            popup.OnInput(PanelFixture.Record(EV.Tap, 23));
            Assert.IsTrue(popup.IsShown());
        }

        [Test]
        public void PointerLeavesAreTestedAgainstTheCollider()
        {
            using (new KitRig())
            {
                UIPopupPanel popup = PanelFixture.Panel<UIPopupPanel>("Popup");
                popup.gameObject.AddComponent<BoxCollider>().size = new Vector3(10f, 10f, 1f);
                popup.hideWhenPointerLeaves = true;
                popup.Show();
                // What the pop-up passes up, as its container's input delegate sees it.
                UIPopupPanel up = PanelFixture.Panel<UIPopupPanel>("Up");
                var reached = new List<string>();
                up.AddInputDelegate((ref POINTER_INFO p) => reached.Add(p.inputEvent.ToString()));
                popup.Container = up;

                POINTER_INFO still = PanelFixture.Record(EV.ReleaseOff, 1);
                still.ray = new Ray(new Vector3(0f, 0f, -10f), Vector3.forward);
                popup.OnInput(still);
                Assert.IsTrue(popup.IsShown(), "still over the panel");
                POINTER_INFO gone = PanelFixture.Record(EV.MoveOff, 1);
                gone.ray = new Ray(new Vector3(40f, 0f, -10f), Vector3.forward);
                popup.OnInput(gone);
                Assert.IsFalse(popup.IsShown(), "really left: hidden");
                Assert.AreEqual("Release, MoveOff", string.Join(", ", reached.ToArray()), "a release-off over the panel reaches the container as a release");
            }
        }

        [Test]
        public void ADraggablePanelGoingOverDraggedNormalPlaysPositionsSixEightFive()
        {
            using (new KitRig())
            {
                UIDraggablePanel panel = PanelFixture.Panel<UIDraggablePanel>("Drag");
                panel.gameObject.AddComponent<BoxCollider>().size = new Vector3(10f, 10f, 1f);
                panel.m_draggable = true;
                panel.Start();
                var played = new List<int>();
                Action note = () => played.Add(Array.IndexOf(panel.Transitions.list, panel.activeTransition));

                panel.OnInput(PanelFixture.Record(EV.Move, 1));
                note();
                POINTER_INFO drag = PanelFixture.Record(EV.Drag, 1);
                drag.delta = new Vector3(5f, 0f, 0f);
                drag.previousRay = new Ray(new Vector3(0f, 0f, -10f), Vector3.forward);
                drag.ray = new Ray(new Vector3(5f, 0f, -10f), Vector3.forward);
                panel.OnInput(drag);
                note();
                POINTER_INFO off = PanelFixture.Record(EV.MoveOff, 1);
                off.ray = new Ray(new Vector3(100f, 0f, -10f), Vector3.forward);
                panel.OnInput(off);
                note();
                Assert.AreEqual("6, 8, 5", string.Join(", ", played.ConvertAll(p => p.ToString()).ToArray()));
                Assert.AreEqual(UIDraggablePanel.Normal, panel.State);
                Assert.IsTrue(panel.IsTransitioning, "a look change stays active after it ends");
                AnimFixture.Frames(PanelFixture.Settle);
                Assert.IsTrue(panel.IsTransitioning);
            }
        }

        [Test]
        public void DragsMoveThePanelAcrossItsPlane()
        {
            // (delta x, constrain, end position x, y, end look)
            object[][] cases =
            {
                new object[] { 5f, false, 5f, 3f, UIDraggablePanel.Dragged },
                new object[] { 0f, false, 0f, 0f, UIDraggablePanel.Normal },
                new object[] { 5f, true, 2f, 1f, UIDraggablePanel.Dragged },
            };
            foreach (object[] c in cases)
            {
                UIDraggablePanel panel = PanelFixture.Panel<UIDraggablePanel>("Drag", 0, 0f);
                panel.m_draggable = true;
                panel.constrainPosition = (bool)c[1];
                panel.minPosition = new Vector3(-2f, -1f, 0f);
                panel.maxPosition = new Vector3(2f, 1f, 0f);
                POINTER_INFO drag = PanelFixture.Record(EV.Drag, 1);
                float dx = (float)c[0];
                drag.delta = new Vector3(dx, 0f, 0f);
                drag.previousRay = new Ray(new Vector3(0f, 0f, -10f), Vector3.forward);
                drag.ray = new Ray(new Vector3(dx, dx * 0.6f, -10f), new Vector3(0f, 0f, 2f));
                panel.OnInput(drag);
                string what = "delta " + dx + (panel.constrainPosition ? ", constrained" : "");
                AnimFixture.Near(new Vector3((float)c[2], (float)c[3], 0f), panel.transform.position, what);
                Assert.AreEqual((int)c[4], panel.State, what);

                // Input a control passed up never drags the panel.
                drag.passedOnByControl = true;
                panel.transform.position = Vector3.zero;
                panel.OnInput(drag);
                AnimFixture.Near(Vector3.zero, panel.transform.position, what + ", passed on");
            }
        }
    }

    public class PanelSwitcherTests
    {
        [TearDown]
        public static void CleanUp() { AnimFixture.Clean(); }

        // A switcher with panels A, B, C (indices 0, 1, 2) below it, A the start panel, started.
        static UIPanelSwitcher Switcher(List<string> log, out UIPlainPanel[] panels, bool start = true, float seconds = 0.5f)
        {
            UIPanelSwitcher switcher = Native.AddScriptToNewGameObject<UIPanelSwitcher>();
            AnimFixture.Keep(switcher.gameObject);
            panels = new UIPlainPanel[3];
            // Made out of order: the switcher sorts them by index.
            foreach (int i in new[] { 2, 0, 1 })
            {
                panels[i] = PanelFixture.Panel<UIPlainPanel>(((char)('A' + i)).ToString(), i, seconds, switcher);
                if (log != null)
                    PanelFixture.LogModes(panels[i], log);
            }
            switcher.startPanel = panels[0];
            if (start)
                switcher.StartCoroutine(switcher.Start());
            return switcher;
        }

        static string Names(List<UIPanelBase> list)
        {
            return string.Join(" ", list.ConvertAll(p => p == null ? "-" : p.name).ToArray());
        }

        [Test]
        public void StartAdoptsThePanelsSortedAndTheSharedInstanceIsTheFirstWoken()
        {
            UIPlainPanel[] panels;
            UIPanelSwitcher switcher = Switcher(null, out panels);
            Assert.AreEqual("A B C", Names(switcher.panels));
            Assert.IsTrue(switcher.CurrentPanel == panels[0]);
            Assert.AreEqual("A", Names(switcher.history));
            Assert.IsTrue(panels[1].Container == (IUIObjectContainer)switcher);
            Assert.IsTrue(UIPanelSwitcher.instance == switcher);

            UIPanelSwitcher second = Native.AddScriptToNewGameObject<UIPanelSwitcher>();
            AnimFixture.Keep(second.gameObject);
            Assert.IsTrue(UIPanelSwitcher.instance == switcher, "a second one does not replace it");
            Object.DestroyImmediate(second.gameObject);
            Assert.IsNull(UIPanelSwitcher.instance, "destroying any switcher clears it");

            // Later panels join only through AddChild, sorted in.
            UIPlainPanel late = PanelFixture.Panel<UIPlainPanel>("Late", -1);
            switcher.AddChild(late.gameObject);
            switcher.AddChild(late.gameObject);
            Assert.AreEqual("Late A B C", Names(switcher.panels), "listed once");
            Assert.IsTrue(late.Container == (IUIObjectContainer)switcher);
            switcher.RemoveChild(late.gameObject);
            Assert.AreEqual("A B C", Names(switcher.panels));
            Assert.IsNull(late.Container);
        }

        [Test]
        public void HistoryBackTwiceShowsBThenAndTheSecondAnswersFalse()
        {
            var log = new List<string>();
            UIPlainPanel[] panels;
            UIPanelSwitcher switcher = Switcher(log, out panels);
            switcher.BringIn(panels[1]);
            switcher.BringIn(panels[2]);
            AnimFixture.Frames(PanelFixture.Settle);
            Assert.AreEqual("A B C", Names(switcher.history));
            log.Clear();

            Assert.IsTrue(switcher.MoveBack(), "two entries are left");
            AnimFixture.Frames(PanelFixture.Settle);
            Assert.IsTrue(switcher.CurrentPanel == panels[1]);
            Assert.AreEqual("B BringInBack, C DismissBack", PanelFixture.Sorted(log));
            log.Clear();
            Assert.IsFalse(switcher.MoveBack(), "one entry is left");
            AnimFixture.Frames(PanelFixture.Settle);
            Assert.IsTrue(switcher.CurrentPanel == panels[0]);
            Assert.AreEqual("A BringInBack, B DismissBack", PanelFixture.Sorted(log));
            Assert.AreEqual("A", Names(switcher.history));
            Assert.IsFalse(switcher.MoveBack(), "nothing before the first");
            Assert.IsTrue(switcher.CurrentPanel == panels[0]);
        }

        [Test]
        public void AutoPicksTheDirectionByIndex()
        {
            // (from, to, expected log)
            object[][] cases =
            {
                new object[] { 2, 0, "A BringInBack, C DismissBack" },
                new object[] { 0, 2, "A DismissForward, C BringInForward" },
            };
            foreach (object[] c in cases)
            {
                var log = new List<string>();
                UIPlainPanel[] panels;
                UIPanelSwitcher switcher = Switcher(log, out panels);
                switcher.BringInImmediate(panels[(int)c[0]]);
                log.Clear();
                switcher.BringIn(panels[(int)c[1]].name.ToLowerInvariant());
                AnimFixture.Frames(PanelFixture.Settle);
                Assert.AreEqual((string)c[2], PanelFixture.Sorted(log), c[0] + " to " + c[1]);
                AnimFixture.Clean();
            }
        }

        [Test]
        public void BringInImmediateEndsBothTransitionsWithinTheCall()
        {
            var log = new List<string>();
            UIPlainPanel[] panels;
            UIPanelSwitcher switcher = Switcher(log, out panels);
            switcher.BringInImmediate(1, PanelDirection.Forwards);
            Assert.AreEqual("A DismissForward, B BringInForward", PanelFixture.Sorted(log));
            AnimFixture.Near(new Vector3(1f, 0f, 0f), panels[0].transform.localPosition, "A at its end");
            AnimFixture.Near(new Vector3(1f, 0f, 0f), panels[1].transform.localPosition, "B at its end");
            Assert.AreEqual(0, switcher.TransitioningCount);

            Native.StartLogCapture();
            switcher.BringIn(7);
            Assert.Contains(UIPanelSwitcher.NoPanelNumberText + "7", Native.TakeLog());
            Assert.IsTrue(switcher.CurrentPanel == panels[1], "an unknown number changes nothing");
        }

        [Test]
        public void DismissalsRecordOneNoneEntryAndNeverOnAnEmptyHistory()
        {
            UIPlainPanel[] panels;
            UIPanelSwitcher switcher = Switcher(null, out panels);
            switcher.Dismiss();
            Assert.IsNull(switcher.CurrentPanel);
            Assert.AreEqual("A -", Names(switcher.history));
            switcher.Dismiss();
            Assert.AreEqual("A -", Names(switcher.history), "never two none entries in a row");
            Assert.IsFalse(switcher.MoveBack(), "back to A, the last entry");
            Assert.IsTrue(switcher.CurrentPanel == panels[0]);
            Assert.AreEqual("A", Names(switcher.history));

            // An empty history: Dismiss appends nothing, moving past the end appends a none.
            UIPanelSwitcher empty = Native.AddScriptToNewGameObject<UIPanelSwitcher>();
            AnimFixture.Keep(empty.gameObject);
            empty.Dismiss();
            Assert.AreEqual(0, empty.history.Count);
            empty.dismissPastEnds = true;
            Assert.IsFalse(empty.MoveForward());
            Assert.AreEqual("-", Names(empty.history));
        }

        [Test]
        public void MovesByIndexStopOrWrapAtTheEnds()
        {
            UIPlainPanel[] panels;
            UIPanelSwitcher switcher = Switcher(null, out panels, false, 0f);
            switcher.startPanel = null;
            switcher.wrapAround = true;
            Assert.IsTrue(switcher.MoveForward(), "wrapAround: always another step");
            Assert.IsTrue(switcher.backByIndex, "wrapAround forces backByIndex at start");
            Assert.IsTrue(switcher.CurrentPanel == panels[0], "the first step brings in the first panel");
            Assert.IsTrue(switcher.MoveBack());
            Assert.IsTrue(switcher.CurrentPanel == panels[2], "back from the first wraps to the last");
            Assert.IsTrue(switcher.MoveForward());
            Assert.IsTrue(switcher.CurrentPanel == panels[0], "forward from the last wraps to the first");
            Assert.AreEqual("A A", Names(switcher.history), "moves back by index leave the history alone");

            switcher.wrapAround = false;
            Assert.IsTrue(switcher.MoveForward());
            Assert.IsFalse(switcher.MoveForward(), "at the last panel");
            Assert.IsFalse(switcher.MoveForward());
            Assert.IsTrue(switcher.CurrentPanel == panels[2]);

            // No panels: wrapping has nowhere to go.
            UIPanelSwitcher none = Native.AddScriptToNewGameObject<UIPanelSwitcher>();
            AnimFixture.Keep(none.gameObject);
            none.wrapAround = true;
            Assert.IsFalse(none.MoveForward());
            Assert.IsFalse(none.MoveBack());
            Assert.IsNull(none.CurrentPanel);
            Assert.AreEqual(0, none.history.Count);
        }

        [Test]
        public void HideInactiveSwitchesTheOthersOffOneFrameAfterStart()
        {
            UIPlainPanel[] panels;
            UIPanelSwitcher switcher = Switcher(null, out panels, false);
            switcher.hideInactive = true;
            Native.RunFrame();
            Assert.IsTrue(switcher.started);
            Assert.IsTrue(panels[1].gameObject.active && panels[2].gameObject.active, "not in the start frame");
            Native.RunFrame();
            Assert.IsTrue(panels[0].gameObject.active, "the start panel stays on");
            Assert.IsFalse(panels[1].gameObject.active || panels[2].gameObject.active, "the others are off a frame later");

            switcher.BringIn(panels[2]);
            Assert.IsTrue(panels[2].gameObject.active, "a panel is switched on before its bring-in");
            Assert.IsTrue(panels[2].started);
            AnimFixture.Frames(PanelFixture.Settle);
            Native.SetGameObjectActive(switcher, false);
            switcher.gameObject.SetActiveRecursively(true);
            Assert.IsTrue(panels[2].gameObject.active);
            Assert.IsFalse(panels[0].gameObject.active || panels[1].gameObject.active, "enabling again hides all but the current one");
        }

        [Test]
        public void TheTransitioningCountReturnsToZero()
        {
            UIPlainPanel[] panels;
            UIPanelSwitcher switcher = Switcher(null, out panels);
            switcher.BringIn(panels[1]);
            Assert.AreEqual(2, switcher.TransitioningCount);
            AnimFixture.Frames(2);
            switcher.BringIn(panels[2]);
            Assert.AreEqual(3, switcher.TransitioningCount, "B's bring-in ended early, its dismissal and C's bring-in run");
            AnimFixture.Frames(PanelFixture.Settle);
            Assert.AreEqual(0, switcher.TransitioningCount);

            // Nothing to animate is never counted.
            UIPlainPanel still = PanelFixture.Panel<UIPlainPanel>("Still", 5, 0f);
            switcher.AddChild(still.gameObject);
            switcher.BringInImmediate(still);
            switcher.BringIn(still.name);
            switcher.MoveBack();
            Assert.AreEqual(1, switcher.TransitioningCount, "only C's bring-in back counts");
            AnimFixture.Frames(PanelFixture.Settle);
            Assert.AreEqual(0, switcher.TransitioningCount);
        }

        [Test]
        public void APanelSwitchWaitsWhileGameTimeStandsStill()
        {
            UIPlainPanel[] panels;
            UIPanelSwitcher switcher = Switcher(null, out panels);
            // The clocks start on the first frame stepped; the scale is set on a running clock.
            AnimFixture.Frames(1);
            Time.timeScale = 0f;
            switcher.MoveForward();
            AnimFixture.Frames(PanelFixture.Settle);
            Assert.AreEqual(2, switcher.TransitioningCount, "paused: the slide waits");
            AnimFixture.Near(Vector3.zero, panels[1].transform.localPosition, "B has not moved");
            Time.timeScale = 1f;
            AnimFixture.Frames(PanelFixture.Settle);
            Assert.AreEqual(0, switcher.TransitioningCount);
            AnimFixture.Near(new Vector3(1f, 0f, 0f), panels[1].transform.localPosition, "B arrived");
        }
    }
}
