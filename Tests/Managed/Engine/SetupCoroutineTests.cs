// Calls by reflection that the host falls back to when it cannot bind an argument.
using System;
using System.Reflection;
using TalmarEngine;

namespace TalmarTests
{
    public class SetupCoroutineTests
    {
        private class Target
        {
            public string calls = "";
            private void Ping() { calls += "ping;"; }
            private void Take(float f) { calls += "take " + f + ";"; }
            private static int Twice(int v) { return v * 2; }
            private void Fail() { throw new InvalidOperationException("inside"); }
        }

        [Test]
        public void InvokeMemberCallsWithOrWithoutArgument()
        {
            Target t = new Target();
            SetupCoroutine.InvokeMember(t, "Ping", null);
            SetupCoroutine.InvokeMember(t, "Take", 2.5f);
            // Reflection converts an int to the float parameter.
            SetupCoroutine.InvokeMember(t, "Take", 3);
            Assert.AreEqual("ping;take 2.5;take 3;", t.calls);
        }

        [Test]
        public void InvokeStaticReturnsTheResult()
        {
            Assert.AreEqual(42, SetupCoroutine.InvokeStatic(typeof(Target), "Twice", 21));
        }

        [Test]
        public void ExceptionsOfTheCalledMethodReachTheCaller()
        {
            TargetInvocationException e = Assert.Throws<TargetInvocationException>(() => SetupCoroutine.InvokeMember(new Target(), "Fail", null));
            Assert.AreEqual("inside", e.InnerException.Message);
            Assert.Throws<MissingMethodException>(() => SetupCoroutine.InvokeMember(new Target(), "NoSuchMethod", null));
        }

        [Test]
        public void TypeLoaderAnswersNullOnFailure()
        {
            Assert.AreEqual(typeof(string), TypeLoader.GetType("System.String", "mscorlib"));
            Assert.IsNull(TypeLoader.GetType("System.String", "NoSuchAssembly"));
            Assert.IsNull(TypeLoader.GetType("No.Such.Type", "mscorlib"));
        }
    }
}
