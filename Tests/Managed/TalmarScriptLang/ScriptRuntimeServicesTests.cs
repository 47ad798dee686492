// Runtime services of the dialect: coroutine start of returned generators, Expando fallback of
// dynamic member access, for-in write-back, value-type write-back, extensions and global parsing.
using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;
using TalmarScript.Lang;
using ScriptArray = TalmarScript.Lang.Array;

namespace TalmarTests
{
    public class ScriptRuntimeServicesTests
    {
        // Stands in for the behaviour base class: it records the coroutines it is asked to start.
        public class FakeBehaviour
        {
            public readonly List<IEnumerator> Started = new List<IEnumerator>();

            public object StartCoroutine_Auto(IEnumerator routine)
            {
                Started.Add(routine);
                return "started";
            }
        }

        public class FakeScript : FakeBehaviour
        {
            public int Counter;
            public Vector3 position;
            public Vector3 Velocity { get; set; }

            public IEnumerator Routine() { yield return null; }
            public static IEnumerator StaticRoutine() { yield return null; }
            public int Add(int a, int b) { return a + b; }
            public object Nothing() { return null; }
        }

        public class NotAScript
        {
            public IEnumerator Routine() { yield return null; }
        }

        [Test]
        public void InvokeStartsGeneratorsOfScriptInstanceMethods()
        {
            FakeScript script = new FakeScript();
            Assert.AreEqual("started", ScriptRuntimeServices.Invoke(script, "Routine", new object[0], typeof(FakeBehaviour)), "started as a coroutine");
            Assert.AreEqual(1, script.Started.Count, "one coroutine");
            object fromStatic = ScriptRuntimeServices.Invoke(script, "StaticRoutine", new object[0], typeof(FakeBehaviour));
            Assert.IsTrue(fromStatic is IEnumerator, "a static method's generator comes back unchanged");
            object fromOther = ScriptRuntimeServices.Invoke(new NotAScript(), "Routine", new object[0], typeof(FakeBehaviour));
            Assert.IsTrue(fromOther is IEnumerator, "so does that of an object that is no script");
            Assert.AreEqual(1, script.Started.Count, "nothing else was started");
            Assert.AreEqual(5, ScriptRuntimeServices.Invoke(script, "Add", new object[] { 2, 3 }, typeof(FakeBehaviour)), "plain results pass through");
            Assert.AreEqual(5, ScriptRuntimeServices.Invoke(script, "Add", new object[] { 2.0, 3L }, typeof(FakeBehaviour)), "arguments are coerced");
            Assert.IsNull(ScriptRuntimeServices.Invoke(script, "Nothing", null, typeof(FakeBehaviour)), "null");
            Assert.Throws<MissingMethodException>(() => ScriptRuntimeServices.Invoke(script, "Missing", new object[0], typeof(FakeBehaviour)));
        }

        [Test]
        public void MissingMembersFallBackToExpandoOnReferenceTypesOnly()
        {
            FakeScript script = new FakeScript();
            Assert.IsNull(ScriptRuntimeServices.GetProperty(script, "health"), "no attribute yet");
            Assert.AreEqual(7, ScriptRuntimeServices.SetProperty(script, "health", 7), "Set returns the value");
            Assert.AreEqual(7, ScriptRuntimeServices.GetProperty(script, "health"), "read back from the attribute");
            ScriptRuntimeServices.SetProperty(script, "Counter", 3.0);
            Assert.AreEqual(3, script.Counter, "an existing field is written, coerced");
            Assert.AreEqual(3, ScriptRuntimeServices.GetProperty(script, "Counter"), "and read");
            Assert.IsNull(ExpandoRegistry.GetExpandoProperty(script, "Counter"), "no attribute for a real member");
            object boxed = new Vector3(1, 2, 3);
            Assert.AreEqual(2f, ScriptRuntimeServices.GetProperty(boxed, "y"), "a value type's field");
            Assert.Throws<MissingMemberException>(() => ScriptRuntimeServices.GetProperty(boxed, "missing"));
            Assert.Throws<MissingMemberException>(() => ScriptRuntimeServices.SetProperty(boxed, "missing", 1));
            Assert.AreEqual(3, ScriptRuntimeServices.GetProperty("abc", "length"), "length of a string through the extensions");
            Assert.AreEqual(2, ScriptRuntimeServices.GetProperty(new[] { 1, 2 }, "length"), "length of an array");
        }

