// Device queries: the language, generation and reachability tables and the Linux-backed answers.
#include "Platform/Device/Settings/SystemInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// Tests two kinds of answers. Pure conversions, from language codes, machine names, route tables
// and setting text, run through tables of input and expected result, with unknown input falling to
// a fixed value. Answers that depend on the running machine are compared with what Linux itself
// returns or checked for their shape or range. The reported platform, the vibration count and the
// bundle path are state kept between calls, so those tests compare with an earlier reading or set
// the value before they check it.
TEST(SystemInfo, LanguageCodes)
{
    struct Case
    {
        const char* code;
        int language;
    };
    // Letter case is ignored, but the whole code must match: "en-GB", "e" and the empty text all
    // give 40, the value for an unknown language. Some codes share a result: "he" and "iw" give
    // 17, "in" and "id" give 20, "hr" and "sr" give 31.
    static const Case kCases[] = {
        {"en", 10}, {"EN", 10}, {"En", 10}, {"en-GB", 40}, {"zh-Hans", 40}, {"pt-PT", 40}, {"af", 0},
        {"vi", 39}, {"he", 17}, {"iw", 17}, {"in", 20},    {"id", 20},      {"hr", 31},    {"sr", 31},
        {"cs", 7},  {"no", 26}, {"xx", 40}, {"", 40},      {"e", 40},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.language, SystemLanguageFromCode(c.code)) << c.code;
}

TEST(SystemInfo, LocalesGiveTheirLanguagePart)
{
    // The language ends at the first separator, which may be an underscore, a dot or an at sign.
    // "C" comes through unchanged and then maps to 40, as it is no language code.
    EXPECT_EQ("en", LanguageCodeFromLocale("en_US.UTF-8"));
    EXPECT_EQ("de", LanguageCodeFromLocale("de@euro"));
    EXPECT_EQ("fr", LanguageCodeFromLocale("fr"));
    EXPECT_EQ("C", LanguageCodeFromLocale("C.UTF-8"));
    EXPECT_EQ(40, SystemLanguageFromCode(LanguageCodeFromLocale("C.UTF-8")));
}

TEST(SystemInfo, DeviceGenerations)
{
    struct Case
    {
        const char* machine;
        int generation;
    };
    // Variants of one model share a number, such as iPhone3,1 and iPhone3,2 with 8. A name without
    // an entry gives 0.
    static const Case kCases[] = {
        {"iPhone1,1", 1}, {"iPhone1,2", 2}, {"iPhone2,1", 3},  {"iPod1,1", 4},   {"iPod2,1", 5},
        {"iPod3,1", 6},   {"iPad1,1", 7},   {"iPhone3,1", 8},  {"iPhone3,2", 8}, {"iPod4,1", 9},
        {"iPad2,1", 10},  {"iPad2,3", 10},  {"iPhone4,1", 0},  {"x86_64", 0},    {"", 0},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.generation, DeviceGenerationFromMachine(c.machine)) << c.machine;
}

TEST(SystemInfo, ReachabilityFromRoutes)
{
    // The lines follow /proc/net/route: tab-separated columns with addresses in hexadecimal, low
    // byte first, so 0102A8C0 is 192.168.2.1. A default route has destination 00000000, and the
    // lowest bit of the flags says that it is up.
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const std::string lanDefault = "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    const std::string lanSubnet = "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const std::string carrierDefault = "wwan0\t00000000\t01000A0A\t0003\t0\t0\t700\t00000000\t0\t0\t0\n";
    const std::string downDefault = "eth1\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
    EXPECT_EQ(kNotReachable, ReachabilityFromRouteTable(""));
    EXPECT_EQ(kNotReachable, ReachabilityFromRouteTable(header));
    // Neither line counts: the subnet has a destination of its own, and the default route on eth1
    // has flags 0002, without the up bit.
    EXPECT_EQ(kNotReachable, ReachabilityFromRouteTable(header + lanSubnet + downDefault));
    EXPECT_EQ(kReachableViaLocalAreaNetwork, ReachabilityFromRouteTable(header + lanSubnet + lanDefault));
    EXPECT_EQ(kReachableViaCarrierDataNetwork, ReachabilityFromRouteTable(header + carrierDefault));
    // The local network wins although the carrier's line comes first.
    EXPECT_EQ(kReachableViaLocalAreaNetwork, ReachabilityFromRouteTable(header + carrierDefault + lanDefault));
    const int live = GetInternetReachability();
    EXPECT_TRUE(live >= 0 && live <= 2);
}

