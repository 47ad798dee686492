// The sprite and text push buttons: looks through touch and mouse taps from the UI manager, the
// action on the tap, the over sound, disabling, layers, the wait for the Active transition and a
// stop of a transition part way.
using System;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;
using EV = POINTER_INFO.EVENT_KIND;
using F = TalmarTests.ControlFixture;

namespace TalmarTests
{
    // The component whose method a button invokes.
    public class ButtonTarget : MonoBehaviour
    {
        [NonSerialized] public int hits;
        public void Hit() { ++hits; }
    }

    static class ButtonFixture
    {
        // A started 60 x 60 push button at world (x, y), its box the hit area, counting its actions.
        public static UIPushButton Sprite(KitRig rig, string name, float x, float y, List<string> log)
        {
            UIPushButton button = UIPushButton.Create(name, new Vector3(x, y, 0f));
            rig.Keep(button.gameObject);
            button.pivot = SpriteRoot.PIVOT.Middle;
            button.Start();
            button.Resize(60f, 60f);
            Wire(button, log);
            button.scriptWithMethodToInvoke = Native.AddScriptTo<ButtonTarget>(button);
            button.methodToInvoke = "Hit";
            return button;
        }

        public static void Wire(IUIObject control, List<string> log)
        {
            control.AddInputDelegate((ref POINTER_INFO p) => log.Add(p.inputEvent.ToString()));
            control.AddValueChangedDelegate(c => log.Add("changed"));
        }

        // A transition element on the button that runs for the seconds.
        public static AnimSettings Element(VexTransition t, VexAnimation.ANIM_TYPE kind, VexAnimation.VALUE_MODE mode, Vector3 value, float seconds)
        {
            AnimSettings settings = t.AddElement(kind);
            settings.mode = mode;
            settings.vector1 = value;
            settings.duration = seconds;
            return settings;
        }
    }

    public class PushButtonTests
    {
        [TearDown]
        public static void CleanUp()
        {
            AnimFixture.Clean();
            F.DestroyAll();
        }

        [Test]
        public void ATouchTapGoesActiveThenNormalAndAMouseTapEndsOverEachActingOnceOnTheTap()
        {
            // source, the looks seen after each frame, the pointer events the button saw
            var rows = new[]
            {
                new { source = UIManager.INPUT_SOURCE.Touch, looks = "Active,Normal", seen = "Press,Tap,changed" },
                new { source = UIManager.INPUT_SOURCE.Mouse, looks = "Over,Active,Over", seen = "Move,Press,Tap,changed" },
            };
            foreach (var row in rows)
                using (var rig = new KitRig())
                {
                    Camera eye = rig.Camera("Eye", 0f);
                    var log = new List<string>();
                    UIPushButton button = ButtonFixture.Sprite(rig, "Play", 100f, 100f, log);
                    var looks = new List<string>();
                    if (row.source == UIManager.INPUT_SOURCE.Touch)
                    {
                        rig.Manager<UIManager>(row.source, eye);
                        rig.Finger(0, 0, 100f, 100f);
                        rig.Frame();
                        looks.Add(((ButtonState)button.ControlState).ToString());
                        rig.Finger(3, 0, 100f, 100f);
                        rig.Frame();
                        looks.Add(((ButtonState)button.ControlState).ToString());
                    }
                    else
                    {
                        var mouse = rig.Manager<ScriptedMouseManager>(row.source, eye);
                        mouse.mouse = new Vector3(100f, 100f, 0f);
                        foreach (bool down in new[] { false, true, false })
                        {
                            mouse.down = down;
                            rig.Frame();
                            looks.Add(((ButtonState)button.ControlState).ToString());
                        }
                    }
                    Assert.AreEqual(row.looks, string.Join(",", looks.ToArray()), row.source + " looks");
                    Assert.AreEqual(row.seen, string.Join(",", log.ToArray()), row.source + " events");
                    rig.Frame();
                    Assert.AreEqual(1, ((ButtonTarget)button.scriptWithMethodToInvoke).hits, row.source + ": invoked once");
                }
        }

