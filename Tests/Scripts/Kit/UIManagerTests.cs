// The kit's input hub: pointer records, the manager's polls and dispatch, keyboard focus and
// text input, drag and drop, and the pointer raycaster, driven through scripted touches and a
// scripted mouse over the small scene of KitInputFixture.
using System;
using TalmarEngine;
using Object = TalmarEngine.Object;
using EV = POINTER_INFO.EVENT_KIND;
using SRC = UIManager.INPUT_SOURCE;

namespace TalmarTests
{
    public class PointerRecordTests
    {
        [Test]
        public void CopyResetAndSharedStateKeepWhatTheyMust()
        {
            POINTER_INFO fresh = new POINTER_INFO();
            Assert.AreEqual(0, (int)fresh.type);
            Assert.AreEqual(EV.NoChange, fresh.inputEvent);
            Assert.AreEqual(0, fresh.layerMask);
            Assert.IsNull(fresh.target);

            using (KitRig rig = new KitRig())
            {
                KitProbe probe = rig.Probe<KitProbe>("Probe", 0f, 0f, 10f);
                POINTER_INFO source = new POINTER_INFO
                {
                    type = POINTER_INFO.POINTER_KIND.Touch, id = 3, actionId = 7, inputEvent = EV.Drag, held = true,
                    position = new Vector3(1f, 2f, 0f), pressPosition = new Vector3(3f, 4f, 0f), delta = new Vector3(5f, 6f, 7f),
                    isTap = false, ray = new Ray(Vector3.zero, Vector3.forward), maxDistance = 9f, target = probe,
                    layerMask = 5, passedOnByControl = true, pressTime = 2.5f
                };

                POINTER_INFO copy = new POINTER_INFO();
                copy.Copy(source);
                Assert.IsFalse(copy.passedOnByControl, "Copy leaves passedOnByControl as it was");
                Assert.IsTrue(copy.target == (IUIObject)probe);
                Assert.AreEqual(7, copy.actionId);
                Assert.AreEqual(2.5f, copy.pressTime);
                copy.passedOnByControl = true;
                copy.Copy(fresh);
                Assert.IsTrue(copy.passedOnByControl, "and a set mark stays set");

                POINTER_INFO other = new POINTER_INFO { id = 9, layerMask = 1, maxDistance = 4f, target = probe };
                other.CopySharedState(source);
                Assert.AreEqual(EV.Drag, other.inputEvent);
                Assert.AreEqual(new Vector3(5f, 6f, 7f), other.delta);
                Assert.AreEqual(9, other.id, "the record keeps its slot");
                Assert.AreEqual(1, other.layerMask);
                Assert.IsTrue(other.target == (IUIObject)probe, "and its target");
                Assert.AreEqual(Vector3.zero, other.ray.direction, "and its own ray");

                source.Reset(42);
                Assert.AreEqual(42, source.actionId);
                Assert.IsTrue(source.isTap, "a reset record counts as a tap before any press");
                Assert.IsFalse(source.held);
                Assert.AreEqual(Vector3.zero, source.position);
                Assert.AreEqual(0f, source.pressTime);
                Assert.IsTrue(source.target == (IUIObject)probe, "the target survives a reset");
                Assert.AreEqual(3, source.id);
                Assert.IsTrue(source.passedOnByControl);
            }
        }
    }

    public class UIManagerTests
    {
        [Test]
        public void TheTapToleranceIsPerAxis()
        {
            // (move x, move y, event at the lift)
            object[][] cases = { new object[] { 8f, 0f, EV.Tap }, new object[] { 9f, 0f, EV.Release },
                                 new object[] { 8f, 8f, EV.Tap }, new object[] { 0f, -9f, EV.Release } };
            foreach (object[] c in cases)
                using (KitRig rig = new KitRig())
                {
                    Camera eye = rig.Camera("Eye", 0f);
                    rig.Manager<UIManager>(SRC.Touch, eye);
                    KitProbe probe = rig.Probe<KitProbe>("Probe", 100f, 100f, 60f);
                    float dx = (float)c[0], dy = (float)c[1];
                    rig.Finger(0, 0, 100f, 100f);
                    rig.Frame();
                    rig.Finger(1, 0, 100f + dx, 100f + dy);
                    rig.Frame();
                    rig.Finger(3, 0, 100f + dx, 100f + dy);
                    rig.Frame();
                    Assert.AreEqual("Press,Drag," + c[2], probe.Events, dx + ", " + dy);
                }
        }

