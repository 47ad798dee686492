// Vector2 and Vector4: the shared conventions on two and four components, conversions, and the
// few rules of their own (Vector4's unguarded Project and unsigned index test).
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class Vector2Tests
    {
        [Test]
        public void Vector2FollowsTheSharedRules()
        {
            Assert.AreEqual(2f, new Vector2(1, 2)[1], "index 1 is y");
            foreach (int bad in new[] { -1, 2 })
            {
                int index = bad;
                Assert.Throws<IndexOutOfRangeException>(() => { float unused = new Vector2(1, 2)[index]; });
            }
            Vector2 v = new Vector2(3, 4);
            v.Normalize();
            Assert.IsTrue(v.Equals(new Vector2(0.6f, 0.8f)), "normalised (3, 4)");
            Vector2 tiny = new Vector2(1e-6f, 0);
            Assert.IsTrue(tiny.normalized.Equals(Vector2.zero), "short vector normalises to zero");
            Assert.IsTrue(tiny.Equals(new Vector2(1e-6f, 0)), "normalized leaves the receiver");
            Assert.AreEqual(90f, Vector2.Angle(new Vector2(1, 0), Vector2.zero), "zero input");
            Assert.AreEqual(180f, Vector2.Angle(new Vector2(1, 0), new Vector2(-1, 0)), "opposite");
            Assert.IsTrue(Vector2.ClampMagnitude(new Vector2(6, 8), 5).Equals(new Vector2(3, 4)), "clamped");
            Assert.IsTrue(new Vector2(0.5f, 0.5f) == new Vector2(0.5f, 0.500001f), "tolerant ==");
            Vector2 nan = new Vector2(float.NaN, 0);
            Vector2 copy = nan;
            Assert.IsFalse(nan == copy || nan != copy, "NaN is neither == nor !=");
            Assert.IsFalse(new Vector2(1, 2).Equals(new Vector3(1, 2, 0)), "boxed Vector3 is another type");
            Assert.AreEqual(MathAssert.Bits(1f) ^ (MathAssert.Bits(-2f) << 2), new Vector2(1, -2).GetHashCode(), "hash");
            Assert.IsTrue(Vector2.MoveTowards(Vector2.zero, new Vector2(0.3f, 0.4f), 1f).Equals(new Vector2(0.3f, 0.4f)), "MoveTowards reaches the target");
            Assert.AreEqual(5f, Vector2.Distance(new Vector2(1, 1), new Vector2(4, 5)), "Distance");
        }

        [Test]
        public void ConversionsBetweenVectorSizes()
        {
            Vector2 flat = new Vector3(1, 2, 3);
            Vector3 back = flat;
            Assert.IsTrue(back.Equals(new Vector3(1, 2, 0)), "Vector3 -> Vector2 -> Vector3 drops z");
            Vector4 four = new Vector3(1, 2, 3);
            Vector3 three = four;
            Assert.IsTrue(four.Equals(new Vector4(1, 2, 3, 0)) && three.Equals(new Vector3(1, 2, 3)), "Vector3 <-> Vector4");
            Vector2 two = new Vector4(1, 2, 3, 4);
            Assert.IsTrue(two.Equals(new Vector2(1, 2)), "Vector4 -> Vector2");
            Vector4 fromTwo = new Vector2(1, 2);
            Assert.IsTrue(fromTwo.Equals(new Vector4(1, 2, 0, 0)), "Vector2 -> Vector4");
        }

        [Test]
        public void Vector4RulesOfItsOwn()
        {
            Vector4 v = new Vector4(1, 2, 3, 4);
            v[3] = 7;
            Assert.AreEqual(7f, v.w, "index 3 writes w");
            foreach (int bad in new[] { -1, 4, int.MinValue })
            {
                int index = bad;
                Assert.Throws<IndexOutOfRangeException>(() => { float unused = v[index]; });
            }
            Assert.IsTrue(Vector4.Normalize(new Vector4(0, 0, 0, 1e-6f)).Equals(Vector4.zero), "short vector normalises to zero");
            Assert.IsTrue(new Vector4(0, 3, 0, 4).normalized.Equals(new Vector4(0, 0.6f, 0, 0.8f)), "normalised");
            Vector4 projected = Vector4.Project(new Vector4(1, 2, 3, 4), Vector4.zero);
            Assert.IsTrue(float.IsNaN(projected.x) && float.IsNaN(projected.y) && float.IsNaN(projected.z) && float.IsNaN(projected.w), "no guard onto zero");
            Assert.IsTrue(new Vector4(1, 2, 3, 4) == new Vector4(1, 2, 3, 4.000001f), "tolerant ==");
            Assert.IsFalse(new Vector4(1, 2, 3, 4).Equals(new Vector4(1, 2, 3, 4.000001f)), "exact Equals");
            Vector4 target = new Vector4(0.1f, 0.2f, 0.3f, 0.4f);
            Assert.IsTrue(Vector4.MoveTowards(Vector4.zero, target, 5f).Equals(target), "MoveTowards returns the target exactly");
            int expected = MathAssert.Bits(1f) ^ (MathAssert.Bits(2f) << 2) ^ (MathAssert.Bits(-3f) >> 2) ^ (MathAssert.Bits(-4f) >> 1);
            Assert.AreEqual(expected, new Vector4(1, 2, -3, -4).GetHashCode(), "hash");
        }
    }
}
