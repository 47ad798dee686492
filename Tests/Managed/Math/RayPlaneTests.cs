// Ray and Plane: normalised directions, plane construction, signed distances, sides and ray casts.
using TalmarEngine;

namespace TalmarTests
{
    public class RayPlaneTests
    {
        [Test]
        public void RayDirectionIsNormalisedOnEveryWrite()
        {
            Ray ray = new Ray(new Vector3(1, 2, 3), new Vector3(0, 0, 10));
            MathAssert.Exactly(new Vector3(0, 0, 1), ray.direction, "constructor");
            MathAssert.Exactly(new Vector3(1, 2, 5.5f), ray.GetPoint(2.5f), "GetPoint");
            ray.direction = new Vector3(0, -4, 0);
            MathAssert.Exactly(new Vector3(0, -1, 0), ray.direction, "setter");
            MathAssert.Exactly(Vector3.zero, new Ray(Vector3.one, Vector3.zero).direction, "zero stays zero");
            Assert.AreEqual("Origin: (1.0, 2.0, 3.0), Dir: (0.0, -1.0, 0.0)", ray.ToString(), "text");
        }

        [Test]
        public void PlanesFromNormalsPointsAndTriangles()
        {
            Plane p = new Plane(new Vector3(0, 2, 0), new Vector3(0, 5, 0));
            MathAssert.Exactly(new Vector3(0, 1, 0), p.normal, "normalised normal");
            Assert.AreEqual(-5f, p.distance, "distance");
            Assert.AreEqual(0f, p.GetDistanceToPoint(new Vector3(3, 5, -2)), "on the plane");
            Assert.AreEqual(2f, p.GetDistanceToPoint(new Vector3(0, 7, 0)), "above");
            Plane ccw = new Plane(Vector3.zero, new Vector3(1, 0, 0), new Vector3(0, 1, 0));
            MathAssert.Exactly(new Vector3(0, 0, 1), ccw.normal, "counter-clockwise triangle");
            Assert.AreEqual(0f, ccw.distance, "through the origin");
            Plane cw = new Plane();
            cw.Set3Points(Vector3.zero, new Vector3(0, 1, 0), new Vector3(1, 0, 0));
            MathAssert.Exactly(new Vector3(0, 0, -1), cw.normal, "swapped order flips the normal");
            Plane collinear = new Plane(Vector3.zero, Vector3.one, new Vector3(2, 2, 2));
            MathAssert.Exactly(Vector3.zero, collinear.normal, "collinear points");
            p.normal = new Vector3(0, 3, 0);
            MathAssert.Exactly(new Vector3(0, 3, 0), p.normal, "set_normal keeps the length");
            Assert.AreEqual(16f, p.GetDistanceToPoint(new Vector3(0, 7, 0)), "and distances scale with it");
        }

        [Test]
        public void SidesAndSameSide()
        {
            Plane p = new Plane(Vector3.up, 0f);
            Assert.IsTrue(p.GetSide(new Vector3(0, 1, 0)), "positive side");
            Assert.IsFalse(p.GetSide(Vector3.zero), "on the plane is not the positive side");
            Assert.IsTrue(p.SameSide(new Vector3(0, 1, 0), new Vector3(5, 2, 0)), "both above");
            Assert.IsTrue(p.SameSide(new Vector3(0, -1, 0), new Vector3(5, -2, 0)), "both below");
            Assert.IsFalse(p.SameSide(Vector3.zero, new Vector3(0, 1, 0)), "a point on the plane shares no side");
            Assert.IsFalse(p.SameSide(Vector3.zero, Vector3.zero), "not even with itself");
            Assert.IsFalse(p.SameSide(new Vector3(0, float.NaN, 0), new Vector3(0, 1, 0)), "NaN");
        }

        [Test]
        public void RaycastReportsParallelAndBehindRays()
        {
            Plane ground = new Plane(Vector3.up, Vector3.zero);
            float enter;
            Assert.IsTrue(ground.Raycast(new Ray(new Vector3(0, 10, 0), Vector3.down), out enter), "down onto the plane");
            Assert.AreEqual(10f, enter, "enter");
            Assert.IsFalse(ground.Raycast(new Ray(new Vector3(0, 10, 0), Vector3.up), out enter), "pointing away");
            Assert.AreEqual(-10f, enter, "negative enter behind the origin");
            Assert.IsFalse(ground.Raycast(new Ray(new Vector3(0, 10, 0), Vector3.right), out enter), "parallel");
            Assert.AreEqual(0f, enter, "parallel enter");
            Assert.IsFalse(ground.Raycast(new Ray(Vector3.zero, Vector3.down), out enter), "origin on the plane");
            Assert.AreEqual(0f, enter, "zero enter");
        }
    }
}