        [Test]
        public void FingersBeyondTheSlotsTakeFreeSlotsAndNeverShareOne()
        {
            using (KitRig rig = new KitRig())
            {
                UIManager m = rig.Manager<UIManager>(SRC.Touch, rig.Camera("Eye", 0f));
                Assert.AreEqual(5, m.numTouchSlots);
                // Fifteen fingers: the platform numbers them 0 to 14.
                for (int f = 0; f < 15; ++f)
                    rig.Finger(0, f, 10f * f, 10f);
                rig.Frame();
                Assert.AreEqual(5, m.numActive, "fingers 5 to 14 find no free slot and are ignored");
                for (int s = 0; s < 5; ++s)
                    Assert.AreEqual(new Vector3(10f * s, 10f, 0f), m.pointers[0, s].position, "slot " + s + " keeps its own finger");

                // Fingers 0 to 12 lift: their slots come free after this poll.
                for (int f = 0; f < 13; ++f)
                    rig.Finger(3, f, 10f * f, 10f);
                rig.Frame();
                Assert.AreEqual(5, m.numActive);
                Assert.AreEqual(EV.Tap, m.pointers[0, 4].inputEvent, "finger 4's lift is not overwritten");

                rig.Finger(1, 13, 130f, 50f);
                rig.Finger(1, 14, 140f, 60f);
                rig.Frame();
                Assert.AreEqual(2, m.numActive);
                Assert.AreEqual(4, m.activePointers[0], "finger 13 takes the last slot");
                Assert.AreEqual(3, m.activePointers[1], "finger 14 the next free one");
                Assert.AreEqual(EV.Press, m.pointers[0, 4].inputEvent, "a finger that gets a slot late starts as a press");
                Assert.AreEqual(new Vector3(130f, 50f, 0f), m.pointers[0, 4].position);
                Assert.AreEqual(new Vector3(140f, 60f, 0f), m.pointers[0, 3].position);

                rig.Finger(3, 13, 130f, 50f);
                rig.Finger(1, 14, 150f, 60f);
                rig.Frame();
                Assert.AreEqual(EV.Tap, m.pointers[0, 4].inputEvent);
                Assert.AreEqual(EV.Drag, m.pointers[0, 3].inputEvent, "finger 14 keeps its slot");
                Assert.AreEqual(new Vector3(150f, 60f, 0f), m.pointers[0, 3].position);
            }
        }

        [Test]
        public void TheFirstCameraThatOwnsAPointerWins()
        {
            using (KitRig rig = new KitRig())
            {
                Camera near = rig.Camera("Near", 0f), far = rig.Camera("Far", 1000f);
                UIManager m = rig.Manager<UIManager>(SRC.Touch, near, far);
                KitProbe front = rig.Probe<KitProbe>("Front", 100f, 100f, 40f);
                KitProbe back = rig.Probe<KitProbe>("Back", 1100f, 100f, 40f);
                KitProbe lone = rig.Probe<KitProbe>("Lone", 1200f, 200f, 40f);
                int listened = 0;
                m.AddPointerListener(p => ++listened);
                rig.Finger(0, 0, 100f, 100f);
                rig.Finger(0, 1, 200f, 200f);
                rig.Frame();
                Assert.AreEqual("Press", front.Events);
                Assert.AreEqual("", back.Events, "the control behind it in camera 2 never sees the pointer");
                Assert.AreEqual("Press", lone.Events, "a pointer that camera 1 leaves free reaches camera 2");
                Assert.AreEqual(3, listened, "finger 0 once, finger 1 in both cameras");
                Assert.IsTrue(m.pointers[1, 0].target == null);
                Assert.IsTrue(m.pointers[1, 1].target == (IUIObject)lone);
            }
        }

        [Test]
        public void DidPointerHitUIPollsOncePerFrame()
        {
            using (KitRig rig = new KitRig())
            {
                Camera eye = rig.Camera("Eye", 0f);
                ScriptedMouseManager m = rig.Manager<ScriptedMouseManager>(SRC.Mouse, eye);
                KitProbe probe = rig.Probe<KitProbe>("Probe", 100f, 100f, 40f);
                m.mouse = new Vector3(100f, 100f, 0f);
                Native.SetEnabled(m, false);
                rig.Frame();
                Assert.AreEqual(0, m.reads, "a disabled manager is not updated by the engine");
                Assert.IsTrue(m.DidPointerHitUI(0), "the question polls first");
                Assert.IsTrue(m.DidAnyPointerHitUI());
                Assert.IsTrue(m.DidPointerHitUI(99), "slots are clamped");
                Assert.AreEqual(1, m.reads, "three questions in one frame poll once");
                Assert.AreEqual("Move", probe.Events);
                Assert.IsFalse(m.DidPointerHitUI(-1), "no ray pointer");
            }
        }