TEST(SystemInfo, PlatformCodesOfTheSetting)
{
    struct Case
    {
        const char* text;
        int code;
    };
    // Spaces around the number and a plus sign are accepted, and the range is 0 to 11. Anything
    // else gives -1, including a number too long for an int.
    static const Case kCases[] = {
        {"0", 0}, {"8", 8},   {"11", 11}, {" 1 ", 1}, {"+3", 3}, {"12", -1}, {"-1", -1},
        {"", -1}, {"x", -1}, {"1x", -1},  {"1.0", -1}, {"99999999999999999999", -1},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.code, PlatformCodeFromSetting(c.text)) << '"' << c.text << '"';
    EXPECT_EQ(-1, PlatformCodeFromSetting(nullptr));
}

TEST(SystemInfo, TestsPlayAPlatformAndRestoreTheStartUpOne)
{
    const int startUp = GetReportedPlatform();
    SetReportedPlatformForTests(11);
    EXPECT_EQ(11, GetReportedPlatform());
    SetReportedPlatformForTests(0);
    EXPECT_EQ(0, GetReportedPlatform());
    // 12 is outside the range and serves as the way back to the start-up platform.
    SetReportedPlatformForTests(12);
    EXPECT_EQ(startUp, GetReportedPlatform());
}

TEST(SystemInfo, FixedAndLinuxAnswers)
{
    EXPECT_EQ("ARMv7", GetProcessorType());
    EXPECT_EQ(90, GetSystemMemorySize());
    EXPECT_EQ(static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)), GetProcessorCount());
    EXPECT_STREQ("Linux", GetSystemName());
    EXPECT_EQ(std::string(GetSystemName()) + " " + GetSystemVersion(), GetOperatingSystem());
    // Device strings are read once and kept: the same buffer comes back.
    EXPECT_EQ(GetDeviceName(), GetDeviceName());
    const std::string id = GetDeviceUniqueIdentifier();
    // The value differs between machines, so just its form is checked: 40 lowercase hexadecimal
    // digits.
    EXPECT_EQ(40u, id.size());
    EXPECT_EQ(std::string::npos, id.find_first_not_of("0123456789abcdef"));
    // The count belongs to the process, so the test checks the difference and not a total.
    const int vibrations = GetVibrateCount();
    Vibrate();
    EXPECT_EQ(vibrations + 1, GetVibrateCount());
}

TEST(SystemInfo, BundleNameIsOneSafeFolderComponent)
{
    // The bundle path is fixed by the first call; set it in a child-free way by checking the rule on
    // the identifier that the current path gives.
    SetBundlePath("/games/My Game: Deluxe/..");
    EXPECT_EQ("default", GetApplicationIdentifier());
    SetBundlePath("/games/My Game: Deluxe");
    // Each refused character becomes one underscore, so the colon and the space after it give two.
    // Dots, hyphens and underscores inside a name are kept, as the next case shows.
    EXPECT_EQ("My_Game__Deluxe", GetApplicationIdentifier());
    SetBundlePath("/games/tilt.v2-final_");
    EXPECT_EQ("tilt.v2-final_", GetApplicationIdentifier());
    EXPECT_EQ(std::string::npos, GetApplicationDataFolder().find("/../"));
}
} // namespace
