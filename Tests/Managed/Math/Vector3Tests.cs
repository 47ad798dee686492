// Vector3: normalisation threshold, tolerant equality, exact Equals, hashing, geometry helpers,
// smoothing and the engine-side interpolation calls.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class Vector3Tests
    {
        private static readonly float NaN = float.NaN;

        [Test]
        public void NormalizeZeroesShortAndNaNVectors()
        {
            Vector3[] inputs = { new Vector3(0, 0, 0), new Vector3(1e-6f, 0, 0), new Vector3(1e-5f, 0, 0), new Vector3(NaN, 1, 0), new Vector3(2e-5f, 0, 0), new Vector3(0, -3, 4) };
            Vector3[] expected = { Vector3.zero, Vector3.zero, Vector3.zero, Vector3.zero, new Vector3(1, 0, 0), new Vector3(0, -0.6f, 0.8f) };
            for (int i = 0; i < inputs.Length; i++)
            {
                MathAssert.Exactly(expected[i], Vector3.Normalize(inputs[i]), "static " + i);
                MathAssert.Exactly(expected[i], inputs[i].normalized, "normalized " + i);
                Vector3 v = inputs[i];
                v.Normalize();
                MathAssert.Exactly(expected[i], v, "instance " + i);
            }
            Vector3 original = new Vector3(3, 0, 4);
            Vector3 unused = original.normalized;
            MathAssert.Exactly(new Vector3(3, 0, 4), original, "normalized leaves the receiver");
            MathAssert.Exactly(new Vector3(0.6f, 0, 0.8f), unused, "normalized value");
        }

        [Test]
        public void EqualityOperatorsUseTheSquaredDistanceTolerance()
        {
            // a, b, ==, !=
            object[][] cases =
            {
                new object[] { new Vector3(1, 2, 3), new Vector3(1, 2, 3.000001f), true, false },
                new object[] { new Vector3(0, 0, 0), new Vector3(0, 0, 9e-6f), true, false },
                // The squared distance rounds to exactly the tolerance, which is not below it.
                new object[] { new Vector3(0, 0, 0), new Vector3(0, 0, 1e-5f), false, true },
                new object[] { new Vector3(NaN, 0, 0), new Vector3(NaN, 0, 0), false, false },
                new object[] { new Vector3(NaN, 0, 0), new Vector3(5, 0, 0), false, false },
            };
            foreach (object[] c in cases)
            {
                Vector3 a = (Vector3)c[0], b = (Vector3)c[1];
                Assert.AreEqual(c[2], a == b, a.ToString("R") + " == " + b.ToString("R"));
                Assert.AreEqual(c[3], a != b, a.ToString("R") + " != " + b.ToString("R"));
            }
        }

        [Test]
        public void EqualsIsExactAndHashFollowsTheComponentBits()
        {
            Vector3 withNaN = new Vector3(NaN, 1, 2);
            Assert.IsTrue(withNaN.Equals(withNaN), "NaN equals its copy");
            Assert.IsFalse(new Vector3(1, 2, 3).Equals(new Vector3(1, 2, 3.000001f)), "no tolerance");
            Assert.IsFalse(new Vector3(1, 2, 0).Equals(new Vector2(1, 2)), "a boxed Vector2 is another type");
            Assert.IsFalse(new Vector3(1, 2, 3).Equals(null), "null");
            Assert.IsTrue(new Vector3(-0f, 0, 0).Equals(new Vector3(0, 0, 0)), "-0 equals +0");
            Assert.AreEqual(new Vector3(0, 0, 0).GetHashCode(), new Vector3(-0f, 0, 0).GetHashCode(), "equal values hash alike");
            int expected = MathAssert.Bits(1f) ^ (MathAssert.Bits(2f) << 2) ^ (MathAssert.Bits(-3f) >> 2);
            Assert.AreEqual(expected, new Vector3(1, 2, -3).GetHashCode(), "hash(x) ^ hash(y) << 2 ^ hash(z) >> 2 with a sign-extending shift");
        }

        [Test]
        public void IndexerReadsAndWritesComponentsAndRejectsOthers()
        {
            Vector3 v = new Vector3(1, 2, 3);
            v[2] = 7;
            Assert.AreEqual(1f, v[0]);
            Assert.AreEqual(2f, v[1]);
            Assert.AreEqual(7f, v.z);
            foreach (int bad in new[] { -1, 3, int.MinValue })
            {
                int index = bad;
                Assert.Throws<IndexOutOfRangeException>(() => { float unused = v[index]; });
                Assert.Throws<IndexOutOfRangeException>(() => { v[index] = 1; });
            }
            MathAssert.Exactly(new Vector3(1, 2, 7), v, "unchanged by the failed writes");
        }

        [Test]
        public void ExpressionsAreEvaluatedInDoubleAndRoundedOnStore()
        {
            // In single precision 1e8 + 1 loses the 1.
            Assert.AreEqual(1f, Vector3.Dot(new Vector3(1e8f, 1, -1e8f), new Vector3(1, 1, 1)), "Dot");
            // 10001 * 9999 = 99999999 rounds to 1e8 in single precision, which would cancel to 0.
            Assert.AreEqual(-1f, Vector3.Cross(new Vector3(10001, 10000, 0), new Vector3(10000, 9999, 0)).z, "Cross");
            // 3 + (1e8 - 3) * 0.5 = 50000001.5 rounds to 5e7; single-precision steps give 50000004.
            Assert.AreEqual(5e7f, Vector3.Lerp(new Vector3(3, 0, 0), new Vector3(1e8f, 0, 0), 0.5f).x, "Lerp");
        }

        [Test]
        public void AnglesClampAndTreatZeroAsPerpendicular()
        {
            Assert.AreEqual(90f, Vector3.Angle(Vector3.zero, new Vector3(1, 0, 0)), "zero input");
            Assert.AreEqual(180f, Vector3.Angle(new Vector3(1, 0, 0), new Vector3(-2, 0, 0)), "opposite");
            Assert.AreEqual(0f, Vector3.Angle(new Vector3(1, 0, 0), new Vector3(2, 0, 0)), "parallel");
            // The normalised (0, 3, 3) dotted with itself rounds to 1.0000001: clamped, not NaN.
            Assert.AreEqual(0f, Vector3.Angle(new Vector3(0, 3, 3), new Vector3(0, 3, 3)), "dot above 1 is clamped");
            Assert.AreEqual(0f, Vector3.AngleBetween(new Vector3(0, 3, 3), new Vector3(0, 3, 3)), "in radians too");
            MathAssert.Exactly(3.14159274f, Vector3.AngleBetween(new Vector3(1, 0, 0), new Vector3(-2, 0, 0)), "radians");
        }

        [Test]
        public void ProjectExcludeReflectAndClampMagnitude()
        {
            MathAssert.Exactly(Vector3.zero, Vector3.Project(new Vector3(3, 4, 5), Vector3.zero), "onto zero");
            MathAssert.Exactly(new Vector3(0, 4, 0), Vector3.Project(new Vector3(3, 4, 5), new Vector3(0, 2, 0)), "onto a long normal");
            MathAssert.Exactly(new Vector3(3, 0, 5), Vector3.Exclude(new Vector3(0, 1, 0), new Vector3(3, 4, 5)), "exclude");
            MathAssert.Exactly(new Vector3(1, 1, 0), Vector3.Reflect(new Vector3(1, -1, 0), new Vector3(0, 1, 0)), "reflect");
            MathAssert.Exactly(new Vector3(1, 7, 0), Vector3.Reflect(new Vector3(1, -1, 0), new Vector3(0, 2, 0)), "normal not normalised");
            MathAssert.Exactly(new Vector3(1.5f, 2, 0), Vector3.ClampMagnitude(new Vector3(3, 4, 0), 2.5f), "clamped");
            MathAssert.Exactly(new Vector3(3, 4, 0), Vector3.ClampMagnitude(new Vector3(3, 4, 0), 5f), "exactly at the limit");
            MathAssert.Exactly(new Vector3(3, 4, 0), Vector3.ClampMagnitude(new Vector3(3, 4, 0), 50f), "below the limit");
            MathAssert.Exactly(new Vector3(1, -2, 3), Vector3.Min(new Vector3(1, 5, 3), new Vector3(4, -2, 3)), "Min");
            MathAssert.Exactly(new Vector3(4, 5, 3), Vector3.Max(new Vector3(1, 5, 3), new Vector3(4, -2, 3)), "Max");
            Assert.AreEqual(5f, Vector3.Distance(new Vector3(1, 1, 1), new Vector3(4, 5, 1)), "Distance");
        }

        [Test]
        public void MoveTowardsStopsExactlyAtTheTarget()
        {
            Vector3 target = new Vector3(0.1f, 0.2f, 0.3f);
            MathAssert.Exactly(target, Vector3.MoveTowards(Vector3.zero, target, 100f), "far enough");
            MathAssert.Exactly(target, Vector3.MoveTowards(target, target, 0f), "already there");
            MathAssert.Exactly(new Vector3(0, 0, 2), Vector3.MoveTowards(Vector3.zero, new Vector3(0, 0, 10), 2f), "one step");
            MathAssert.Exactly(new Vector3(0, 0, -2), Vector3.MoveTowards(Vector3.zero, new Vector3(0, 0, 10), -2f), "a negative step moves away");
        }

        [Test]
        public void SmoothDampClampsItsTimeSnapsAtTheTargetAndHonoursMaxSpeed()
        {
            Vector3 v1 = Vector3.zero, v2 = Vector3.zero;
            Vector3 a = Vector3.SmoothDamp(Vector3.zero, new Vector3(10, 0, 0), ref v1, 0f, float.PositiveInfinity, 0.02f);
            Vector3 b = Vector3.SmoothDamp(Vector3.zero, new Vector3(10, 0, 0), ref v2, 0.0001f, float.PositiveInfinity, 0.02f);
            MathAssert.Exactly(b, a, "smoothTime 0 acts as 0.0001");
            MathAssert.Exactly(v2, v1, "and so does the velocity");
            Vector3 fast = new Vector3(1000, 0, 0);
            MathAssert.Exactly(new Vector3(10, 0, 0), Vector3.SmoothDamp(Vector3.zero, new Vector3(10, 0, 0), ref fast, 1f, float.PositiveInfinity, 0.1f), "a step past the target returns the target");
            MathAssert.Exactly(Vector3.zero, fast, "with zero velocity");

            Vector3 still = Vector3.zero;
            MathAssert.Exactly(new Vector3(1, 2, 3), Vector3.SmoothDamp(new Vector3(1, 2, 3), new Vector3(9, 9, 9), ref still, 0.3f, 0f, 0.02f), "maxSpeed 0");
            MathAssert.Exactly(Vector3.zero, still, "velocity stays zero");

            Vector3 velocity = Vector3.zero;
            Vector3 step = Vector3.SmoothDamp(Vector3.zero, new Vector3(10, 0, 0), ref velocity, 1f, float.PositiveInfinity, 0.1f);
            Assert.IsTrue(step.x > 0f && step.x < 10f && velocity.x > 0f, "an ordinary step moves part of the way: " + step.ToString("R") + " " + velocity.ToString("R"));
        }

        [Test]
        public void EngineSlerpRotateTowardsAndOrthoNormalize()
        {
            const float tolerance = 1e-6f;
            float h = 0.707106769f;
            MathAssert.Near(new Vector3(h, h, 0), Vector3.Slerp(new Vector3(1, 0, 0), new Vector3(0, 1, 0), 0.5f), tolerance, "halfway");
            MathAssert.Near(new Vector3(0, 2, 0), Vector3.Slerp(new Vector3(1, 0, 0), new Vector3(0, 2, 0), 2f), tolerance, "t clamped to 1");
            MathAssert.Near(new Vector3(0.5f, 0.5f, 0), Vector3.Slerp(Vector3.zero, new Vector3(1, 1, 0), 0.5f), tolerance, "zero input interpolates linearly");

            Vector3 turned = Vector3.RotateTowards(new Vector3(1, 0, 0), new Vector3(0, 2, 0), (float)(Math.PI / 4), 0.5f);
            MathAssert.Near(new Vector3(1.5f * h, 1.5f * h, 0), turned, tolerance, "45 degrees, length 1.5");
            MathAssert.Near(new Vector3(0, 2, 0), Vector3.RotateTowards(new Vector3(1, 0, 0), new Vector3(0, 2, 0), 10f, 10f), tolerance, "reaches the target");

            Vector3 normal = new Vector3(0, 2, 0), tangent = new Vector3(1, 1, 0), binormal = new Vector3(1, 1, 1);
            Vector3.OrthoNormalize(ref normal, ref tangent, ref binormal);
            MathAssert.Near(new Vector3(0, 1, 0), normal, tolerance, "normal");
            MathAssert.Near(new Vector3(1, 0, 0), tangent, tolerance, "tangent");
            MathAssert.Near(new Vector3(0, 0, 1), binormal, tolerance, "binormal");

            Vector3 zeroNormal = Vector3.zero, parallel = new Vector3(5, 0, 0);
            Vector3.OrthoNormalize(ref zeroNormal, ref parallel);
            MathAssert.Exactly(new Vector3(1, 0, 0), zeroNormal, "short normal becomes the x axis");
            MathAssert.Near(0f, Vector3.Dot(zeroNormal, parallel), tolerance, "tangent made perpendicular");
            MathAssert.Near(1f, parallel.magnitude, tolerance, "and unit length");
        }

        [Test]
        public void ConstantsAndTextForms()
        {
            MathAssert.Exactly(new Vector3(0, 0, 1), Vector3.fwd, "fwd");
            MathAssert.Exactly(Vector3.forward, Vector3.fwd, "fwd is forward");
            MathAssert.Exactly(new Vector3(-1, 0, 0), Vector3.left, "left");
            MathAssert.Exactly(new Vector3(0, -1, 0), Vector3.down, "down");
            MathAssert.Exactly(new Vector3(0, 0, -1), Vector3.back, "back");
            Assert.AreEqual("(1.0, 2.5, -3.0)", new Vector3(1, 2.5f, -3).ToString());
            Assert.AreEqual("(1.000, 2.500, -3.000)", new Vector3(1, 2.5f, -3).ToString("F3"));
        }
    }
}
