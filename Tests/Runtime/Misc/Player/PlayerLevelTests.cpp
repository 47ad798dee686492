// Level file names and the scene switch: kept objects survive, flags and activity come back,
// OnLevelWasLoaded carries the index; over real scene objects and the real level integration.
#include "PlayerTestSupport.h"

#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerLevel.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

using namespace playertest;
using ::testing::ElementsAre;

TEST(PlayerLevel, LoadingLevelOneKeepsDontDestroyOnLoadObjectsAndSendsTheIndex)
{
    ResetAll();
    InstallRecordingSteps();
    TimeManager* time = CreateObjectFromCode<TimeManager>();
    SetManagerInContext(ManagerContext::kTimeManager, time);
    time->SetTime(5.0);
    PathNamePersistentManager files(0, 2);

    // kept: a game object whose recorder refers to an asset that already has hide flag 4; ordinary:
    // an object of the old scene; lost: kept, but destroyed before the load; and the object the
    // level file brought, still persistent until the level is integrated.
    Talmar::GameObject& kept = MakeGameObject("kept");
    MessageRecorder* recorder = AddComponent<MessageRecorder>(kept);
    recorder->recordActivity = true;
    PlayerTestAsset* asset = CreateObjectFromCode<PlayerTestAsset>();
    asset->SetHideFlags(4);
    recorder->m_Reference = asset;
    const int keptID = kept.GetInstanceID();
    const int recorderID = recorder->GetInstanceID();
    static int gKeptID = 0;
    gKeptID = keptID;
    Talmar::GameObject& ordinary = MakeGameObject("ordinary");
    const int ordinaryID = ordinary.GetInstanceID();
    Talmar::GameObject& loaded = MakeGameObject("loaded");
    const int loadedID = loaded.GetInstanceID();
    ASSERT_NE(files.MakeObjectPersistent(loadedID, "level0", 100), 0);
    ASSERT_NE(files.MakeObjectPersistent(loaded.GetComponentPtrAtIndex(0)->GetInstanceID(), "level0", 101), 0);
    // What the old scene's clean-up finds: the kept object inactive, the level not yet integrated.
    static std::string atDestroy;
    atDestroy.clear();
    static int gLoadedID = 0;
    gLoadedID = loadedID;
    AddComponent<MessageRecorder>(ordinary)->onDeactivate = [](DeactivateOperation operation) {
        if (operation != kWillDestroyGameObjectDeactivate)
            return;
        Record("destroyWorld");
        Object* keptObject = Object::IDToPointer(gKeptID);
        atDestroy = std::string(static_cast<Talmar::GameObject*>(keptObject)->IsActive() ? "kept active" : "kept inactive") +
                    (Object::IDToPointer(gLoadedID)->IsPersistent() ? ", level not integrated" : ", level integrated");
    };
    static int deactivateMode = -1;
    deactivateMode = -1;
    recorder->onDeactivate = [](DeactivateOperation operation) { deactivateMode = operation; };
    Talmar::GameObject& lost = MakeGameObject("lost");
    const int lostID = lost.GetInstanceID();
    ResetLoadedLevel(0);
    DontDestroyOnLoad(keptID);
    DontDestroyOnLoad(lostID);
    DontDestroyOnLoad(0);
    DestroyObjectImmediate(&lost);

    const std::vector<int> loadedObjects = {loadedID, loaded.GetComponentPtrAtIndex(0)->GetInstanceID()};
    PlayerLoadLevel(1, "level0", const_cast<std::vector<int>*>(&loadedObjects));

    EXPECT_EQ(Object::IDToPointer(ordinaryID), nullptr);
    ASSERT_NE(Object::IDToPointer(keptID), nullptr);
    ASSERT_NE(Object::IDToPointer(recorderID), nullptr);
    ASSERT_NE(Object::IDToPointer(loadedID), nullptr);
    EXPECT_EQ(atDestroy, "kept inactive, level not integrated")
        << "kept game objects are inactive while the old scene is destroyed";
    EXPECT_EQ(deactivateMode, kDeprecatedDeactivateToggleForLevelLoad);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_FALSE(loaded.IsPersistent()) << "the level's scene objects now belong to the scene";
    EXPECT_EQ(kept.GetHideFlags(), 0) << "the temporary flag is removed";
    EXPECT_EQ(recorder->GetHideFlags(), 0);
    EXPECT_EQ(asset->GetHideFlags(), 4) << "a flag the object had before is kept";
    EXPECT_EQ(GetLoadedLevelIndex(), 1);
    EXPECT_THAT(gCalls, ElementsAre("hideKeyboard", "flushAllCullers", "destroyWorld", "activate kept", "OnLevelWasLoaded 1",
                                    "reseed 2345"));
    EXPECT_EQ(time->GetTimeSinceLevelLoad(), 0.0) << "the time since the level load starts again";
    EXPECT_EQ(time->GetCurTime(), 5.0);
    // The set keeps its entries, destroyed ones included, until ResetLoadedLevel.
    EXPECT_EQ(GetLoadedLevelState().dontDestroyOnLoad.size(), 3u);
    ResetLoadedLevel(0);
    EXPECT_TRUE(GetLoadedLevelState().dontDestroyOnLoad.empty());
    DestroyObject(asset);
    ResetAll();
}

