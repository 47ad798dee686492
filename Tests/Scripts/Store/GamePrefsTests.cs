// The progress store: its check value over the saved balance and tracked items, the damaged saved
// values it meets, the scrambled form and the item look-ups.
using System.Globalization;
using System.Threading;
using TalmarEngine;

namespace TalmarTests
{
    public class GamePrefsTests
    {
        // A store woken with two tracked items (itemA, itemB) and an untracked one (itemC), in a
        // fresh preferences folder; the first run, without the device-model grace.
        static GamePrefs Store(out UnlockableItem[] items)
        {
            GraphicsNative.SetUp();
            PlayerPrefs.DeleteAll();
            items = new UnlockableItem[3];
            var objects = new GameObject[3];
            string[] keys = { "itemA", "itemB", "itemC" };
            for (int i = 0; i < 3; i++)
            {
                items[i] = Native.AddScriptToNewGameObject<UnlockableItem>();
                items[i].prefsKey = keys[i];
                items[i].tracked = i < 2;
                items[i].price = 10f * (i + 1);
                objects[i] = items[i].gameObject;
            }
            var holder = new GameObject("Store");
            holder.active = false;
            var store = Native.AddScriptTo<GamePrefs>(holder.transform);
            store.itemObjects = objects;
            store.unlockObjects = new GameObject[0];
            store.modelGraceEnabled = false;
            holder.active = true;
            store.checkSeed = 4321;
            return store;
        }

        [Test]
        public void ASavedCheckVerifiesAndAnEditedBalanceResets()
        {
            UnlockableItem[] items;
            GamePrefs store = Store(out items);
            Assert.AreEqual(2, store.trackedCount, "the tracked items take the first slots");
            Assert.IsTrue(store.trackedItems[0] == items[0].gameObject && store.trackedItems[2] == null);

            store.LoadCredits();
            Assert.AreEqual(15f, store.credits, "a first launch starts with 15");
            Assert.AreEqual(15f, PlayerPrefs.GetFloat(GameTexts.CreditsKey), "and saves them");
            Assert.IsTrue(store.firstRun, "the first run stays the first run");
            Assert.IsFalse(store.CheckFails(), "the reset wrote a check value that verifies");

            store.SubtractCredits(20f);
            Assert.AreEqual(-5f, store.credits, "the balance may go below zero");
            Assert.IsFalse(store.CheckFails());
            PlayerPrefs.SetFloat(GameTexts.CreditsKey, -4f);
            store.LoadCredits();
            Assert.AreEqual(15f, store.credits, "any change to the saved balance resets it");
        }

        // Damaged saved values: each either verifies (the balance and the owned item stay) or
        // resets (15 credits, every tracked item locked), and none throws.
        [Test]
        public void DamagedSavedValuesVerifyOrReset()
        {
            object[][] cases =
            {
                // what, damage, resets
                new object[] { "an intact save", (System.Action<GamePrefs>)(s => { }), false },
                new object[] { "a check text too short", (System.Action<GamePrefs>)(s => Set(s, Stored(s).Substring(0, 20))), true },
                new object[] { "a check text too long", (System.Action<GamePrefs>)(s => Set(s, Stored(s) + "-77")), false },
                new object[] { "a check text that is not hex", (System.Action<GamePrefs>)(s => Set(s, "z" + Stored(s).Substring(1))), true },
                new object[] { "changed filler digits", (System.Action<GamePrefs>)(s => Set(s, Stored(s).Substring(0, 4) + "99" + Stored(s).Substring(6))), false },
                new object[] { "an empty check text", (System.Action<GamePrefs>)(s => Set(s, "")), true },
                new object[] { "no check key", (System.Action<GamePrefs>)(s => PlayerPrefs.DeleteKey(s.checkKey)), true },
                new object[] { "another seed", (System.Action<GamePrefs>)(s => PlayerPrefs.SetInt(s.seedKey, 1111)), true },
                new object[] { "an edited balance", (System.Action<GamePrefs>)(s => PlayerPrefs.SetFloat(GameTexts.CreditsKey, 21f)), true },
                new object[] { "a balance saved as text", (System.Action<GamePrefs>)(s => PlayerPrefs.SetString(GameTexts.CreditsKey, "20")), true },
                new object[] { "an ownership value of 7", (System.Action<GamePrefs>)(s => PlayerPrefs.SetInt("itemB", 7)), true },
                new object[] { "an untracked item owned", (System.Action<GamePrefs>)(s => PlayerPrefs.SetInt("itemC", 1)), false },
            };
            foreach (string culture in new[] { "en-US", "de-DE" })
                foreach (object[] c in cases)
                {
                    UnlockableItem[] items;
                    GamePrefs store = Store(out items);
                    store.credits = 20.5f;
                    store.SaveCredits();
                    PlayerPrefs.SetInt("itemA", 1);
                    items[0].unlocked = true;
                    store.SaveCheck();
                    ((System.Action<GamePrefs>)c[1])(store);

                    CultureInfo saved = Thread.CurrentThread.CurrentCulture;
                    Thread.CurrentThread.CurrentCulture = new CultureInfo(culture);
                    try
                    {
                        items[0].unlocked = items[1].unlocked = false;
                        store.LoadItemOwnership();
                        store.LoadCredits();
                    }
                    finally
                    {
                        Thread.CurrentThread.CurrentCulture = saved;
                    }
                    string what = c[0] + " (" + culture + ")";
                    if ((bool)c[2])
                    {
                        Assert.AreEqual(15f, store.credits, what + " resets the balance");
                        Assert.IsFalse(items[0].unlocked || items[1].unlocked, what + " locks the tracked items");
                        Assert.AreEqual(0, PlayerPrefs.GetInt("itemA"), what + " saves them locked");
                        Assert.IsFalse(store.CheckFails(), what + ": the reset state verifies");
                    }
                    else
                    {
                        Assert.AreEqual(20.5f, store.credits, what + " keeps the balance");
                        Assert.IsTrue(items[0].unlocked, what + " keeps the owned item");
                    }
                }
        }

