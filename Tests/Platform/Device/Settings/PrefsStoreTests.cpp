// The user-defaults store: persistence across processes, atomic replacement, concurrent writers,
// damaged files.
#include "Platform/Device/Settings/PrefsStore.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Platform/Device/Settings/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// Runs body in a child process and returns its exit status.
template <class Body> int RunInChild(Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PrefsStore, ValuesSurviveARestartOfTheProcess)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/nested/bundle/prefs";
    // Keys and texts with blanks, percent signs, newlines, NULs and non-ASCII bytes; floats must come
    // back bit for bit.
    const std::string awkwardKey = "high score %20\nline two \xC3\xA9";
    const std::string awkwardText = std::string(" leading blank, 100% \t tab\r\n, a NUL \0 and on", 42);
    ASSERT_EQ(0, RunInChild([&] {
        PrefsStore store(path);
        store.SetValue("count", PrefsValue::Int32(-2147483647 - 1));
        store.SetValue("ratio", PrefsValue::Float(0.1F));
        store.SetValue("precise", PrefsValue::Double(1.0 / 3.0));
        store.SetValue(awkwardKey, PrefsValue::String(awkwardText));
        store.SetValue("", PrefsValue::String(""));
        store.SetValue("flag", PrefsValue::Bool(true));
        if (!store.Synchronize())
            ::_exit(2);
    }));

    LogCapture log;
    PrefsStore reopened(path);
    EXPECT_EQ(0u, log.Count());
    PrefsValue v;
    ASSERT_TRUE(reopened.GetValue("count", v));
    EXPECT_EQ('i', v.typeCode);
    EXPECT_EQ(-2147483647 - 1, v.integer);
    ASSERT_TRUE(reopened.GetValue("ratio", v));
    EXPECT_EQ('f', v.typeCode);
    EXPECT_EQ(0.1F, static_cast<float>(v.real));
    ASSERT_TRUE(reopened.GetValue("precise", v));
    EXPECT_EQ(1.0 / 3.0, v.real);
    ASSERT_TRUE(reopened.GetValue(awkwardKey, v));
    EXPECT_TRUE(v.IsString());
    EXPECT_EQ(awkwardText, v.text);
    ASSERT_TRUE(reopened.GetValue("", v));
    EXPECT_EQ("", v.text);
    ASSERT_TRUE(reopened.GetValue("flag", v));
    EXPECT_EQ('c', v.typeCode);
    EXPECT_EQ(6u, reopened.AllKeys().size());
}

TEST(PrefsStore, ACrashBetweenWriteAndRenameKeepsThePreviousFile)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/prefs";
    {
        PrefsStore store(path);
        store.SetValue("level", PrefsValue::Int32(1));
        ASSERT_TRUE(store.Synchronize());
    }
    const std::string before = ReadFile(path);

    // The child dies after the new contents are complete in the temporary file but before the
    // rename that would put them in place.
    EXPECT_EQ(9, RunInChild([&] {
        PrefsStore::SetBeforeRenameHook([](const char*) { ::_exit(9); });
        PrefsStore store(path);
        store.SetValue("level", PrefsValue::Int32(2));
        store.SetValue("extra", PrefsValue::String("lost"));
        store.Synchronize();
    }));

    EXPECT_EQ(before, ReadFile(path));
    LogCapture log;
    PrefsStore reopened(path);
    EXPECT_EQ(0u, log.Count());
    PrefsValue v;
    ASSERT_TRUE(reopened.GetValue("level", v));
    EXPECT_EQ(1, v.integer);
    EXPECT_FALSE(reopened.HasValue("extra"));

    // The leftover temporary file does not stand in the way of the next write.
    reopened.SetValue("level", PrefsValue::Int32(3));
    ASSERT_TRUE(reopened.Synchronize());
    PrefsStore third(path);
    ASSERT_TRUE(third.GetValue("level", v));
    EXPECT_EQ(3, v.integer);
}

