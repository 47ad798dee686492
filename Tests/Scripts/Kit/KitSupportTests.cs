// The kit's intrusive list with its walkers, the rectangle in space and the easing curves.
using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.InteropServices;
using TalmarEngine;

namespace TalmarTests
{
    public class VexLinkedListTests
    {
        class Item : ILinkable<Item>
        {
            public readonly string name;
            public Item(string name) { this.name = name; }
            public Item Prev { get; set; }
            public Item Next { get; set; }
        }

        static VexLinkedList<Item> List(out Item[] items, params string[] names)
        {
            var list = new VexLinkedList<Item>();
            items = new Item[names.Length];
            for (int i = 0; i < names.Length; i++)
                list.Add(items[i] = new Item(names[i]));
            return list;
        }

        // The names from First along Next, checking every Prev on the way.
        static string Order(VexLinkedList<Item> list)
        {
            var names = new List<string>();
            Item prev = null;
            for (Item item = list.First; item != null; item = item.Next)
            {
                Assert.IsTrue(ReferenceEquals(prev, item.Prev) || prev == null, item.name + "'s Prev is its predecessor");
                names.Add(item.name);
                prev = item;
            }
            return string.Join(" ", names.ToArray());
        }

        [Test]
        public void AddPutsItemsInFrontAndWalksSeeThemNewestFirst()
        {
            Item[] items;
            VexLinkedList<Item> list = List(out items, "A", "B", "C");
            Assert.AreEqual("C B A", Order(list));
            Assert.AreEqual(3, list.Count);

            var walked = new List<string>();
            ListWalker<Item> walker = list.GetWalker();
            Assert.IsFalse(walker.AtEnd(), "a walker of a filled list stands on First");
            while (walker.Current != null)
            {
                walked.Add(walker.Current.name);
                walker.Next();
            }
            Assert.AreEqual("C B A", string.Join(" ", walked.ToArray()), "walker");

            var cursor = new List<string>();
            for (bool more = list.Restart(); more; more = list.MoveNext())
                cursor.Add(list.Current.name);
            Assert.AreEqual("C B A", string.Join(" ", cursor.ToArray()), "built-in cursor");

            var empty = new VexLinkedList<Item>();
            Assert.IsTrue(empty.IsEmpty);
            Assert.IsTrue(new ListWalker<Item>().Start(empty), "Start on an empty list answers true: at the end");
            Assert.IsFalse(new ListWalker<Item>().Start(list), "and false on a filled one");
            Assert.IsFalse(empty.Restart(), "the cursor finds nothing in an empty list");
        }

        [Test]
        public void RemovingUnderAWalkerOrTheCursorKeepsTheWalkGoing()
        {
            Item[] items;
            VexLinkedList<Item> list = List(out items, "A", "B", "C", "D");   // D C B A
            ListWalker<Item> walker = list.GetWalker();
            walker.Next();                                                    // on C
            list.Remove(items[2]);
            Assert.AreEqual("D", walker.Current.name, "a removed middle item moves its walker to the predecessor");
            walker.Next();
            Assert.AreEqual("B", walker.Current.name, "so the walk goes on with the successor");
            Assert.IsNull(items[2].Prev);
            Assert.IsNull(items[2].Next, "the removed item's links are cleared");

            ListWalker<Item> atFirst = list.GetWalker();                      // on D
            list.Remove(items[3]);
            Assert.AreEqual("B", atFirst.Current.name, "removing the first item moves its walker to the new first");
            Assert.AreEqual("B A", Order(list));
            Assert.AreEqual(2, list.Count);
            walker.Release();
            atFirst.Release();

            VexLinkedList<Item> cursorList = List(out items, "A", "B", "C");  // C B A
            var seen = new List<string>();
            for (bool more = cursorList.Restart(); more; more = cursorList.MoveNext())
            {
                seen.Add(cursorList.Current.name);
                cursorList.Remove(cursorList.Current);
            }
            Assert.AreEqual("C B A", string.Join(" ", seen.ToArray()), "the cursor survives removing Current");
            Assert.IsTrue(cursorList.IsEmpty);
            Assert.AreEqual(0, cursorList.Count);
        }