        [Test]
        public void DisabledAndHiddenButtonsOnlyPassRecordsOnAndReEnablingShowsNormal()
        {
            using (var rig = new KitRig())
            {
                var log = new List<string>();
                UIPushButton button = ButtonFixture.Sprite(rig, "Locked", 0f, 0f, log);
                ProbeControlContainer panel = Native.AddScriptTo<ProbeControlContainer>(rig.Keep(new GameObject("Panel")).transform);
                button.Container = panel;
                button.inputEnabled = false;
                Assert.AreEqual((int)ButtonState.Disabled, button.ControlState);
                button.OnInput(F.Record(EV.Press));
                button.OnInput(F.Record(EV.Tap));
                Assert.AreEqual("", string.Join(",", log.ToArray()), "a disabled button neither reports nor acts");
                Assert.AreEqual("Press,Tap", panel.Events, "its records still reach the container");
                Assert.AreEqual((int)ButtonState.Disabled, button.ControlState);

                button.inputEnabled = true;
                Assert.AreEqual((int)ButtonState.Normal, button.ControlState, "enabled again: normal");
                button.SetHidden(true);
                button.OnInput(F.Record(EV.Press));
                Assert.AreEqual((int)ButtonState.Normal, button.ControlState, "a hidden button ignores the press");
                button.SetHidden(false);
                button.OnInput(F.Record(EV.Press));
                Assert.AreEqual((int)ButtonState.Active, button.ControlState);
                Assert.AreEqual("Press", string.Join(",", log.ToArray()));
            }
        }

        [Test]
        public void MovingOntoTheButtonTwicePlaysTheOverSoundOnce()
        {
            AudioNative.StartAudio(true, 24000);
            try
            {
                using (var rig = new KitRig())
                {
                    UIPushButton button = ButtonFixture.Sprite(rig, "Sound", 0f, 0f, new List<string>());
                    button.soundOnOver = button.gameObject.AddComponent<AudioSource>();
                    button.soundOnOver.clip = AudioNative.MakeClip(20, 0);
                    button.OnInput(F.Record(EV.Move, POINTER_INFO.POINTER_KIND.Mouse));
                    button.OnInput(F.Record(EV.Move, POINTER_INFO.POINTER_KIND.Mouse));
                    Assert.AreEqual(1, AudioNative.OneShotCount(button.soundOnOver), "one shot for two moves");
                    button.OnInput(F.Record(EV.MoveOff, POINTER_INFO.POINTER_KIND.Mouse));
                    button.OnInput(F.Record(EV.Move, POINTER_INFO.POINTER_KIND.Mouse));
                    Assert.AreEqual(2, AudioNative.OneShotCount(button.soundOnOver), "moving off and on again plays again");
                }
            }
            finally
            {
                AudioNative.StopAudio();
            }
        }

        [Test]
        public void LayersFollowTheLookAndAMissingLayerIsReportedOnceAtStart()
        {
            using (var rig = new KitRig())
            {
                AtlasSprite layer = AtlasFixture.Sprite(AtlasFixture.Clip(KitNames.NormalLayerState, 1), AtlasFixture.Clip(KitNames.ActiveLayerState, 1));
                UIPushButton button = UIPushButton.Create("Layered", Vector3.zero);
                rig.Keep(button.gameObject);
                button.layers = new SpriteRoot[] { layer, null };
                Native.StartLogCapture();
                button.Start();
                button.SetControlState((int)ButtonState.Over);
                button.SetControlState((int)ButtonState.Active);
                button.SetControlState((int)ButtonState.Normal);
                string log = Native.TakeLog();
                int errors = log.Split(new[] { KitNames.MissingLayerTextEnd }, StringSplitOptions.None).Length - 1;
                Assert.AreEqual(1, errors, "one error for the missing layer: " + log);
                Assert.Contains("'Layered'", log, "it names the control");

                button.SetControlState((int)ButtonState.Over);
                Assert.IsTrue(layer.IsHidden(), "no over look: hidden while over");
                button.SetControlState((int)ButtonState.Active);
                Assert.IsFalse(layer.IsHidden(), "shown again with a look of its own");
                Assert.AreEqual(1, layer.CurrentClipIndex, "and plays it");
            }
        }

