// The TALMAR_* settings' names and their reads.
#include "Platform/Device/Settings/TestSettings.h"

#include "Runtime/Utilities/LogAssert.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

// Reads the program's settings from the process environment and checks them against one table of
// names. Single reads go through GetTestSetting, on which the text and whole-number forms are
// built. ReportUnknownTestSettings goes the other way: it walks the environment for prefixed names
// that the table lacks, which catches misspelt settings. Shared state serves just to keep log
// lines from repeating.
extern char** environ;

namespace
{
// The table of docs/player.md, in its order: the player's and the engine's, the game's, the play
// script's own (which its player inherits), then the ones the project's own tests hand to the
// programs they start.
const char* const kKnownSettings[] = {
    "TALMAR_INTERNET_REACHABILITY",
    "TALMAR_LOCATION_FIX",
    "TALMAR_MASTER_SERVER_HOST",
    "TALMAR_FACILITATOR_HOST",
    "TALMAR_PROXY_HOST",
    "TALMAR_CONNECTION_TESTER_HOST",
    "TALMAR_LOCAL_IP_PROBE_ADDRESS",
    "TALMAR_NETWORK_DEFAULT_PASSWORD",
    "TALMAR_START_LEVEL",
    "TALMAR_PLAY_LOG",
    "TALMAR_RANDOM_SEED",
    "TALMAR_PLAY_DRIVE",
    "TALMAR_PLUGIN_SCRIPT",
    "TALMAR_WEB_BASE",
    "TALMAR_REPORTED_PLATFORM",
    "TALMAR_PAD_INPUT",
    "TALMAR_EQUIP_WEAPONS",
    "TALMAR_PLAY_SHOTS",
    "TALMAR_SCREEN_CHECK",
    "TALMAR_PLAY_NO_BUILD",
    "TALMAR_PLAY_SCREENSHOT",
    "TALMAR_ERROR_LOG",
    "TALMAR_SOURCE_DIR",
    "TALMAR_BINARY_DIR",
    "TALMAR_UPDATE_GOLDEN",
    "TALMAR_SAMPLE_URL",
    "TALMAR_SERVICES_URL",
    "TALMAR_SESSION_ROLE",
    "TALMAR_SESSION_PORT",
    "TALMAR_SESSION_MASTER_PORT",
    "TALMAR_SCREEN_FILTER",
    "TALMAR_REFLECTION",
};

// An array rather than a pointer, so that sizeof(kPrefix) - 1 gives its length, 7.
const char kPrefix[] = "TALMAR_";

std::atomic<bool> gUnknownReported{false};
// Guards gReportedBadValues, since settings may be read from several threads.
std::mutex gReportedMutex;
std::set<std::string> gReportedBadValues;
} // namespace

// Compares whole names, case included.
bool IsKnownTestSetting(const std::string& name)
{
    for (const char* known : kKnownSettings)
        if (name == known)
            return true;
    return false;
}

// The name must not be null, as it is turned into a std::string for the check. The result points
// into the environment, so copy it if the variable may change.
const char* GetTestSetting(const char* name)
{
    AssertIf(!IsKnownTestSetting(name)); // a new setting goes into the table first
    return std::getenv(name);
}

std::string GetTestSettingOr(const char* name, const std::string& fallback)
{
    const char* value = GetTestSetting(name);
    // A setting that is set but empty gives "", not the fallback.
    return value != nullptr ? std::string(value) : fallback;
}

// Leaves value untouched whenever it returns false, so a caller can preset a default. For the
// range 0 to 2, "2" is accepted, while "3", "2x" and "" are logged and refused.
bool GetTestSettingInt(const char* name, int low, int high, int& value)
{
    const char* text = GetTestSetting(name);
    if (text == nullptr)
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but doesn't clear it, so an old ERANGE would otherwise reject
    // a good number.
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    // Leading blanks pass because strtol skips them; trailing ones do not, so "2 " is refused.
    if (end == text || *end != '\0' || errno == ERANGE || parsed < low || parsed > high)
    {
        // Once per setting and value: a setting read every frame does not flood the log.
        const std::string key = std::string(name) + "=" + text;
        std::lock_guard<std::mutex> lock(gReportedMutex);
        // insert reports whether the key is new; the same setting with another bad value is a new
        // key and is logged too.
        if (gReportedBadValues.insert(key).second)
            PrintConsole("%s: \"%s\" is not a whole number from %d to %d; ignored\n", name, text, low, high);
        return false;
    }
    // The cast loses nothing, as parsed lies between two ints.
    value = static_cast<int>(parsed);
    return true;
}

std::vector<std::string> UnknownTestSettingsOf(const char* const* environment)
{
    std::vector<std::string> unknown;
    // Accepts a null list as well as one ended by a null entry.
    for (const char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry)
    {
        if (std::strncmp(*entry, kPrefix, sizeof(kPrefix) - 1) != 0)
            continue;
        const char* equals = std::strchr(*entry, '=');
        // "TALMAR_PLAY_LOGS=1" yields "TALMAR_PLAY_LOGS", which the table lacks; an entry without
        // '=' counts as a name in full.
        std::string name = equals != nullptr ? std::string(*entry, equals) : std::string(*entry);
        if (!IsKnownTestSetting(name))
            unknown.push_back(std::move(name));
    }
    return unknown;
}

void ReportUnknownTestSettings()
{
    // exchange sets the flag and returns its old value in one step, so of several threads calling
    // at once just one reports.
    if (gUnknownReported.exchange(true))
        return;
    for (const std::string& name : UnknownTestSettingsOf(environ))
        PrintConsole("Unknown setting %s (the TALMAR_ settings are listed in docs/player.md)\n", name.c_str());
}
