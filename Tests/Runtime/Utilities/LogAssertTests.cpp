// The log: console line, mode flags to log types, formatting, the log callback, the error log file.
#include "Runtime/Utilities/LogAssert.h"

#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
TEST(LogAssert, ConsoleLineFormat)
{
    // Console lines go to standard output, so they are captured there and compared as one block,
    // which also fixes their order.
    testing::internal::CaptureStdout();
    ReportLogEntry("Layer index out of bounds", 0, "Runtime/BaseClasses/Tags", 136, kError);
    // A line number of -1 is printed as it stands, not left out.
    ReportLogEntryString(std::string("second"), 0, "File.cpp", -1, kLog, 17);
    // With a stack trace the message ends its own line, the trace follows, and the location comes
    // last on a line starting with a space. The empty file name leaves two spaces after
    // "Filename:".
    FormatLogEntry("NullReferenceException", "  at A.B ()\n", 0, "", 0, kScriptingException, 0, 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Layer index out of bounds (Filename: Runtime/BaseClasses/Tags Line: 136)\n"
                   "second (Filename: File.cpp Line: -1)\n"
                   "NullReferenceException\n  at A.B ()\n (Filename:  Line: 0)\n");
}

// The one test of this program that keeps an error log file: a file, once kept, stays for the process.
TEST(LogAssert, TheErrorLogFileKeepsErrorsAssertsAndExceptionsInTheConsolesForm)
{
    // The process ID keeps two runs at the same time from sharing one error log.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("error-log-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The failing calls have to come before the successful one: once a file is kept, further calls
    // return true whatever path they get, as the call with other.txt shows. A failed attempt keeps
    // nothing, so a later call can still succeed.
    EXPECT_FALSE(KeepErrorLogFile((folder / "no-such-folder" / "errors.txt").c_str()))
        << "a file that cannot be opened";
    EXPECT_FALSE(KeepErrorLogFile(""));
    ASSERT_TRUE(KeepErrorLogFile((folder / "errors.txt").c_str()));
    EXPECT_TRUE(KeepErrorLogFile((folder / "other.txt").c_str())) << "the first file is kept";

    // Seven entries follow, one for each kind of mode of interest. The plain message, the script's
    // message and the warning must stay out of the file; the other four must be in it, in logging
    // order.
    testing::internal::CaptureStdout();
    ReportLogEntry("a plain message", 0, "A.cpp", 1, kLog);
    ReportLogEntry("a script's message", 0, "Debug", 34, kScriptingLog | kMayIgnoreLineNumber);
    ReportLogEntry("a warning", 0, "A.cpp", 2, kScriptingWarning);
    ReportLogEntry("The control 'Play' has a layer that is none", 0, "Debug", 34,
                   kScriptingError | kMayIgnoreLineNumber);
    ReportLogEntry("Assertion failed: x", 0, "B.cpp", 3, kAssert);
    FormatLogEntry("TalmarException: Tag: X is not defined!", "  at A.B ()\n", 0, "C.cs", 4, kScriptingException,
                   0, 0);
    ReportLogEntry("an engine error", 0, "D.cpp", 5, kError);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("a plain message"), std::string::npos) << "the console still has every entry";
    EXPECT_NE(console.find("a warning"), std::string::npos);

    // Nothing closes the log before this read, so the entries must already have reached the file
    // by the time each logging call returns.
    std::ifstream kept(folder / "errors.txt");
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_EQ(text.str(), "The control 'Play' has a layer that is none (Filename: Debug Line: 34)\n"
                          "Assertion failed: x (Filename: B.cpp Line: 3)\n"
                          "TalmarException: Tag: X is not defined!\n  at A.B ()\n (Filename: C.cs Line: 4)\n"
                          "an engine error (Filename: D.cpp Line: 5)\n");
    // The second path was accepted but never opened, so no file exists there.
    EXPECT_FALSE(std::filesystem::exists(folder / "other.txt"));
    std::filesystem::remove_all(folder);
}

TEST(LogAssert, HandlersSeeEveryFieldAndCanKeepEntriesOffTheConsole)
{
    // While this object lives it receives the entries in place of the console, which is why the
    // captured standard output below is empty.
    LogCapture log;
    testing::internal::CaptureStdout();
    ReportLogEntry("msg", 7, "f.cpp", 12, kScriptingWarning, 42, 5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "msg");
    EXPECT_EQ(entries[0].file, "f.cpp");
    EXPECT_EQ(entries[0].line, 12);
    EXPECT_EQ(entries[0].mode, kScriptingWarning);
    EXPECT_EQ(entries[0].instanceID, 42);
}

// A mode is a set of bits and may match several log types at once; the table checks single bits,
// combinations and which type wins.
TEST(LogAssert, LogTypeFromModeFlags)
{
    struct Case
    {
        int mode;
        LogType type;
    };
    // Bit 4 alone is a plain log, yet 0x44 and 0x804 are errors, so the added bits 0x40 and 0x800
    // decide there. In the same way 0x4400, 0x4200 and 0x4100 get their types from 0x400, 0x200
    // and 0x100; the shared 0x4000 does not change the result.
    const Case cases[] = {
        {1, LogType_Error},       {0x44, LogType_Error},   {0x804, LogType_Error},  {0x10, LogType_Error},
        {0x2000, LogType_Error},  {0x100, LogType_Error},  {2, LogType_Assert},     {0x200, LogType_Warning},
        {0x80, LogType_Warning},  {0x1000, LogType_Warning}, {4, LogType_Log},      {0x400, LogType_Log},
        {0, LogType_Log},         {0x20000, LogType_Exception},
        // What script Debug.Log levels 0, 1 and 2 pass.
        {0x4400, LogType_Log},    {0x4200, LogType_Warning}, {0x4100, LogType_Error},
        // Precedence: exception over error, error over assert, assert over warning.
        {0x20001, LogType_Exception}, {0x3, LogType_Error}, {0x202, LogType_Assert},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogTypeFromModeFlags(c.mode), c.type) << std::hex << "mode 0x" << c.mode;
}