        [Test]
        public void ALockedPressReleasesTheOldTargetAndTakesNone()
        {
            using (KitRig rig = new KitRig())
            {
                Camera eye = rig.Camera("Eye", 0f);
                ScriptedMouseManager m = rig.Manager<ScriptedMouseManager>(SRC.Mouse, eye);
                KitProbe a = rig.Probe<KitProbe>("A", 100f, 100f, 40f);
                KitProbe b = rig.Probe<KitProbe>("B", 200f, 100f, 40f);
                m.mouse = new Vector3(100f, 100f, 0f);
                rig.Frame();
                Assert.AreEqual("Move", a.Events);
                m.LockInput();
                m.LockInput();
                m.UnlockInput();
                Assert.IsTrue(m.inputLocked, "locks nest");
                m.mouse = new Vector3(200f, 100f, 0f);
                m.down = true;
                rig.Frame();
                Assert.AreEqual("Move,ReleaseOff", a.Events);
                Assert.AreEqual("", b.Events);
                Assert.IsTrue(m.pointers[0, 0].target == null, "no target while locked");
                m.UnlockInput();
                Assert.IsFalse(m.inputLocked);
            }
            // A touch already on a control keeps getting its lift while locked.
            using (KitRig rig = new KitRig())
            {
                Camera eye = rig.Camera("Eye", 0f);
                UIManager m = rig.Manager<UIManager>(SRC.Touch, eye);
                KitProbe a = rig.Probe<KitProbe>("A", 100f, 100f, 40f);
                rig.Finger(0, 0, 100f, 100f);
                rig.Frame();
                m.LockInput();
                rig.Finger(3, 0, 100f, 100f);
                rig.Frame();
                Assert.AreEqual("Press,Tap", a.Events);
            }
        }

        [Test]
        public void ALiftedTouchOwnsNothingWhileTheMouseKeepsItsTarget()
        {
            using (KitRig rig = new KitRig())
            {
                Camera eye = rig.Camera("Eye", 0f);
                UIManager m = rig.Manager<UIManager>(SRC.Touch, eye);
                KitProbe probe = rig.Probe<KitProbe>("Probe", 100f, 100f, 40f);
                rig.Finger(0, 0, 100f, 100f);
                rig.Frame();
                Assert.AreEqual(Vector3.zero, probe.last.delta, "a touch press has no delta");
                rig.Finger(3, 0, 100f, 100f);
                rig.Frame();
                Assert.AreEqual("Press,Tap", probe.Events);
                Assert.IsTrue(m.pointers[0, 0].target == null, "a lifted finger owns nothing");
            }
            using (KitRig rig = new KitRig())
            {
                Camera eye = rig.Camera("Eye", 0f);
                ScriptedMouseManager m = rig.Manager<ScriptedMouseManager>(SRC.Mouse, eye);
                KitProbe probe = rig.Probe<KitProbe>("Probe", 100f, 100f, 40f);
                m.mouse = new Vector3(100f, 100f, 0f);
                m.down = true;
                rig.Frame();
                Assert.AreEqual(new Vector3(100f, 100f, 0f), probe.last.delta, "a mouse press reports the position as delta");
                m.down = false;
                rig.Frame();
                Assert.IsTrue(m.pointers[0, 0].target == (IUIObject)probe, "the mouse keeps its target after a release");
                m.mouse = new Vector3(300f, 400f, 0f);
                rig.Frame();
                Assert.AreEqual("Press,Tap,MoveOff", probe.Events);
                Assert.IsTrue(m.pointers[0, 0].target == null);
            }
        }

        [Test]
        public void RayStateOnceGivesPressThenTap()
        {
            using (KitRig rig = new KitRig())
            {
                Camera eye = rig.Camera("Eye", 0f);
                Vector3 ahead = eye.transform.position;
                KitProbe probe = rig.Probe<KitProbe>("Probe", ahead.x, ahead.y, 40f);
                UIManager m = rig.Manager<UIManager>(SRC.Ray, eye);
                m.rayButtonName = "";
                Assert.IsTrue(m.rayTransform == eye.transform, "the ray is held by the ray camera");
                m.RayState = UIManager.RAY_STATE.ActiveOnce;
                rig.Frame();
                Assert.AreEqual(UIManager.RAY_STATE.Inactive, m.RayState, "the poll used it up");
                rig.Frame();
                Assert.AreEqual("Press,Tap", probe.Events);
                Assert.AreEqual(POINTER_INFO.POINTER_KIND.Ray, probe.last.type);
                Assert.AreEqual(-1, probe.last.id);
                Assert.IsTrue(m.DidPointerHitUI(-1), "the ray pointer keeps its target");
            }
        }

