// Level file names and the scene switch of a level load.
#include "Runtime/Misc/PlayerLevel.h"

#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"

#include <vector>

static LoadedLevelState gLoadedLevel;

LoadedLevelState& GetLoadedLevelState()
{
    return gLoadedLevel;
}

bool CanStreamedLevelBeLoaded(const std::string& levelName)
{
    PlayerServices& services = GetPlayerServices();
    return services.isExternalStreamLoaded &&
           services.isExternalStreamLoaded(FormatString("BuildPlayer-%s", levelName.c_str()));
}

bool PlayerGetLevelFileNames(const std::string& levelName, int levelIndex, std::string& outDataFile,
                             std::string& outSharedAssetsFile, int& outLevelIndex)
{
    PlayerServices& services = GetPlayerServices();
    outDataFile.clear();
    outSharedAssetsFile.clear();
    outLevelIndex = -1;
    int index = levelIndex;
    if (index == -1)
    {
        if (CanStreamedLevelBeLoaded(levelName))
        {
            outDataFile = FormatString("BuildPlayer-%s", levelName.c_str());
            outSharedAssetsFile = FormatString("BuildPlayer-%s.sharedAssets", levelName.c_str());
            return true;
        }
        index = services.getLevelIndexByName ? services.getLevelIndexByName(levelName) : -1;
    }
    const std::string path = services.getLevelDataFileName ? services.getLevelDataFileName(index) : std::string();
    if (!path.empty() && IsFileCreated(path))
    {
        outDataFile = path;
        outLevelIndex = index;
        outSharedAssetsFile = FormatString("sharedassets%d.assets", index);
        return true;
    }
    ErrorString(FormatString("Level '%s' (%d) couldn't be loaded because it has not been added to the build "
                             "settings.\nTo add a level to the build settings use the menu File->Build Settings...",
                             levelName.c_str(), index));
    return false;
}

static bool ObjectExists(int instanceID)
{
    PlayerServices& services = GetPlayerServices();
    return instanceID != 0 && services.objectExists && services.objectExists(instanceID);
}

void PlayerLoadLevel(int levelIndex, const std::string& levelFilePath, void* loadedObjects)
{
    PlayerServices& services = GetPlayerServices();
    if (services.hideKeyboardIfCreated)
        services.hideKeyboardIfCreated();

    // K: the kept objects and everything they reference.
    std::vector<int> keep;
    for (int instanceID : gLoadedLevel.dontDestroyOnLoad)
    {
        if (!ObjectExists(instanceID))
            continue;
        if (services.collectReferencedObjects)
            services.collectReferencedObjects(instanceID, keep);
        else
            keep.push_back(instanceID);
    }
    std::vector<int> flagged;     // H
    std::vector<int> deactivated; // A
    for (int instanceID : keep)
    {
        if (!ObjectExists(instanceID))
            continue;
        const int flags = services.getHideFlags ? services.getHideFlags(instanceID) : 0;
        if ((flags & kHideFlagDontDestroyDuringSceneCleanup) == 0)
        {
            flagged.push_back(instanceID);
            if (services.setHideFlags)
                services.setHideFlags(instanceID, flags | kHideFlagDontDestroyDuringSceneCleanup);
        }
        if (services.isActiveGameObject && services.isActiveGameObject(instanceID))
        {
            deactivated.push_back(instanceID);
            if (services.deactivateGameObject)
                services.deactivateGameObject(instanceID, 1);
        }
    }
    if (services.destroyWorld)
        services.destroyWorld();
    for (int instanceID : flagged)
    {
        if (ObjectExists(instanceID) && services.getHideFlags && services.setHideFlags)
            services.setHideFlags(instanceID,
                                  services.getHideFlags(instanceID) & ~kHideFlagDontDestroyDuringSceneCleanup);
    }
    gLoadedLevel.loadedLevelIndex = levelIndex;
    if (services.loadLevelFromFile)
        services.loadLevelFromFile(levelFilePath, loadedObjects);
    for (int instanceID : deactivated)
    {
        const bool inactive = services.isInactiveGameObject && services.isInactiveGameObject(instanceID);
        if (ObjectExists(instanceID) && inactive && services.activateGameObject)
            services.activateGameObject(instanceID);
    }
    if (services.sendMessageToEveryone)
        services.sendMessageToEveryone("OnLevelWasLoaded", kPlayerMessageIntArgument, levelIndex);
    static const int kSeeds[4] = {2, 3, 4, 5};
    if (services.reseedParticleRandomGenerators)
        services.reseedParticleRandomGenerators(kSeeds);
    if (services.timeResetTimeSinceLevelLoad)
        services.timeResetTimeSinceLevelLoad();
}

void ResetLoadedLevel(int levelIndex)
{
    gLoadedLevel.loadedLevelIndex = levelIndex;
    gLoadedLevel.dontDestroyOnLoad.clear();
}

void DontDestroyOnLoad(int instanceID)
{
    gLoadedLevel.dontDestroyOnLoad.insert(instanceID);
}

void DontDestroyOnLoadWhilePlaying(int instanceID)
{
    PlayerServices& services = GetPlayerServices();
    const bool playing = services.isWorldPlaying ? services.isWorldPlaying() : true;
    if (playing && instanceID != 0)
        DontDestroyOnLoad(instanceID);
}

int GetLoadedLevelIndex()
{
    return gLoadedLevel.loadedLevelIndex;
}

std::string GetLoadedLevelName()
{
    PlayerServices& services = GetPlayerServices();
    return services.getLevelName ? services.getLevelName(gLoadedLevel.loadedLevelIndex) : std::string();
}

int GetLevelCount()
{
    PlayerServices& services = GetPlayerServices();
    return services.getLevelCount ? services.getLevelCount() : 0;
}

bool IsLoadingLevel()
{
    PlayerServices& services = GetPlayerServices();
    return services.isLoadingLevel && services.isLoadingLevel();
}

void SleepWhileLoading()
{
    Thread::Sleep(0.02);
}
