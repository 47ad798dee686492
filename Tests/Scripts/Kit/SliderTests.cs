// The slider and its knob: the inset fractions, the value reaching bar, empty part and knob, the
// knob's origin for every pivot, and the knob's drag along its track with its collider scale.
using System;
using TalmarEngine;
using EV = POINTER_INFO.EVENT_KIND;
using F = TalmarTests.ControlFixture;
using K = TalmarTests.KitValueFixture;

namespace TalmarTests
{
    public class SliderTests
    {
        static UISliderControl Slider(float width, float inset, ValueLog log)
        {
            UISliderControl slider = K.Made<UISliderControl>("Volume");
            slider.pivot = SpriteRoot.PIVOT.Middle;
            slider.Resize(width, 10f);
            slider.endInset = inset;
            slider.knobSize = new Vector2(20f, 20f);
            if (log != null)
                slider.AddValueChangedDelegate(log.Changed(o => ((UISliderControl)o).Value.ToString("0.00")));
            slider.Start();
            return slider;
        }

        [Test]
        public void TheInsetSetsTheFractionsAndTheValueCutsTheBarAndPlacesTheKnob()
        {
            try
            {
                var log = new ValueLog();
                UISliderControl slider = Slider(100f, 10f, log);
                K.Near(0.1f, slider.startFraction, "start fraction");
                K.Near(0.8f, slider.rangeFraction, "range fraction");
                Assert.AreEqual("0.00", log.ToString(), "start reports the value once, even at 0");
                Assert.IsTrue(slider.Knob != null && slider.Knob.transform.parent == slider.transform, "the knob is a child");
                K.Near(-40f, slider.Knob.transform.localPosition.x, "knob at value 0, the inset in from the left edge");

                slider.Value = 0.5f;
                K.Near(0.5f, slider.cropRight, "the filled part shows its left half");
                K.Near(0.5f, slider.emptySprite.cropLeft, "the empty part its right half");
                K.Near(50f, slider.Knob.transform.localPosition.x + 50f, "knob centre 50 from the left edge");
                slider.Value = 0.5f;
                slider.Value = -1f;
                K.Near(0f, slider.Value, "-1 stores 0");
                Assert.AreEqual("0.00,0.50,0.00", log.ToString(), "the same value again reports nothing");

                // A bar without width: the inset gives no fraction rather than one that is not a number.
                UISliderControl flat = Slider(0f, 10f, null);
                K.Near(0f, flat.startFraction, "zero width");
                K.Near(1f, flat.rangeFraction, "zero width");
            }
            finally
            {
                F.DestroyAll();
            }
        }

        [Test]
        public void TheKnobOriginLiesOnTheBarsMiddleTheInsetInFromTheLeftForEveryPivot()
        {
            // (pivot, x, y) for a bar 100 x 20 with inset 10; the frame-defined pivot 9 is Middle's.
            float[,] cases =
            {
                { 0, 10, -10 }, { 1, -40, -10 }, { 2, -90, -10 },
                { 3, 10, 0 }, { 4, -40, 0 }, { 5, -90, 0 },
                { 6, 10, 10 }, { 7, -40, 10 }, { 8, -90, 10 },
                { 9, -40, 0 }, { 10, 0, 0 },
            };
            try
            {
                UISliderControl slider = K.Made<UISliderControl>("Bar");
                slider.quadWidth = 100f;
                slider.quadHeight = 20f;
                slider.endInset = 10f;
                for (int i = 0; i < cases.GetLength(0); ++i)
                {
                    slider.pivot = (SpriteRoot.PIVOT)(int)cases[i, 0];
                    Vector3 o = slider.KnobOrigin();
                    Assert.AreEqual(F.V(new Vector3(cases[i, 1], cases[i, 2], 0f)), F.V(o), "pivot " + cases[i, 0]);
                }
            }
            finally
            {
                F.DestroyAll();
            }
        }

        [Test]
        public void DraggingTheKnobReportsEachStepAndAPointerFarPastTheEndMustComeBack()
        {
            try
            {
                var log = new ValueLog();
                UISliderControl slider = Slider(100f, 10f, log);
                UISliderThumb knob = slider.Knob;
                knob.halfColliderWidth = 10f;
                // The knob's track runs from x -40 to 40 in the slider's space; the rays look along +z.
                knob.OnInput(K.At(EV.Press, -40f));
                knob.OnInput(K.At(EV.Drag, 0f));
                K.Near(0.5f, slider.Value, "half way");
                knob.OnInput(K.At(EV.Drag, 200f));
                K.Near(40f, knob.transform.localPosition.x, "stopped at the right end");
                K.Near(1f, slider.Value, "which reports 1");
                knob.OnInput(K.At(EV.Drag, 60f));
                K.Near(1f, slider.Value, "back, but still more than half a knob past the end");
                knob.OnInput(K.At(EV.Drag, 30f));
                K.Near(0.75f, slider.Value, "within half a knob of the end the knob follows again");
                knob.OnInput(K.At(EV.Drag, -300f));
                K.Near(0f, slider.Value, "stopped at the left end");
                Assert.AreEqual("0.00,0.50,1.00,1.00,0.75,0.00", log.ToString(), "every drag step reports");

                // A tap on the bar leaves the value; a disabled slider's knob does not move.
                slider.OnInput(F.Record(EV.Tap));
                K.Near(0f, slider.Value, "a tap on the bar");
                slider.inputEnabled = false;
                Assert.IsFalse(knob.inputEnabled, "the knob is disabled with the slider");
                knob.OnInput(K.At(EV.Press, -40f));
                knob.OnInput(K.At(EV.Drag, 0f));
                K.Near(-40f, knob.transform.localPosition.x, "a disabled knob stays");
            }
            finally
            {
                F.DestroyAll();
            }
        }

        [Test]
        public void TheKnobSitsAtItsValueAlongItsTrackAndScalesItsCollider()
        {
            try
            {
                GameObject bar = K.Parent("Bar");
                UISliderThumb knob = K.Made<UISliderThumb>("Knob", bar);
                knob.SetOrigin(new Vector3(10f, 0f, 0f));
                knob.MaxTravel = 80f;
                knob.SetValue(0.25f);
                K.Near(30f, knob.transform.localPosition.x, "x at 0.25");
                K.Near(0.25f, knob.GetValue(), "and back");

                UISliderThumb scaled = F.Sprite<UISliderThumb>("Scaled", 20f, 10f);
                scaled.SetColliderScale(new Vector2(2f, 1f));
                scaled.UpdateCollider();
                BoxCollider box = (BoxCollider)scaled.collider;
                Assert.AreEqual(F.V(new Vector3(40f, 10f, 0.001f)), F.V(box.size));
                K.Near(20f, scaled.halfColliderWidth, "half the scaled width");
                scaled.UpdateCollider();
                Assert.AreEqual(F.V(new Vector3(40f, 10f, 0.001f)), F.V(box.size), "a second refit keeps it");
            }
            finally
            {
                F.DestroyAll();
            }
        }
    }
}