        [Test]
        public void CameraOperationsClampTheirIndexAndRebuildTheTable()
        {
            using (KitRig rig = new KitRig())
            {
                Camera a = rig.Camera("A", 0f), b = rig.Camera("B", 1000f), c = rig.Camera("C", 2000f);
                UIManager m = rig.Manager<UIManager>(SRC.Touch, a);
                m.AddUICamera(b, 4, 50f, 9);
                Assert.AreEqual(2, m.uiCameras.Length);
                Assert.IsTrue(m.uiCameras[1].camera == b, "past the count appends");
                m.AddUICamera(c, -1, 10f, -3);
                Assert.IsTrue(m.uiCameras[0].camera == c, "below zero puts it first");
                Assert.IsTrue(m.uiCameras[1].camera == a && m.uiCameras[2].camera == b);
                Assert.AreEqual(3, m.pointers.GetLength(0));
                Assert.AreEqual(4, m.pointers[2, 3].layerMask, "records take their entry's limits");
                Assert.AreEqual(50f, m.pointers[2, 3].maxDistance);
                Assert.AreEqual(3, m.pointers[2, 3].id);
                Assert.IsTrue(m.pointers[2, 3].camera == b);
                m.RemoveUICamera(3);
                Assert.AreEqual(2, m.uiCameras.Length);
                Assert.IsTrue(m.uiCameras[1].camera == a, "an index at the count removes the last");
                m.ReplaceUICamera(7, b);
                Assert.IsTrue(m.uiCameras[1].camera == b);
                Assert.IsTrue(m.pointers[1, 0].camera == b);
            }
        }

        [Test]
        public void ALevelLoadGivesCameralessEntriesTheMainCameraAndUnlocksInput()
        {
            using (KitRig rig = new KitRig())
            {
                UIManager m = rig.Manager<UIManager>(SRC.Touch, new Camera[] { null });
                Camera eye = rig.Camera("Eye", 0f);
                eye.gameObject.tag = "MainCamera";
                KitProbe probe = rig.Probe<KitProbe>("Probe", 100f, 100f, 40f);
                m.LockInput();
                m.LockInput();
                m.OnLevelWasLoaded(1);
                Assert.IsTrue(m.uiCameras[0].camera == eye, "the entry takes the main camera");
                Assert.IsFalse(m.inputLocked);
                Assert.AreEqual(0, m.lockCount);
                rig.Finger(0, 0, 100f, 100f);
                rig.Frame();
                Assert.AreEqual("Press", probe.Events, "the records look through the repaired camera");
            }
        }

        [Test]
        public void AnUnknownInputSourceLogsOnceAndPollsNothing()
        {
            using (KitRig rig = new KitRig())
            {
                Camera eye = rig.Camera("Eye", 0f);
                Native.StartLogCapture();
                UIManager m = rig.Manager<UIManager>((SRC)9, eye);
                m.AddUICamera(eye, -1, 100f, 1);
                rig.Finger(0, 0, 10f, 10f);
                rig.Frame();
                string log = Native.TakeLog();
                string line = string.Format(UIManager.BadInputSourceText, 9);
                int first = log.IndexOf(line, StringComparison.Ordinal);
                Assert.IsTrue(first >= 0, log);
                Assert.IsTrue(log.IndexOf(line, first + 1, StringComparison.Ordinal) < 0, "once: " + log);
                Assert.AreEqual(0, m.numActive);
                Assert.AreEqual(1, m.PointerCount);
            }
        }

        [Test]
        public void NonControlHitsReachTheirListenerUnlessACameraOwnsThePointer()
        {
            using (KitRig rig = new KitRig())
            {
                Camera eye = rig.Camera("Eye", 0f);
                UIManager m = rig.Manager<UIManager>(SRC.Touch, eye);
                rig.DropTarget("Wall", 100f, 100f, 40f);
                rig.Probe<KitProbe>("Probe", 200f, 100f, 40f);
                string heard = "";
                m.SetNonUIHitListener(p => heard += p.id + ":" + p.inputEvent + ";");
                rig.Finger(0, 0, 100f, 100f);
                rig.Finger(0, 1, 200f, 100f);
                rig.Finger(0, 2, 300f, 400f);
                rig.Frame();
                Assert.AreEqual("0:Press;", heard, "the wall is heard; the control and the empty place are not");
                Assert.IsFalse(m.DidPointerHitUI(0));
                Assert.IsTrue(m.DidPointerHitUI(1));
            }
        }

