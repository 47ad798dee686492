// Marks a method as a test of the managed test host: each one is its own ctest test.
using System;

namespace TalmarTests
{
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class TestAttribute : Attribute
    {
    }
}