        [Test]
        public void WithWaitForActiveTransitionTheChangeWaitsForTheActiveTransitionAndDisablingDropsIt()
        {
            foreach (bool disable in new[] { false, true })
                using (var rig = new KitRig())
                {
                    UIPushButton button = ButtonFixture.Sprite(rig, "Waiter", 0f, 0f, new List<string>());
                    button.waitForActiveTransition = true;
                    ButtonFixture.Element(button.transitions[(int)ButtonState.Active].list[0], VexAnimation.ANIM_TYPE.LocalScale,
                                          VexAnimation.VALUE_MODE.Absolute, new Vector3(2f, 2f, 2f), 0.5f);
                    button.OnInput(F.Record(EV.Press));
                    AnimFixture.Frames(1);
                    button.OnInput(F.Record(EV.Tap));
                    Assert.AreEqual((int)ButtonState.Active, button.ControlState, "the release waits, disable " + disable);
                    if (disable)
                    {
                        button.enabled = false;
                        Assert.AreEqual((int)ButtonState.Active, button.ControlState, "disabling drops the waiting change");
                        button.enabled = true;
                        Assert.AreEqual((int)ButtonState.Normal, button.ControlState, "enabled again: normal");
                        button.OnInput(F.Record(EV.Press));
                        AnimFixture.Frames(6);
                        Assert.AreEqual((int)ButtonState.Active, button.ControlState, "no late end changes the look");
                        continue;
                    }
                    AnimFixture.Frames(6);
                    Assert.AreEqual((int)ButtonState.Normal, button.ControlState, "applied when the transition ended");
                    AnimFixture.Near(new Vector3(2f, 2f, 2f), button.transform.localScale, "the transition ran to its end");
                    button.OnInput(F.Record(EV.Press));
                    AnimFixture.Frames(6);
                    button.OnInput(F.Record(EV.Tap));
                    Assert.AreEqual((int)ButtonState.Normal, button.ControlState, "after the end a change applies at once");
                }
        }

        [Test]
        public void StoppingATransitionPartWayLeavesRelativeElementsAtTheirEndAndOthersWhereTheyStood()
        {
            using (var rig = new KitRig())
            {
                UIPushButton button = ButtonFixture.Sprite(rig, "Halted", 0f, 0f, new List<string>());
                VexTransition press = button.transitions[(int)ButtonState.Active].list[0];
                ButtonFixture.Element(press, VexAnimation.ANIM_TYPE.LocalPosition, VexAnimation.VALUE_MODE.Relative, new Vector3(8f, 0f, 0f), 1f);
                ButtonFixture.Element(press, VexAnimation.ANIM_TYPE.LocalScale, VexAnimation.VALUE_MODE.Absolute, new Vector3(3f, 3f, 3f), 1f);
                button.OnInput(F.Record(EV.Press));
                AnimFixture.Frames(4);
                Vector3 scale = button.transform.localScale;
                Assert.IsTrue(scale.x > 1.1f && scale.x < 2.9f, "part way: " + scale);
                button.OnInput(F.Record(EV.Tap));
                Assert.AreEqual((int)ButtonState.Normal, button.ControlState);
                AnimFixture.Near(new Vector3(8f, 0f, 0f), button.transform.localPosition, "the relative move is at its end");
                AnimFixture.Near(scale, button.transform.localScale, "the absolute scale stays where it stood");
                Assert.IsFalse(press.HasRunning(), "nothing of it runs");
            }
        }