// Two players of one game synchronise at the same moment: the second writes and renames its file
// while the first is between its own write and rename. Each must write through a temporary file of
// its own, so both saves succeed and the file holds the last one whole.
TEST(PrefsStore, TwoWritersOfOneFileUseTheirOwnTemporaryFiles)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/prefs";
    static PrefsStore* second = nullptr;
    static bool secondSaved = false;
    static std::vector<std::string> temporaries;
    PrefsStore first(path);
    PrefsStore other(path);
    second = &other;
    secondSaved = false;
    temporaries.clear();
    first.SetValue("player", PrefsValue::String("first"));
    first.SetValue("firstScore", PrefsValue::Int32(10));
    other.SetValue("player", PrefsValue::String("second"));
    PrefsStore::SetBeforeRenameHook([](const char* temporaryPath) {
        temporaries.push_back(temporaryPath);
        if (second == nullptr)
            return;
        PrefsStore* writer = second;
        second = nullptr; // the second writer's own hook call does nothing more
        secondSaved = writer->Synchronize();
    });
    LogCapture log;
    const bool firstSaved = first.Synchronize();
    PrefsStore::SetBeforeRenameHook(nullptr);

    EXPECT_TRUE(secondSaved);
    EXPECT_TRUE(firstSaved);
    EXPECT_EQ(0u, log.Count()) << (log.Count() ? log.Messages()[0] : "");
    ASSERT_EQ(2u, temporaries.size());
    EXPECT_NE(temporaries[0], temporaries[1]);
    PrefsStore reopened(path);
    PrefsValue v;
    ASSERT_TRUE(reopened.GetValue("player", v));
    EXPECT_EQ("first", v.text);
    EXPECT_TRUE(reopened.HasValue("firstScore"));
    // Nothing but the file is left in the folder.
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        entries += entry.path().filename() == "prefs" ? 0 : 1;
    EXPECT_EQ(0u, entries);
}

TEST(PrefsStore, DamagedFilesAreReportedAndReplacedByDefaults)
{
    static const char* const kDamaged[] = {
        "",                                     // empty file
        "garbage\n",                            // no header
        "TalmarPrefs 1\ni a 1\n",               // cut before the end line
        "TalmarPrefs 1\ni a 1\nend 2\n",        // count disagrees
        "TalmarPrefs 1\ni a x\nend 1\n",        // not a number
        "TalmarPrefs 1\ni a 99999999999999999999\nend 1\n", // out of range
        "TalmarPrefs 1\nz a 1\nend 1\n",        // unknown type letter
        "TalmarPrefs 1\n@ a %G1\nend 1\n",      // bad escape
        "TalmarPrefs 1\n@ a %4\nend 1\n",       // escape cut short
        "TalmarPrefs 1\ni a 1\ni a 2\nend 2\n", // key twice
        "TalmarPrefs 1\n@ a b c\nend 1\n",      // unescaped blank
        "TalmarPrefs 1\nend 0\nextra\n",        // text after the end
        "TalmarPrefs 1\nend 0",                 // last line without newline
        "TalmarPrefs 2\nend 0\n",             // another format version
    };
    for (const char* damaged : kDamaged)
    {
        TemporaryFolder folder;
        const std::string path = folder.Path() + "/prefs";
        WriteFile(path, damaged);
        LogCapture log;
        PrefsStore store(path);
        EXPECT_TRUE(log.Contains("is corrupted")) << damaged;
        EXPECT_TRUE(store.AllKeys().empty()) << damaged;

        // The next write replaces the damaged file with a good one.
        store.SetValue("after", PrefsValue::Int32(5));
        EXPECT_TRUE(store.Synchronize());
        log.Clear();
        PrefsStore reopened(path);
        EXPECT_EQ(0u, log.Count()) << damaged;
        EXPECT_TRUE(reopened.HasValue("after")) << damaged;
    }
}

TEST(PrefsStore, WriteFailureIsReportedAndKeepsTheValues)
{
    TemporaryFolder folder;
    // The folder for the file is a regular file, so the write cannot happen.
    WriteFile(folder.Path() + "/blocker", "x");
    PrefsStore store(folder.Path() + "/blocker/prefs");
    store.SetValue("k", PrefsValue::Int32(1));
    LogCapture log;
    EXPECT_FALSE(store.Synchronize());
    EXPECT_EQ(1u, log.Count());
    EXPECT_TRUE(store.HasValue("k"));
}

TEST(PrefsStore, StandardStoreFollowsTheShellsFolder)
{
    TemporaryFolder folder;
    SetPreferencesFolder(folder.Path());
    EXPECT_EQ(folder.Path() + "/prefs", GetPreferencesFilePath());
    EXPECT_EQ(folder.Path() + "/prefs", PrefsStore::GetStandard().GetFilePath());
    PrefsStore::GetStandard().SetValue("x", PrefsValue::Int32(4));
    // Leaving the folder writes the store there first.
    SetPreferencesFolder(std::string());
    PrefsStore reopened(folder.Path() + "/prefs");
    EXPECT_TRUE(reopened.HasValue("x"));
}
} // namespace
