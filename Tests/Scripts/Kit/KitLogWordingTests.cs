// Each error the kit's controls share is worded once: every control with a layer that is none logs
// the same text naming itself once, and every batched control without a sprite mesh builder reports
// it only in the same text naming itself (once for each part it makes); a sprite control and a text
// control that cannot make their label say so in one wording.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class KitLogWordingTests
    {
        static int Count(string log, string text)
        {
            return log.Split(new[] { text }, StringSplitOptions.None).Length - 1;
        }

        [Test]
        public void EveryControlReportsAMissingLayerAndAMissingBuilderInTheSameWords()
        {
            using (var rig = new KitRig())
            {
                // (the control, set up to show the fault)
                Func<SpriteControlBase>[] missingLayer =
                {
                    () => { UIPushButton c = UIPushButton.Create("Push", Vector3.zero); c.layers = new SpriteRoot[] { null }; return c; },
                    () => { UIRadioControlBase c = UIRadioControlBase.Create("Radio", Vector3.zero); c.layers = new SpriteRoot[] { null }; return c; },
                    () => { UIStateCycleButton c = UIStateCycleButton.Create("Cycle", Vector3.zero); c.layers = new SpriteRoot[] { null }; return c; },
                    () => { UIFillBar c = UIFillBar.Create("Bar", Vector3.zero); c.filledLayers = new SpriteRoot[] { null }; return c; },
                    () => { UISliderControl c = UISliderControl.Create("Slider", Vector3.zero); c.filledLayers = new SpriteRoot[] { null }; return c; },
                };
                Func<SpriteControlBase>[] noBuilder =
                {
                    () => UIFillBar.Create("Batched bar", Vector3.zero),
                    () => UISliderControl.Create("Batched slider", Vector3.zero),
                    () => { UITextField c = UITextField.Create("Batched field", Vector3.zero); c.showCaretOnMobile = true; return c; },
                };
                foreach (Func<SpriteControlBase> make in missingLayer)
                {
                    SpriteControlBase control = make();
                    rig.Keep(control.gameObject);
                    Native.StartLogCapture();
                    control.Start();
                    string log = Native.TakeLog();
                    Assert.AreEqual(1, Count(log, KitNames.MissingLayer(control)), control.name + ": " + log);
                }
                foreach (Func<SpriteControlBase> make in noBuilder)
                {
                    SpriteControlBase control = make();
                    rig.Keep(control.gameObject);
                    control.SetBatched(true);
                    Native.StartLogCapture();
                    control.Start();
                    string log = Native.TakeLog();
                    int shared = Count(log, KitNames.NoBatcher(control));
                    Assert.IsTrue(shared > 0 && Count(log, "sprite mesh builder") == shared, control.name + ": " + log);
                }
            }
        }

        [Test]
        public void ASpriteAndATextControlWithoutALabelSayItInTheSameWords()
        {
            Assert.IsFalse(UIManager.Exists(), "no UI manager to give a label its font");
            UIPushButton sprite = UIPushButton.Create("Sprite control", Vector3.zero);
            TextPushButton text = TextPushButton.Create("Text control", Vector3.zero);
            Native.StartLogCapture();
            sprite.Text = "PLAY";
            text.Text = "PLAY";
            Assert.AreEqual(KitNames.NoLabel(sprite, KitNames.NoManagerForLabelText) + "\n" +
                            KitNames.NoLabel(text, KitNames.NoManagerForLabelText) + "\n", Native.TakeLog());
            Native.DestroyImmediate(sprite.gameObject);
            Native.DestroyImmediate(text.gameObject);
        }
    }
}
