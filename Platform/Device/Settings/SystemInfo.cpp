// Device queries over Linux: environment, uname, sysconf, /proc and /etc/machine-id.
#include "Platform/Device/Settings/SystemInfo.h"

#include "Platform/Device/Settings/TestSettings.h"

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/LogAssert.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace
{
// Answers questions about the device and its folders from the Linux environment, /proc, uname and
// a few fixed values. The bundle path comes first in the chain: its last component becomes the
// application identifier, which names the data and cache folders and is hashed into the device
// identifier, so SetBundlePath belongs before the calls that depend on it. One mutex guards the
// bundle path and the device strings, which are read on first use and then kept. Language and
// generation are computed once in static locals, while reachability is worked out again on each
// call. The reported platform lives in two atomics, so that a test can change it and return to the
// start-up value.
Mutex gSystemInfoMutex;
std::string gBundlePath;
// While false, the next GetBundlePath falls back to the executable's folder and stores the result.
bool gBundlePathFixed = false;
std::atomic<int> gVibrateCount{0};

// Cuts the file name off the running executable's path: "/opt/game/player" gives "/opt/game", and
// "/player" gives "/". If the link can't be read, the current folder "." stands in.
std::string ExecutableFolder()
{
    char buffer[4096];
    // readlink adds no terminator, so one byte is held back for the '\0' written below.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return ".";
    buffer[n] = '\0';
    std::string path(buffer);
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

// Gives "" both for an unset variable and for one set to nothing, so callers test just for empty.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// An XDG base folder: the variable when it holds an absolute path, else $HOME/<fallback>.
std::string XdgFolder(const char* variable, const char* fallback)
{
    const std::string value = Environment(variable);
    if (!value.empty() && value[0] == '/')
        return value;
    // With XDG_DATA_HOME unset and HOME=/home/u, the data base becomes /home/u/.local/share.
    // Without HOME, /tmp keeps the result an absolute path.
    std::string home = Environment("HOME");
    if (home.empty())
        home = "/tmp";
    return home + "/" + fallback;
}

// Creates the parents before the children by calling mkdir on each prefix that ends at a slash,
// then on the whole path: "/a/b" makes "/a", then "/a/b". Results are ignored, since mkdir also
// fails for a folder that already exists; a real failure shows up when the caller uses the folder.
void MakeFolders(const std::string& folder)
{
    // Starting at 1 skips the leading '/', which would otherwise give an empty prefix.
    for (size_t pos = 1; pos <= folder.size(); ++pos)
    {
        if (pos == folder.size() || folder[pos] == '/')
            ::mkdir(folder.substr(0, pos).c_str(), 0700);
    }
}

// Leaves the line empty when the file is missing or unreadable, which lets callers chain fallbacks
// on empty().
std::string ReadFirstLine(const char* path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

struct utsname GetUname()
{
    struct utsname names;
    // Zeroed fields read as empty strings, so callers need no error path of their own.
    if (::uname(&names) != 0)
        std::memset(&names, 0, sizeof(names));
    return names;
}

// FNV-1a over the text with a seed; 64 bits.
uint64_t Hash64(const std::string& text, uint64_t seed)
{
    uint64_t hash = 1469598103934665603ULL ^ seed;
    for (unsigned char c : text)
    {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

// A device string kept for the whole run once it has been read.
const char* KeepString(std::string& kept, std::string (*read)())
{
    // The lock is held while read() runs. The device identifier's read locks the same mutex again
    // through GetBundlePath, so this relies on a mutex that its owning thread may lock again.
    Mutex::AutoLock lock(gSystemInfoMutex);
    // Once non-empty, the string is not assigned again, so the returned pointer stays valid. An
    // empty result is not kept and is read again on the next call.
    if (kept.empty())
        kept = read();
    return kept.c_str();
}
} // namespace

void SetBundlePath(const std::string& path)
{
    Mutex::AutoLock lock(gSystemInfoMutex);
    gBundlePath = path;
    // "/opt/game//" becomes "/opt/game"; a lone "/" stays. GetApplicationIdentifier takes what
    // follows the last slash, so a trailing one would leave it an empty name.
    while (gBundlePath.size() > 1 && gBundlePath.back() == '/')
        gBundlePath.pop_back();
    // An empty path clears the flag, which brings back the executable's folder on the next
    // GetBundlePath.
    gBundlePathFixed = !gBundlePath.empty();
}

std::string GetBundlePath()
{
    Mutex::AutoLock lock(gSystemInfoMutex);
    if (!gBundlePathFixed)
    {
        gBundlePath = ExecutableFolder();
        gBundlePathFixed = true;
    }
    return gBundlePath;
}

std::string GetApplicationIdentifier()
{
    // Works on a copy taken under the lock, so the rest needs no lock. "/opt/My Game" gives
    // "My_Game"; "/" leaves nothing after the slash and ends as "default".
    const std::string bundle = GetBundlePath();
    const size_t slash = bundle.rfind('/');
    std::string name = slash == std::string::npos ? bundle : bundle.substr(slash + 1);
    for (char& c : name)
    {
        // isalnum is undefined for negative char values, which bytes above 127 can be.
        const unsigned char u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '.' || c == '-' || c == '_'))
            c = '_';
    }
    // Keep the name a single, real path component.
    if (name.empty() || name == "." || name == "..")
        name = "default";
    return name;
}

std::string GetApplicationDataFolder()
{
    return XdgFolder("XDG_DATA_HOME", ".local/share") + "/talmar/" + GetApplicationIdentifier();
}

std::string GetDocumentsPath()
{
    const std::string folder = GetApplicationDataFolder() + "/Documents";
    // Runs on each call, so a folder deleted while the program runs is created again.
    MakeFolders(folder);
    return folder;
}

std::string GetCachesPath()
{
    const std::string folder = XdgFolder("XDG_CACHE_HOME", ".cache") + "/talmar/" + GetApplicationIdentifier();
    MakeFolders(folder);
    return folder;
}

// Lower-cases both letters and searches the table, so "EN" gives 10. Two spellings may share a
// number: "he" and "iw" both give 17, "id" and "in" both give 20.
int SystemLanguageFromCode(const std::string& code)
{
    struct Entry
    {
        const char* code;
        int number;
    };
    // Compared in this order; the first match wins.
    static const Entry kLanguages[] = {
        {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31},
        {"cs", 7},  {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14},
        {"de", 15}, {"el", 16}, {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20},
        {"it", 21}, {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25}, {"no", 26}, {"pl", 27}, {"pt", 28},
        {"ro", 29}, {"ru", 30}, {"sr", 31}, {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36},
        {"tr", 37}, {"uk", 38}, {"vi", 39},
    };
    // Also keeps the two index reads below in range; "C", "" and three-letter codes end here as
    // 40.
    if (code.size() != 2)
        return kSystemLanguageUnknown;
    const char lower[3] = {static_cast<char>(std::tolower(static_cast<unsigned char>(code[0]))),
                           static_cast<char>(std::tolower(static_cast<unsigned char>(code[1]))), '\0'};
    for (const Entry& entry : kLanguages)
        if (std::strcmp(entry.code, lower) == 0)
            return entry.number;
    return kSystemLanguageUnknown;
}

// Cuts at the first of '_', '.' or '@'. A hyphen is not a separator: "en-US" stays whole and then
// counts as an unknown language because of its length.
std::string LanguageCodeFromLocale(const std::string& locale)
{
    const size_t end = locale.find_first_of("_.@");
    return end == std::string::npos ? locale : locale.substr(0, end);
}

int GetSystemLanguage()
{
    // The lambda runs on the first call, so later changes to the environment have no effect.
    static const int language = [] {
        std::string preferred = Environment("LANGUAGE");
        // LANGUAGE may list several entries; "de:en" yields "de". Without a colon, find returns
        // npos and substr keeps the whole text.
        preferred = preferred.substr(0, preferred.find(':'));
        if (preferred.empty())
            preferred = Environment("LC_ALL");
        if (preferred.empty())
            preferred = Environment("LC_MESSAGES");
        if (preferred.empty())
            preferred = Environment("LANG");
        // Fallback depends on emptiness, not on recognition: LC_ALL=C gives 40 even when LANG
        // names a known language.
        return SystemLanguageFromCode(LanguageCodeFromLocale(preferred));
    }();
    return language;
}

// Looks for default routes that are up. For "eth0 00000000 0102A8C0 0003 0 0 100 00000000", the
// flags 0x3 include the up bit and both destination and mask are zero, so the answer is 2 at once.
int ReachabilityFromRouteTable(const std::string& routeTable)
{
    std::istringstream lines(routeTable);
    std::string line;
    std::getline(lines, line); // column titles
    int best = kNotReachable;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::string interfaceName, destination, gateway, flagsText, ignored, mask;
        if (!(fields >> interfaceName >> destination >> gateway >> flagsText))
            continue;
        for (int i = 0; i < 3; ++i)
            fields >> ignored; // RefCnt Use Metric
        // A line too short to hold a mask leaves it empty, and the test below then judges by the
        // destination alone.
        fields >> mask;
        const unsigned long flags = std::strtoul(flagsText.c_str(), nullptr, 16);
        const bool up = (flags & 0x1) != 0; // RTF_UP
        if (!up || destination != "00000000" || (!mask.empty() && mask != "00000000"))
            continue;
        static const char* const kCarrierPrefixes[] = {"wwan", "ppp", "rmnet", "wwp"};
        bool carrier = false;
        for (const char* prefix : kCarrierPrefixes)
            if (interfaceName.compare(0, std::strlen(prefix), prefix) == 0)
                carrier = true;
        // A local network wins over the carrier, as on the phone.
        if (!carrier)
            return kReachableViaLocalAreaNetwork;
        // The loop goes on, since a later line may still hold a default route through a local
        // network.
        best = kReachableViaCarrierDataNetwork;
    }
    return best;
}

int GetInternetReachability()
{
    // Tests play the offline and online paths on any machine through the setting.
    int configured = kNotReachable;
    // An unset or rejected setting returns false, and the routing table decides.
    if (GetTestSettingInt("TALMAR_INTERNET_REACHABILITY", kNotReachable, kReachableViaLocalAreaNetwork, configured))
        return configured;
    std::ifstream in("/proc/net/route");
    if (!in)
        return kNotReachable;
    std::stringstream text;
    text << in.rdbuf();
    return ReachabilityFromRouteTable(text.str());
}

namespace
{
std::atomic<int> gStartUpPlatform{kPlatformDeviceBuild};
std::atomic<int> gReportedPlatform{kPlatformDeviceBuild};
} // namespace

int PlatformCodeFromSetting(const char* text)
{
    if (text == nullptr)
        return -1;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    // Accepts trailing blanks, as strtol accepts leading ones. The end != text test matters for a
    // text of blanks alone: without it the loop would move end forward, and the text would pass as
    // code 0.
    while (end != text && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (end == text || *end != '\0' || errno == ERANGE || parsed < 0 || parsed >= kPlatformCodeCount)
        return -1;
    return static_cast<int>(parsed);
}

void ApplyReportedPlatformSetting()
{
    const char* text = GetTestSetting("TALMAR_REPORTED_PLATFORM");
    int code = kPlatformDeviceBuild;
    if (text != nullptr)
    {
        const int named = PlatformCodeFromSetting(text);
        if (named >= 0)
            code = named;
        else
            PrintConsole("TALMAR_REPORTED_PLATFORM: \"%s\" is not a platform code from 0 to 11; ignored\n", text);
    }
    // Both values are set, so that SetReportedPlatformForTests(-1) later returns to this code.
    gStartUpPlatform = code;
    gReportedPlatform = code;
}

int GetReportedPlatform()
{
    return gReportedPlatform;
}

void SetReportedPlatformForTests(int code)
{
    gReportedPlatform = code >= 0 && code < kPlatformCodeCount ? code : gStartUpPlatform.load();
}

// Needs an exact match: "iPhone3,2" gives 8, while a desktop's "x86_64" gives 0.
int DeviceGenerationFromMachine(const std::string& machine)
{
    struct Entry
    {
        const char* machine;
        int generation;
    };
    static const Entry kGenerations[] = {
        {"iPhone1,1", 1}, {"iPhone1,2", 2}, {"iPhone2,1", 3}, {"iPod1,1", 4},  {"iPod2,1", 5},
        {"iPod3,1", 6},   {"iPad1,1", 7},   {"iPhone3,1", 8}, {"iPhone3,2", 8}, {"iPod4,1", 9},
        {"iPad2,1", 10},  {"iPad2,2", 10},  {"iPad2,3", 10},
    };
    for (const Entry& entry : kGenerations)
        if (machine == entry.machine)
            return entry.generation;
    return 0;
}

int GetDeviceGeneration()
{
    static const int generation = DeviceGenerationFromMachine(GetUname().machine);
    return generation;
}

int GetProcessorCount()
{
    // sysconf reports failure as -1, which is turned into 0 below.
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int>(count) : 0;
}

std::string GetProcessorType()
{
    return "ARMv7";
}

int GetSystemMemorySize()
{
    return 90;
}

const char* GetDeviceUniqueIdentifier()
{
    static std::string kept;
    return KeepString(kept, [] {
        // The machine id itself is not handed out: it is hashed together with the bundle, so
        // different games see unrelated identifiers that stay stable on one machine.
        std::string machineID = ReadFirstLine("/etc/machine-id");
        // Falls back from one machine id file to the other, then to the host name; in that last
        // case the identifier depends on what the host is called.
        if (machineID.empty())
            machineID = ReadFirstLine("/var/lib/dbus/machine-id");
        if (machineID.empty())
            machineID = GetUname().nodename;
        const std::string identity = machineID + "/" + GetApplicationIdentifier();
        char hex[41];
        // The zero-padded widths 16 + 16 + 8 make exactly 40 digits, plus the terminator in
        // hex[41]. Different seeds give the three parts different values from one text; changing a
        // seed, the order or the identity text changes the identifier on existing machines.
        std::snprintf(hex, sizeof(hex), "%016llx%016llx%08x",
                      static_cast<unsigned long long>(Hash64(identity, 0)),
                      static_cast<unsigned long long>(Hash64(identity, 0x9e3779b97f4a7c15ULL)),
                      static_cast<unsigned>(Hash64(identity, 0x51ed270b27a2e7ULL) & 0xffffffffu));
        return std::string(hex);
    });
}

const char* GetDeviceName()
{
    static std::string kept;
    return KeepString(kept, [] { return std::string(GetUname().nodename); });
}

const char* GetDeviceModel()
{
    static std::string kept;
    return KeepString(kept, [] { return std::string(GetUname().machine); });
}

const char* GetSystemName()
{
    static std::string kept;
    return KeepString(kept, [] { return std::string(GetUname().sysname); });
}

const char* GetSystemVersion()
{
    static std::string kept;
    return KeepString(kept, [] { return std::string(GetUname().release); });
}

std::string GetOperatingSystem()
{
    return std::string(GetSystemName()) + " " + GetSystemVersion();
}

void Vibrate()
{
    ++gVibrateCount;
}

int GetVibrateCount()
{
    return gVibrateCount.load();
}
