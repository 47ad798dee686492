// The dialect's dynamic array: growth with nulls, index normalisation of Slice, the insertion order
// of Unshift and Splice, range errors of the inner list, coercion to built-in arrays.
using System;
using System.Collections;
using System.Collections.Generic;
using TalmarScript.Lang;
using ScriptArray = TalmarScript.Lang.Array;

namespace TalmarTests
{
    public class ScriptArrayTests
    {
        private static string Show(ScriptArray a)
        {
            return "[" + a.Join("|") + "]";
        }

        private static IEnumerable<object> Generated()
        {
            yield return "g1";
            yield return "g2";
        }

        [Test]
        public void ConstructionFromCapacitiesValuesAndItems()
        {
            ScriptArray three = new ScriptArray(3);
            Assert.AreEqual(3, three.length, "capacity gives nulls");
            Assert.IsNull(three[2], "null element");
            Assert.Throws<ArgumentException>(() => new ScriptArray(-1));
            Assert.AreEqual("[abc]", Show(new ScriptArray("abc")), "one string is one element");
            Assert.AreEqual("[a|b|c]", Show(new ScriptArray(new object[] { "abc" })), "one enumerable item gives its elements");
            Assert.AreEqual("[1|2|3]", Show(new ScriptArray(1, 2, 3)), "items");
            Assert.AreEqual("[x|y]", Show(new ScriptArray((object)new List<string> { "x", "y" })), "an enumerable value");
            Assert.Throws<ArgumentNullException>(() => new ScriptArray((object)null));
            Assert.Throws<InvalidCastException>(() => new ScriptArray((object)5));
            Assert.AreEqual("[4|5]", Show(ScriptArray.FromBuiltin(new[] { 4, 5 })), "FromBuiltin");
            Assert.Throws<ArgumentNullException>(() => ScriptArray.FromBuiltin(null));
            Assert.IsNull(ScriptArray.FromEnumerable(null), "FromEnumerable(null)");
            Assert.AreEqual("[g1|g2]", Show(ScriptArray.FromEnumerable(Generated())), "FromEnumerable");
            Assert.Throws<InvalidCastException>(() => ScriptArray.FromEnumerable(5));
        }

        [Test]
        public void WritesAndLengthGrowWithNulls()
        {
            ScriptArray a = new ScriptArray();
            a[5] = "v";
            Assert.AreEqual(6, a.length, "index 5 of an empty array");
            for (int i = 0; i < 5; i++)
                Assert.IsNull(a[i], "null before the value at " + i);
            Assert.AreEqual("v", a[5]);
            Assert.Throws<OverflowException>(() => { a[int.MaxValue] = 1; });
            Assert.AreEqual(6, a.length, "the overflow comes before any growth");
            Assert.Throws<ArgumentOutOfRangeException>(() => { object unused = a[6]; });
            Assert.Throws<ArgumentOutOfRangeException>(() => { a[-1] = 1; });
            a.length = 2;
            Assert.AreEqual(2, a.length, "shrinks");
            a.length = 4;
            Assert.AreEqual("[|||]", Show(a), "grows with nulls again");
            a.Clear();
            Assert.AreEqual(0, a.length, "Clear");
        }

        [Test]
        public void StackAndQueueOperations()
        {
            ScriptArray a = new ScriptArray();
            Assert.AreEqual(0, a.Add("a"), "Add returns the index");
            Assert.AreEqual(2, a.Push("b"), "Push returns the length");
            Assert.AreEqual(5, a.push("c", "d", "e"), "Push with more values");
            Assert.Throws<ArgumentNullException>(() => a.Push("x", (object[])null));
            Assert.AreEqual("e", a.Pop(), "Pop");
            Assert.AreEqual("a", a.shift(), "shift");
            Assert.AreEqual("[b|c|d]", Show(a), "after pop and shift");
            ScriptArray four = new ScriptArray();
            four.Push(4);
            Assert.AreEqual(4, four.Unshift(1, 2, 3), "Unshift returns the length");
            Assert.AreEqual("[1|2|3|4]", Show(four), "value, then further values, then old elements");
            ScriptArray empty = new ScriptArray();
            Assert.Throws<ArgumentOutOfRangeException>(() => empty.Pop());
            Assert.Throws<ArgumentOutOfRangeException>(() => empty.Shift());
            Assert.Throws<ArgumentNullException>(() => empty.Unshift(1, null));
        }

