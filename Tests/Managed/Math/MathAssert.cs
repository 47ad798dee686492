// Float assertions for the math tests: exact bit patterns and closeness within a tolerance.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public static class MathAssert
    {
        public static int Bits(float f)
        {
            return BitConverter.ToInt32(BitConverter.GetBytes(f), 0);
        }

        public static float FromBits(int bits)
        {
            return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
        }

        public static void Exactly(float expected, float actual, string what)
        {
            if (Bits(expected) != Bits(actual) && !(float.IsNaN(expected) && float.IsNaN(actual)))
                throw new AssertionException(what + ": expected " + expected.ToString("R") + " but was " + actual.ToString("R"));
        }

        public static void Near(float expected, float actual, float tolerance, string what)
        {
            if (!(Math.Abs((double)expected - actual) <= tolerance))
                throw new AssertionException(what + ": expected " + expected.ToString("R") + " +- " + tolerance + " but was " + actual.ToString("R"));
        }

        public static void Exactly(Vector3 expected, Vector3 actual, string what)
        {
            Exactly(expected.x, actual.x, what + ".x");
            Exactly(expected.y, actual.y, what + ".y");
            Exactly(expected.z, actual.z, what + ".z");
        }

        public static void Near(Vector3 expected, Vector3 actual, float tolerance, string what)
        {
            Near(expected.x, actual.x, tolerance, what + ".x");
            Near(expected.y, actual.y, tolerance, what + ".y");
            Near(expected.z, actual.z, tolerance, what + ".z");
        }

        public static void Near(Quaternion expected, Quaternion actual, float tolerance, string what)
        {
            Near(expected.x, actual.x, tolerance, what + ".x");
            Near(expected.y, actual.y, tolerance, what + ".y");
            Near(expected.z, actual.z, tolerance, what + ".z");
            Near(expected.w, actual.w, tolerance, what + ".w");
        }
    }
}
