// Keyframe curves from scripts: keys copied in and out, sorted on the way in, index checks, the
// wrap-mode mappings, the two curve builders and the key layout shared with the engine.
using System;
using System.Runtime.InteropServices;
using TalmarEngine;

namespace TalmarTests
{
    public class AnimationCurveScriptTests
    {
        static bool Near(float expected, float actual)
        {
            return Math.Abs(expected - actual) < 1e-5f;
        }

        [Test]
        public void KeysAreSixteenBytesInTheEngineOrder()
        {
            Assert.AreEqual(16, Marshal.SizeOf(typeof(Keyframe)));
            AnimationCurve curve = new AnimationCurve(new Keyframe(1, 2, 3, 4));
            Keyframe key = curve[0];
            Assert.AreEqual(1f, key.time);
            Assert.AreEqual(2f, key.value);
            Assert.AreEqual(3f, key.inSlope);
            Assert.AreEqual(4f, key.outSlope);
            key.slopeMode = 5;
            Assert.AreEqual(0, key.slopeMode, "slope modes always read 0");
        }

        [Test]
        public void KeysAreSortedCopiedAndIndexChecked()
        {
            AnimationCurve curve = new AnimationCurve();
            Assert.AreEqual(0, curve.length);
            Assert.AreEqual(0f, curve.Evaluate(0.5f), "a curve without keys");
            curve.allKeys = new Keyframe[] { new Keyframe(2, 20), new Keyframe(0, 0), new Keyframe(1, 10) };
            Keyframe[] keys = curve.allKeys;
            Assert.AreEqual(3, keys.Length);
            for (int i = 0; i < 3; i++)
                Assert.AreEqual((float)i, keys[i].time, "key " + i);

            // Returned keys are copies: changing one changes the curve only when written back.
            keys[1].value = 99;
            Assert.AreEqual(10f, curve[1].value);
            Assert.AreEqual(1, curve.MoveKey(1, keys[1]));
            Assert.AreEqual(99f, curve[1].value);

            foreach (int bad in new int[] { -1, 3 })
            {
                int index = bad;
                Assert.Throws<IndexOutOfRangeException>(() => { Keyframe k = curve[index]; });
                Assert.Throws<IndexOutOfRangeException>(() => curve.RemoveKey(index));
                Assert.Throws<IndexOutOfRangeException>(() => curve.MoveKey(index, new Keyframe(5, 5)));
                Assert.Throws<IndexOutOfRangeException>(() => curve.SmoothTangents(index, 0));
            }
            Assert.AreEqual(3, curve.length, "refused index calls change nothing");

            Assert.AreEqual(-1, curve.AddKey(new Keyframe(1, 7)), "a key at a taken time is refused");
            Assert.AreEqual(3, curve.AddKey(new Keyframe(3, 30)));
            Assert.AreEqual(0, curve.AddKey(-1, 5));
            curve.RemoveKey(0);
            Assert.AreEqual(4, curve.length);

            curve.allKeys = null;
            Assert.AreEqual(0, curve.length, "null empties the curve");
            Assert.AreEqual(0, curve.allKeys.Length);
        }

        [Test]
        public void WrapModesMapOntoTheThreeStoredModes()
        {
            AnimationCurve curve = new AnimationCurve();
            int[,] cases = { { 0, 8 }, { 1, 8 }, { 2, 2 }, { 4, 4 }, { 8, 8 }, { 3, 8 } };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                curve.preWrapMode = (WrapMode)cases[i, 0];
                curve.postWrapMode = (WrapMode)cases[i, 0];
                Assert.AreEqual((WrapMode)cases[i, 1], curve.preWrapMode, "pre " + cases[i, 0]);
                Assert.AreEqual((WrapMode)cases[i, 1], curve.postWrapMode, "post " + cases[i, 0]);
            }

            // A looping curve repeats its keys.
            curve = AnimationCurve.LineBetween(0, 0, 1, 1);
            curve.postWrapMode = WrapMode.Loop;
            Assert.IsTrue(Near(0.25f, curve.Evaluate(1.25f)), "loop " + curve.Evaluate(1.25f));
        }

        [Test]
        public void LineAndSmoothStepBuildTwoKeyCurves()
        {
            AnimationCurve line = AnimationCurve.LineBetween(0, 0, 1, 1);
            float[] times = { -1f, 0f, 0.25f, 0.5f, 0.9f, 1f, 2f };
            float[] expected = { 0f, 0f, 0.25f, 0.5f, 0.9f, 1f, 1f };
            for (int i = 0; i < times.Length; i++)
                Assert.IsTrue(Near(expected[i], line.Evaluate(times[i])), "line at " + times[i] + ": " + line.Evaluate(times[i]));
            Assert.AreEqual(1f, line[0].outSlope);
            Assert.AreEqual(0f, line[0].inSlope);

            AnimationCurve steep = AnimationCurve.LineBetween(0, 0, 1, 5);
            Assert.IsTrue(Near(2.5f, steep.Evaluate(0.5f)));

            AnimationCurve smooth = AnimationCurve.SmoothStepBetween(0, 0, 1, 1);
            Assert.IsTrue(Near(0.5f, smooth.Evaluate(0.5f)));
            Assert.IsTrue(smooth.Evaluate(0.1f) < 0.1f, "eases in");
            Assert.AreEqual(0f, smooth[1].inSlope);
        }

        [Test]
        public void CurvesCollectedInBulkFreeTheirRecords()
        {
            // The finalizers free the native curves on the collector's thread; a crash or a
            // sanitizer report would show a free that is not safe there.
            for (int round = 0; round < 4; round++)
            {
                for (int i = 0; i < 2000; i++)
                    new AnimationCurve(new Keyframe(0, i), new Keyframe(1, i + 1)).Evaluate(0.5f);
                GC.Collect();
                GC.WaitForPendingFinalizers();
            }
            Assert.IsTrue(Near(1.5f, AnimationCurve.LineBetween(0, 1, 1, 2).Evaluate(0.5f)));
        }
    }
}
