// Expando attributes: per-object by reference identity, null removes, lookups never create, and an
// entry goes away once its object has been collected.
using System;
using System.Runtime.CompilerServices;
using TalmarScript.Lang;

namespace TalmarTests
{
    public class ExpandoTests
    {
        private sealed class SameByValue
        {
            public override bool Equals(object other) { return other is SameByValue; }
            public override int GetHashCode() { return 1; }
        }

        [Test]
        public void AttributesBelongToTheirObject()
        {
            object target = new object(), other = new object();
            Assert.AreEqual("v", ExpandoRegistry.SetExpandoProperty(target, "name", "v"), "Set returns the value");
            Assert.AreEqual("v", ExpandoRegistry.GetExpandoProperty(target, "name"), "read back");
            Assert.IsNull(ExpandoRegistry.GetExpandoProperty(target, "missing"), "a name never set reads as null");
            Assert.IsNull(ExpandoRegistry.GetExpandoProperty(other, "name"), "another object has none");
            Assert.IsNull(ExpandoRegistry.Find(other), "and reading did not create an entry");

            SameByValue a = new SameByValue(), b = new SameByValue();
            ExpandoRegistry.SetExpandoProperty(a, "n", 1);
            ExpandoRegistry.SetExpandoProperty(b, "n", 2);
            Assert.AreEqual(1, ExpandoRegistry.GetExpandoProperty(a, "n"), "equal objects keep separate attributes");
            Assert.AreEqual(2, ExpandoRegistry.GetExpandoProperty(b, "n"));
            Assert.IsTrue(ReferenceEquals(ExpandoRegistry.GetOrCreate(a), ExpandoRegistry.Find(a)), "one entry per object");
        }

        [Test]
        public void WritingNullRemovesTheAttributeButKeepsTheEntry()
        {
            object target = new object();
            ExpandoRegistry.SetExpandoProperty(target, "name", "v");
            ExpandoRegistry.SetExpandoProperty(target, "name", null);
            Assert.IsNull(ExpandoRegistry.GetExpandoProperty(target, "name"), "removed");
            object fresh = new object();
            ExpandoRegistry.SetExpandoProperty(fresh, "name", null);
            Assert.IsTrue(ExpandoRegistry.Find(fresh) != null, "a write always ends with an entry");
            Assert.IsTrue(ReferenceEquals(fresh, ExpandoRegistry.Find(fresh).Target), "holding its target");
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static WeakReference[] AddShortLivedEntries(int count)
        {
            WeakReference[] refs = new WeakReference[count];
            for (int i = 0; i < count; i++)
            {
                object target = new object();
                ExpandoRegistry.SetExpandoProperty(target, "n", i);
                refs[i] = new WeakReference(target);
            }
            return refs;
        }

        // Entries of earlier tests in the same process go first, so counts compare like with like.
        private static void CollectGarbage()
        {
            for (int i = 0; i < 3; i++)
            {
                GC.Collect();
                GC.WaitForPendingFinalizers();
            }
        }

        [Test]
        public void CollectedObjectsLeaveTheRegistry()
        {
            object kept = new object();
            ExpandoRegistry.SetExpandoProperty(kept, "n", 0);
            CollectGarbage();
            int before = ExpandoRegistry.Count;
            WeakReference[] refs = AddShortLivedEntries(50);
            Assert.AreEqual(before + 50, ExpandoRegistry.Count, "entries while their objects live");
            CollectGarbage();
            int alive = 0;
            foreach (WeakReference r in refs)
                if (r.IsAlive)
                    alive++;
            Assert.IsTrue(alive < 50, "the collector released the targets");
            Assert.AreEqual(before + alive, ExpandoRegistry.Count, "Count purges the collected ones");
            Assert.AreEqual(0, ExpandoRegistry.GetExpandoProperty(kept, "n"), "the live entry stays");
        }

        [Test]
        public void PredicatesAnswerTheDynamicCall()
        {
            ExpandoPredicate hasTarget = e => e.Target != null;
            Expando expando = new Expando(new object());
            Assert.AreEqual(true, DelegateCalls.Call(hasTarget, new object[] { expando }), "boxed result");
            Assert.IsTrue(ExpandoPredicateAdapter.Adapt(hasTarget)(expando), "adapted to the list's predicate");
            Assert.Throws<InvalidCastException>(() => DelegateCalls.Call(hasTarget, new object[] { "not an expando" }));
        }
    }
}