        [Test]
        public void WhatThePlayerCannotSeeLetsATapThroughToTheButtonBehindIt()
        {
            // What lies in front of the button (a box over the same place, nearer the camera): (it
            // is a control, its control takes input, it has a renderer, that renderer is on, what
            // the front one hears, what the button behind it hears). A panel hidden by switching its
            // renderers and controls off keeps its colliders: its buttons and its backdrop must not
            // take a tap from a button drawn behind them, while what is drawn in front still stops
            // it, and so do a control that takes input and a bare hit area without a renderer.
            object[][] cases =
            {
                new object[] { true, false, false, false, "", "Press,Tap" },
                new object[] { true, false, true, false, "", "Press,Tap" },
                new object[] { true, false, true, true, "Press,Tap", "" },
                new object[] { true, true, true, false, "Press,Tap", "" },
                new object[] { true, true, false, false, "Press,Tap", "" },
                new object[] { false, false, true, false, "", "Press,Tap" },
                new object[] { false, false, true, true, "", "" },
                new object[] { false, false, false, false, "", "" },
            };
            foreach (object[] c in cases)
                using (KitRig rig = new KitRig())
                {
                    rig.Manager<UIManager>(SRC.Touch, rig.Camera("Eye", 0f));
                    KitProbe button = rig.Probe<KitProbe>("Button", 100f, 100f, 40f, 0, 10f);
                    GameObject front;
                    KitProbe probe = null;
                    if ((bool)c[0])
                    {
                        probe = rig.Probe<KitProbe>("Hidden", 100f, 110f, 40f, 0, -10f);
                        probe.enabledInput = (bool)c[1];
                        front = probe.gameObject;
                    }
                    else
                    {
                        front = rig.DropTarget("Cover", 100f, 110f, 40f, -10f).gameObject;
                    }
                    if ((bool)c[2])
                        ((Renderer)front.AddComponent(typeof(MeshRenderer))).enabled = (bool)c[3];
                    // Below the middle of the button, where the front box covers it.
                    rig.Finger(0, 0, 100f, 105f);
                    rig.Frame();
                    rig.Finger(3, 0, 100f, 105f);
                    rig.Frame();
                    string label = "control " + c[0] + ", input " + c[1] + ", renderer " + c[2] + ", drawn " + c[3];
                    if (probe != null)
                        Assert.AreEqual((string)c[4], probe.Events, label + ": the front one");
                    Assert.AreEqual((string)c[5], button.Events, label + ": the button behind");
                }
        }
    }

    public class KeyboardFocusTests
    {
        [Test]
        public void TheInsertionPointFollowsTheFirstChange()
        {
            object[][] cases = { new object[] { "abc", "abXc", 3 }, new object[] { "abc", "abcd", 4 },
                                 new object[] { "abc", "ac", 2 }, new object[] { "", "Ada", 3 },
                                 new object[] { null, "a", 0 }, new object[] { "abc", "ab", 2 } };
            foreach (object[] c in cases)
                Assert.AreEqual((int)c[2], UIManager.InsertionAfterChange((string)c[0], (string)c[1]), c[0] + " -> " + c[1]);
        }

        [Test]
        public void TypedCharactersEditAtTheInsertionPoint()
        {
            // (text, insertion point, typed, delete key, text after, point after)
            object[][] cases = { new object[] { "", 0, "ab\b", false, "a", 1 }, new object[] { "xy", 0, "\b", false, "xy", 0 },
                                 new object[] { "xy", 9, "z", false, "xyz", 3 }, new object[] { "xyz", 1, "", true, "xz", 1 } };
            foreach (object[] c in cases)
                using (KitRig rig = new KitRig())
                {
                    UIManager m = rig.Manager<UIManager>(SRC.Touch, rig.Camera("Eye", 0f));
                    KitTextProbe field = rig.Probe<KitTextProbe>("Field", 0f, 0f, 10f);
                    field.takesFocus = true;
                    m.SetFocus(field);
                    field.text = (string)c[0];
                    m.InsertionPoint = (int)c[1];
                    m.TypeIntoFocus((string)c[2], (bool)c[3]);
                    Assert.AreEqual((string)c[4], field.text, "typing " + c[2] + " into " + c[0]);
                    Assert.AreEqual((int)c[5], m.InsertionPoint, "typing " + c[2] + " into " + c[0]);
                    m.SetFocus(null);
                }
        }

