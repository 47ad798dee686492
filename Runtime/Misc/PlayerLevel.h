// Level loading and persistent objects: maps a level to its files and switches the scene to a newly
// loaded level, keeping the DontDestroyOnLoad objects.
#pragma once

#include <set>
#include <string>

struct LoadedLevelState
{
    int loadedLevelIndex = -1;
    std::set<int> dontDestroyOnLoad; // instance IDs; null objects give 0
};

LoadedLevelState& GetLoadedLevelState();

bool PlayerGetLevelFileNames(const std::string& levelName, int levelIndex, std::string& outDataFile,
                             std::string& outSharedAssetsFile, int& outLevelIndex);
bool CanStreamedLevelBeLoaded(const std::string& levelName);
// Runs on the main thread once the level's objects are read; loadedObjects is handed to the loader.
void PlayerLoadLevel(int levelIndex, const std::string& levelFilePath, void* loadedObjects);
void ResetLoadedLevel(int levelIndex);
void DontDestroyOnLoad(int instanceID);
void DontDestroyOnLoadWhilePlaying(int instanceID);
int GetLoadedLevelIndex();
std::string GetLoadedLevelName();
int GetLevelCount();
bool IsLoadingLevel();
void SleepWhileLoading();

// The hide flag the scene clean-up leaves alone.
enum
{
    kHideFlagDontDestroyDuringSceneCleanup = 4,
};
