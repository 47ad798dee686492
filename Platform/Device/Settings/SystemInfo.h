// Small device queries: application folders, language, reachability, device generation, processor
// and memory facts, device strings and vibration. Answers come from Linux where the value has a Linux
// meaning, otherwise they are the fixed answers of the emulated phone.
#pragma once

#include <string>

// The application bundle: the folder that holds "Data". The shell gives it; without that, the folder
// of the running executable. Fixed by the first GetBundlePath call.
void SetBundlePath(const std::string& path);
std::string GetBundlePath();

// The bundle's name as used in per-user folders: the bundle folder's last component with every
// character other than letters, digits, '.', '-' and '_' replaced by '_' (never "", "." or "..").
std::string GetApplicationIdentifier();
// $XDG_DATA_HOME/talmar/<identifier> ($HOME/.local/share when XDG_DATA_HOME is unset or relative).
std::string GetApplicationDataFolder();

// <data folder>/Documents and $XDG_CACHE_HOME/talmar/<identifier>; created when missing; computed on
// every call.
std::string GetDocumentsPath();
std::string GetCachesPath();

enum SystemLanguage
{
    kSystemLanguageEnglish = 10,
    kSystemLanguageUnknown = 40,
};
// The first preferred language (LANGUAGE, else LC_ALL, LC_MESSAGES, LANG), computed once.
int GetSystemLanguage();
// The language number of a two-letter code, compared case-insensitively; 40 for anything else.
int SystemLanguageFromCode(const std::string& code);
// The platform form of a POSIX locale or LANGUAGE entry: "en_US.UTF-8" and "en@euro" give "en".
std::string LanguageCodeFromLocale(const std::string& locale);

enum NetworkReachability
{
    kNotReachable = 0,
    kReachableViaCarrierDataNetwork = 1,
    kReachableViaLocalAreaNetwork = 2,
};
// From the kernel's IPv4 routing table: a default route through a mobile-data interface (wwan*,
// ppp*, rmnet*, wwp*) gives 1, through any other interface 2, none 0. Computed on every call.
int GetInternetReachability();
// The same rule over the text of /proc/net/route.
int ReachabilityFromRouteTable(const std::string& routeTable);

// The platform code Application.platform reports: 8, the device build, unless the
// TALMAR_REPORTED_PLATFORM setting named another code from 0 to 11 at start-up (11 is the game-pad
// platform, 0 to 7 the editor and desktop codes the game's scripts test).
const int kPlatformDeviceBuild = 8;
const int kPlatformCodeCount = 12;
int GetReportedPlatform();
// Tests play another platform; a code outside 0 to 11 restores the start-up one.
void SetReportedPlatformForTests(int code);
// Reads TALMAR_REPORTED_PLATFORM once at start-up (the player and the managed test hosts call it).
// A value that is no code from 0 to 11 logs one line ("TALMAR_REPORTED_PLATFORM: "text" is not a
// platform code from 0 to 11; ignored") and the code stays 8.
void ApplyReportedPlatformSetting();
// The code a setting's text names, or -1 when it names none ("11" and " 3 " name codes; "x", "12",
// "-1" and "" do not).
int PlatformCodeFromSetting(const char* text);

// Device generation from the machine string (uname's machine here), computed once; 0 when unknown.
int GetDeviceGeneration();
int DeviceGenerationFromMachine(const std::string& machine);

int GetProcessorCount();          // online processors; 0 when the query fails
std::string GetProcessorType();   // "ARMv7"
int GetSystemMemorySize();        // 90 (megabytes)

// Device strings, each read once and kept.
const char* GetDeviceUniqueIdentifier(); // 40 hex digits derived from the machine id and the bundle
const char* GetDeviceName();             // host name
const char* GetDeviceModel();            // machine hardware name
const char* GetSystemName();             // kernel name
const char* GetSystemVersion();          // kernel release
std::string GetOperatingSystem();        // "<system name> <system version>"

// There is no vibration motor here; the request is counted (for tests and the desktop shell).
void Vibrate();
int GetVibrateCount();