// Text longer than the buffer is cut, not rejected: 20000 characters come back as the first 10239,
// which fits a buffer of 10240 bytes with one kept for the terminating zero.
TEST(LogAssert, FormatStringCutsAtItsBuffer)
{
    EXPECT_EQ(FormatString("Format not supported: %d!", 37), "Format not supported: 37!");
    EXPECT_EQ(FormatString("%s (%s)", "Cube", "TalmarEngine.GameObject"), "Cube (TalmarEngine.GameObject)");
    std::string big(20000, 'x');
    std::string cut = FormatString("%s", big.c_str());
    EXPECT_EQ(cut.size(), 10239u);
    EXPECT_EQ(cut, big.substr(0, 10239));
}

TEST(LogAssert, PrintConsoleMakesNoLogEntry)
{
    // The capture would take a log entry off the console. The text still arrives on standard
    // output and the count stays 0, so printing bypasses the log handlers.
    LogCapture log;
    testing::internal::CaptureStdout();
    PrintConsole("Unsupported: %s\n", "GL_OES_x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unsupported: GL_OES_x\n");
    EXPECT_EQ(log.Count(), 0u);
}

// Holds copies of the strings, so a record stays readable after the callback has returned,
// whatever happens to the pointers it was given.
struct CallbackRecord
{
    std::string message;
    std::string stack;
    int type;
};
// The callback is a plain function without a context argument, so its records go into a global,
// which the fixture empties before each test.
std::vector<CallbackRecord> g_Calls;

void RecordingCallback(const char* message, const char* stack, int type)
{
    g_Calls.push_back({message, stack, type});
}

// Records first and logs second, so the outer message is stored before the nested entry is made.
void LoggingCallback(const char* message, const char* stack, int type)
{
    RecordingCallback(message, stack, type);
    LogString("logged from inside the callback");
}

// The log callback is registered for the whole process. Removing it after each test keeps later
// tests from calling into this one's recorder.
class LogCallbackTest : public testing::Test
{
protected:
    void SetUp() override { g_Calls.clear(); }
    void TearDown() override { SetLogCallback(nullptr, false); }
    LogCapture m_Log; // keeps the entries off the console
};

TEST_F(LogCallbackTest, ReceivesMessageStrippedStackAndType)
{
    SetLogCallback(&RecordingCallback, false);
    ErrorString("boom");
    // This overload takes the stripped stack before the full one. The callback gets the first and
    // the handlers the second, as the checks on g_Calls and m_Log show.
    FormatLogEntry("Exception", "stripped", "full stack", 0, "", 0, kScriptingException, 0, 0);
    ASSERT_EQ(g_Calls.size(), 2u);
    EXPECT_EQ(g_Calls[0].message, "boom");
    EXPECT_EQ(g_Calls[0].type, LogType_Error);
    EXPECT_EQ(g_Calls[1].stack, "stripped");
    EXPECT_EQ(g_Calls[1].type, LogType_Exception);
    // Handlers (and so the console) get the full stack.
    EXPECT_EQ(m_Log.Entries()[1].stackTrace, "full stack");

    // A null callback unregisters the current one; the count stays at 2 although another entry is
    // logged.
    SetLogCallback(nullptr, false);
    LogString("after removal");
    EXPECT_EQ(g_Calls.size(), 2u);
}

TEST_F(LogCallbackTest, NotThreadedCallbackSkipsOtherThreads)
{
    SetLogCallback(&RecordingCallback, false);
    // Joining before g_Calls is read means the worker has finished, so the unlocked vector is not
    // accessed from two threads at once.
    std::thread([] { LogString("from a worker"); }).join();
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_TRUE(m_Log.Contains("from a worker")); // the entry itself is still logged

    // Registering again replaces the earlier setting. With true, the callback also runs for the
    // worker's entry, and the count of one shows that it is not called twice.
    SetLogCallback(&RecordingCallback, true);
    std::thread([] { LogString("from a worker"); }).join();
    ASSERT_EQ(g_Calls.size(), 1u);
    EXPECT_EQ(g_Calls[0].message, "from a worker");
}

// The nested entry reaches the handlers but not the callback; otherwise each call would log again
// and never end. "outer" therefore adds one record, and "next" brings the total to 2, not 4.
TEST_F(LogCallbackTest, CallbackThatLogsDoesNotRecurse)
{
    SetLogCallback(&LoggingCallback, false);
    LogString("outer");
    ASSERT_EQ(g_Calls.size(), 1u);
    EXPECT_EQ(g_Calls[0].message, "outer");
    EXPECT_TRUE(m_Log.Contains("logged from inside the callback"));
    LogString("next");
    EXPECT_EQ(g_Calls.size(), 2u); // the guard is released again
}
} // namespace
