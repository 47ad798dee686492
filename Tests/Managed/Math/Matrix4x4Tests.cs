// Matrix4x4: column-major element access, products and point transforms, and the engine-side
// inversion, transposition, identity test, TRS and projection calls.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class Matrix4x4Tests
    {
        // Elements 0..15 in storage order.
        private static Matrix4x4 Counting()
        {
            Matrix4x4 m = new Matrix4x4();
            for (int i = 0; i < 16; i++)
                m[i] = i;
            return m;
        }

        private static void SameElements(Matrix4x4 expected, Matrix4x4 actual, float tolerance, string what)
        {
            for (int i = 0; i < 16; i++)
                MathAssert.Near(expected[i], actual[i], tolerance, what + "[" + i + "]");
        }

        [Test]
        public void ElementAccessIsColumnMajorAndTestsOnlyTheCombinedIndex()
        {
            Matrix4x4 m = Counting();
            Assert.AreEqual(9f, m[1, 2], "row 1, column 2 is index 9");
            Assert.AreEqual(9f, m.m12, "field m12");
            Assert.AreEqual(4f, m[4, 0], "row 4, column 0 reads index 4");
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = m[0, 4]; });
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = m[-1]; });
            Assert.Throws<IndexOutOfRangeException>(() => { m[16] = 0; });
            Assert.Throws<IndexOutOfRangeException>(() => m.GetRow(4));
            Assert.IsTrue(m.GetColumn(3).Equals(new Vector4(12, 13, 14, 15)), "translation column");
            Assert.IsTrue(m.GetRow(1).Equals(new Vector4(1, 5, 9, 13)), "row 1");
            m.SetRow(0, new Vector4(-1, -2, -3, -4));
            Assert.IsTrue(m.GetColumn(1).Equals(new Vector4(-2, 5, 6, 7)), "SetRow writes across columns");
        }

        [Test]
        public void ProductsAndTransforms()
        {
            Matrix4x4 m = Counting();
            Assert.IsTrue((Matrix4x4.identity * m).Equals(m), "identity * m");
            Assert.IsTrue((m * Matrix4x4.identity).Equals(m), "m * identity");
            Matrix4x4 product = m * m;
            // (row 0 of m) . (column 1 of m) = 0*4 + 4*5 + 8*6 + 12*7
            Assert.AreEqual(152f, product[0, 1], "element (0, 1)");
            Vector4 mv = m * new Vector4(1, 0, 0, 1);
            Assert.IsTrue(mv.Equals(new Vector4(12, 14, 16, 18)), "matrix times Vector4");

            Vector3 p = new Vector3(1.5f, -2, 3);
            MathAssert.Exactly(p, Matrix4x4.identity.MultiplyPoint(p), "identity point");
            Matrix4x4 t = Matrix4x4.identity;
            t.SetColumn(3, new Vector4(10, 20, 30, 2));
            MathAssert.Exactly(new Vector3(5.75f, 9, 16.5f), t.MultiplyPoint(p), "bottom row (0, 0, 0, 2) halves");
            MathAssert.Exactly(new Vector3(11.5f, 18, 33), t.MultiplyPoint3x4(p), "affine ignores the bottom row");
            MathAssert.Exactly(p, t.MultiplyVector(p), "vectors ignore translation");
            t.m33 = 0;
            Vector3 projected = t.MultiplyPoint(p);
            Assert.IsTrue(float.IsInfinity(projected.x) && float.IsInfinity(projected.y), "w = 0 gives infinities");
        }

        [Test]
        public void IdentityTestUsesTheTolerance()
        {
            Assert.IsTrue(Matrix4x4.identity.isIdentity, "identity");
            Assert.IsFalse(Matrix4x4.zero.isIdentity, "zero");
            Matrix4x4 m = Matrix4x4.identity;
            m.m22 = 1.000005f;
            m.m13 = -5e-6f;
            Assert.IsTrue(m.isIdentity, "within 1e-5");
            m.m22 = 1.00002f;
            Assert.IsFalse(m.isIdentity, "1.00002 on the diagonal");
            m = Matrix4x4.identity;
            m.m30 = 2e-5f;
            Assert.IsFalse(m.isIdentity, "off the diagonal");
        }

        [Test]
        public void InversionTranspositionAndTRS()
        {
            Matrix4x4 dest = Matrix4x4.identity;
            Assert.IsFalse(Matrix4x4.Invert(Matrix4x4.zero, out dest), "zero is singular");
            Assert.IsTrue(dest.Equals(Matrix4x4.zero), "and inverts to zero");
            Assert.IsTrue(Matrix4x4.zero.inverse.Equals(Matrix4x4.zero), "Inverse of zero");
            Assert.IsTrue(Counting().inverse.Equals(Matrix4x4.zero), "a rank-2 matrix is singular");

            Quaternion rotation = Quaternion.Euler(0, 90, 0);
            Matrix4x4 trs = Matrix4x4.TRS(new Vector3(1, 2, 3), rotation, new Vector3(2, 3, 4));
            MathAssert.Near(new Vector3(1, 2, 3) + rotation * new Vector3(2, 3, 4), trs.MultiplyPoint3x4(Vector3.one), 1e-5f, "scale, rotate, translate");
            Assert.IsTrue(trs.GetRow(3).Equals(new Vector4(0, 0, 0, 1)), "bottom row");
            Matrix4x4 inverse;
            Assert.IsTrue(Matrix4x4.Invert(trs, out inverse), "TRS is invertible");
            SameElements(Matrix4x4.identity, trs * inverse, 1e-6f, "trs * inverse");
            SameElements(inverse, trs.inverse, 0f, "inverse property");
            Matrix4x4 set = new Matrix4x4();
            set.SetTRS(new Vector3(1, 2, 3), rotation, new Vector3(2, 3, 4));
            Assert.IsTrue(set.Equals(trs), "SetTRS");

            Matrix4x4 transposed = Counting().transpose;
            Assert.AreEqual(1f, transposed[0, 1], "transposed (0, 1) is the original (1, 0)");
            Assert.IsTrue(Matrix4x4.Transpose(transposed).Equals(Counting()), "twice gives it back");
            Assert.IsTrue(Matrix4x4.Scale(new Vector3(2, 3, 4)).Equals(Matrix4x4.TRS(Vector3.zero, Quaternion.identity, new Vector3(2, 3, 4))), "Scale");
        }

        [Test]
        public void ProjectionMatrices()
        {
            Matrix4x4 p = Matrix4x4.Perspective(90, 2, 1, 101);
            MathAssert.Near(0.5f, p.m00, 1e-6f, "cotangent / aspect");
            MathAssert.Near(1f, p.m11, 1e-6f, "cotangent");
            MathAssert.Near(-102f / 100f, p.m22, 1e-6f, "(near + far) / (near - far)");
            MathAssert.Near(-202f / 100f, p.m23, 1e-6f, "2 near far / (near - far)");
            Assert.AreEqual(-1f, p.m32, "m32");
            Assert.AreEqual(0f, p.m33, "m33");
            Matrix4x4 o = Matrix4x4.Ortho(-2, 2, -1, 1, 0, 10);
            MathAssert.Near(new Vector3(1, -1, -1), o.MultiplyPoint(new Vector3(2, -1, 0)), 1e-6f, "corner on the near plane");
            MathAssert.Near(new Vector3(0, 0, 1), o.MultiplyPoint(new Vector3(0, 0, -10)), 1e-6f, "centre of the far plane");
        }

        [Test]
        public void EqualityHashAndText()
        {
            Matrix4x4 m = Counting();
            Matrix4x4 near = m;
            near.m33 += 1e-6f;
            Assert.IsTrue(m == near, "columns compared with the Vector4 tolerance");
            Assert.IsFalse(m.Equals(near), "Equals is exact");
            Matrix4x4 nan = Matrix4x4.identity;
            nan.m21 = float.NaN;
            Matrix4x4 copy = nan;
            Assert.IsTrue(nan != copy, "a NaN element makes != true even against itself");
            Assert.IsTrue(nan.Equals(nan), "Equals treats NaN as equal");
            int expected = m.GetColumn(0).GetHashCode() ^ (m.GetColumn(1).GetHashCode() << 2) ^ (m.GetColumn(2).GetHashCode() >> 2) ^ (m.GetColumn(3).GetHashCode() >> 1);
            Assert.AreEqual(expected, m.GetHashCode(), "hash through the columns");
            Assert.AreEqual("0\t4\t8\t12\n1\t5\t9\t13\n2\t6\t10\t14\n3\t7\t11\t15\n", m.ToString("F0"), "row by row");
        }
    }
}