        [Test]
        public void APressFocusesTheKeyboardTypesAndItsDismissalCommits()
        {
            using (KitRig rig = new KitRig())
            {
                UIManager m = rig.Manager<UIManager>(SRC.Touch, rig.Camera("Eye", 0f));
                KitTextProbe field = rig.Probe<KitTextProbe>("Field", 100f, 100f, 40f);
                KitProbe other = rig.Probe<KitProbe>("Other", 200f, 100f, 40f);
                field.takesFocus = true;
                field.wanted.insertionPoint = 0;
                rig.Finger(0, 0, 100f, 100f);
                rig.Frame();
                Assert.IsTrue(m.FocusObject == (IUIObject)field);
                Assert.IsTrue(m.keyboard != null, "a keyboard opened for the field");
                rig.Finger(3, 0, 100f, 100f);
                rig.Frame();
                m.keyboard.text = "Ada";
                rig.Frame();
                Assert.AreEqual("get,set Ada@3", field.Calls);
                m.keyboard.active = false;
                rig.Frame();
                Assert.AreEqual("get,set Ada@3,set Ada@3,commit Ada,lost", field.Calls);
                Assert.IsNull(m.FocusObject);
                Assert.IsNull(m.keyboard);

                // A control that refuses the focus clears it.
                m.SetFocus(field);
                Assert.IsTrue(m.keyboard != null);
                m.SetFocus(other);
                Assert.IsNull(m.FocusObject);
                Assert.IsNull(m.keyboard, "and the keyboard is closed");
            }
        }
    }

    public class DragAndDropTests
    {
        // A draggable probe of the given size at (80, 80), in front of the targets at z 0, with a log
        // of the drag-and-drop messages its own object receives.
        static KitProbe Draggable(KitRig rig, float size, bool animateCancel, out KitDropLog own)
        {
            KitProbe probe = rig.Probe<KitProbe>("Probe", 80f, 80f, size, 0, -1f);
            probe.canDrag = true;
            probe.Tracker.animateCancel = animateCancel;
            own = Native.AddScriptTo<KitDropLog>(probe.transform);
            return probe;
        }

        // Presses the probe at (80, 80), drags it over the given points and lifts the finger.
        static void DragThrough(KitRig rig, params float[] xy)
        {
            rig.Finger(0, 0, 80f, 80f);
            rig.Frame();
            for (int i = 0; i < xy.Length; i += 2)
            {
                rig.Finger(1, 0, xy[i], xy[i + 1]);
                rig.Frame();
            }
            rig.Finger(3, 0, xy[xy.Length - 2], xy[xy.Length - 1]);
            rig.Frame();
        }

        [Test]
        public void AnAcceptedDropLeavesTheControlWhereItWasDropped()
        {
            using (KitRig rig = new KitRig())
            {
                rig.Manager<UIManager>(SRC.Touch, rig.Camera("Eye", 0f));
                KitDropLog own;
                KitProbe probe = Draggable(rig, 40f, true, out own);
                KitDropLog target = rig.DropTarget("Target", 240f, 80f, 60f);
                target.accept = true;
                string delegated = "";
                probe.AddDragDropDelegate(p => delegated += p.dragEvent + ",");
                DragThrough(rig, 100f, 80f, 250f, 80f);
                Assert.AreEqual("TargetEntered,Moved,Released", target.Seen);
                Assert.AreEqual("Started,TargetEntered,Moved,Released", own.Seen);
                Assert.AreEqual("Started,TargetEntered,Moved,Released,", delegated);
                Assert.IsFalse(probe.dragging);
                Assert.IsNull(probe.dropTarget);
                // The grab point stays under the finger: it was 20 px left of the probe's centre.
                Assert.IsTrue(Mathf.Abs(probe.transform.position.x - 230f) < 0.01f, "dropped at " + probe.transform.position);
                Assert.IsTrue(Mathf.Abs(probe.transform.position.z + 1f) < 0.01f, "the drag keeps the control on its plane");
            }
        }

        [Test]
        public void MovingFromOneTargetToAnotherLeavesTheFirstBeforeEnteringTheSecond()
        {
            using (KitRig rig = new KitRig())
            {
                rig.Manager<UIManager>(SRC.Touch, rig.Camera("Eye", 0f));
                KitDropLog own;
                KitProbe probe = Draggable(rig, 20f, false, out own);
                KitDropLog a = rig.DropTarget("A", 160f, 80f, 40f);
                KitDropLog b = rig.DropTarget("B", 240f, 80f, 40f);
                DragThrough(rig, 100f, 80f, 160f, 80f, 240f, 80f);
                Assert.AreEqual("TargetEntered,Moved,TargetLeft", a.Seen, "A hears it entered and left");
                Assert.AreEqual("TargetEntered,Moved,Released,CancelStarted", b.Seen);
                Assert.AreEqual("Started,TargetEntered,Moved,TargetLeft,TargetEntered,Moved,Released,CancelStarted,CancelFinished", own.Seen);
            }
        }

