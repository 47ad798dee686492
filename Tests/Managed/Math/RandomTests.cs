// Random: seeding, the fixed sequence a seed gives, the ranges of the float and integer draws
// (both ends of value reachable), and the draw order of the vector and rotation calls.
using System;
using TalmarEngine;
using Random = TalmarEngine.Random;

namespace TalmarTests
{
    public class RandomTests
    {
        // The engine's generator written out from its definition, to predict the draws.
        private sealed class Reference
        {
            public uint x, y, z, w;

            public Reference(int seed)
            {
                uint s = (uint)seed;
                x = s;
                y = unchecked(s * 1812433253u + 1u);
                z = unchecked(s * 88293849u + 1812433254u);
                w = unchecked(s * 1790253981u + 1900727103u);
            }

            public uint Next()
            {
                uint t = x ^ (x << 11);
                x = y;
                y = z;
                z = w;
                w = w ^ (w >> 19) ^ t ^ (t >> 8);
                return w;
            }

            public float Value()
            {
                return (float)(Next() & 0x7FFFFFu) * MathAssert.FromBits(0x34000001);
            }

            public float Range(float min, float max)
            {
                float t = Value();
                return min == max ? min : (float)((float)(min * t) + (float)(max * (float)(1f - t)));
            }
        }

        // A seed whose first draw has the given low 23 bits.
        private static int SeedWithFirstBits(uint bits)
        {
            for (uint seed = 1; ; seed++)
            {
                uint x = seed;
                uint w = unchecked(seed * 1790253981u + 1900727103u);
                uint t = x ^ (x << 11);
                if (((w ^ (w >> 19) ^ t ^ (t >> 8)) & 0x7FFFFFu) == bits)
                    return (int)seed;
            }
        }

        [Test]
        public void AFixedSeedGivesAFixedSequence()
        {
            Random.seed = 12345;
            Assert.AreEqual(12345, Random.seed, "the seed reads back until the first draw");
            Reference r = new Reference(12345);
            for (int i = 0; i < 5; i++)
            {
                MathAssert.Exactly(r.Value(), Random.value, "value " + i);
                MathAssert.Exactly(r.Range(-3f, 7f), Random.Range(-3f, 7f), "float Range " + i);
                Assert.AreEqual((int)(10u + r.Next() % 90u), Random.Range(10, 100), "int Range " + i);
            }
            Assert.AreEqual((int)r.x, Random.seed, "seed reads the first state word after draws");
            Assert.IsFalse(Random.seed == 12345, "the first state word moved on");

            Random.seed = -7;
            Reference negative = new Reference(-7);
            Assert.AreEqual(negative.Next() % 0xFFFFFFFFu, unchecked((uint)Random.Range(int.MinValue, int.MaxValue) - 0x80000000u), "negative seeds and the full range, unsigned");
        }

        [Test]
        public void IntegerRangesIncludeTheMinimumOnly()
        {
            Random.seed = 99;
            for (int i = 0; i < 200; i++)
            {
                Assert.AreEqual(0, Random.Range(0, 1), "0 .. 1");
                Assert.AreEqual(5, Random.Range(5, 5), "5 .. 5");
                int down = Random.Range(5, 2);
                Assert.IsTrue(down >= 3 && down <= 5, "5 .. 2 gives 3, 4 or 5: " + down);
                int wide = Random.RandomRange(int.MinValue, int.MaxValue);
                Assert.IsTrue(wide < int.MaxValue, "the whole range without overflow");
            }
        }

        [Test]
        public void FloatDrawsReachBothEnds()
        {
            int allBits = SeedWithFirstBits(0x7FFFFFu);
            Random.seed = allBits;
            Assert.AreEqual(1f, Random.value, "all 23 bits set gives exactly 1");
            Random.seed = allBits;
            Assert.AreEqual(2f, Random.Range(2f, 5f), "so the minimum is reachable");
            Random.seed = SeedWithFirstBits(0u);
            Assert.AreEqual(5f, Random.RandomRange(2f, 5f), "and t = 0 gives the maximum");
            // Equal bounds give that bound exactly, though the blend of the two can land a rounding
            // step off it (3 x t + 3 x (1 - t) is 2.9999998 for some t), and still draw.
            Random.seed = 3;
            Reference shadow = new Reference(3);
            for (int i = 0; i < 256; i++)
            {
                foreach (float bound in new[] { 4f, 3f, 0.1f, -7.3f })
                {
                    Assert.AreEqual(bound, Random.Range(bound, bound), "equal bounds " + bound + ", draw " + i);
                    shadow.Value();
                }
            }
            MathAssert.Exactly(shadow.Value(), Random.value, "each equal-bounds range drew once");
            for (int i = 0; i < 200; i++)
            {
                float v = Random.value;
                Assert.IsTrue(v >= 0f && v <= 1f, "value in [0, 1]: " + v);
                float reversed = Random.Range(5f, 2f);
                Assert.IsTrue(reversed >= 2f && reversed <= 5f, "reversed bounds still lie between them: " + reversed);
            }
        }

        [Test]
        public void VectorsAndRotationsDrawInTheirOrder()
        {
            Random.seed = 2024;
            Reference r = new Reference(2024);
            float z = r.Range(-1f, 1f);
            r.Range(0f, 6.2831855f);
            MathAssert.Exactly(z, Random.onUnitSphere.z, "onUnitSphere draws z first");

            float angle = r.Range(0f, 6.2831855f);
            float radius = (float)Math.Sqrt(r.Range(0f, 1f));
            Vector2 circle = Random.insideUnitCircle;
            MathAssert.Near((float)Math.Cos(angle) * radius, circle.x, 1e-6f, "insideUnitCircle x");
            MathAssert.Near((float)Math.Sin(angle) * radius, circle.y, 1e-6f, "insideUnitCircle y");

            for (int i = 0; i < 200; i++)
            {
                MathAssert.Near(1f, Random.onUnitSphere.magnitude, 1e-5f, "on the sphere");
                Assert.IsTrue(Random.insideUnitSphere.magnitude <= 1.00001f, "inside the sphere");
                Assert.IsTrue(Random.insideUnitCircle.magnitude <= 1.00001f, "inside the circle");
                Quaternion q = Random.rotation;
                Assert.IsTrue(q.w >= 0f, "w is never negative");
                MathAssert.Near(1f, Quaternion.Dot(q, q), 1e-5f, "unit rotation");
            }
        }
    }
}
