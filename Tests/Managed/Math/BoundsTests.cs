// Bounds: derived corners, growing, the closed overlap test, and the engine-side containment,
// distance and ray tests that read the box in place.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class BoundsTests
    {
        private static Bounds Unit()
        {
            return new Bounds(Vector3.zero, Vector3.one);
        }

        [Test]
        public void CornersSizeAndGrowing()
        {
            Bounds b = new Bounds(new Vector3(1, 2, 3), new Vector3(2, 4, 6));
            MathAssert.Exactly(Vector3.zero, b.min, "min");
            MathAssert.Exactly(new Vector3(2, 4, 6), b.max, "max");
            MathAssert.Exactly(new Vector3(2, 4, 6), b.size, "size");
            b.Encapsulate(new Vector3(1, 1, 1));
            MathAssert.Exactly(new Vector3(1, 2, 3), b.center, "a point inside changes nothing");
            Bounds d = new Bounds();
            d.Encapsulate(new Vector3(10, 0, 0));
            MathAssert.Exactly(new Vector3(5, 0, 0), d.center, "encapsulated centre");
            MathAssert.Exactly(new Vector3(5, 0, 0), d.extents, "encapsulated extents");
            d.Encapsulate(new Bounds(new Vector3(0, 0, -4), new Vector3(2, 2, 2)));
            MathAssert.Exactly(new Vector3(-1, -1, -5), d.min, "encapsulated box min");
            MathAssert.Exactly(new Vector3(10, 1, 0), d.max, "encapsulated box max");
            Bounds u = Unit();
            u.Expand(2);
            MathAssert.Exactly(new Vector3(3, 3, 3), u.size, "Expand(2) on a unit box");
            u.Expand(new Vector3(1, 0, 0));
            MathAssert.Exactly(new Vector3(4, 3, 3), u.size, "Expand by a vector");
            u.max = new Vector3(5, 5, 5);
            MathAssert.Exactly(new Vector3(-2, -1.5f, -1.5f), u.min, "setting max keeps min");
            MathAssert.Exactly(new Vector3(5, 5, 5), u.max, "and moves max");
        }

        [Test]
        public void IntersectsIsClosedAndInvertedBoxesMeetNothing()
        {
            Bounds a = Unit();
            Assert.IsTrue(a.Intersects(new Bounds(new Vector3(1, 0, 0), Vector3.one)), "touching boxes intersect");
            Assert.IsFalse(a.Intersects(new Bounds(new Vector3(1.01f, 0, 0), Vector3.one)), "apart");
            Bounds inverted = new Bounds();
            inverted.SetMinMax(Vector3.one, Vector3.zero);
            MathAssert.Exactly(new Vector3(-0.5f, -0.5f, -0.5f), inverted.extents, "negative extents");
            Assert.IsFalse(inverted.Intersects(inverted), "not even itself");
        }

        [Test]
        public void EngineContainmentAndDistance()
        {
            Bounds b = new Bounds(new Vector3(1, 1, 1), new Vector3(2, 2, 2));
            Assert.IsTrue(b.Contains(new Vector3(2, 2, 2)), "a corner is inside");
            Assert.IsTrue(b.Contains(new Vector3(1, 0, 1.5f)), "a face point is inside");
            Assert.IsFalse(b.Contains(new Vector3(2.001f, 1, 1)), "just outside");
            Assert.IsTrue(b.Contains(new Vector3(float.NaN, 1, 1)), "a NaN coordinate counts as inside");
            Assert.AreEqual(9f, b.SqrDistance(new Vector3(5, 1, 1)), "three units beyond a face");
            Assert.AreEqual(0f, b.SqrDistance(new Vector3(1.5f, 1, 0.5f)), "inside");
            Assert.AreEqual(3f, b.SqrDistance(new Vector3(-1, -1, -1)), "beyond a corner");
        }

        [Test]
        public void EngineRayTest()
        {
            Bounds b = Unit();
            float distance = -1f;
            Assert.IsTrue(b.IntersectRay(new Ray(new Vector3(0, 0, -5), Vector3.forward), out distance), "towards the box");
            MathAssert.Exactly(4.5f, distance, "entry distance");
            Assert.IsTrue(b.IntersectRay(new Ray(Vector3.zero, Vector3.up), out distance), "from inside");
            MathAssert.Exactly(-0.5f, distance, "negative from inside");
            distance = 42f;
            Assert.IsFalse(b.IntersectRay(new Ray(new Vector3(0, 0, -5), Vector3.back), out distance), "pointing away");
            Assert.IsFalse(b.IntersectRay(new Ray(new Vector3(0, 3, -5), Vector3.forward)), "passing beside");
            Assert.IsTrue(b.IntersectRay(new Ray(new Vector3(-5, -5, -5), Vector3.one)), "diagonal");
        }

        [Test]
        public void EqualityIsToleranceAndNegatesForInequality()
        {
            Bounds a = Unit();
            Bounds b = new Bounds(new Vector3(0, 0, 1e-6f), Vector3.one);
            Assert.IsTrue(a == b, "centres within the Vector3 tolerance");
            Assert.IsFalse(a.Equals(b), "but not Equals");
            Bounds nan = new Bounds(new Vector3(float.NaN, 0, 0), Vector3.one);
            Bounds copy = nan;
            Assert.IsTrue(nan != copy, "!= is the negation of ==, so NaN makes it true");
            Assert.IsTrue(nan.Equals(nan), "Equals treats NaN as equal");
            Assert.AreEqual(a.center.GetHashCode() ^ (a.extents.GetHashCode() << 2), a.GetHashCode(), "hash");
        }
    }
}