        [Test]
        public void AStateLabelShowsWhenItsLookIsShownAndTheMarkerKeepsTheText()
        {
            using (var rig = new KitRig())
            {
                ControlFixture.Manager();
                UIPushButton button = ButtonFixture.Sprite(rig, "Labelled", 0f, 0f, new List<string>());
                button.Text = "PLAY";
                button.SetStateLabel((int)ButtonState.Active, "GO");
                Assert.AreEqual("PLAY", button.Text, "another look's label waits for it");
                button.SetStateLabel((int)ButtonState.Normal, "START");
                Assert.AreEqual("START", button.Text, "the current look's label shows at once");
                button.SetControlState((int)ButtonState.Active);
                Assert.AreEqual("GO", button.label.Text);
                button.SetControlState((int)ButtonState.Over);
                Assert.AreEqual("GO", button.Text, "the marker keeps the text");
                // the label joined every transition when it was made
                int subjects = 0;
                foreach (TransitionSet set in button.transitions)
                    foreach (VexTransition t in set.list)
                        for (LinkNode<GameObject> n = t.GetExtraSubjects().First; n != null; n = n.Next)
                            if (n.value == button.label.gameObject)
                                ++subjects;
                Assert.AreEqual(10, subjects, "the label is a subject of all ten transitions");
            }
        }
    }

    public class TextPushButtonTests
    {
        [TearDown]
        public static void CleanUp()
        {
            AnimFixture.Clean();
            F.DestroyAll();
        }

        [Test]
        public void ATextButtonTakesTheLooksOfThePushButtonAndActsOnTheTap()
        {
            // pointer kind, whether the hit is the button's own box, the look after the tap
            var rows = new[]
            {
                new { type = POINTER_INFO.POINTER_KIND.Touch, look = ButtonState.Normal },
                new { type = POINTER_INFO.POINTER_KIND.Mouse, look = ButtonState.Over },
            };
            foreach (var row in rows)
                using (var rig = new KitRig())
                {
                    Camera eye = rig.Camera("Eye", 0f);
                    ScriptedMouseManager manager = rig.Manager<ScriptedMouseManager>(
                        row.type == POINTER_INFO.POINTER_KIND.Touch ? UIManager.INPUT_SOURCE.Touch : UIManager.INPUT_SOURCE.Mouse, eye);
                    manager.defaultFont = TextFixture.Asset("Quit font");
                    manager.defaultFontMaterial = TextFixture.Material();
                    TextPushButton button = TextPushButton.Create("Quit", new Vector3(100f, 100f, 0f));
                    rig.Keep(button.gameObject);
                    button.Text = "QUIT";
                    button.Start();
                    button.fitColliderToText = true;
                    var log = new List<string>();
                    ButtonFixture.Wire(button, log);
                    button.scriptWithMethodToInvoke = Native.AddScriptTo<ButtonTarget>(button);
                    button.methodToInvoke = "Hit";
                    BoxCollider box = (BoxCollider)button.collider;
                    Assert.IsTrue(box != null && box.size.x > 30f, "the box covers the text: " + (box != null ? F.V(box.size) : "none"));

                    if (row.type == POINTER_INFO.POINTER_KIND.Touch)
                    {
                        rig.Finger(0, 0, 100f, 100f);
                        rig.Frame();
                        Assert.AreEqual((int)ButtonState.Active, button.ControlState);
                        rig.Finger(3, 0, 100f, 100f);
                        rig.Frame();
                    }
                    else
                    {
                        manager.mouse = new Vector3(100f, 100f, 0f);
                        manager.down = true;
                        rig.Frame();
                        manager.down = false;
                        rig.Frame();
                    }
                    Assert.AreEqual((int)row.look, button.ControlState, row.type + " ends");
                    rig.Frame();
                    Assert.AreEqual(1, ((ButtonTarget)button.scriptWithMethodToInvoke).hits, row.type + ": invoked once");
                    Assert.AreEqual(1, log.FindAll(s => s == "changed").Count);

                    button.stateLabels[(int)ButtonState.Disabled] = "LOCKED";
                    button.inputEnabled = false;
                    Assert.AreEqual("LOCKED", button.Text, "the disabled label");
                    button.OnInput(F.Record(EV.Tap));
                    rig.Frame();
                    Assert.AreEqual(1, ((ButtonTarget)button.scriptWithMethodToInvoke).hits, "disabled: no action");
                    button.inputEnabled = true;
                    Assert.AreEqual((int)ButtonState.Normal, button.ControlState);
                    Assert.AreEqual("LOCKED", button.Text, "the normal look keeps the text");
                }
        }
    }
}
