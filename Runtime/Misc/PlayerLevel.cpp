// Level file names and the scene switch of a level load.
#include "Runtime/Misc/PlayerLevel.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"

#include <vector>

// Turns a level name or index into its data files and swaps the running scene for a newly loaded
// one. This static state holds the current level index and the IDs of the objects that outlive a
// switch. PlayerGetLevelFileNames yields a path and index in the form PlayerLoadLevel takes, which
// then shields the kept objects, destroys the rest and loads the file. The kept set is read but
// not emptied by a load, so its members also survive later loads. Objects are held by ID and
// looked up again at each use, since script code may destroy them in between.
static LoadedLevelState gLoadedLevel;

LoadedLevelState& GetLoadedLevelState()
{
    return gLoadedLevel;
}

bool CanStreamedLevelBeLoaded(const std::string& levelName)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager && manager->IsExternalStreamLoaded(FormatString("BuildPlayer-%s", levelName.c_str()));
}

// An index other than -1 decides alone, and the name then serves just the error text. With -1 the
// name is looked up, first among loaded streams and then in the build settings. Index 2 with an
// existing file gives that path, "sharedassets2.assets" and outLevelIndex 2.
bool PlayerGetLevelFileNames(const std::string& levelName, int levelIndex, std::string& outDataFile,
                             std::string& outSharedAssetsFile, int& outLevelIndex)
{
    // Cleared before the lookup, so a failure leaves empty names and -1. levelName is read after
    // this and must not be the same string as an output.
    outDataFile.clear();
    outSharedAssetsFile.clear();
    outLevelIndex = -1;
    BuildSettings* settings = GetBuildSettingsPtr();
    int index = levelIndex;
    if (index == -1)
    {
        // A loaded stream wins over a build-settings level of the same name; outLevelIndex then
        // stays -1, as such a level has no index.
        if (CanStreamedLevelBeLoaded(levelName))
        {
            outDataFile = FormatString("BuildPlayer-%s", levelName.c_str());
            outSharedAssetsFile = FormatString("BuildPlayer-%s.sharedAssets", levelName.c_str());
            return true;
        }
        index = settings ? settings->GetLevelIndexByName(levelName) : -1;
    }
    const std::string path = settings ? settings->GetLevelPathName(index) : std::string();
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

// The order matters: collect, flag and deactivate the kept objects, destroy the world, load, then
// reactivate. loadedObjects must be null or point to a std::vector<int>, because the cast below is
// unchecked.
void PlayerLoadLevel(int levelIndex, const std::string& levelFilePath, void* loadedObjects)
{
    PlayerServices& services = GetPlayerServices();
    CallPlayerStep(services.platform.hideKeyboardIfCreated);

    // K: the kept objects and everything they reference (a kept object takes its components,
    // children and referenced assets along), in the order of the kept set.
    std::vector<int> keep;
    // Keeps the list free of duplicates: if kept objects 5 and 9 both reference 12, then 12 is
    // added once, while 5 is handled.
    std::set<int> inKeep;
    for (int instanceID : gLoadedLevel.dontDestroyOnLoad)
    {
        Object* object = Object::IDToPointer(instanceID);
        if (!object)
            continue;
        std::set<int> found;
        CollectReferencedObjects(object, found);
        for (int id : found)
            if (inKeep.insert(id).second)
                keep.push_back(id);
    }
    std::vector<int> flagged;     // H
    std::vector<int> deactivated; // A
    for (int instanceID : keep)
    {
        // Deactivating a kept game object runs its scripts' OnDisable, which may destroy others.
        Object* object = Object::IDToPointer(instanceID);
        if (!object)
            continue;
        const int flags = object->GetHideFlags();
        // Just the objects lacking the flag are recorded, so those that had it before still have
        // it afterwards: flags 1 become 5 and return to 1, flags 4 stay 4.
        if ((flags & kHideFlagDontDestroyDuringSceneCleanup) == 0)
        {
            flagged.push_back(instanceID);
            object->SetHideFlags(flags | kHideFlagDontDestroyDuringSceneCleanup);
        }
        Talmar::GameObject* go = dynamic_pptr_cast<Talmar::GameObject>(object);
        // An object already inactive is not recorded, so it is still inactive after the load.
        if (go && go->IsActive())
        {
            deactivated.push_back(instanceID);
            go->Deactivate(kDeprecatedDeactivateToggleForLevelLoad);
        }
    }
    CallPlayerStep(services.rendering.flushAllCullers);
    CallPlayerStep(services.gui.discardTextMeshes);
    DestroyWorld();
    // The flag is lifted straight after the clean-up; left on, it would shield these objects from
    // later clean-ups even when they are no longer in the kept set.
    for (int instanceID : flagged)
        if (Object* object = Object::IDToPointer(instanceID))
            object->SetHideFlags(object->GetHideFlags() & ~kHideFlagDontDestroyDuringSceneCleanup);
    // Set before the load, so code running during it already gets the new index from
    // GetLoadedLevelIndex.
    gLoadedLevel.loadedLevelIndex = levelIndex;
    static const std::vector<int> kNone;
    LoadLevelFromFile(levelFilePath, loadedObjects ? *static_cast<const std::vector<int>*>(loadedObjects) : kNone);
    for (int instanceID : deactivated)
    {
        Talmar::GameObject* go = dynamic_pptr_cast<Talmar::GameObject>(Object::IDToPointer(instanceID));
        if (go && !go->IsActive())
            go->Activate();
    }
    // Sent after loading and reactivation, so receivers find the new objects and the kept ones in
    // place.
    SendMessageToEveryone(kLevelWasLoaded, MessageData::Int(levelIndex));
    static const int kSeeds[4] = {2, 3, 4, 5};
    // Tested by hand because CallPlayerStep takes only steps without arguments.
    if (services.meshes.reseedParticleRandomGenerators)
        services.meshes.reseedParticleRandomGenerators(kSeeds);
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetTimeSinceLevelLoad();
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

// Ignores calls made outside play and the ID 0 of a null object; DontDestroyOnLoad itself tests
// neither.
void DontDestroyOnLoadWhilePlaying(int instanceID)
{
    if (IsWorldPlaying() && instanceID != 0)
        DontDestroyOnLoad(instanceID);
}

int GetLoadedLevelIndex()
{
    return gLoadedLevel.loadedLevelIndex;
}

std::string GetLoadedLevelName()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    return settings ? settings->GetLevelName(gLoadedLevel.loadedLevelIndex) : std::string();
}

int GetLevelCount()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    return settings ? settings->GetLevelCount() : 0;
}

bool IsLoadingLevel()
{
    PreloadManager* preload = GetPreloadManagerPtr();
    return preload && preload->IsLoading();
}

void SleepWhileLoading()
{
    Thread::Sleep(0.02);
}
