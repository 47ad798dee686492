// Marks a method as a test of the managed test host: each one is its own ctest test. A static method
// of the class marked [TearDown] runs after each of its tests, also after a failing one: there a
// class puts back what its tests change for the whole process (objects, settings).
using System;

namespace TalmarTests
{
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class TestAttribute : Attribute
    {
    }

    [AttributeUsage(AttributeTargets.Method)]
    public sealed class TearDownAttribute : Attribute
    {
    }
}
