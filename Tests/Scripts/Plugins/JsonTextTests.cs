// The JSON reader and writer: what they read and write, how a failure at any depth is reported,
// and a replay over damaged texts in which every input gives a value or a failed decode with an
// index, never an exception.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using System.Threading;
using TalmarEngine;

namespace TalmarTests
{
    public class JsonTextTests
    {
        static string Shown(object value)
        {
            if (value == null) return "null";
            if (value is string) return "\"" + value + "\"";
            if (value is double) return ((double)value).ToString("R", CultureInfo.InvariantCulture);
            if (value is long) return value + "L";
            if (value is bool) return (bool)value ? "true" : "false";
            var parts = new List<string>();
            if (value is ArrayList)
            {
                foreach (object item in (ArrayList)value) parts.Add(Shown(item));
                return "[" + string.Join(" ", parts.ToArray()) + "]";
            }
            var keys = new List<string>();
            foreach (object key in ((Hashtable)value).Keys) keys.Add((string)key);
            keys.Sort(StringComparer.Ordinal);
            foreach (string key in keys) parts.Add(key + "=" + Shown(((Hashtable)value)[key]));
            return "{" + string.Join(" ", parts.ToArray()) + "}";
        }

        [Test]
        public void DecodesValuesLenientlyAndSucceeds()
        {
            // (text, the decoded value as shown)
            string[,] cases =
            {
                { "[1 2 3]", "[1 2 3]" },
                { "[1,,2,3,]", "[1 2 3]" },
                { "{\"a\":1,,\"b\":[true,false,null],}", "{a=1 b=[true false null]}" },
                { "{\"k\":1,\"k\":2}", "{k=2}" },
                { "[1] trailing text", "[1]" },
                { " -2.5e3 ", "-2500" },
                { "\"a\\/b\\q\\n\"", "\"a/b\n\"" },
                { "\"\\u00e9\\u0041\\uD83D\\uDE00\"", "\"\u00e9A\U0001F600\"" },
                { "{\"nested\":{\"list\":[{\"x\":0.5}]}}", "{nested={list=[{x=0.5}]}}" },
                { "truex", "true" },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                object value = JsonText.Decode(cases[i, 0]);
                Assert.AreEqual(cases[i, 1], Shown(value), cases[i, 0]);
                Assert.IsTrue(JsonText.DecodeSucceeded(), cases[i, 0] + " succeeds");
                Assert.AreEqual(-1, JsonText.ErrorPosition(), cases[i, 0] + " has no error position");
                Assert.AreEqual("", JsonText.ErrorExcerpt(), cases[i, 0] + " has no excerpt");
            }
        }

        [Test]
        public void AFailureAtAnyDepthFailsTheDecodeAtItsIndex()
        {
            // (text, the index of the failure)
            object[,] cases =
            {
                { "", 0 }, { "]", 0 }, { ":", 0 }, { "  }", 0 }, { "x", 0 },
                { "{\"a\" 1}", 4 },              // a number where the colon belongs
                { "[1, [2, :]]", 7 },             // a colon where a value belongs, two levels down
                { "{\"a\":[1,2}", 9 },            // a brace closing the array
                { "[\"abc", 1 },                  // a string the text ends in
                { "[1, -]", 4 },                  // a number text the parser rejects
                { "[1e5e5]", 1 },
                { "[\"\\u00g1\"]", 2 },           // a \u escape with a non-hex digit
                { "[\"\\u00\"]", 2 },             // a \u escape cut short
                { "{1:2}", 1 },                   // a key that is no string
                { "[truex]", 5 },
                { "[1e999]", 1 },                 // no double holds it
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                string text = (string)cases[i, 0];
                Assert.IsNull(JsonText.Decode(text), "'" + text + "' gives null");
                Assert.IsFalse(JsonText.DecodeSucceeded(), "'" + text + "' fails");
                Assert.AreEqual(cases[i, 1], JsonText.ErrorPosition(), "'" + text + "' fails at");
            }
        }