        // The line of the key in the preferences file ("" when the file or the key is missing).
        static string FileLine(string key)
        {
            string path = GraphicsNative.PreferencesFilePath();
            if (!System.IO.File.Exists(path))
                return "";
            foreach (string line in System.IO.File.ReadAllLines(path))
                if (line.Length > 2 && line.Substring(2).StartsWith(key + " "))
                    return line;
            return "";
        }

        // A purchase, earned credits and an achievement reach the preferences file by the end of the
        // frame they came in, with no pause, quit or save of their own: a sudden stop after that
        // frame loses none of them.
        [Test]
        public void ProgressReachesTheFileByTheEndOfItsFrame()
        {
            GraphicsNative.SetUp();
            PlayerPrefs.DeleteAll();
            var item = Native.AddScriptToNewGameObject<UnlockableItem>();
            item.prefsKey = "rocket";
            item.tracked = true;
            item.price = 10f;
            var holder = PlayerFixture.Tagged("Store", GameTags.GamePrefsTag);
            holder.active = false;
            var store = Native.AddScriptTo<GamePrefs>(holder.transform);
            store.itemObjects = new[] { item.gameObject };
            store.unlockObjects = new GameObject[0];
            store.modelGraceEnabled = false;
            holder.active = true;
            var recorder = Native.AddScriptToNewGameObject<AchievementRecorder>();
            Native.RunFrame();
            store.LoadCredits();
            Native.RunFrame();
            Assert.AreEqual("f Credits 0x1.ep+3", FileLine(GameTexts.CreditsKey), "the first balance, 15");

            item.Buy();
            Assert.AreEqual("f Credits 0x1.ep+3", FileLine(GameTexts.CreditsKey), "saved at the frame's end, not at once");
            Native.RunFrame();
            Assert.AreEqual("i rocket 1", FileLine("rocket"), "the purchase");
            Assert.AreEqual("f Credits 0x1.4p+2", FileLine(GameTexts.CreditsKey), "its price paid: 5");
            Assert.AreEqual("@ " + store.checkKey + " " + PlayerPrefs.GetString(store.checkKey), FileLine(store.checkKey),
                            "and the check value over both");

            store.AddCredits(2f);
            recorder.UnlockAchievement(7);
            Native.RunFrame();
            Assert.AreEqual("f Credits 0x1.cp+2", FileLine(GameTexts.CreditsKey), "credits earned: 7");
            Assert.AreEqual("i " + AchievementRecorder.KeyOf(7) + " 1", FileLine(AchievementRecorder.KeyOf(7)),
                            "the achievement");
        }

        static string Stored(GamePrefs store) { return PlayerPrefs.GetString(store.checkKey); }
        static void Set(GamePrefs store, string check) { PlayerPrefs.SetString(store.checkKey, check); }

        [Test]
        public void TheScrambledFormHidesOnlyFillerDigits()
        {
            UnlockableItem[] items;
            GamePrefs store = Store(out items);
            string[] digests = { "0123456789abcdef0123456789abcdef", "ffffffffffffffffffffffffffffffff", "d41d8cd98f00b204e9800998ecf8427e" };
            foreach (string digest in digests)
            {
                string a = store.ScrambleDigest(digest), b = store.ScrambleDigest(digest);
                Assert.AreEqual(digest, store.UnscrambleDigest(a), "the digest comes back");
                Assert.AreEqual(a.Length, b.Length);
                for (int i = 0; i < a.Length; i++)
                    Assert.IsTrue(a[i] == b[i] || (char.IsDigit(a[i]) && char.IsDigit(b[i]) && i % 7 >= 4),
                                  "two scrambles differ only in filler digits: " + a + " " + b);
            }
            Assert.AreEqual("", store.UnscrambleDigest("0123-45"), "too short");
            Assert.AreEqual("", store.ScrambleDigest("abc"), "a digest shorter than a group");
            using (var md5 = System.Security.Cryptography.MD5.Create())
                Assert.AreEqual("d41d8cd98f00b204e9800998ecf8427e", store.ComputeDigest(md5, ""), "MD5 in lower-case hex");
        }

        [Test]
        public void ItemLookUps()
        {
            UnlockableItem[] items;
            GamePrefs store = Store(out items);
            items[1].prefsKey = "itemA";
            items[1].unlocked = true;
            Assert.IsTrue(store.IsItemOwned("itemA"), "either entry under the key counts");
            Assert.IsFalse(store.IsItemOwned("nothing"));
            store.SetItemOwned("itemA", true);
            Assert.IsTrue(items[0].unlocked, "the first entry is set");
            Assert.IsFalse(PlayerPrefs.HasKey("itemA"), "in memory only");
            store.SetItemOwned("itemA", false);
            Assert.IsFalse(items[0].unlocked);
            Assert.IsTrue(items[1].unlocked, "only the first entry changes");
            Assert.AreEqual(0, PlayerPrefs.GetInt("itemA", 5), "not owned is saved as 0");
            Assert.AreEqual(30f, store.GetItemPrice("itemC"));
            Assert.AreEqual(0f, store.GetItemPrice("nothing"));
        }
    }
}
