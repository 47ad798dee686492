// The TALMAR_* settings: whole numbers in range or refused with a line, the reachability override,
// and the names of an environment that the table does not hold.
#include "Platform/Device/Settings/SystemInfo.h"
#include "Platform/Device/Settings/TestSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Checks how settings are read from environment variables. The tests change the real environment
// through a scope object that puts the old value back, call the reader, and capture standard
// output to check what was reported. An unset variable is silent, while a bad value is refused
// with a line and the caller falls back to its usual source. The list of unknown names is tested
// on a hand-made environment, and its report on the real one.
const char kReachability[] = "TALMAR_INTERNET_REACHABILITY";

// Sets the variable (null: unsets it) for the scope and puts the old value back after.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : m_Name(name)
    {
        if (const char* old = std::getenv(name))
        {
            // Kept apart from the text, because a variable that was set to an empty value must
            // come back as empty and not as unset.
            m_Had = true;
            // Copied into a string, since setenv may invalidate the pointer that getenv returned.
            m_Old = old;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_Had)
            setenv(m_Name, m_Old.c_str(), 1);
        else
            unsetenv(m_Name);
    }

private:
    // The pointer is kept, not the text, so the name must outlive this object; the callers pass
    // literals or a constant array.
    const char* m_Name;
    bool m_Had = false;
    std::string m_Old;
};
} // namespace

TEST(TestSettings, WholeNumbersInRangeAreReadAndEverythingElseIsRefusedWithOneLine)
{
    struct Case
    {
        const char* text; // null: unset
        bool read;
        int value;
        bool reported;
    };
    // Both ends of the range 0 to 2 are accepted, and so is a leading space. An empty value is
    // refused with a line, unlike an unset one.
    const Case cases[] = {
        {nullptr, false, 0, false}, {"0", true, 0, false},   {"2", true, 2, false},   {"1", true, 1, false},
        {"3", false, 0, true},      {"-1", false, 0, true},  {"", false, 0, true},    {"1x", false, 0, true},
        {" 1", true, 1, false},     {"wifi", false, 0, true}, {"99999999999999999999", false, 0, true},
    };
    for (const Case& c : cases)
    {
        ScopedVariable variable(kReachability, c.text);
        // No case expects -7, so a reader that answers true without writing the value fails.
        int value = -7;
        ::testing::internal::CaptureStdout();
        const bool read = GetTestSettingInt(kReachability, 0, 2, value);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        const std::string what = c.text ? std::string("\"") + c.text + "\"" : std::string("unset");
        EXPECT_EQ(read, c.read) << what;
        if (c.read)
        {
            EXPECT_EQ(value, c.value) << what;
        }
        if (c.reported)
            EXPECT_EQ(printed, std::string(kReachability) + ": " + what + " is not a whole number from 0 to 2; ignored\n");
        else
            EXPECT_EQ(printed, "") << what;
    }
}

TEST(TestSettings, ReachabilityTakesTheSettingOverTheRoutingTableAndIgnoresABadOne)
{
    int routed = -1;
    {
        // The inner scope unsets the variable just for this reading, which gives the machine's own
        // answer to compare with later.
        ScopedVariable unset(kReachability, nullptr);
        routed = GetInternetReachability();
    }
    for (int value : {kNotReachable, kReachableViaCarrierDataNetwork, kReachableViaLocalAreaNetwork})
    {
        ScopedVariable set(kReachability, std::to_string(value).c_str());
        EXPECT_EQ(GetInternetReachability(), value);
    }
    ScopedVariable bad(kReachability, "5");
    ::testing::internal::CaptureStdout();
    // 5 is above the range, so the answer must equal the earlier reading. The refusal line is
    // captured and dropped, as the table test checks its text.
    EXPECT_EQ(GetInternetReachability(), routed) << "a bad value leaves the routing table's answer";
    ::testing::internal::GetCapturedStdout();
}

TEST(TestSettings, UnknownNamesAreThoseWithThePrefixThatTheTableDoesNotHold)
{
    // Names keep their order and end at the equals sign, or at the end of the entry when there is
    // none, as in TALMAR_FLAG. The bare prefix counts as unknown, and XTALMAR_THING does not,
    // since the prefix must stand at the start. A null pointer ends the list.
    const char* const environment[] = {"HOME=/home/player",
                                       "TALMAR_START_LEVEL=Arena",
                                       "TALMAR_START_LEVL=Arena", // a typo
                                       "TALMAR_=",
                                       "TALMAR_INTERNET_REACHABILITY=0",
                                       "XTALMAR_THING=1",
                                       "TALMAR_FLAG",
                                       nullptr};
    EXPECT_EQ(UnknownTestSettingsOf(environment), (std::vector<std::string>{"TALMAR_START_LEVL", "TALMAR_", "TALMAR_FLAG"}));
    EXPECT_TRUE(UnknownTestSettingsOf(nullptr).empty());
}

TEST(TestSettings, UnknownSettingsAreReportedByTheFirstCallOnly)
{
    ScopedVariable typo("TALMAR_RANDOM_SEEDS", "7");
    ::testing::internal::CaptureStdout();
    // Both calls fall into one capture. This must be the first report in the process, or the
    // expected line would already have been used up.
    ReportUnknownTestSettings();
    ReportUnknownTestSettings();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    const std::string line = "Unknown setting TALMAR_RANDOM_SEEDS (the TALMAR_ settings are listed in docs/player.md)\n";
    // Searched for, not compared whole, because the real environment may hold other unknown
    // settings. The second search starts behind this line to find a repeat.
    const size_t at = printed.find(line);
    EXPECT_NE(at, std::string::npos) << printed;
    EXPECT_EQ(printed.find("TALMAR_RANDOM_SEEDS", at + line.size()), std::string::npos) << "reported once:\n" << printed;
}
