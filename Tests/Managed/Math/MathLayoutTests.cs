// The math value types are blittable and laid out as the engine's native records, and the shared
// constants are the exact floats the engine compares against.
using System;
using System.Runtime.InteropServices;
using TalmarEngine;

namespace TalmarTests
{
    public class MathLayoutTests
    {
        private static void CheckLayout(Type type, int size, string[] fields, int[] offsets)
        {
            Assert.AreEqual(size, Marshal.SizeOf(type), type.Name + " size");
            for (int i = 0; i < fields.Length; i++)
                Assert.AreEqual(offsets[i], (int)Marshal.OffsetOf(type, fields[i]), type.Name + "." + fields[i]);
            // Only blittable element types can be pinned: the engine reads them in place.
            System.Array array = System.Array.CreateInstance(type, 2);
            GCHandle handle = GCHandle.Alloc(array, GCHandleType.Pinned);
            handle.Free();
        }

        [Test]
        public void StructsHaveTheNativeRecordLayouts()
        {
            CheckLayout(typeof(Vector2), 8, new[] { "x", "y" }, new[] { 0, 4 });
            CheckLayout(typeof(Vector3), 12, new[] { "x", "y", "z" }, new[] { 0, 4, 8 });
            CheckLayout(typeof(Vector4), 16, new[] { "x", "y", "z", "w" }, new[] { 0, 4, 8, 12 });
            CheckLayout(typeof(Quaternion), 16, new[] { "x", "y", "z", "w" }, new[] { 0, 4, 8, 12 });
            CheckLayout(typeof(Color), 16, new[] { "r", "g", "b", "a" }, new[] { 0, 4, 8, 12 });
            CheckLayout(typeof(Color32), 4, new[] { "r", "g", "b", "a" }, new[] { 0, 1, 2, 3 });
            CheckLayout(typeof(Rect), 16, new[] { "m_XMin", "m_YMin", "m_Width", "m_Height" }, new[] { 0, 4, 8, 12 });
            CheckLayout(typeof(Matrix4x4), 64, new[] { "m00", "m10", "m30", "m01", "m12", "m03", "m33" }, new[] { 0, 4, 12, 16, 36, 48, 60 });
            CheckLayout(typeof(Bounds), 24, new[] { "m_Center", "m_Extents" }, new[] { 0, 12 });
            CheckLayout(typeof(Ray), 24, new[] { "m_Origin", "m_Direction" }, new[] { 0, 12 });
            CheckLayout(typeof(Plane), 16, new[] { "m_Normal", "m_Distance" }, new[] { 0, 12 });
            Assert.AreEqual(0, Marshal.SizeOf(typeof(Mathf)) > 1 ? 1 : 0, "Mathf holds nothing");
        }

        [Test]
        public void SharedConstantsHaveTheirBitPatterns()
        {
            Assert.AreEqual(0x3727C5AC, MathAssert.Bits(MathConstants.kNormalizeEpsilon), "normalisation threshold");
            Assert.AreEqual(0x2EDBE6FE, MathAssert.Bits(MathConstants.kEqualityEpsilon), "equality tolerance");
            Assert.AreEqual(0x42652EE1, MathAssert.Bits(MathConstants.kRad2Deg), "degrees per radian");
            Assert.AreEqual(0x3C8EFA35, MathAssert.Bits(MathConstants.kDeg2Rad), "radians per degree");
            Assert.AreEqual(1, MathAssert.Bits(MathConstants.kProjectionGuard), "projection guard");
            Assert.AreEqual(0x3F7FFFEF, MathAssert.Bits(MathConstants.kQuaternionEquality), "quaternion equality");
        }
    }
}
