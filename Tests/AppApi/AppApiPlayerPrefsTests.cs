// PlayerPrefs: the three kinds stay apart, defaults for missing keys, deleting.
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
