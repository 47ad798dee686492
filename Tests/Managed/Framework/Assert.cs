// Assertions for managed tests; a failed one throws AssertionException, which the host reports.
using System;

namespace TalmarTests
{
    public sealed class AssertionException : Exception
    {
        public AssertionException(string message) : base(message) { }
    }

    public static class Assert
    {
        public static void AreEqual(object expected, object actual, string what = null)
        {
            if (!object.Equals(expected, actual))
                throw new AssertionException((what != null ? what + ": " : "") + "expected <" + Show(expected) + "> but was <" + Show(actual) + ">");
        }

        public static void IsTrue(bool condition, string what = null)
        {
            if (!condition)
                throw new AssertionException(what ?? "expected true");
        }

        public static void IsFalse(bool condition, string what = null)
        {
            if (condition)
                throw new AssertionException(what ?? "expected false");
        }

        public static void IsNull(object value, string what = null)
        {
            if (value != null)
                throw new AssertionException((what ?? "expected null") + ", was <" + Show(value) + ">");
        }

        public static void Contains(string expectedPart, string text, string what = null)
        {
            if (text == null || text.IndexOf(expectedPart, StringComparison.Ordinal) < 0)
                throw new AssertionException((what != null ? what + ": " : "") + "expected <" + Show(text) + "> to contain <" + expectedPart + ">");
        }

        public static T Throws<T>(Action action) where T : Exception
        {
            try
            {
                action();
            }
            catch (T e)
            {
                return e;
            }
            catch (Exception e)
            {
                throw new AssertionException("expected " + typeof(T).Name + " but got " + e.GetType().Name + ": " + e.Message);
            }
            throw new AssertionException("expected " + typeof(T).Name + " but nothing was thrown");
        }

        private static string Show(object value)
        {
            if (value == null)
                return "null";
            string s = value as string;
            return s != null ? "\"" + s.Replace("\n", "\\n") + "\"" : value.ToString();
        }
    }
}
