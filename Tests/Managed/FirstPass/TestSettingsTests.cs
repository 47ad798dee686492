// The first-pass reader of the TALMAR_* settings, compiled from Scripts/FirstPass/ into this
// assembly: unset, read and bad values told apart, in the invariant culture.
using System;
using System.Globalization;
using System.Threading;

namespace TalmarTests
{
    public class TestSettingsTests
    {
        const string kName = "TALMAR_RANDOM_SEED";

        // Runs the check with the setting holding the value (null: unset), then restores it.
        static void With(string value, Action check)
        {
            string saved = Environment.GetEnvironmentVariable(kName);
            Environment.SetEnvironmentVariable(kName, value);
            try
            {
                check();
            }
            finally
            {
                Environment.SetEnvironmentVariable(kName, saved);
            }
        }

        [Test]
        public void AnUnsetSettingIsNullAndFallsBackAndReadsAsNoNumber()
        {
            With(null, () =>
            {
                Assert.IsNull(TestSettings.Get(kName));
                Assert.AreEqual("Arena", TestSettings.Get(kName, "Arena"));
                Assert.IsFalse(TestSettings.IsSet(kName));
                int i;
                float f;
                Assert.IsFalse(TestSettings.TryGetInt(kName, out i));
                Assert.IsFalse(TestSettings.TryGetFloat(kName, out f));
            });
        }

        [Test]
        public void NumbersAreReadInTheInvariantCultureAndBadOnesAreRefusedButSet()
        {
            // text, whole number or null, number or null (an empty text cannot be set from here: the
            // runtime takes it for unsetting)
            object[][] cases =
            {
                new object[] {"7", 7, 7.0F},
                new object[] {" -12 ", -12, -12.0F},
                new object[] {"0.25", null, 0.25F},
                new object[] {"1e3", null, 1000.0F},
                new object[] {"0,25", null, null},
                new object[] {"seven", null, null},
                new object[] {"99999999999", null, 99999999999.0F},
                new object[] {"NaN", null, null},
                new object[] {"Infinity", null, null},
            };
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            // A culture whose decimal mark is a comma must not change what the settings mean.
            Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
            try
            {
                foreach (object[] c in cases)
                {
                    string text = (string)c[0];
                    With(text, () =>
                    {
                        int i;
                        float f;
                        Assert.IsTrue(TestSettings.IsSet(kName), "set: \"" + text + "\"");
                        Assert.AreEqual(text, TestSettings.Get(kName, "fallback"), "value of \"" + text + "\"");
                        Assert.AreEqual(c[1] != null, TestSettings.TryGetInt(kName, out i), "whole number \"" + text + "\"");
                        if (c[1] != null)
                            Assert.AreEqual((int)c[1], i, "whole number \"" + text + "\"");
                        Assert.AreEqual(c[2] != null, TestSettings.TryGetFloat(kName, out f), "number \"" + text + "\"");
                        if (c[2] != null)
                            Assert.AreEqual((float)c[2], f, "number \"" + text + "\"");
                    });
                }
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }
    }
}