// The old scene goes as a script's DestroyImmediate takes it: each object is deactivated, then its
// components' destruction hooks run (a script's OnDisable, then OnDestroy). A hook that destroys
// objects still waiting for their turn leaves nothing half destroyed and nothing destroyed twice.
TEST(PlayerLevel, TheOldSceneGetsDeactivationThenDestructionHooksThatMayDestroyWhatIsStillToCome)
{
    ResetAll();
    InstallRecordingSteps();
    static const std::string kNames[] = {"first", "second", "third"};
    static std::vector<int> gIDs;
    gIDs.clear();
    for (size_t index = 0; index < 3; ++index)
    {
        Talmar::GameObject& go = MakeGameObject(kNames[index]);
        MessageRecorder* recorder = AddComponent<MessageRecorder>(go);
        gIDs.push_back(go.GetInstanceID());
        recorder->onDeactivate = [index](DeactivateOperation operation) {
            if (operation == kWillDestroyGameObjectDeactivate)
                Record("deactivate " + kNames[index]);
        };
        recorder->onWillDestroy = [index] {
            Record("destroy " + kNames[index]);
            // The first takes the other two along, whichever of them still exists.
            if (index == 0)
                for (size_t other = 1; other < gIDs.size(); ++other)
                    DestroyObjectImmediate(Object::IDToPointer(gIDs[other]));
        };
    }
    ResetLoadedLevel(0);
    LogCapture log;

    PlayerLoadLevel(1, "", nullptr);

    for (int id : gIDs)
        EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(log.Count(), 0u) << (log.Count() ? log.Entries()[0].message : "");
    for (const std::string& name : kNames)
    {
        const auto deactivated = std::find(gCalls.begin(), gCalls.end(), "deactivate " + name);
        const auto destroyed = std::find(gCalls.begin(), gCalls.end(), "destroy " + name);
        ASSERT_NE(destroyed, gCalls.end()) << name << " got no destruction hook";
        EXPECT_LT(deactivated, destroyed) << name;
        EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "destroy " + name), 1) << name;
    }
    ResetAll();
}

TEST(PlayerLevel, LevelFileNames)
{
    ResetAll();
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    const std::string data = AppendPathName(binary ? binary : "/tmp", "player-level-" + std::to_string(getpid()));
    CreateDirectoryRecursive(data);
    WriteBytesToFile("x", 1, AppendPathName(data, "mainData"));
    WriteBytesToFile("x", 1, AppendPathName(data, "level0"));
    SetApplicationBaseFolder(data);
    // Three levels in the build settings; "level1" (index 2) is listed but its file is missing.
    BuildSettings* build = CreateObjectFromCode<BuildSettings>();
    build->levels = {"Assets/Scenes/Menu.scene", "Assets/Scenes/Arena.scene", "Assets/Scenes/Third.scene"};
    SetManagerInContext(ManagerContext::kBuildSettings, build);
    // A level that came in a streamed bundle.
    PathNamePersistentManager files(0, 2);
    std::vector<UInt8> bonus;
    PlayerTestAsset* asset = CreateObjectFromCode<PlayerTestAsset>();
    files.MakeObjectPersistent(asset->GetInstanceID(), "bonus", 1);
    ASSERT_TRUE(files.WriteFileToMemory("bonus", bonus));
    ASSERT_TRUE(files.LoadExternalStream("BuildPlayer-Bonus", std::move(bonus)));

    std::string dataFile, shared;
    int index = 7;
    EXPECT_TRUE(PlayerGetLevelFileNames("Arena", -1, dataFile, shared, index));
    EXPECT_EQ(dataFile, "level0");
    EXPECT_EQ(shared, "sharedassets1.assets");
    EXPECT_EQ(index, 1);

    EXPECT_TRUE(PlayerGetLevelFileNames("", 0, dataFile, shared, index));
    EXPECT_EQ(dataFile, "mainData");
    EXPECT_EQ(shared, "sharedassets0.assets");

    EXPECT_TRUE(PlayerGetLevelFileNames("Bonus", -1, dataFile, shared, index));
    EXPECT_EQ(dataFile, "BuildPlayer-Bonus");
    EXPECT_EQ(shared, "BuildPlayer-Bonus.sharedAssets");
    EXPECT_EQ(index, -1);

    LogCapture log;
    EXPECT_FALSE(PlayerGetLevelFileNames("", 3, dataFile, shared, index));
    EXPECT_TRUE(dataFile.empty() && shared.empty());
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(PlayerGetLevelFileNames("", 2, dataFile, shared, index)) << "listed but no file";
    EXPECT_FALSE(PlayerGetLevelFileNames("Nowhere", -1, dataFile, shared, index));
    ASSERT_EQ(log.Count(), 3u);
    EXPECT_EQ(log.Entries()[0].message,
              "Level '' (3) couldn't be loaded because it has not been added to the build settings.\n"
              "To add a level to the build settings use the menu File->Build Settings...");
    EXPECT_EQ(log.Entries()[0].mode, kError);
    EXPECT_EQ(log.Entries()[2].message.substr(0, 17), "Level 'Nowhere' (");
    DeleteFileOrDirectory(data);
    DestroyObject(asset);
    ResetAll();
}