        [Test]
        public void SliceSpliceAndConcat()
        {
            ScriptArray five = new ScriptArray(1, 2, 3, 4, 5);
            Assert.AreEqual("[4|5]", Show(five.Slice(-2)), "negative start counts from the end");
            Assert.AreEqual("[2|3]", Show(five.slice(1, 3)), "start up to end");
            Assert.AreEqual("[2|3|4]", Show(five.Slice(1, -1)), "negative end");
            Assert.Throws<ArgumentOutOfRangeException>(() => five.Slice(3, 1));
            Assert.Throws<ArgumentException>(() => five.Slice(2, 9));
            Assert.Throws<ArgumentOutOfRangeException>(() => five.Slice(-9));

            ScriptArray s = new ScriptArray(0, 1, 2, 3);
            s.Splice(1, 2, "x");
            Assert.AreEqual("[0|x|3]", Show(s), "delete two, insert one");
            s.splice(1, 0, "y", "z");
            Assert.AreEqual("[0|y|z|x|3]", Show(s), "insert only");
            Assert.Throws<ArgumentNullException>(() => s.Splice(0, 0, null));

            ScriptArray joined = five.Concat(new[] { 6, 7 }, ScriptArray.FromBuiltin(new[] { 8 }), Generated());
            Assert.AreEqual("[1|2|3|4|5|6|7|8|g1|g2]", Show(joined), "copies, collections, then coerced enumerables");
            Assert.AreEqual(5, five.length, "Concat leaves the receiver");
            Assert.Throws<ArgumentNullException>(() => five.Concat(null));
            Assert.Throws<InvalidCastException>(() => five.Concat(new int[0], 5));
        }

        [Test]
        public void JoinSortReverseAndRemove()
        {
            ScriptArray a = new ScriptArray(3, null, 1);
            Assert.AreEqual("3,,1", a.ToString(), "default separator, null joins as nothing");
            a.Remove(null);
            Assert.AreEqual("[3|1]", Show(a), "Remove takes the first equal element");
            Assert.IsTrue(ReferenceEquals(a, a.Sort()), "Sort returns the array");
            Assert.AreEqual("[1|3]", Show(a), "sorted");
            Assert.IsTrue(ReferenceEquals(a, a.reverse()), "reverse returns the array");
            ScriptArray b = new ScriptArray(2, 9, 4);
            b.Sort((x, y) => (int)y - (int)x);
            Assert.AreEqual("[9|4|2]", Show(b), "sorted with a comparison");
            ArrayComparison descending = (x, y) => (int)y - (int)x;
            Assert.AreEqual(7, DelegateCalls.Call(descending, new object[] { 1, 8, 99 }), "dynamic call compares the first two");
            Assert.Throws<IndexOutOfRangeException>(() => DelegateCalls.Call(descending, new object[] { 1 }));
        }

        [Test]
        public void CoercionToBuiltinArrays()
        {
            ScriptArray a = new ScriptArray("p", "q");
            string[] strings = (string[])a.Coerce(typeof(string[]));
            Assert.AreEqual(2, strings.Length, "a string array");
            Assert.AreEqual("q", strings[1]);
            Assert.IsTrue(ReferenceEquals(a, a.Coerce(typeof(IList))), "a non-array type gives the Array itself");
            Assert.Throws<InvalidCastException>(() => new ScriptArray(1, "two").ToBuiltin(typeof(int)));
        }
    }
}
