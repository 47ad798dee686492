// BuildSettings: the global manager listing the game's levels, with the content version.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"

#include <string>
#include <vector>

class BuildSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(BuildSettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(BuildSettings)
public:
    BuildSettings(BaseAllocator* allocator, ObjectCreationMode mode) : GlobalGameManager(allocator, mode) {}

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    int GetLevelCount() const { return (int)levels.size(); }
    // "mainData" for level 0, "level%d" with index - 1 for later levels; "" outside the list.
    std::string GetLevelPathName(int index) const;
    // The level's scene name without folders and extension; "" outside the list.
    std::string GetLevelName(int index) const;
    // Case-insensitive match of the name against the scene names without folders and extension; -1.
    int GetLevelIndexByName(const std::string& name) const;

    const std::string& GetVersion() const { return m_Version; }
    int GetIntVersion() const { return m_IntVersion; }

    std::vector<std::string> levels; // scene paths, in level order
    bool isDebugBuild = false;
    bool enableDynamicBatching = false;
    std::string m_Version;

private:
    int m_IntVersion = 0; // ParseVersionString(m_Version), computed after loading
};

BuildSettings& GetBuildSettings();
BuildSettings* GetBuildSettingsPtr();

// "3.4.1f5" -> one comparable number: major, minor and fix release, then the release kind
// (a < b < r < f < p; none counts as f) and the build number. Missing parts count as 0.
int ParseVersionString(const std::string& version);
