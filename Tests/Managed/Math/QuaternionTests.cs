// Quaternion: the managed product, vector rotation, dot-product equality and angle, and the
// engine-side construction, interpolation and inspection calls.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class QuaternionTests
    {
        private const float kTolerance = 1e-6f;

        [Test]
        public void ProductAppliesTheRightHandRotationFirst()
        {
            Quaternion q = new Quaternion(0.1f, -0.2f, 0.3f, 0.9f);
            Assert.IsTrue((Quaternion.identity * q).Equals(q), "identity * q");
            Assert.IsTrue((q * Quaternion.identity).Equals(q), "q * identity");
            Quaternion aboutY = Quaternion.AngleAxis(90, Vector3.up);
            Quaternion aboutX = Quaternion.AngleAxis(90, Vector3.right);
            MathAssert.Near(new Vector3(1, 0, 0), (aboutY * aboutX) * Vector3.up, kTolerance, "x turn first, then y");
            MathAssert.Near(aboutY * (aboutX * Vector3.up), (aboutY * aboutX) * Vector3.up, kTolerance, "product matches applying in turn");
        }

        [Test]
        public void EulerAnglesComposeAndComeBack()
        {
            MathAssert.Near(new Vector3(0, 0, -1), Quaternion.Euler(0, 90, 0) * new Vector3(1, 0, 0), kTolerance, "yaw 90");
            MathAssert.Near(new Vector3(0, -1, 0), Quaternion.Euler(90, 0, 0) * new Vector3(0, 0, 1), kTolerance, "pitch 90");
            Quaternion q = Quaternion.identity;
            q.eulerAngles = new Vector3(30, 45, 60);
            MathAssert.Near(new Vector3(30, 45, 60), q.eulerAngles, 1e-4f, "round trip");
            MathAssert.Near(new Vector3(0, 270, 0), Quaternion.Euler(0, -90, 0).eulerAngles, 1e-4f, "angles come back in 0 .. 360");
            Quaternion radians = Quaternion.EulerRotation(0.5f, 1f, 1.5f);
            MathAssert.Near(Quaternion.Euler(0.5f * 57.29578f, 57.29578f, 1.5f * 57.29578f), radians, kTolerance, "radian family");
            MathAssert.Near(new Vector3(0.5f, 1f, 1.5f), radians.ToEuler(), 1e-5f, "ToEuler in radians");
            MathAssert.Near(Vector3.zero, new Quaternion(0, 0, 0, 0).eulerAngles, 0f, "a zero quaternion reads as identity");
        }

        [Test]
        public void AngleAxisNeedsAnAxisAndNormalisesIt()
        {
            Assert.IsTrue(Quaternion.AngleAxis(90, Vector3.zero).Equals(Quaternion.identity), "zero axis gives identity");
            Assert.IsTrue(Quaternion.AngleAxis(180, new Vector3(0, 1e-7f, 0)).Equals(Quaternion.identity), "axis not above 1e-6");
            MathAssert.Near(new Quaternion(0, 1, 0, 0), Quaternion.AngleAxis(180, new Vector3(0, 2, 0)), kTolerance, "180 about a long axis");
            MathAssert.Near(Quaternion.AngleAxis(90, Vector3.up), Quaternion.AxisAngle(Vector3.up, (float)(Math.PI / 2)), kTolerance, "radian form");

            float angle;
            Vector3 axis;
            Quaternion.identity.ToAngleAxis(out angle, out axis);
            Assert.AreEqual(0f, angle, "identity angle");
            MathAssert.Exactly(new Vector3(1, 0, 0), axis, "identity axis");
            Quaternion.AngleAxis(60, new Vector3(0, 0, 3)).ToAngleAxis(out angle, out axis);
            MathAssert.Near(60f, angle, 1e-4f, "angle in degrees");
            MathAssert.Near(new Vector3(0, 0, 1), axis, kTolerance, "unit axis");
            new Quaternion(0, 0, 2, 0).ToAxisAngle(out axis, out angle);
            MathAssert.Near((float)Math.PI, angle, kTolerance, "the rotation is normalised first");
        }

        [Test]
        public void EqualityIsTheDotProductAboveItsThreshold()
        {
            Quaternion q = Quaternion.Euler(10, 20, 30);
            Quaternion minusQ = new Quaternion(-q.x, -q.y, -q.z, -q.w);
            Assert.IsFalse(q == minusQ, "q == -q is false");
            Assert.IsTrue(q != minusQ, "q != -q");
            Assert.AreEqual(0f, Quaternion.Angle(q, minusQ), "but they are the same rotation");
            Assert.IsTrue(Quaternion.identity == new Quaternion(0, 0, 0, 1), "identity");
            Assert.IsFalse(Quaternion.identity == new Quaternion(0, 0, 0.0015f, 0.999999f), "dot exactly at the threshold");
            Quaternion nan = new Quaternion(float.NaN, 0, 0, 1);
            Quaternion copy = nan;
            Assert.IsFalse(nan == copy || nan != copy, "NaN is neither == nor !=");
            Assert.IsTrue(nan.Equals(nan), "Equals treats NaN as equal");
            MathAssert.Near(90f, Quaternion.Angle(Quaternion.identity, Quaternion.Euler(0, 90, 0)), 1e-4f, "Angle");
            int expected = MathAssert.Bits(1f) ^ (MathAssert.Bits(2f) << 2) ^ (MathAssert.Bits(-3f) >> 2) ^ (MathAssert.Bits(4f) >> 1);
            Assert.AreEqual(expected, new Quaternion(1, 2, -3, 4).GetHashCode(), "hash");
        }

        [Test]
        public void InterpolationClampsWhereStatedAndTakesTheShortArc()
        {
            Quaternion from = Quaternion.identity;
            Quaternion to = Quaternion.Euler(0, 90, 0);
            Assert.IsTrue(Quaternion.Slerp(from, to, 2f).Equals(Quaternion.Slerp(from, to, 1f)), "Slerp clamps t");
            MathAssert.Near(Quaternion.Euler(0, 180, 0), Quaternion.UnclampedSlerp(from, to, 2f), 1e-5f, "UnclampedSlerp passes t on");
            MathAssert.Near(Quaternion.Euler(0, 45, 0), Quaternion.Slerp(from, to, 0.5f), kTolerance, "halfway");
            Quaternion flipped = new Quaternion(-to.x, -to.y, -to.z, -to.w);
            MathAssert.Near(Quaternion.Euler(0, 45, 0), Quaternion.Slerp(from, flipped, 0.5f), kTolerance, "shorter arc");
            Quaternion lerped = Quaternion.Lerp(from, flipped, 0.5f);
            MathAssert.Near(1f, Quaternion.Dot(lerped, lerped), kTolerance, "Lerp normalises");
            Assert.IsTrue(Quaternion.Lerp(from, to, -1f).Equals(Quaternion.Lerp(from, to, 0f)), "Lerp clamps t");

            Assert.IsTrue(Quaternion.RotateTowards(from, to, 1000f) == to, "a large step reaches to");
            Assert.IsTrue(Quaternion.RotateTowards(from, to, 0f) == from, "no step stays at from");
            MathAssert.Near(Quaternion.Euler(0, 30, 0), Quaternion.RotateTowards(from, to, 30f), kTolerance, "30 degrees of 90");
            MathAssert.Near(to, Quaternion.RotateTowards(to, to, 5f), kTolerance, "no angle to cover");
        }

        [Test]
        public void DirectionsToRotations()
        {
            MathAssert.Near(new Vector3(1, 0, 0), Quaternion.LookRotation(new Vector3(5, 0, 0)) * Vector3.forward, kTolerance, "looks along forward");
            MathAssert.Near(new Vector3(0, 1, 0), Quaternion.LookRotation(new Vector3(5, 0, 0)) * Vector3.up, kTolerance, "keeps up");
            MathAssert.Near(new Vector3(0, 1, 0), Quaternion.LookRotation(Vector3.up, Vector3.up) * Vector3.forward, kTolerance, "forward parallel to up still looks along it");
            Assert.IsTrue(Quaternion.LookRotation(Vector3.zero).Equals(Quaternion.identity), "zero forward gives identity");

            Assert.IsTrue(Quaternion.FromToRotation(new Vector3(1e-6f, 0, 0), Vector3.up).Equals(Quaternion.identity), "short from");
            MathAssert.Near(new Vector3(0, 1, 0), Quaternion.FromToRotation(new Vector3(2, 0, 0), new Vector3(0, 3, 0)) * new Vector3(1, 0, 0), kTolerance, "x onto y");
            MathAssert.Near(new Vector3(-1, 0, 0), Quaternion.FromToRotation(Vector3.right, Vector3.left) * Vector3.right, kTolerance, "opposite directions");

            Assert.IsTrue(Quaternion.Inverse(new Quaternion(1, 2, 3, 4)).Equals(new Quaternion(-1, -2, -3, 4)), "Inverse is the conjugate, unscaled");
        }

        [Test]
        public void IndexerAndTextForms()
        {
            Quaternion q = new Quaternion(1, 2, 3, 4);
            q[3] = 5;
            Assert.AreEqual(5f, q.w);
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = q[4]; });
            Assert.Throws<IndexOutOfRangeException>(() => { q[-1] = 0; });
            Assert.AreEqual("(1.0, 2.0, 3.0, 5.0)", q.ToString());
            Assert.AreEqual("(1.00, 2.00, 3.00, 5.00)", q.ToString("F2"));
        }
    }
}