        [Test]
        public void TheExcerptShowsTheTextAroundTheFailure()
        {
            string text = "]0123456789abcdefghij";
            JsonText.Decode(text);
            Assert.AreEqual(text.Substring(0, 16), JsonText.ErrorExcerpt(), "the first 16 characters at index 0");
            JsonText.Decode(":)");
            Assert.AreEqual(":)", JsonText.ErrorExcerpt(), "all of a shorter text");
            JsonText.Decode("");
            Assert.AreEqual("", JsonText.ErrorExcerpt(), "nothing of the empty text");

            string deep = "[1, 2, 3, 4, 5, 6, :, 7, 8, 9, 10, 11, 12]";
            JsonText.Decode(deep);
            int at = JsonText.ErrorPosition();
            Assert.AreEqual(deep.Substring(at - 5, 21), JsonText.ErrorExcerpt(), "5 before to 15 after");

            // A null text keeps the recorded index; the excerpt of a missing text is empty.
            Assert.IsNull(JsonText.Decode(null));
            Assert.AreEqual(at, JsonText.ErrorPosition(), "a null text leaves the index as it was");
            Assert.AreEqual("", JsonText.ErrorExcerpt());
        }

        [Test]
        public void ShortcutsAnswerOnlyTheirContainerKind()
        {
            Assert.AreEqual(2, JsonShortcuts.DecodeList("[1,2]").Count);
            Assert.IsNull(JsonShortcuts.DecodeList("{\"a\":1}"), "a table is no list");
            Assert.IsTrue(JsonText.DecodeSucceeded(), "yet the text decoded");
            Assert.AreEqual(1.0, JsonShortcuts.DecodeTable("{\"a\":1}")["a"]);
            Assert.IsNull(JsonShortcuts.DecodeTable("[1]"), "a list is no table");
            Assert.IsNull(JsonShortcuts.DecodeTable("{"), "a cut text");
            Assert.IsFalse(JsonText.DecodeSucceeded());
        }

        [Test]
        public void WritesValidJsonOrNothing()
        {
            string escaped = JsonText.Encode("\"\\\n" + (char)233 + (char)1);
            Assert.AreEqual("\"\\\"\\\\\\n\\u00e9\\u0001\"", escaped, "escapes");
            Assert.AreEqual("\"/\"", JsonText.Encode("/"), "the slash stays");
            Assert.AreEqual("\"c\"", JsonText.Encode('c'), "a character is a one-character string");
            Assert.AreEqual("[1, 2, 3]", JsonText.Encode(new[] { 1, 2, 3 }), "an array of integers");
            Assert.AreEqual("[0.1, -2.5E+20, true, null]", JsonText.Encode(new ArrayList { 0.1, -2.5e20, true, null }), "numbers round-trip");
            var map = new Dictionary<string, string> { { "a", "x" }, { "b", null } };
            Assert.AreEqual("{\"a\":\"x\", \"b\":null}", JsonText.Encode(map), "a text map");

            Assert.IsNull(JsonText.Encode(new ArrayList { 1, 2.5m }), "a list holding a decimal");
            Assert.IsNull(JsonText.Encode(new ArrayList { DayOfWeek.Monday }), "an enumeration value");
            Assert.IsNull(JsonText.Encode(new ArrayList { double.NaN }), "NaN has no JSON form");
            Assert.IsNull(JsonText.Encode(new object()), "a plain object");

            var builder = new StringBuilder("kept");
            Assert.IsFalse(JsonText.WriteContainer(new ArrayList { 1, 2.5m }, builder));
            Assert.AreEqual("kept", builder.ToString(), "a failed write leaves the builder as it was");
            Assert.IsFalse(JsonText.WriteContainer("text", builder), "only containers");
            Assert.IsTrue(JsonText.WriteContainer(new Hashtable { { 1.5, "v" } }, builder));
            Assert.AreEqual("kept{\"1.5\":\"v\"}", builder.ToString(), "keys by their invariant text");
        }

        // A container that holds itself would be written without end: it, and nesting deeper than
        // the reader takes, is not written at all (null, the builder as it was), as deep as the
        // reader takes still is.
        [Test]
        public void NestingWithoutEndOrDeeperThanTheReaderTakesIsNotWritten()
        {
            var list = new ArrayList();
            list.Add(list);
            var table = new Hashtable();
            table["self"] = new ArrayList { 1, table };
            var array = new object[1];
            array[0] = array;
            object[] selfHolding = { list, table, array };
            foreach (object value in selfHolding)
            {
                Assert.IsNull(JsonText.Encode(value), value.GetType().Name + " holding itself");
                var builder = new StringBuilder("kept");
                Assert.IsFalse(JsonText.WriteContainer(value is object[] ? new ArrayList { value } : value, builder));
                Assert.AreEqual("kept", builder.ToString());
            }
            // (levels, written)
            object[][] depths = { new object[] { JsonText.MaxDepth, true }, new object[] { JsonText.MaxDepth + 1, false } };
            foreach (object[] c in depths)
            {
                object nested = "leaf";
                for (int i = 0; i < (int)c[0]; i++)
                    nested = i % 2 == 0 ? (object)new ArrayList { nested } : new Hashtable { { "k", nested } };
                string text = JsonText.Encode(nested);
                Assert.AreEqual((bool)c[1], text != null, c[0] + " levels");
                if (text != null)
                    Assert.IsTrue(JsonText.Decode(text) != null, c[0] + " levels read back");
            }
        }

