// PlayerPrefs: the three kinds stay apart, texts come back whole, defaults for missing keys, deleting.
using TalmarEngine;

namespace TalmarTests
{
    public class AppApiPlayerPrefsTests
    {
        [Test]
        public void KindsStayApart()
        {
            PlayerPrefs.DeleteAll();
            PlayerPrefs.SetFloat("speed", 1.5f);
            Assert.AreEqual(7, PlayerPrefs.GetInt("speed", 7), "a float is no int");
            Assert.AreEqual("d", PlayerPrefs.GetString("speed", "d"), "nor a string");
            Assert.AreEqual(1.5f, PlayerPrefs.GetFloat("speed"));
            PlayerPrefs.SetInt("speed", 3);
            Assert.AreEqual(3, PlayerPrefs.GetInt("speed"), "rewritten as an int");
            Assert.AreEqual(0.25f, PlayerPrefs.GetFloat("speed", 0.25f));
            PlayerPrefs.SetString("name", "Ünïcode \"q\"");
            Assert.AreEqual("Ünïcode \"q\"", PlayerPrefs.GetString("name"));
        }

        [Test]
        public void TextsAndKeysHoldingNulComeBackWhole()
        {
            PlayerPrefs.DeleteAll();
            string longText = "\u00e9t\u00e9\0" + new string('x', 300) + "\0end";
            string[] texts = { "a\0b", "\0", longText, "\ud83d\ude00\0\u20ac" };
            foreach (string text in texts)
            {
                PlayerPrefs.SetString("text", text);
                Assert.AreEqual(text, PlayerPrefs.GetString("text"), "the text after a NUL is kept");
            }
            Assert.AreEqual("x\0y", PlayerPrefs.GetString("absent", "x\0y"), "so is the default's");
            // Keys differing only after a NUL are different keys.
            PlayerPrefs.SetInt("score\0a", 1);
            PlayerPrefs.SetInt("score\0b", 2);
            Assert.IsFalse(PlayerPrefs.HasKey("score"));
            Assert.AreEqual(1, PlayerPrefs.GetInt("score\0a"));
            Assert.AreEqual(2, PlayerPrefs.GetInt("score\0b"));
            PlayerPrefs.DeleteAll();
        }

        [Test]
        public void MissingKeysGiveDefaultsAndDeleteAllClears()
        {
            PlayerPrefs.DeleteAll();
            Assert.AreEqual(0, PlayerPrefs.GetInt("never"));
            Assert.AreEqual("", PlayerPrefs.GetString("never"), "empty, not null");
            Assert.IsFalse(PlayerPrefs.HasKey("never"));
            PlayerPrefs.SetInt("a", 1);
            PlayerPrefs.SetString("b", "x");
            Assert.IsTrue(PlayerPrefs.HasKey("a"));
            PlayerPrefs.DeleteKey("a");
            Assert.IsFalse(PlayerPrefs.HasKey("a"), "deleted");
            Assert.IsTrue(PlayerPrefs.HasKey("b"), "the other key stays");
            PlayerPrefs.DeleteAll();
            Assert.AreEqual("", PlayerPrefs.GetString("b"));
            PlayerPrefs.Save();
        }
    }
}