        [Test]
        public void ACancelWithoutAnimationPutsTheControlBackAndItCanBeDraggedAgain()
        {
            using (KitRig rig = new KitRig())
            {
                rig.Manager<UIManager>(SRC.Touch, rig.Camera("Eye", 0f));
                KitDropLog own;
                KitProbe probe = Draggable(rig, 40f, false, out own);
                DragThrough(rig, 100f, 80f, 200f, 300f);
                Assert.AreEqual("Started,Moved,Released,CancelStarted,CancelFinished", own.Seen);
                Assert.AreEqual(new Vector3(80f, 80f, -1f), probe.transform.localPosition, "back at the start");
                Assert.IsFalse(probe.Tracker.returning);
                Assert.Contains("ReleaseOff", probe.Events);

                own.seen.Clear();
                DragThrough(rig, 100f, 80f, 120f, 80f);
                Assert.AreEqual("Started,Moved,Released,CancelStarted,CancelFinished", own.Seen, "a second drag starts");
            }
        }

        [Test]
        public void ACancelledDragEasesTheControlBackOnTheAnimationRunner()
        {
            try
            {
                using (KitRig rig = new KitRig())
                {
                    rig.Manager<UIManager>(SRC.Touch, rig.Camera("Eye", 0f));
                    KitDropLog own;
                    KitProbe probe = Draggable(rig, 40f, true, out own);
                    probe.easingDuration = 0.5f;
                    DragThrough(rig, 100f, 80f, 200f, 300f);
                    Assert.AreEqual("Started,Moved,Released,CancelStarted", own.Seen, "the return has begun");
                    Assert.IsTrue(probe.Tracker.returning);
                    Vector3 dropped = probe.transform.localPosition;
                    Assert.AreEqual(new Vector3(180f, 300f, -1f), dropped);

                    Native.StepTime(0.125);
                    Vector3 halfway = probe.transform.localPosition;
                    Assert.IsTrue(halfway.x < dropped.x && halfway.x > 80f && halfway.y < dropped.y && halfway.y > 80f,
                                  "on its way back: " + halfway);
                    Assert.IsTrue(probe.Tracker.returning);
                    for (int i = 0; i < 6 && probe.Tracker.returning; ++i)
                        Native.StepTime(0.125);
                    Assert.AreEqual("Started,Moved,Released,CancelStarted,CancelFinished", own.Seen);
                    Assert.IsFalse(probe.Tracker.returning, "home again, it can be dragged");
                    Assert.AreEqual(new Vector3(80f, 80f, -1f), probe.transform.localPosition);
                }
            }
            finally
            {
                if (AnimationRunner.Exists)
                    AnimationRunner.Instance.ClearAll();
                Native.StepTime(-1.0);
            }
        }

        [Test]
        public void AReturningControlCannotBePickedUp()
        {
            using (KitRig rig = new KitRig())
            {
                rig.Manager<UIManager>(SRC.Touch, rig.Camera("Eye", 0f));
                KitDropLog own;
                KitProbe probe = Draggable(rig, 40f, true, out own);
                probe.Tracker.m_returning = true;
                DragThrough(rig, 100f, 80f, 200f, 80f);
                Assert.AreEqual("", own.Seen, "no drag starts");
                Assert.IsFalse(probe.dragging);
                Assert.AreEqual(new Vector3(80f, 80f, -1f), probe.transform.position, "the control stays put");
                Assert.AreEqual("Press,Drag,Drag,ReleaseOff", probe.Events, "it still sees the pointer, and loses it off itself");
            }
        }

        [Test]
        public void ADragWhoseOnlyHitIsItselfLooksThroughTheOtherCameras()
        {
            using (KitRig rig = new KitRig())
            {
                Camera near = rig.Camera("Near", 0f), far = rig.Camera("Far", 1000f);
                rig.Manager<UIManager>(SRC.Touch, near, far);
                KitDropLog own;
                KitProbe probe = Draggable(rig, 40f, false, out own);
                KitDropLog farTarget = rig.DropTarget("FarTarget", 1200f, 80f, 60f);
                KitDropLog behind = rig.DropTarget("Behind", 1200f, 80f, 60f, 5f);
                DragThrough(rig, 100f, 80f, 200f, 80f);
                Assert.AreEqual("TargetEntered,Moved,Released,CancelStarted", farTarget.Seen, "the nearest hit in the next camera is the target");
                Assert.AreEqual("", behind.Seen, "the one behind it is not");
            }
        }
    }

