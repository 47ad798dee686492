// Rect: half-open containment, edge setters that keep the opposite edge, exact equality.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class RectTests
    {
        private static void Fields(float x, float y, float width, float height, Rect r, string what)
        {
            MathAssert.Exactly(x, r.x, what + ".x");
            MathAssert.Exactly(y, r.y, what + ".y");
            MathAssert.Exactly(width, r.width, what + ".width");
            MathAssert.Exactly(height, r.height, what + ".height");
        }

        [Test]
        public void ContainsIncludesTheLeftAndTopEdgesOnly()
        {
            Rect r = new Rect(0, 0, 10, 10);
            Vector2[] inside = { new Vector2(0, 0), new Vector2(9.99f, 9.99f) };
            Vector2[] outside = { new Vector2(10, 5), new Vector2(5, 10), new Vector2(-0.01f, 5), new Vector2(float.NaN, 5) };
            foreach (Vector2 p in inside)
                Assert.IsTrue(r.Contains(p), p.ToString("R") + " inside");
            foreach (Vector2 p in outside)
                Assert.IsFalse(r.Contains(p), p.ToString("R") + " outside");
            Assert.IsTrue(r.Contains(new Vector3(5, 5, -100)), "z is ignored");
            Assert.IsFalse(new Rect(0, 0, -10, 10).Contains(new Vector2(-5, 5)), "negative width contains nothing");
        }

        [Test]
        public void EdgeSettersMoveOneEdgeOrTheWholeRect()
        {
            Rect r = new Rect(0, 0, 10, 10);
            r.xMin = 4;
            Fields(4, 0, 6, 10, r, "xMin");
            r = new Rect(0, 0, 10, 10);
            r.x = 4;
            Fields(4, 0, 10, 10, r, "x");
            r = new Rect(0, 0, 10, 10);
            r.xMax = 4;
            Fields(0, 0, 4, 10, r, "xMax");
            r = new Rect(0, 0, 10, 10);
            r.yMin = 3;
            r.yMax = 8;
            Fields(0, 3, 10, 5, r, "yMin then yMax");
            Fields(1, 2, 4, 6, Rect.MinMaxRect(1, 2, 5, 8), "MinMaxRect");
            Assert.AreEqual(5f, Rect.MinMaxRect(1, 2, 5, 8).right, "right");
            Assert.AreEqual(8f, Rect.MinMaxRect(1, 2, 5, 8).bottom, "bottom");
        }

        [Test]
        public void EqualityIsExactAndHashesWidthSecond()
        {
            Assert.IsFalse(new Rect(0, 0, 1, 1) == new Rect(0, 0, 1, 1.000001f), "no tolerance");
            Assert.IsTrue(new Rect(0, 0, 1, 1) != new Rect(0, 0, 1, 1.000001f), "!=");
            Rect nan = new Rect(float.NaN, 0, 1, 1);
            Rect copy = nan;
            Assert.IsTrue(nan != copy, "NaN rect is != to itself");
            Assert.IsFalse(nan == copy, "and not ==");
            Assert.IsTrue(nan.Equals(nan), "but Equals of a boxed copy holds");
            int expected = MathAssert.Bits(1f) ^ (MathAssert.Bits(3f) << 2) ^ (MathAssert.Bits(-2f) >> 2) ^ (MathAssert.Bits(4f) >> 1);
            Assert.AreEqual(expected, new Rect(1, -2, 3, 4).GetHashCode(), "x, width, y, height");
        }
    }
}
