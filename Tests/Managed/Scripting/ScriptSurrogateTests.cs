// Generic lists and dictionaries through the object-graph formatter with the script surrogate
// selector, and the surrogates' handling of short or minimal records.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using TalmarEngine;

namespace TalmarTests
{
    public class ScriptSurrogateTests
    {
        private static object RoundTrip(object value)
        {
            BinaryFormatter formatter = new BinaryFormatter();
            formatter.SurrogateSelector = new ScriptSurrogateSelector();
            using (MemoryStream stream = new MemoryStream())
            {
                formatter.Serialize(stream, value);
                stream.Position = 0;
                return formatter.Deserialize(stream);
            }
        }

        private static SerializationInfo NewInfo(Type type)
        {
            return new SerializationInfo(type, new FormatterConverter());
        }

        [Test]
        public void ListsAndDictionariesRoundTrip()
        {
            List<int> back = (List<int>)RoundTrip(new List<int> { 3, 1, 2 });
            Assert.AreEqual(3, back.Count, "count");
            Assert.AreEqual("3,1,2", string.Join(",", back), "elements in order");
            List<string> empty = (List<string>)RoundTrip(new List<string>());
            Assert.AreEqual(0, empty.Count, "empty list");

            Dictionary<string, int> d = new Dictionary<string, int>(StringComparer.OrdinalIgnoreCase);
            d["one"] = 1;
            d["two"] = 2;
            Dictionary<string, int> dback = (Dictionary<string, int>)RoundTrip(d);
            Assert.AreEqual(2, dback.Count, "pairs");
            Assert.AreEqual(2, dback["TWO"], "the stored comparer is used");
        }

        [Test]
        public void ListMembersAndShortRecords()
        {
            SerializationInfo info = NewInfo(typeof(List<int>));
            ListSurrogate.Default.WriteMembers(new List<int>(), info, new StreamingContext());
            Assert.AreEqual(0, info.GetInt32("count"), "count member");
            Assert.AreEqual(0, ((int[])info.GetValue("items", typeof(int[]))).Length, "zero-length items");
            Assert.AreEqual(0, info.GetInt32("version"), "version member");

            // An empty record reads back without its items being looked at.
            SerializationInfo countOnly = NewInfo(typeof(List<int>));
            countOnly.AddValue("count", 0);
            List<int> none = (List<int>)ListSurrogate.Default.ReadMembers(new List<int> { 9 }, countOnly,
                                                                          new StreamingContext(), null);
            Assert.AreEqual(0, none.Count, "new empty list");

            // Fewer stored elements than the count: refused.
            SerializationInfo shortList = NewInfo(typeof(List<int>));
            shortList.AddValue("count", 3);
            shortList.AddValue("items", new int[] { 1, 2 });
            shortList.AddValue("version", 0);
            Assert.Throws<InvalidOperationException>(
                () => ListSurrogate.Default.ReadMembers(new List<int>(), shortList, new StreamingContext(), null));

            // A dictionary record of three members: an empty dictionary with the stored comparer.
            SerializationInfo dict = NewInfo(typeof(Dictionary<string, int>));
            dict.AddValue("Version", 0);
            dict.AddValue("Comparer", StringComparer.OrdinalIgnoreCase, typeof(IEqualityComparer<string>));
            dict.AddValue("HashSize", 0);
            Dictionary<string, int> back = (Dictionary<string, int>)new DictionarySurrogate<string, int>().ReadMembers(
                null, dict, new StreamingContext(), null);
            Assert.AreEqual(0, back.Count, "empty");
            back["A"] = 1;
            Assert.IsTrue(back.ContainsKey("a"), "stored comparer");
        }

        [Test]
        public void OnlyGenericListsAndDictionariesGetASurrogate()
        {
            ScriptSurrogateSelector selector = new ScriptSurrogateSelector();
            ISurrogateSelector found;
            Assert.IsTrue(selector.FindSurrogate(typeof(List<float>), new StreamingContext(), out found) == ListSurrogate.Default,
                          "list surrogate");
            Assert.IsTrue(found == selector, "selector of the list");
            Assert.IsTrue(selector.FindSurrogate(typeof(Dictionary<int, string>), new StreamingContext(), out found)
                              is DictionarySurrogate<int, string>, "dictionary surrogate");
            Type[] none = { typeof(int), typeof(string), typeof(HashSet<int>), typeof(List<>), typeof(KeyValuePair<int, int>) };
            foreach (Type t in none)
            {
                Assert.IsNull(selector.FindSurrogate(t, new StreamingContext(), out found), t.Name);
                Assert.IsNull(found, t.Name + " selector");
            }
            Assert.Throws<NotImplementedException>(() => selector.NextSelector());
        }
    }
}