        [Test]
        public void WalkersArePooledAndClearUnlinksEverything()
        {
            Item[] items;
            VexLinkedList<Item> list = List(out items, "A", "B");
            ListWalker<Item> first = list.GetWalker();
            while (first.Next()) { }
            Assert.IsTrue(ReferenceEquals(first, list.GetWalker()), "a finished walker is the next one handed out");
            ListWalker<Item> other = list.GetWalker();
            Assert.IsFalse(ReferenceEquals(first, other), "a walker still out is not handed out twice");
            other.Release();
            other.Release();
            Assert.IsTrue(ReferenceEquals(other, list.GetWalker()), "a second release does not pool the walker twice");
            Assert.IsFalse(ReferenceEquals(other, list.GetWalker()), "and it is handed out once");

            list.Clear();
            Assert.AreEqual(0, list.Count);
            Assert.IsNull(list.First);
            foreach (Item item in items)
            {
                Assert.IsNull(item.Prev, item.name + " Prev");
                Assert.IsNull(item.Next, item.name + " Next");
            }
        }

        [Test]
        public void AddRemoveAndWalksAllocateNothing()
        {
            MethodInfo method = typeof(GC).GetMethod("GetAllocatedBytesForCurrentThread", BindingFlags.Public | BindingFlags.Static);
            Assert.IsTrue(method != null, "the runtime counts the bytes a thread allocates");
            var allocated = (Func<long>)Delegate.CreateDelegate(typeof(Func<long>), method);

            var list = new VexLinkedList<LinkNode<int>>();
            var nodes = new LinkNode<int>[8];
            for (int i = 0; i < nodes.Length; i++)
                nodes[i] = new LinkNode<int>(i);
            int sum = 0;
            Action round = () =>
            {
                for (int step = 0; step < 10000; step++)
                {
                    LinkNode<int> node = nodes[step % nodes.Length];
                    if (node.Next == null && node.Prev == null && !ReferenceEquals(list.First, node))
                        list.Add(node);
                    else
                        list.Remove(node);
                    if (step % 16 == 0)
                    {
                        ListWalker<LinkNode<int>> walker = list.GetWalker();
                        while (walker.Current != null)
                        {
                            sum += walker.Current.value;
                            walker.Next();
                        }
                        for (bool more = list.Restart(); more; more = list.MoveNext())
                            sum += list.Current.value;
                    }
                }
                list.Clear();
            };
            round();
            long before = allocated();
            round();
            long after = allocated();
            Assert.AreEqual(0L, after - before, "bytes allocated by 10,000 steps (sum " + sum + ")");
        }
    }

    public class Rect3DTests
    {
        static void Is(Vector3 expected, Vector3 actual, string what)
        {
            Assert.IsTrue(Vector3.Distance(expected, actual) < 1e-5f, what + ": expected " + expected + ", got " + actual);
        }

        [Test]
        public void FromARectTheCornersLieInThePlaneWithYUp()
        {
            var rect = new Rect3D(new Rect(1f, 2f, 3f, 4f));
            Is(new Vector3(1f, 6f, 0f), rect.TopLeft(), "top-left");
            Is(new Vector3(4f, 6f, 0f), rect.TopRight(), "top-right");
            Is(new Vector3(1f, 2f, 0f), rect.BottomLeft(), "bottom-left");
            Is(new Vector3(4f, 2f, 0f), rect.BottomRight(), "bottom-right");
            Assert.AreEqual(3f, rect.Width());
            Assert.AreEqual(4f, rect.Height());
            ClipFixture.RectIs(1f, 2f, 3f, 4f, rect.ToRect(), "ToRect round-trips");

            rect.TransformInPlace(Matrix4x4.Scale(new Vector3(2f, 2f, 2f)));
            Assert.AreEqual(6f, rect.Width(), "the width is measured again after a move, not read from the cache");
            Assert.AreEqual(8f, rect.Height());

            var zero = new Rect3D();
            Assert.AreEqual(0f, zero.Width(), "the zeroed value is an empty rectangle");
            Assert.AreEqual(0f, zero.Height());
            Assert.AreEqual(56, Marshal.SizeOf(typeof(Rect3D)), "fourteen floats");
        }