        [Test]
        public void ForInLoopsWriteBackIntoValueArraysAndDialectArrays()
        {
            IEnumerator none = ScriptRuntimeServices.GetEnumerator(null);
            Assert.IsFalse(none.MoveNext(), "null enumerates nothing");

            Vector3[] points = { new Vector3(1, 0, 0), new Vector3(2, 0, 0) };
            IEnumerator e = ScriptRuntimeServices.GetEnumerator(points);
            while (e.MoveNext())
            {
                Vector3 p = (Vector3)e.Current;
                p.y = 5;
                ScriptRuntimeServices.Update(e, p);
            }
            Assert.AreEqual(5f, points[0].y, "first element updated");
            Assert.AreEqual(5f, points[1].y, "second element updated");

            ScriptArray array = new ScriptArray(1, 2);
            IEnumerator ae = ScriptRuntimeServices.GetEnumerator(array);
            while (ae.MoveNext())
                ScriptRuntimeServices.Update(ae, (int)ae.Current * 10);
            Assert.AreEqual("10,20", array.ToString(), "dialect array updated");
            ae.Reset();
            Assert.IsTrue(ae.MoveNext() && (int)ae.Current == 10, "Reset starts over");

            List<object> objects = new List<object> { "a", "b" };
            IEnumerator oe = ScriptRuntimeServices.GetEnumerator(objects);
            oe.MoveNext();
            ScriptRuntimeServices.Update(oe, "changed");
            Assert.AreEqual("a", objects[0], "a list's own enumerator drops the write");

            IEnumerator given = objects.GetEnumerator();
            Assert.IsTrue(ReferenceEquals(given, ScriptRuntimeServices.GetEnumerator(given)), "an enumerator is used as it is");
            Assert.Throws<ArgumentException>(() => ScriptRuntimeServices.GetEnumerator(42));
            Assert.Throws<ArgumentNullException>(() => ScriptRuntimeServices.Update(null, 1));
        }

        [Test]
        public void ValueTypeWriteBackStopsAtTheFirstFailure()
        {
            FakeScript script = new FakeScript();
            Vector3[] slots = new Vector3[2];
            ScriptRuntimeServices.PropagateValueTypeChanges(new StructWriteBack[]
            {
                new ElementStructWriteBack(slots, 1L, new Vector3(1, 2, 3)),
                new MemberStructWriteBack(script, "position", new Vector3(4, 5, 6)),
                new MemberStructWriteBack(script, "Velocity", new Vector3(7, 8, 9)),
            });
            Assert.IsTrue(slots[1].Equals(new Vector3(1, 2, 3)), "element written, index coerced");
            Assert.IsTrue(script.position.Equals(new Vector3(4, 5, 6)), "field written");
            Assert.IsTrue(script.Velocity.Equals(new Vector3(7, 8, 9)), "property written");

            ScriptRuntimeServices.PropagateValueTypeChanges(new StructWriteBack[]
            {
                new MemberStructWriteBack(new object(), "position", new Vector3(1, 1, 1)),
                new MemberStructWriteBack(script, "position", Vector3.zero),
            });
            Assert.IsTrue(script.position.Equals(new Vector3(4, 5, 6)), "a missing field stops the chain");
            Assert.IsFalse(new MemberStructWriteBack(script, "position", "text").Propagate(), "a reference value is not written back");
            Assert.IsFalse(new ElementStructWriteBack(new object(), 0, Vector3.one).Propagate(), "no indexer");
            Dictionary<string, Vector3> named = new Dictionary<string, Vector3>();
            Assert.IsTrue(new ElementStructWriteBack(named, "spawn", Vector3.one).Propagate(), "an indexer that is no list");
            Assert.IsTrue(named["spawn"].Equals(Vector3.one), "written through the indexer");
        }

        [Test]
        public void ExtensionsAndGlobals()
        {
            Assert.IsTrue(ScriptExtensions.op_Equality('a', "a"), "'a' == \"a\"");
            Assert.IsFalse(ScriptExtensions.op_Equality('a', "ab"), "'a' == \"ab\"");
            Assert.IsTrue(ScriptExtensions.op_Inequality('a', ""), "'a' != \"\"");
            Assert.IsTrue(ScriptExtensions.op_Equality("b", 'b'), "\"b\" == 'b'");
            Assert.IsTrue(ScriptExtensions.op_Inequality("b", 'c'), "\"b\" != 'c'");
            Assert.IsFalse(ScriptExtensions.op_Equality('a', (string)null), "null string");
            Assert.AreEqual(3, ScriptExtensions.get_length(new int[3]), "array length");
            Assert.IsTrue(ScriptExtensions.ToBoolean(1), "1 is true");
            Assert.IsFalse(ScriptExtensions.ToBoolean("False"), "text converts too");

            Assert.AreEqual(3, ScriptGlobals.ParseInt(3.9f), "truncates");
            Assert.AreEqual(-3, ScriptGlobals.ParseInt(-3.9), "toward zero");
            Assert.Throws<OverflowException>(() => ScriptGlobals.ParseInt(3e10));
            Assert.Throws<OverflowException>(() => ScriptGlobals.ParseInt(float.NaN));
            Assert.AreEqual(42, ScriptGlobals.ParseInt("42"), "text");
            Assert.Throws<FormatException>(() => ScriptGlobals.ParseInt("4x"));
            Assert.AreEqual(1234.5f, ScriptGlobals.ParseFloat("1,234.5"), "thousands separators");
            Assert.AreEqual(2.5f, ScriptGlobals.ParseFloat(2.5), "from double");
            Assert.Throws<FormatException>(() => ScriptGlobals.ParseFloat("abc"));
            Assert.Throws<NotImplementedException>(() => ScriptGlobals.NotImplemented(null));
            Assert.IsNull(ScriptRuntimeServices.GetTypeOrNull(null), "type of null");
            Assert.AreEqual(typeof(string), ScriptRuntimeServices.GetTypeOrNull("s"), "type of a string");
        }
    }
}
