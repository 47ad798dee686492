// Level file names and the scene switch: kept objects survive, flags and activity come back,
// OnLevelWasLoaded carries the index.
#include "PlayerTestSupport.h"

#include "Runtime/Misc/PlayerLevel.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <unistd.h>

using namespace playertest;
using ::testing::ElementsAre;

namespace
{
// A tiny scene: objects with hide flags, activity and references.
struct FakeObject
{
    int hideFlags = 0;
    bool isGameObject = false;
    bool active = false;
    std::vector<int> references;
    bool activeAtDestroy = false;
};
std::map<int, FakeObject> gScene;
std::vector<int> gDestroyed;

void InstallFakeScene()
{
    PlayerServices& s = GetPlayerServices();
    s.objectExists = [](int id) { return gScene.count(id) != 0; };
    s.collectReferencedObjects = [](int id, std::vector<int>& out) {
        std::vector<int> pending{id};
        while (!pending.empty())
        {
            const int next = pending.back();
            pending.pop_back();
            if (std::find(out.begin(), out.end(), next) != out.end() || !gScene.count(next))
                continue;
            out.push_back(next);
            for (int ref : gScene[next].references)
                pending.push_back(ref);
        }
    };
    s.getHideFlags = [](int id) { return gScene.at(id).hideFlags; };
    s.setHideFlags = [](int id, int flags) { gScene.at(id).hideFlags = flags; };
    s.isActiveGameObject = [](int id) { return gScene.at(id).isGameObject && gScene.at(id).active; };
    s.isInactiveGameObject = [](int id) { return gScene.at(id).isGameObject && !gScene.at(id).active; };
    s.deactivateGameObject = [](int id, int mode) {
        EXPECT_EQ(mode, 1);
        gScene.at(id).active = false;
    };
    s.activateGameObject = [](int id) {
        gScene.at(id).active = true;
        Record("activate " + std::to_string(id));
    };
    s.destroyWorld = [] {
        for (auto it = gScene.begin(); it != gScene.end();)
        {
            it->second.activeAtDestroy = it->second.active;
            if (it->second.hideFlags & 4)
                ++it;
            else
            {
                gDestroyed.push_back(it->first);
                it = gScene.erase(it);
            }
        }
        Record("destroyWorld");
    };
    s.loadLevelFromFile = [](const std::string& path, void*) {
        gScene[100] = FakeObject{0, true, true, {}, false};
        Record("loadLevelFromFile " + path);
    };
    s.sendMessageToEveryone = [](const char* message, PlayerMessageArgument kind, int value) {
        EXPECT_EQ(kind, kPlayerMessageIntArgument);
        Record(std::string(message) + " " + std::to_string(value));
    };
    s.reseedParticleRandomGenerators = [](const int seeds[4]) {
        Record("reseed " + std::to_string(seeds[0]) + std::to_string(seeds[1]) + std::to_string(seeds[2]) +
               std::to_string(seeds[3]));
    };
    s.timeResetTimeSinceLevelLoad = [] { Record("resetTimeSinceLevelLoad"); };
    s.hideKeyboardIfCreated = [] { Record("hideKeyboard"); };
}
} // namespace

TEST(PlayerLevel, LoadingLevelOneKeepsDontDestroyOnLoadObjectsAndSendsTheIndex)
{
    ResetAll();
    InstallFakeScene();
    gDestroyed.clear();
    gScene.clear();
    // 1: kept game object referencing its component 2 and an asset 3 (which already has hide flag 4);
    // 4: an ordinary scene object; 5: an object kept but destroyed before the load.
    gScene[1] = FakeObject{0, true, true, {2, 3}, false};
    gScene[2] = FakeObject{0, false, false, {}, false};
    gScene[3] = FakeObject{4, false, false, {}, false};
    gScene[4] = FakeObject{0, true, true, {}, false};
    ResetLoadedLevel(0);
    DontDestroyOnLoad(1);
    DontDestroyOnLoad(5);
    DontDestroyOnLoad(0);

    PlayerLoadLevel(1, "level0", nullptr);

    EXPECT_THAT(gDestroyed, ElementsAre(4));
    ASSERT_TRUE(gScene.count(1) && gScene.count(2) && gScene.count(3) && gScene.count(100));
    EXPECT_FALSE(gScene[1].activeAtDestroy) << "kept game objects are inactive while the old scene is destroyed";
    EXPECT_TRUE(gScene[1].active);
    EXPECT_EQ(gScene[1].hideFlags, 0) << "the temporary flag is removed";
    EXPECT_EQ(gScene[2].hideFlags, 0);
    EXPECT_EQ(gScene[3].hideFlags, 4) << "a flag the object had before is kept";
    EXPECT_EQ(GetLoadedLevelIndex(), 1);
    EXPECT_THAT(gCalls, ElementsAre("hideKeyboard", "destroyWorld", "loadLevelFromFile level0", "activate 1",
                                    "OnLevelWasLoaded 1", "reseed 2345", "resetTimeSinceLevelLoad"));
    // The set keeps its entries, destroyed ones included, until ResetLoadedLevel.
    EXPECT_EQ(GetLoadedLevelState().dontDestroyOnLoad.size(), 3u);
    ResetLoadedLevel(0);
    EXPECT_TRUE(GetLoadedLevelState().dontDestroyOnLoad.empty());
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
    PlayerServices& s = GetPlayerServices();
    // Three levels in the build settings; "level1" (index 2) is listed but its file is missing.
    s.getLevelDataFileName = [](int index) {
        static const char* names[] = {"mainData", "level0", "level1"};
        return index >= 0 && index < 3 ? std::string(names[index]) : std::string();
    };
    s.getLevelIndexByName = [](const std::string& name) {
        return name == "Menu" ? 0 : name == "Arena" ? 1 : -1;
    };
    s.isExternalStreamLoaded = [](const std::string& name) { return name == "BuildPlayer-Bonus"; };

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
}