        [Test]
        public void TransformedDerivesTheFourthCornerAgain()
        {
            var rect = new Rect3D(new Vector3(0f, 1f, 0f), new Vector3(2f, 1f, 0f), new Vector3(0f, 0f, 0f));
            Matrix4x4 move = Matrix4x4.TRS(new Vector3(5f, -1f, 2f), Quaternion.Euler(0f, 0f, 90f), new Vector3(1f, 3f, 1f));
            Rect3D moved = Rect3D.Transformed(rect, move);
            Rect3D inPlace = rect;
            inPlace.TransformInPlace(move);
            Is(inPlace.TopLeft(), moved.TopLeft(), "top-left");
            Is(inPlace.TopRight(), moved.TopRight(), "top-right");
            Is(inPlace.BottomLeft(), moved.BottomLeft(), "bottom-left");
            Is(inPlace.BottomRight(), moved.BottomRight(), "bottom-right, derived from the other three");
            ClipFixture.Near(2f, moved.Width(), "rotation keeps the width");
            ClipFixture.Near(3f, moved.Height(), "the scaled height");
            ClipFixture.Near(2f, rect.Width(), "the source is left as it was");
        }
    }

    public class EasingCurveTests
    {
        const float B = 2f, C = 3f, D = 1.5f;

        static EasingFunction Curve(string name)
        {
            return VexAnimation.GetEasing((VexAnimation.EASE_CURVE)Enum.Parse(typeof(VexAnimation.EASE_CURVE), name));
        }

        [Test]
        public void TheFortyTwoCurvesKeepTheirNumbersAndEnds()
        {
            string[] names = Enum.GetNames(typeof(VexAnimation.EASE_CURVE));
            Assert.AreEqual(42, names.Length);
            Assert.AreEqual(22, (int)VexAnimation.EASE_CURVE.OutExpo, "scenes store the numbers");
            Assert.AreEqual(41, (int)VexAnimation.EASE_CURVE.Spring);
            // The exponential curves have no special case at their ends.
            var start = new Dictionary<string, float> { { "InExpo", B + C / 1024f }, { "InOutExpo", B + C / 2048f } };
            var end = new Dictionary<string, float> { { "OutExpo", B + C * (1f - 1f / 1024f) }, { "InOutExpo", B + C - C / 2048f } };
            foreach (string name in names)
            {
                EasingFunction f = Curve(name);
                Assert.AreEqual(name, f.Method.Name, "GetEasing hands out the curve of its name");
                ClipFixture.Near(start.ContainsKey(name) ? start[name] : B, f(0f, B, C, D), name + " at 0", 1e-4f);
                ClipFixture.Near(end.ContainsKey(name) ? end[name] : B + C, f(D, B, C, D), name + " at d", 1e-4f);
                for (int i = 0; i <= 300; i++)
                {
                    float value = f(D * i / 300f, B, C, D);
                    Assert.IsFalse(float.IsNaN(value) || float.IsInfinity(value), name + " is finite at step " + i);
                }
            }
            ClipFixture.Near(B + C, VexAnimation.Spring(2f * D, B, C, D), "Spring holds its end past d");
            foreach (int outside in new[] { 42, -1, 1000 })
                Assert.AreEqual("Linear", VexAnimation.GetEasing((VexAnimation.EASE_CURVE)outside).Method.Name, "curve " + outside);
        }