    public class PointerRaycasterTests
    {
        [Test]
        public void AnInactiveViewCameraIsOnOnlyForTheLookupUnlessItsControlKeepsIt()
        {
            // (switch off when idle, the camera stays on after the lookup)
            bool[][] cases = { new[] { false, false }, new[] { true, true } };
            foreach (bool[] c in cases)
                using (KitRig rig = new KitRig())
                {
                    Camera view = rig.Camera("View", 1000f);
                    KitProbe behind = rig.Probe<KitProbe>("Behind", 1000f, 0f, 20f);
                    GameObject surface = rig.Keep(new GameObject("Surface"));
                    surface.AddComponent<BoxCollider>();
                    UIPointerRaycaster caster = Native.AddScriptTo<UIPointerRaycaster>(surface.transform);
                    Assert.IsTrue(surface.GetComponent<BoxCollider>().isTrigger, "the surface is made a trigger");
                    caster.viewCamera = view;
                    caster.switchOffWhenIdle = c[0];
                    view.gameObject.active = false;
                    POINTER_INFO ptr = new POINTER_INFO();
                    IUIObject found = caster.GetControl(ref ptr);
                    Assert.IsTrue(found == (IUIObject)behind, "the control behind the view's corner");
                    Assert.AreEqual(c[1], view.gameObject.active, "switch off when idle: " + c[0]);
                }
        }

        [Test]
        public void ARecordIsRewrittenForTheViewAndOnlyALeavingPointerSwitchesTheViewOff()
        {
            // (event, target is the control under the view ray, a switch-off is pending after)
            object[][] cases = { new object[] { EV.Tap, true, false }, new object[] { EV.Tap, false, true },
                                 new object[] { EV.MoveOff, true, true }, new object[] { EV.Press, false, false } };
            foreach (object[] c in cases)
                using (KitRig rig = new KitRig())
                {
                    Camera view = rig.Camera("View", 1000f);
                    KitProbe behind = rig.Probe<KitProbe>("Behind", 1000f, 0f, 20f);
                    KitProbe elsewhere = rig.Probe<KitProbe>("Elsewhere", 1100f, 100f, 20f);
                    GameObject surface = rig.Keep(new GameObject("Surface"));
                    surface.AddComponent<BoxCollider>();
                    UIPointerRaycaster caster = Native.AddScriptTo<UIPointerRaycaster>(surface.transform);
                    caster.viewCamera = view;
                    caster.switchOffWhenIdle = true;
                    caster.maxDistance = 500f;
                    caster.layerMask = 1;
                    POINTER_INFO ptr = new POINTER_INFO { inputEvent = (EV)c[0], delta = new Vector3(0f, 0f, 2.5f),
                                                          target = (bool)c[1] ? behind : elsewhere };
                    caster.OnControlInput(ref ptr);
                    string what = c[0] + ((bool)c[1] ? " on the control" : " off it");
                    Assert.AreEqual((bool)c[2], caster.switchOffPending, what);
                    Assert.IsTrue(ptr.camera == view, what + ": the record is the view camera's");
                    Assert.AreEqual(500f, ptr.maxDistance);
                    Assert.AreEqual(1, ptr.layerMask);
                    Assert.AreEqual(new Vector3(0f, 0f, 2.5f), ptr.delta, what + ": no previous ray, no motion; the wheel stays");
                    Assert.IsTrue(ptr.hit.collider == behind.GetComponent<BoxCollider>(), what + ": the hit is the view's");
                }
        }

        [Test]
        public void SettingTheControlRootTwiceRegistersEachControlOnce()
        {
            using (KitRig rig = new KitRig())
            {
                GameObject root = rig.Keep(new GameObject("Root"));
                KitProbe a = rig.Probe<KitProbe>("A", 0f, 0f, 1f);
                Native.SetParent(a.transform, root.transform);
                GameObject surface = rig.Keep(new GameObject("Surface"));
                surface.AddComponent<BoxCollider>();
                UIPointerRaycaster caster = Native.AddScriptTo<UIPointerRaycaster>(surface.transform);
                caster.ControlRoot = root;
                caster.ControlRoot = root;
                Assert.AreEqual(1, caster.controls.Count);
                Assert.AreEqual(1, a.inputDelegate.GetInvocationList().Length);
                Assert.AreEqual(1, a.GetDragInputDelegate().GetInvocationList().Length);
                Assert.IsTrue(caster.RemoveControl(a));
                Assert.IsNull(a.inputDelegate);
            }
        }
    }
}