        [Test]
        public void NumbersAreInvariantUnderADecimalCommaCulture()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                Assert.AreEqual(0.5, JsonShortcuts.DecodeList("[0.5]")[0], "read");
                Assert.AreEqual("[0.5]", JsonText.Encode(new ArrayList { 0.5 }), "written");
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }

        [Test]
        public void WholeNumbersBeyondWhatADoubleHoldsKeepEveryDigit()
        {
            // (text, the decoded value as shown)
            string[,] cases =
            {
                { "[9007199254740992]", "[9007199254740992]" },            // 2^53: a double holds it
                { "[9007199254740993]", "[9007199254740993L]" },
                { "[-9007199254740993]", "[-9007199254740993L]" },
                { "[9223372036854775807]", "[9223372036854775807L]" },
                { "[-9223372036854775808]", "[-9223372036854775808L]" },
                { "[9223372036854775808]", "[9.2233720368547758E+18]" },  // no long holds it
                { "[9007199254740993.0]", "[9007199254740992]" },          // not written as a whole number
                { "[9007199254740993e0]", "[9007199254740992]" },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                Assert.AreEqual(cases[i, 1], Shown(JsonText.Decode(cases[i, 0])), cases[i, 0]);
                Assert.IsTrue(JsonText.DecodeSucceeded(), cases[i, 0] + " succeeds");
            }
            var whole = new ArrayList { 9007199254740993L, long.MinValue, ulong.MaxValue, 1000000000000000L, -3 };
            string text = JsonText.Encode(whole);
            Assert.AreEqual("[9007199254740993, -9223372036854775808, 18446744073709551615, 1000000000000000, -3]", text,
                            "whole numbers are written with all their digits");
            Assert.AreEqual(9007199254740993L, JsonShortcuts.DecodeList(text)[0], "and read back");
        }

        [Test]
        public void WrittenValuesReadBackAsWritten()
        {
            var table = new Hashtable { { "name", "Ad\u00e9 \"x\"\t" }, { "n", -0.000123 }, { "list", new ArrayList { 1e300, "", false } } };
            string text = JsonText.Encode(table);
            Assert.AreEqual(Shown(table), Shown(JsonText.Decode(text)), text);
        }

        // Seeds, every cut of them, flipped bytes and deep nesting: each gives a value (success) or
        // null with an index inside the text (failure), and never throws.
        [Test]
        public void ReplayOverDamagedTextsNeverThrows()
        {
            string[] seeds =
            {
                "[{\"playerId\":\"G:1\",\"alias\":\"Ada\",\"isFriend\":true}]",
                "{\"board.a\":\"Title A\",\"board.b\":\"Title B\"}",
                "[{\"category\":\"c\",\"date\":86400.5,\"value\":5000000000,\"rank\":1,\"formattedValue\":\"5,000\"}]",
                "[\"\\u00e9\\n\", -1.5e-3, [], {}, null]",
            };
            var random = new System.Random(91);
            var inputs = new List<string>();
            foreach (string seed in seeds)
            {
                for (int cut = 0; cut <= seed.Length; cut++)
                    inputs.Add(seed.Substring(0, cut));
                for (int n = 0; n < 200; n++)
                {
                    char[] chars = seed.ToCharArray();
                    int at = random.Next(chars.Length);
                    chars[at] = (char)(chars[at] ^ (1 << random.Next(8)));
                    inputs.Add(new string(chars));
                }
            }
            inputs.Add(new string('[', 1000000));
            inputs.Add(new string('[', 400) + new string(']', 400));
            inputs.Add("{\"a\":" + new string('{', 600));

            int failures = 0;
            foreach (string input in inputs)
            {
                object value = JsonText.Decode(input);
                if (JsonText.DecodeSucceeded())
                    continue;
                failures++;
                Assert.IsNull(value, "a failed decode gives null");
                int at = JsonText.ErrorPosition();
                Assert.IsTrue(at >= 0 && at <= input.Length, "the index lies in the text: " + at);
            }
            Assert.IsTrue(failures > inputs.Count / 4, "the damage is refused: " + failures + " of " + inputs.Count);
            Assert.IsTrue(JsonText.Decode(new string('[', 400) + new string(']', 400)) != null, "400 levels still decode");
        }
    }
}