        [Test]
        public void EachFamilyFollowsItsInCurve()
        {
            // In(d/2) for b = 0, c = 1, d = 1; Out mirrors In, InOut is halves of In, OutIn half of Out
            // then half of In.
            var cases = new[]
            {
                new { family = "Quad", inHalf = 0.25f, sameInOut = true },
                new { family = "Cubic", inHalf = 0.125f, sameInOut = true },
                new { family = "Quart", inHalf = 0.0625f, sameInOut = true },
                new { family = "Quint", inHalf = 0.03125f, sameInOut = true },
                new { family = "Sine", inHalf = 1f - (float)Math.Cos(Math.PI / 4), sameInOut = true },
                new { family = "Expo", inHalf = 0.03125f, sameInOut = true },
                new { family = "Circ", inHalf = 1f - (float)Math.Sqrt(0.75), sameInOut = true },
                new { family = "Back", inHalf = 0.25f * (2.70158f * 0.5f - 1.70158f), sameInOut = false },
                new { family = "Elastic", inHalf = -0.015625f, sameInOut = false },
                new { family = "Bounce", inHalf = 0.234375f, sameInOut = true },
            };
            foreach (var c in cases)
            {
                EasingFunction easeIn = Curve("In" + c.family), easeOut = Curve("Out" + c.family);
                EasingFunction inOut = Curve("InOut" + c.family), outIn = Curve("OutIn" + c.family);
                ClipFixture.Near(c.inHalf, easeIn(0.5f, 0f, 1f, 1f), "In" + c.family + " at d/2");
                foreach (float t in new[] { 0.1f, 0.3f, 0.5f, 0.8f })
                {
                    string at = c.family + " at " + t;
                    ClipFixture.Near(1f - easeIn(1f - t, 0f, 1f, 1f), easeOut(t, 0f, 1f, 1f), "Out" + at + " mirrors In");
                    ClipFixture.Near(easeOut(t, 0f, 1f, 1f) / 2f, outIn(t / 2f, 0f, 1f, 1f), "OutIn" + at + " is half of Out");
                    ClipFixture.Near(0.5f + easeIn(t, 0f, 1f, 1f) / 2f, outIn(0.5f + t / 2f, 0f, 1f, 1f), "OutIn" + at + " then half of In");
                    if (c.sameInOut)
                        ClipFixture.Near(easeIn(t, 0f, 1f, 1f) / 2f, inOut(t / 2f, 0f, 1f, 1f), "InOut" + at + " is half of In");
                }
            }
        }

        [Test]
        public void KnownValuesShapesAndTheKick()
        {
            ClipFixture.Near(0.125f, VexAnimation.InOutQuad(1f, 0f, 1f, 4f), "InOutQuad at 1");
            ClipFixture.Near(0.5f, VexAnimation.InOutQuad(2f, 0f, 1f, 4f), "InOutQuad at 2");
            ClipFixture.Near(0.875f, VexAnimation.InOutQuad(3f, 0f, 1f, 4f), "InOutQuad at 3");
            ClipFixture.Near(0.5f, VexAnimation.OutInQuad(1f, 0f, 1f, 2f), "OutInQuad at the end of its Out half");

            float peak = 0f;
            for (int i = 0; i <= 1000; i++)
                peak = Math.Max(peak, VexAnimation.OutBack(i / 1000f, 0f, 1f, 1f));
            ClipFixture.Near(1.0998f, peak, "OutBack overshoots to about 1.1", 1e-3f);
            ClipFixture.Near(VexAnimation.OutBack(0.4f, 0f, 1f, 1f, 1.70158f), VexAnimation.OutBack(0.4f, 0f, 1f, 1f), "default overshoot");
            Assert.IsTrue(VexAnimation.OutBack(0.7f, 0f, 1f, 1f, 3f) > VexAnimation.OutBack(0.7f, 0f, 1f, 1f), "a larger overshoot swings further");
            ClipFixture.Near(VexAnimation.OutElastic(0.4f, 0f, 1f, 2f, 0f, 0.6f), VexAnimation.OutElastic(0.4f, 0f, 1f, 2f), "period 0.3 d");
            ClipFixture.Near(VexAnimation.InOutElastic(0.4f, 0f, 1f, 2f, 0f, 0.9f), VexAnimation.InOutElastic(0.4f, 0f, 1f, 2f), "period 0.45 d");
            float wide = VexAnimation.OutElastic(0.2f, 0f, 1f, 1f, 2f, 0.3f);
            Assert.IsTrue(Math.Abs(wide - 1f) > Math.Abs(VexAnimation.OutElastic(0.2f, 0f, 1f, 1f) - 1f), "a larger amplitude swings further");

            ClipFixture.Near((float)(Math.Pow(2, -5) * Math.Sin(2 * Math.PI * 0.5 / 0.3)), VexAnimation.KickCurve(1f, 0.5f), "kick at 0.5");
            Assert.AreEqual(0f, VexAnimation.KickCurve(3f, 0f), "at rest at the start");
            Assert.AreEqual(0f, VexAnimation.KickCurve(3f, 1f), "and at the end");
        }
    }
}
