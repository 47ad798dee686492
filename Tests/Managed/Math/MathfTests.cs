// Mathf: rounding half to even, ordered comparisons with NaN, angle wrapping, interpolation,
// approximate equality, smoothing, and the engine-side power-of-two and noise calls.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class MathfTests
    {
        private static readonly float NaN = float.NaN;

        private delegate float Unary(float f);
        private delegate float Binary(float a, float b);
        private delegate float Ternary(float a, float b, float c);

        private static void Table(string name, Unary f, float[] inputs, float[] expected)
        {
            for (int i = 0; i < inputs.Length; i++)
                MathAssert.Exactly(expected[i], f(inputs[i]), name + "(" + inputs[i].ToString("R") + ")");
        }

        private static void Table(string name, Ternary f, float[][] cases)
        {
            foreach (float[] c in cases)
                MathAssert.Exactly(c[3], f(c[0], c[1], c[2]), name + "(" + c[0].ToString("R") + ", " + c[1].ToString("R") + ", " + c[2].ToString("R") + ")");
        }

        [Test]
        public void RoundingGoesToTheEvenNeighbourAndTruncatesToInt()
        {
            Table("Round", Mathf.Round, new[] { 2.5f, 3.5f, -2.5f, 0.5f, 1.49999988f }, new[] { 2f, 4f, -2f, 0f, 1f });
            Table("Floor", Mathf.Floor, new[] { -0.5f, 1.999f }, new[] { -1f, 1f });
            Table("Ceil", Mathf.Ceil, new[] { -1.5f, 1.001f }, new[] { -1f, 2f });
            Assert.AreEqual(-2, Mathf.RoundToInt(-2.5f), "RoundToInt(-2.5)");
            Assert.AreEqual(4, Mathf.RoundToInt(3.5f), "RoundToInt(3.5)");
            Assert.AreEqual(-1, Mathf.FloorToInt(-0.5f), "FloorToInt");
            Assert.AreEqual(2, Mathf.CeilToInt(1.001f), "CeilToInt");
        }

        [Test]
        public void SignMinMaxAndClampWithNaN()
        {
            Table("Sign", Mathf.Sign, new[] { 0f, -0f, NaN, -3f, 2f }, new[] { 1f, 1f, -1f, -1f, 1f });
            MathAssert.Exactly(1f, Mathf.Min(NaN, 1f), "Min(NaN, 1)");
            MathAssert.Exactly(NaN, Mathf.Min(1f, NaN), "Min(1, NaN)");
            MathAssert.Exactly(1f, Mathf.Max(NaN, 1f), "Max(NaN, 1)");
            MathAssert.Exactly(0f, Mathf.Min(new float[0]), "Min of nothing");
            Assert.AreEqual(0, Mathf.Max(new int[0]), "Max of nothing");
            MathAssert.Exactly(-4f, Mathf.Min(3f, -4f, 7f), "Min of three");
            Assert.AreEqual(7, Mathf.Max(3, -4, 7), "Max of three ints");
            Assert.Throws<NullReferenceException>(() => Mathf.Min((float[])null));
            Assert.Throws<OverflowException>(() => Mathf.Abs(int.MinValue));
            // min is tested first: with min > max a value below min gives min, one above gives max.
            MathAssert.Exactly(3f, Mathf.Clamp(2f, 3f, 1f), "below an inverted range");
            MathAssert.Exactly(1f, Mathf.Clamp(5f, 3f, 1f), "above an inverted range");
            MathAssert.Exactly(NaN, Mathf.Clamp(NaN, 0f, 1f), "NaN passes Clamp");
            MathAssert.Exactly(NaN, Mathf.Clamp01(NaN), "NaN passes Clamp01");
            Assert.AreEqual(3, Mathf.Clamp(2, 3, 1), "int Clamp below an inverted range");
            Assert.AreEqual(1, Mathf.Clamp(5, 3, 1), "int Clamp above it");
        }

        [Test]
        public void AngleHelpersWrapIntoAHalfTurn()
        {
            Binary delta = Mathf.DeltaAngle;
            MathAssert.Exactly(-20f, delta(10, 350), "DeltaAngle(10, 350)");
            MathAssert.Exactly(180f, delta(0, 180), "DeltaAngle(0, 180)");
            MathAssert.Exactly(-170f, delta(0, 190), "DeltaAngle(0, 190)");
            Table("LerpAngle", Mathf.LerpAngle, new[] { new[] { 350f, 10f, 0.5f, 360f }, new[] { 10f, 350f, 0.5f, 0f } });
            Table("MoveTowardsAngle", Mathf.MoveTowardsAngle, new[] { new[] { 350f, 10f, 5f, 355f }, new[] { 350f, 10f, 50f, 370f } });
            Table("Repeat", (t, l, unused) => Mathf.Repeat(t, l), new[] { new[] { -1f, 3f, 0f, 2f }, new[] { 7.5f, 2.5f, 0f, 0f }, new[] { 1f, 0f, 0f, NaN } });
            Table("PingPong", (t, l, unused) => Mathf.PingPong(t, l), new[] { new[] { 4f, 3f, 0f, 2f }, new[] { 7f, 3f, 0f, 1f } });
        }

        [Test]
        public void InterpolationHelpers()
        {
            Table("Lerp", Mathf.Lerp, new[] { new[] { 2f, 4f, 0.5f, 3f }, new[] { 2f, 4f, 2f, 4f }, new[] { 2f, 4f, -1f, 2f } });
            Table("InverseLerp", Mathf.InverseLerp, new[]
            {
                new[] { 2f, 2f, 5f, 0f }, new[] { 10f, 0f, 2.5f, 0.75f }, new[] { 0f, 10f, 2.5f, 0.25f },
                new[] { 0f, 10f, -1f, 0f }, new[] { 0f, 10f, 11f, 1f }, new[] { 10f, 0f, 11f, 0f }, new[] { NaN, 1f, 0.5f, 0f },
            });
            Table("MoveTowards", Mathf.MoveTowards, new[] { new[] { 0f, 10f, 3f, 3f }, new[] { 0f, -10f, 3f, -3f }, new[] { 0f, 0.5f, 3f, 0.5f } });
            Table("SmoothStep", Mathf.SmoothStep, new[] { new[] { 0f, 10f, 0.5f, 5f }, new[] { 0f, 10f, 0.25f, 1.5625f }, new[] { 0f, 10f, 2f, 10f } });
            Table("Gamma", Mathf.Gamma, new[] { new[] { -0.25f, 1f, 0.5f, -0.5f }, new[] { 3f, 2f, 2f, 3f }, new[] { -3f, 2f, 2f, -3f } });
            // 3 + (1e8 - 3) * 0.5 = 50000001.5 rounds to 5e7; single-precision steps give 50000004.
            MathAssert.Exactly(5e7f, Mathf.Lerp(3f, 1e8f, 0.5f), "Lerp in double");
        }

        [Test]
        public void ApproximatelyUsesARelativeToleranceWithAnAbsoluteFloor()
        {
            Assert.IsTrue(Mathf.Approximately(0f, 1e-45f), "the floor covers the smallest float");
            Assert.IsTrue(Mathf.Approximately(1e6f, 1e6f + 1f), "relative to the magnitude");
            Assert.IsFalse(Mathf.Approximately(1f, 1.0001f), "1 and 1.0001");
            Assert.IsFalse(Mathf.Approximately(0f, 2e-44f), "above the floor");
            Assert.IsFalse(Mathf.Approximately(NaN, NaN), "NaN");
        }

        [Test]
        public void SmoothDampStepsAndSnapsAtTheTarget()
        {
            float v1 = 0f, v2 = 0f;
            float a = Mathf.SmoothDamp(0f, 10f, ref v1, 0f, float.PositiveInfinity, 0.02f);
            float b = Mathf.SmoothDamp(0f, 10f, ref v2, 0.0001f, float.PositiveInfinity, 0.02f);
            MathAssert.Exactly(b, a, "smoothTime 0 acts as 0.0001");
            MathAssert.Exactly(v2, v1, "and so does the velocity");
            float fast = 1000f;
            MathAssert.Exactly(10f, Mathf.SmoothDamp(0f, 10f, ref fast, 1f, float.PositiveInfinity, 0.1f), "a step past the target snaps to it");
            MathAssert.Exactly(0f, fast, "with zero velocity");
            float falling = -1000f;
            MathAssert.Exactly(-10f, Mathf.SmoothDamp(0f, -10f, ref falling, 1f, float.PositiveInfinity, 0.1f), "also downwards");
            float still = 0f;
            MathAssert.Exactly(3f, Mathf.SmoothDamp(3f, 9f, ref still, 0.3f, 0f, 0.02f), "maxSpeed 0 stays");
            MathAssert.Exactly(0f, still, "velocity stays 0");
            float velocity = 0f;
            float step = Mathf.SmoothDamp(0f, 10f, ref velocity, 1f, float.PositiveInfinity, 0.1f);
            MathAssert.Near(0.172636f, step, 1e-5f, "one step of a critically damped spring");
            Assert.IsTrue(velocity > 3f && velocity < 4f, "velocity " + velocity);
            float angleVelocity = 0f;
            float angle = Mathf.SmoothDampAngle(350f, 10f, ref angleVelocity, 1f, float.PositiveInfinity, 0.1f);
            Assert.IsTrue(angle > 350f && angle < 351f, "SmoothDampAngle goes the short way: " + angle);
        }

        [Test]
        public void PowerOfTwoHelpers()
        {
            int[] next = { 0, 0, 1, 1, 5, 8, 1024, 1024, 1025, 2048, -1, 0, int.MinValue, int.MinValue, -5, 0 };
            for (int i = 0; i < next.Length; i += 2)
                Assert.AreEqual(next[i + 1], Mathf.NextPowerOfTwo(next[i]), "NextPowerOfTwo(" + next[i] + ")");
            int[] closest = { 3, 4, 5, 4, 6, 8, 0, 0, 48, 64, 40, 32, 1, 1 };
            for (int i = 0; i < closest.Length; i += 2)
                Assert.AreEqual(closest[i + 1], Mathf.ClosestPowerOfTwo(closest[i]), "ClosestPowerOfTwo(" + closest[i] + ")");
            Assert.IsTrue(Mathf.IsPowerOfTwo(0), "0 counts");
            Assert.IsTrue(Mathf.IsPowerOfTwo(64), "64");
            Assert.IsFalse(Mathf.IsPowerOfTwo(65), "65");
            Assert.IsTrue(Mathf.IsPowerOfTwo(int.MinValue), "2^31 as unsigned");
        }

        [Test]
        public void PerlinNoiseIsMirroredPeriodicAndFixedOnTheLattice()
        {
            MathAssert.Exactly(0.69f / 1.483f, Mathf.PerlinNoise(3f, 7f), "lattice point");
            MathAssert.Exactly(0.69f / 1.483f, Mathf.PerlinNoise(0f, 0f), "origin");
            float[][] points = { new[] { 0.3f, 0.7f }, new[] { 12.25f, 3.5f }, new[] { 100.1f, 0.9f } };
            bool varies = false;
            foreach (float[] p in points)
            {
                float n = Mathf.PerlinNoise(p[0], p[1]);
                MathAssert.Exactly(n, Mathf.PerlinNoise(-p[0], -p[1]), "mirrored at " + p[0]);
                MathAssert.Near(n, Mathf.PerlinNoise(p[0] + 256f, p[1]), 1e-4f, "period 256 at " + p[0]);
                Assert.IsTrue(n > -0.2f && n < 1.2f, "range at " + p[0] + ": " + n);
                varies |= Math.Abs(n - 0.69f / 1.483f) > 0.01f;
            }
            Assert.IsTrue(varies, "the noise is not flat");
            Assert.IsTrue(float.IsNaN(Mathf.PerlinNoise(NaN, 0.5f)), "NaN stays NaN");
            Assert.IsFalse(float.IsNaN(Mathf.PerlinNoise(3e9f, 0.5f)), "coordinates beyond the int range are whole numbers");
        }

        [Test]
        public void TranscendentalFunctionsNarrowDoubleResults()
        {
            MathAssert.Exactly((float)Math.Sin(1.0f), Mathf.Sin(1f), "Sin");
            MathAssert.Exactly(8f, Mathf.Pow(2f, 3f), "Pow");
            MathAssert.Exactly(3f, Mathf.Log(8f, 2f), "Log base 2");
            MathAssert.Exactly(2f, Mathf.Log10(100f), "Log10");
            MathAssert.Exactly((float)(Math.PI / 2), Mathf.Atan2(1f, 0f), "Atan2 takes y first");
            MathAssert.Exactly(NaN, Mathf.Sqrt(-1f), "Sqrt of a negative");
        }
    }
}
