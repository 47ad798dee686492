// BuildSettings: level names and files, and the numeric content version.
#include "Runtime/Misc/BuildSettings.h"

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <cctype>

// Loads the level list and content version and answers questions about them. Transfer reads or
// writes the stored fields, and AwakeAfterLoad then derives the numeric version, which is not
// stored itself. The level lookups work on the scene paths in levels, whose position is the level
// index. The version packs into one int, with the more significant parts in the higher bits, so
// that two versions can be compared as numbers.
IMPLEMENT_CLASS(BuildSettings)
IMPLEMENT_OBJECT_SERIALIZE(BuildSettings)

template <class TransferFunction> void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(levels);
    TRANSFER(isDebugBuild);
    TRANSFER(enableDynamicBatching);
    // Pads after the two bools so that the string behind them starts aligned. The order of these
    // transfers is the stored layout.
    transfer.Align();
    TRANSFER(m_Version);
}

void BuildSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    m_IntVersion = ParseVersionString(m_Version);
}

std::string BuildSettings::GetLevelPathName(int index) const
{
    if (index < 0 || index >= GetLevelCount())
        return std::string();
    // The first level has its own file name, so the numbering lags by one: index 1 is "level0",
    // index 2 is "level1".
    if (index == 0)
        return "mainData";
    return FormatString("level%d", index - 1);
}

std::string BuildSettings::GetLevelName(int index) const
{
    if (index < 0 || index >= GetLevelCount())
        return std::string();
    return DeletePathNameExtension(GetLastPathNameComponent(levels[(size_t)index]));
}

int BuildSettings::GetLevelIndexByName(const std::string& name) const
{
    for (int i = 0; i < GetLevelCount(); i++)
        if (StrICmp(GetLevelName(i), name) == 0)
            return i;
    return -1;
}

// Dereferences without a check, so the manager must exist; use the pointer form where it may not.
BuildSettings& GetBuildSettings() { return *GetBuildSettingsPtr(); }
BuildSettings* GetBuildSettingsPtr()
{
    return static_cast<BuildSettings*>(GetManagerPtrFromContext(ManagerContext::kBuildSettings));
}

int ParseVersionString(const std::string& version)
{
    size_t i = 0;
    auto number = [&](int limit) {
        long value = 0;
        while (i < version.size() && std::isdigit((unsigned char)version[i]))
        {
            value = value * 10 + (version[i] - '0');
            // Clamped at each digit, so a long run of digits can neither overflow value nor spill
            // into the neighbouring bit field.
            if (value > limit)
                value = limit;
            i++;
        }
        return (int)value;
    };
    int major = number(127);
    int minor = 0, fix = 0, kind = 3, build = 0;
    if (i < version.size() && version[i] == '.')
    {
        i++;
        minor = number(15);
        if (i < version.size() && version[i] == '.')
        {
            i++;
            fix = number(15);
        }
    }
    // Reached after any of the numbers, so "3.4f5" is read with fix 0. Without a letter, kind 3
    // and build 0 stay.
    if (i < version.size() && std::isalpha((unsigned char)version[i]))
    {
        switch (std::tolower((unsigned char)version[i]))
        {
        case 'a': kind = 0; break;
        case 'b': kind = 1; break;
        case 'r': kind = 2; break;
        case 'f': kind = 3; break;
        case 'p': kind = 4; break;
        default: kind = 3; break;
        }
        i++;
        build = number(4095);
    }
    // "3.4.1f5" gives 0x03413005: major 3, minor 4, fix 1, kind 3, build 5. The limits above match
    // the field widths, and 127 keeps the sign bit clear.
    return (major << 24) | (minor << 20) | (fix << 16) | (kind << 12) | build;
}
