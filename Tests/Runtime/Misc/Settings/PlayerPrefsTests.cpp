// PlayerPrefs: the three value kinds stay apart, deletion, and persistence through Sync.
#include "Runtime/Misc/PlayerPrefs.h"
#include "Tests/Runtime/Misc/Settings/SettingsFixture.h"

namespace
{
// The tests store values and read them back through typed getters, whose second argument is the
// answer when the key is missing or holds another kind. PlayerPrefs works on the standard
// PrefsStore, so one test puts values there directly to cover kinds that PlayerPrefs has no setter
// for. The last test opens a second store on the same file to see what reached the disk. The
// fixture adds nothing to PrefsFolderTest but its own suite name.
class PlayerPrefsTest : public PrefsFolderTest
{
};

TEST_F(PlayerPrefsTest, EachKindReadsOnlyThroughItsOwnGetter)
{
    EXPECT_TRUE(PlayerPrefs::SetInt("int", 5));
    EXPECT_TRUE(PlayerPrefs::SetFloat("float", 2.5F));
    EXPECT_TRUE(PlayerPrefs::SetString("string", "text"));

    // Each default differs from the stored value, so a result tells whether the value or the
    // fallback came back: "int" holds 5 and GetInt answers 5, not 7, while GetFloat answers its
    // default 1.5 rather than a converted 5.
    EXPECT_EQ(5, PlayerPrefs::GetInt("int", 7));
    EXPECT_EQ(1.5F, PlayerPrefs::GetFloat("int", 1.5F));
    EXPECT_EQ("default", PlayerPrefs::GetString("int", "default"));

    EXPECT_EQ(7, PlayerPrefs::GetInt("float", 7));
    EXPECT_EQ(2.5F, PlayerPrefs::GetFloat("float", 1.0F));
    EXPECT_EQ("default", PlayerPrefs::GetString("float", "default"));

    EXPECT_EQ(7, PlayerPrefs::GetInt("string", 7));
    EXPECT_EQ(1.0F, PlayerPrefs::GetFloat("string", 1.0F));
    EXPECT_EQ("text", PlayerPrefs::GetString("string", "default"));

    // HasKey does not look at the kind: a key counts as present whichever setter stored it.
    for (const char* key : {"int", "float", "string"})
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(3, PlayerPrefs::GetInt("missing", 3));
}

TEST_F(PlayerPrefsTest, NumbersStoredByOtherCodeReadByKind)
{
    PrefsStore& store = PrefsStore::GetStandard();
    store.SetValue("bool", PrefsValue::Bool(true));
    store.SetValue("long", PrefsValue::Int64(42));
    store.SetValue("double", PrefsValue::Double(0.25));
    // Bool and 64-bit values count as integers, so true reads as 1 and 42 as 42. A double is read
    // by GetFloat alone; GetInt falls back to 9. The value 0.25 is exact in both float and double,
    // which allows the plain comparison.
    EXPECT_EQ(1, PlayerPrefs::GetInt("bool", 9));
    EXPECT_EQ(42, PlayerPrefs::GetInt("long", 9));
    EXPECT_EQ(9, PlayerPrefs::GetInt("double", 9));
    EXPECT_EQ(0.25F, PlayerPrefs::GetFloat("double", 9.0F));
    EXPECT_EQ(9.0F, PlayerPrefs::GetFloat("bool", 9.0F));
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll)
{
    PlayerPrefs::SetInt("Screenmanager Resolution Width", 480);
    PlayerPrefs::SetInt("Screenmanager Resolution Height", 320);
    PlayerPrefs::SetInt("Screenmanager Is Fullscreen mode", 1);
    PlayerPrefs::SetInt("TalmarGraphicsQuality", 2);
    PlayerPrefs::SetString("name", "x");
    PlayerPrefs::DeleteKey("name");
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_TRUE(PlayerPrefs::HasKey("TalmarGraphicsQuality"));
    // DeleteAll spares no key, not even the screen and quality settings kept in the same store.
    PlayerPrefs::DeleteAll();
    for (const char* key : {"Screenmanager Resolution Width", "Screenmanager Resolution Height",
                            "Screenmanager Is Fullscreen mode", "TalmarGraphicsQuality"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(PlayerPrefsTest, SyncWritesTheStoreToDisk)
{
    PlayerPrefs::SetInt("score", 1234);
    PlayerPrefs::SetString("player", "Ada");
    PlayerPrefs::Sync();
    // A separate store object built from the file shares no memory with the standard one, so the
    // values it finds must have been written by Sync.
    PrefsStore reopened(GetPreferencesFilePath());
    PrefsValue v;
    ASSERT_TRUE(reopened.GetValue("score", v));
    EXPECT_EQ(1234, v.integer);
    ASSERT_TRUE(reopened.GetValue("player", v));
    EXPECT_EQ("Ada", v.text);
}
} // namespace
