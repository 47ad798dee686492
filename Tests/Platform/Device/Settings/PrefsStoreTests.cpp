// The user-defaults store: persistence across processes, atomic replacement, concurrent writers,
// damaged files.
#include "Platform/Device/Settings/PrefsStore.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Platform/Device/Settings/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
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

// A damaged file keeps every value that reads, says once what is wrong, and is written again
// whole by the next save.
TEST(PrefsStore, DamagedFilesKeepTheValuesThatReadWithOneMessage)
{
    struct Case
    {
        const char* text;
        const char* kept; // the keys that survive, in order
        const char* damage;
    };
    static const Case kCases[] = {
        {"", "", "its first line is not"},
        {"garbage\ni a 1\nend 1\n", "", "its first line is not"},
        {"TalmarPrefs 2\ni a 1\nend 1\n", "", "its first line is not"}, // another format version
        {"TalmarPrefs 1\ni a 1\ni b 2\n", "a b", "it has no end line"},
        {"TalmarPrefs 1\ni a 1\nend 2\n", "a", "its end line counts 2 values, 1 read"},
        {"TalmarPrefs 1\ni a 1\ni b x\ni c 3\nend 3\n", "a c", "line 3: not a number"},
        {"TalmarPrefs 1\ni a 99999999999999999999\ni b 2\nend 2\n", "b", "line 2: not a number"},
        {"TalmarPrefs 1\nz a 1\nf b 0x1p-1\nend 2\n", "b", "line 2: an unknown type letter"},
        {"TalmarPrefs 1\n@ a %G1\n@ b %41\nend 2\n", "b", "line 2: a damaged text"},
        {"TalmarPrefs 1\n@a 1\ni b 2\nend 2\n", "b", "line 2: not a value line"},
        {"TalmarPrefs 1\n@ %4 x\ni b 2\nend 2\n", "b", "line 2: a damaged key"},
        {"TalmarPrefs 1\ni a 1\ni a 2\nend 2\n", "a", "line 3: a key given before"},
        {"TalmarPrefs 1\n@ a b c\ni \xff 5\ni b 2\nend 3\n", "b", "2 lines do not read, the first: line 2: not three fields"},
        {"TalmarPrefs 1\ni a 1\nend 1\nextra\n", "a", "text follows its end line"},
        {"TalmarPrefs 1\ni a 1\ni b 12", "a", "line 3 is cut short"}, // "12" may be "1234" cut short
        {"TalmarPrefs 1\ni a 1\nend x\n", "a", "line 3: a damaged end line"},
    };
    for (const Case& c : kCases)
    {
        TemporaryFolder folder;
        const std::string path = folder.Path() + "/prefs";
        WriteFile(path, c.text);
        LogCapture log;
        PrefsStore store(path);
        std::string kept;
        for (const std::string& key : store.AllKeys())
            kept += (kept.empty() ? "" : " ") + key;
        EXPECT_EQ(c.kept, kept) << c.text;
        ASSERT_EQ(1u, log.Count()) << c.text;
        const std::string message = log.Messages()[0];
        EXPECT_NE(std::string::npos, message.find("'" + path + "' is damaged (")) << message;
        EXPECT_NE(std::string::npos, message.find(c.damage)) << message;
        PrefsValue v;
        if (store.GetValue("a", v))
        {
            EXPECT_EQ(1, v.integer) << "a key given twice keeps its first line";
        }

        // The next save writes the kept values back whole, without being asked by a change.
        EXPECT_TRUE(store.Synchronize());
        log.Clear();
        PrefsStore reopened(path);
        EXPECT_EQ(0u, log.Count()) << c.text;
        EXPECT_EQ(store.AllKeys(), reopened.AllKeys()) << c.text;
    }
}

// What is not a regular file of a sane size at the preferences' path is refused with one message,
// without waiting on it or reading it: the store starts empty, and a save puts a good file there.
TEST(PrefsStore, OnlyARegularFileOfASaneSizeIsRead)
{
    struct Case
    {
        const char* what;
        void (*make)(const std::string& path);
        const char* why;
        bool replacedBySave;
    };
    static const Case kCases[] = {
        {"a device (/dev/zero)", [](const std::string& p) { ASSERT_EQ(0, ::symlink("/dev/zero", p.c_str())); },
         "it is a device", true},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(0, ::mkfifo(p.c_str(), 0600)); }, "it is a pipe", true},
        {"a folder", [](const std::string& p) { ASSERT_EQ(0, ::mkdir(p.c_str(), 0700)); }, "it is a folder", false},
        {"a file larger than the limit",
         [](const std::string& p) {
             // Sound lines, so that only the size refuses it; sparse, so that the disk holds little.
             WriteFile(p, "TalmarPrefs 1\ni a 1\n");
             ASSERT_EQ(0, ::truncate(p.c_str(), static_cast<off_t>(kMaxPrefsFileBytes) + 1));
         },
         "it holds 4194305 bytes, more than the 4194304", true},
        {"a huge file", [](const std::string& p) {
             WriteFile(p, "TalmarPrefs 1\n");
             ASSERT_EQ(0, ::truncate(p.c_str(), off_t(16) << 30));
         },
         "it holds 17179869184 bytes", true},
    };
    for (const Case& c : kCases)
    {
        TemporaryFolder folder;
        const std::string path = folder.Path() + "/prefs";
        c.make(path);
        // In a child with an alarm, so that a reader waiting on a pipe fails the test instead of
        // hanging it; the child reports what it saw through its exit status.
        const int status = RunInChild([&] {
            ::alarm(10);
            LogCapture log;
            PrefsStore store(path);
            if (log.Count() != 1 || !log.Contains("'" + path + "' is refused (" + c.why))
                ::_exit(3);
            if (!store.AllKeys().empty())
                ::_exit(4);
            store.SetValue("after", PrefsValue::Int32(5));
            const bool saved = store.Synchronize();
            if (saved != c.replacedBySave)
                ::_exit(5);
        });
        EXPECT_EQ(0, status) << c.what << " (3: the message, 4: values read, 5: the save, -1: killed)";
        if (c.replacedBySave)
        {
            LogCapture log;
            PrefsStore reopened(path);
            EXPECT_EQ(0u, log.Count()) << c.what;
            EXPECT_TRUE(reopened.HasValue("after")) << c.what;
        }
    }
}

// Values that would make a file larger than a reader takes are not written: the previous file stays.
TEST(PrefsStore, ValuesTooLargeForTheFileAreNotWritten)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/prefs";
    PrefsStore store(path);
    store.SetValue("small", PrefsValue::Int32(1));
    ASSERT_TRUE(store.Synchronize());
    const std::string before = ReadFile(path);
    store.SetValue("big", PrefsValue::String(std::string(kMaxPrefsFileBytes, 'x')));
    LogCapture log;
    EXPECT_FALSE(store.Synchronize());
    EXPECT_TRUE(log.Contains("are not written")) << (log.Count() ? log.Messages()[0] : "");
    EXPECT_EQ(before, ReadFile(path));
    store.RemoveValue("big");
    EXPECT_TRUE(store.Synchronize());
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
