// TestSettings: the TALMAR_* environment settings through which tests and developers steer the
// player and the game (a reachability, a start level, a seed...). docs/player.md holds their one
// table; every read of one goes through here, and the names below are the table's.
#pragma once

#include <string>
#include <vector>

// The value of the setting, or null when it is not set. The name must be one of the table's.
const char* GetTestSetting(const char* name);
// The value, or the fallback when the setting is not set.
std::string GetTestSettingOr(const char* name, const std::string& fallback);
// A whole-number setting from low to high: true with its value. False when it is not set, and
// false when it holds anything else, after a line ("NAME: "text" is not a whole number from low to
// high; ignored") logged the first time that value is read.
bool GetTestSettingInt(const char* name, int low, int high, int& value);

// Whether the name is one of the table's settings.
bool IsKnownTestSetting(const std::string& name);
// Logs "Unknown setting NAME (the TALMAR_ settings are listed in docs/player.md)" for every
// environment entry named TALMAR_* that the table does not hold; only the first call of a process
// reports, so a setting is reported once however often the player starts up.
void ReportUnknownTestSettings();
// The unknown TALMAR_* names of an environment list ("NAME=value" entries), in its order.
std::vector<std::string> UnknownTestSettingsOf(const char* const* environment);
