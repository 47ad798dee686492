// The state toggles, text and sprite: taps step through the states before the disabled one, any
// state number (negative ones too) wraps into them, disabling shows the disabled state and keeps
// the current one, and the sprite toggle's layers and inactive changes.
using System;
using TalmarEngine;
using EV = POINTER_INFO.EVENT_KIND;
using F = TalmarTests.ControlFixture;
using K = TalmarTests.KitValueFixture;

namespace TalmarTests
{
    public class StateToggleTests
    {
        static readonly string[] Names = { "A", "B", "C", "Off" };

        static TransitionSet[] OneEach(int n)
        {
            var sets = new TransitionSet[n];
            for (int i = 0; i < n; ++i)
                sets[i] = new TransitionSet(new[] { new VexTransition("To " + Names[i]) });
            return sets;
        }

        static TextStateToggle TextToggle(ValueLog log)
        {
            TextStateToggle t = K.Made<TextStateToggle>("Toggle");
            t.stateNames = (string[])Names.Clone();
            t.transitions = OneEach(4);
            t.stateLabels = new[] { "a", "b", "c", "off" };
            t.AddValueChangedDelegate(log.Changed(o => ((TextStateToggle)o).StateName));
            t.Start();
            return t;
        }

        static UIStateCycleButton SpriteToggle(ValueLog log, params SpriteRoot[] layers)
        {
            UIStateCycleButton t = K.Made<UIStateCycleButton>("Cycle");
            t.states = new[] { new AtlasAnimDef("A"), new AtlasAnimDef("B"), new AtlasAnimDef("C"), new AtlasAnimDef("Off") };
            t.transitions = OneEach(4);
            t.stateLabels = new[] { "a", "b", "c", "off" };
            t.layers = layers;
            t.ReplaceClips(t.states);
            t.AddValueChangedDelegate(log.Changed(o => ((UIStateCycleButton)o).StateName));
            t.Resize(2f, 1f);
            t.Start();
            return t;
        }

        [Test]
        public void TapsStepThroughTheStatesBeforeTheDisabledOneAndAnyNumberWrapsIntoThem()
        {
            try
            {
                var textLog = new ValueLog();
                var spriteLog = new ValueLog();
                TextStateToggle text = TextToggle(textLog);
                UIStateCycleButton sprite = SpriteToggle(spriteLog);
                spriteLog.lines.Clear();
                for (int i = 0; i < 3; ++i)
                {
                    text.OnInput(K.Tap());
                    sprite.OnInput(K.Tap());
                }
                Assert.AreEqual("B,C,A", textLog.ToString(), "text toggle");
                Assert.AreEqual("B,C,A", spriteLog.ToString(), "sprite toggle");
                Assert.AreEqual("a", text.text, "the state's label is shown");
                Assert.IsTrue(text.prevTransition == text.transitions[0].list[0], "entry 0 of the state entered");

                // (state number, state) for three states before the disabled one.
                int[,] wraps = { { 1, 1 }, { 3, 0 }, { 7, 1 }, { -1, 2 }, { -3, 0 }, { -4, 2 } };
                for (int i = 0; i < wraps.GetLength(0); ++i)
                {
                    text.SetToggleState(wraps[i, 0]);
                    sprite.SetToggleState(wraps[i, 0]);
                    Assert.AreEqual(wraps[i, 1], text.StateIndex, "text toggle, number " + wraps[i, 0]);
                    Assert.AreEqual(wraps[i, 1], sprite.StateIndex, "sprite toggle, number " + wraps[i, 0]);
                }
                text.SetToggleState("Off");
                sprite.SetToggleState("Off");
                Assert.AreEqual(0, text.StateIndex, "the disabled state's name wraps to the first");
                Assert.AreEqual(0, sprite.StateIndex);
                text.SetToggleState("None");
                Assert.AreEqual(0, text.StateIndex, "an unknown name changes nothing");

                text.SetToggleState(1);
                sprite.SetToggleState(1);
                text.inputEnabled = false;
                sprite.inputEnabled = false;
                Assert.AreEqual("off", text.text, "disabled label");
                Assert.IsTrue(text.prevTransition == text.transitions[3].list[0], "disabled transition");
                Assert.IsTrue(sprite.prevTransition == sprite.transitions[3].list[0]);
                text.OnInput(K.Tap());
                Assert.AreEqual(1, text.StateIndex, "a disabled toggle keeps its state and ignores taps");
                text.inputEnabled = true;
                sprite.inputEnabled = true;
                Assert.AreEqual("b", text.text, "enabled again in B");
                Assert.AreEqual(1, sprite.StateIndex);
            }
            finally
            {
                F.DestroyAll();
            }
        }

        [Test]
        public void ASpriteTogglesLayerShowsOnlyInTheStatesItHasAndAnInactiveChangeReportsOnce()
        {
            try
            {
                var log = new ValueLog();
                AtlasSpriteAlt layer = K.Made<AtlasSpriteAlt>("Layer");
                layer.ReplaceClips(new[] { new AtlasAnimDef("A"), new AtlasAnimDef("C") });
                UIStateCycleButton toggle = SpriteToggle(log, layer);
                Assert.IsFalse(layer.IsHidden(), "A: the layer has it");
                toggle.OnInput(K.Tap());
                Assert.IsTrue(layer.IsHidden(), "B: it has none");
                toggle.OnInput(K.Tap());
                Assert.IsFalse(layer.IsHidden(), "C: shown again");
                Assert.IsTrue(layer.GetCurrentClip() != null && layer.GetCurrentClip().clipName == "C", "with its C look");

                log.lines.Clear();
                Native.SetGameObjectActive(toggle, false);
                toggle.SetToggleState(1);
                Assert.AreEqual("B", log.ToString(), "reported at the change");
                Native.SetGameObjectActive(toggle, true);
                Assert.AreEqual("B", log.ToString(), "enabling applies it without a second report");
                Assert.IsTrue(layer.IsHidden(), "and the layer follows");
            }
            finally
            {
                F.DestroyAll();
            }
        }
    }
}
