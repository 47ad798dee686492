// Levels and managers: a level in two files (settings managers and a scene in "mainData", an asset
// in "sharedassets0.assets") loaded synchronously and through the loading thread; a second level
// replacing the first; build settings, resources, shader lookup, async operations.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Misc/PlayerLevel.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/MainThread.h"
#include "Runtime/Utilities/ObjectBlockAllocator.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Talmar;

// Tests the way levels and their managers get from files into memory and out again. Most tests
// build live objects, give them a file and path ID, write the files, destroy everything, and then
// load from disk through a fresh persistent manager. The loading runs either on the main thread or
// through the preload manager's loading thread, which the main thread must keep updating. Small
// test classes log each awake with its thread and the render settings in place, and the tests
// compare those logs. The remaining tests cover unloading, build settings, resource and shader
// lookup, and operation callbacks.
enum
{
    CLASS_LevelAsset = 197,
    CLASS_LevelComponent = 198,
};

namespace
{
// One record for each AwakeAfterLoad of a LevelAsset or LevelComponent. Assets are logged under
// their own name with an empty fog, since they do not look at the render settings; components all
// use the fixed name "component".
struct AwakeEntry
{
    std::string name;
    int mode;
    bool mainThread;
    std::string fog; // of the render settings in the context at the awake ("none" without)
};
// Filled by the awakes and cleared by SetUp, then again at the end of WriteGame, so that a test
// counts the awakes of its own loading and not those of building the files.
std::vector<AwakeEntry>& AwakeLog()
{
    static std::vector<AwakeEntry> log;
    return log;
}
// Names of assets prepared away from the main thread. The loading thread appends here without a
// lock, so read it after the operation is done, as the tests do.
std::vector<std::string>& PreparedOffMain()
{
    static std::vector<std::string> log;
    return log;
}
} // namespace

// Stand-ins for managers whose subsystems are not part of this test program.
class RenderManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(RenderManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(RenderManager)
public:
    RenderManager(BaseAllocator* a, ObjectCreationMode m) : GlobalGameManager(a, m) {}
    // The default 0 differs from the 7 that WriteGame stores, so a manager read from the file can
    // be told from one made with defaults.
    SInt32 m_Setting = 0;
};
template <class TransferFunction> void RenderManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Setting);
}

class RenderSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(RenderSettings, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE(RenderSettings)
public:
    RenderSettings(BaseAllocator* a, ObjectCreationMode m) : LevelGameManager(a, m) {}
    // Marks which level the settings came from: "menu fog" is written to mainData and "arena fog"
    // to level0. LevelComponent copies it into the awake log.
    std::string m_Fog;
};
template <class TransferFunction> void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Fog);
}

// Adds no data of its own. It exists so that lookups by class and by name have a NamedObject that
// is not a LevelAsset.
class Shader : public NamedObject
{
    REGISTER_DERIVED_CLASS(Shader, NamedObject)
    DECLARE_OBJECT_SERIALIZE(Shader)
public:
    Shader(BaseAllocator* a, ObjectCreationMode m) : NamedObject(a, m) {}
};
template <class TransferFunction> void Shader::Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

class LevelAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(LevelAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(LevelAsset)
public:
    LevelAsset(BaseAllocator* a, ObjectCreationMode m) : NamedObject(a, m) {}
    void AwakeAfterLoad(AwakeFromLoadMode mode) override
    {
        AwakeLog().push_back({m_Name, mode, CurrentThreadIsMainThread(), ""});
    }
    // Records the call on a loading thread and ignores it on the main thread, so a synchronous
    // load must leave the list empty.
    void PrepareOnLoadingThread() override
    {
        if (!CurrentThreadIsMainThread())
            PreparedOffMain().push_back(m_Name);
    }
    SInt32 m_Hardness = 0;
};
template <class TransferFunction> void LevelAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Hardness);
}

class LevelComponent : public Component
{
    REGISTER_DERIVED_CLASS(LevelComponent, Component)
    DECLARE_OBJECT_SERIALIZE(LevelComponent)
public:
    LevelComponent(BaseAllocator* a, ObjectCreationMode m) : Component(a, m) {}
    // Looks up the render settings in the manager context at the very moment of the awake. The
    // logged fog therefore shows whether the level's own settings were put in place before its
    // components awoke; a later lookup could not tell.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override
    {
        Component::AwakeAfterLoad(mode);
        const auto* settings = static_cast<RenderSettings*>(GetManagerPtrFromContext(ManagerContext::kRenderSettings));
        AwakeLog().push_back({"component", mode, CurrentThreadIsMainThread(), settings ? settings->m_Fog : "none"});
    }
    // The link from a scene object to an asset in another file. It is what keeps an asset in use
    // when unused assets are collected.
    PPtr<LevelAsset> m_Asset;
};
template <class TransferFunction> void LevelComponent::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Asset);
}

IMPLEMENT_CLASS(RenderManager)
IMPLEMENT_OBJECT_SERIALIZE(RenderManager)
IMPLEMENT_CLASS(RenderSettings)
IMPLEMENT_OBJECT_SERIALIZE(RenderSettings)
IMPLEMENT_CLASS(Shader)
IMPLEMENT_OBJECT_SERIALIZE(Shader)
IMPLEMENT_CLASS(LevelAsset)
IMPLEMENT_OBJECT_SERIALIZE(LevelAsset)
IMPLEMENT_CLASS(LevelComponent)
IMPLEMENT_OBJECT_SERIALIZE(LevelComponent)

namespace
{
// The static's initialiser runs once per process, however many tests call this, so the engine is
// started and the classes are registered a single time. The five classes must be registered before
// any test makes or loads objects of them.
void EnsureEngine()
{
    static bool done = [] {
        InitializeEngineNoGraphics();
        RenderManager::RegisterClass();
        RenderSettings::RegisterClass();
        Shader::RegisterClass();
        LevelAsset::RegisterClass();
        LevelComponent::RegisterClass();
        return true;
    }();
    (void)done;
}

// Destroys every live object, persistent ones included. The context slots are emptied first so
// that none keeps pointing at a destroyed manager. IDs are collected instead of pointers because
// destroying one object can take others along, as a game object does its components; the ID of an
// object already gone then looks up as null.
void DestroyEverything()
{
    for (int i = 0; i < ManagerContext::kManagerCount; i++)
        SetManagerInContext(i, nullptr);
    std::vector<int> ids;
    Object::FindAllDerivedObjects(CLASS_Object, &ids);
    for (int id : ids)
        DestroyObject(Object::IDToPointer(id));
}

// Makes an object that lives in memory only. It belongs to no file until Persist gives it one.
// Managers get an empty name.
template <class T> T* MakeAsset(const char* name)
{
    T* asset = NewObject<T>();
    asset->Reset();
    asset->SetName(name);
    return asset;
}

// A scene object: a game object with a Transform and a LevelComponent referring to the asset.
GameObject& MakeSceneObject(const char* name, LevelAsset* asset)
{
    GameObject& go = CreateGameObject(name, "Transform", nullptr);
    LevelComponent* c = AddComponent<LevelComponent>(go);
    c->m_Asset = asset;
    return go;
}

// With path ID 0 the manager picks the ID itself: two assets persisted in turn to an empty file
// get 1 and 2, which the unloading test relies on. A failed assertion here leaves this helper but
// not the calling test, which goes on with the failure recorded.
void Persist(PersistentManager& pm, Object* o, const std::string& file, SInt32 pathID = 0)
{
    ASSERT_NE(pm.MakeObjectPersistent(o->GetInstanceID(), file, pathID), 0);
}

// Path IDs 1 to 17 of a file holding global managers belong to them; scene objects start later.
void PersistGameObject(PersistentManager& pm, GameObject& go, const std::string& file, SInt32 firstPathID)
{
    // The game object takes the first ID and its components the ones after it, in list order. With
    // 100, the object from MakeSceneObject is 100, its Transform 101 and its LevelComponent 102,
    // so callers must leave enough room between objects.
    Persist(pm, &go, file, firstPathID);
    for (int i = 0; i < go.GetComponentCount(); i++)
        Persist(pm, go.GetComponentPtrAtIndex(i), file, firstPathID + 1 + i);
}

class LevelLoadingTest : public ::testing::Test
{
protected:
    // Starts each test from an empty engine, whatever ran before in the process. The preload
    // manager goes first, so that no queued operation or loading thread is still at work when the
    // objects are destroyed.
    void SetUp() override
    {
        EnsureEngine();
        DeletePreloadManager();
        DestroyEverything();
        ResetPlayerServices();
        AwakeLog().clear();
        PreparedOffMain().clear();
        const char* binary = getenv("TALMAR_BINARY_DIR");
        // One folder per test: ctest runs tests in parallel.
        m_Folder = AppendPathName(AppendPathName(binary != nullptr ? binary : "/tmp", "LevelLoadingTestData"),
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        CreateDirectoryRecursive(m_Folder);
        NewManager();
    }
    // Same order as in SetUp: loading stops, the objects go, and the persistent manager they may
    // have been read through goes after them.
    void TearDown() override
    {
        DeletePreloadManager();
        DestroyEverything();
        m_Manager.reset();
        ResetPlayerServices();
    }
    // Replaces the persistent manager with one that knows nothing of earlier objects, so whatever
    // is loaded next has to come from the files on disk. The explicit reset matters: with the
    // assignment alone, the new manager would be built while the old one still existed. References
    // to the old manager are dangling afterwards.
    void NewManager()
    {
        m_Manager.reset();
        m_Manager = std::make_unique<PathNamePersistentManager>(0, 2);
        // Maps the short names used by the tests and the engine to files in this test's own
        // folder.
        for (const char* name : {"mainData", "sharedassets0.assets", "level0", "sharedassets1.assets",
                                 "library/talmar default resources"})
            m_Manager->SetPathRemap(name, AppendPathName(m_Folder, name));
    }

    // mainData: the five settings managers at path IDs index + 1, then the first level's scene
    // (a game object and a level manager); sharedassets0.assets: the asset the scene refers to.
    // level0 and sharedassets1.assets: the second level.
    void WriteGame(bool withBuildSettings = true)
    {
        // Builds both levels as live objects, writes the four files and wipes memory, so that a
        // test begins with nothing but the files.
        PersistentManager& pm = *m_Manager;
        Persist(pm, MakeAsset<PlayerSettings>(""), "mainData", 1);
        Persist(pm, MakeAsset<InputManager>(""), "mainData", 2);
        RenderManager* render = MakeAsset<RenderManager>("");
        render->m_Setting = 7;
        Persist(pm, render, "mainData", 7);
        // Build settings sit at path ID 12, hence manager index 11. Leaving them out yields the
        // "#11" in the messages MissingSettingsManagerIsReported expects.
        if (withBuildSettings)
        {
            BuildSettings* build = MakeAsset<BuildSettings>("");
            build->levels = {"Assets/Scenes/Menu.scene", "Assets/Scenes/Arena.scene"};
            build->m_Version = "3.4.1f5";
            Persist(pm, build, "mainData", 12);
        }
        Persist(pm, MakeAsset<QualitySettings>(""), "mainData", 14);

        LevelAsset* rock = MakeAsset<LevelAsset>("rock");
        rock->m_Hardness = 9;
        Persist(pm, rock, "sharedassets0.assets");
        PersistGameObject(pm, MakeSceneObject("menu root", rock), "mainData", 100);
        RenderSettings* menuSettings = MakeAsset<RenderSettings>("");
        menuSettings->m_Fog = "menu fog";
        Persist(pm, menuSettings, "mainData");

        LevelAsset* sand = MakeAsset<LevelAsset>("sand");
        Persist(pm, sand, "sharedassets1.assets");
        PersistGameObject(pm, MakeSceneObject("arena root", sand), "level0", 1);
        RenderSettings* arenaSettings = MakeAsset<RenderSettings>("");
        arenaSettings->m_Fog = "arena fog";
        Persist(pm, arenaSettings, "level0");

        // Writing starts after every object has its file and path ID. The component in mainData
        // refers to the rock in sharedassets0.assets, and such a reference can be stored only as a
        // place in a file.
        for (const char* name : {"mainData", "sharedassets0.assets", "level0", "sharedassets1.assets"})
            ASSERT_TRUE(pm.WriteFile(name)) << name;
        DestroyEverything();
        NewManager();
        AwakeLog().clear();
    }

    // Returns the first live game object of that name, or null. Persistent objects are found too,
    // so finding one does not prove that it belongs to the scene.
    GameObject* FindGameObject(const std::string& name)
    {
        std::vector<Object*> objects;
        Object::FindObjectsOfType(CLASS_GameObject, &objects);
        for (Object* o : objects)
            if (name == o->GetName())
                return static_cast<GameObject*>(o);
        return nullptr;
    }

    // Must run before a level is loaded. Both loaders return an error text, empty on success.
    // Afterwards the context holds the managers read from mainData and defaults for others this
    // program has classes for, such as the time manager. The assertions leave this helper only,
    // not the test that calls it.
    void LoadGlobals()
    {
        ASSERT_EQ(LoadGlobalSettingsManagers("mainData"), "");
        ASSERT_EQ(PlayerLoadGlobalManagers("mainData"), "");
        UpdateManagerContextFromLoaded({});
    }

    // Adds the comparison result, 0 or 1, for each entry. Pass an asset's name, or "component" for
    // all LevelComponents together.
    int CountAwakes(const std::string& name)
    {
        int n = 0;
        for (const AwakeEntry& e : AwakeLog())
            n += e.name == name;
        return n;
    }

    std::string m_Folder;
    std::unique_ptr<PersistentManager> m_Manager;
};
} // namespace

TEST_F(LevelLoadingTest, GlobalManagersComeFromMainDataAndMissingOnesAreDefaults)
{
    WriteGame();
    LoadGlobals();
    ASSERT_NE(GetBuildSettingsPtr(), nullptr);
    EXPECT_EQ(GetBuildSettings().GetLevelCount(), 2);
    EXPECT_EQ(GetBuildSettings().GetIntVersion(), ParseVersionString("3.4.1f5"));
    EXPECT_EQ(static_cast<RenderManager*>(GetManagerPtrFromContext(ManagerContext::kRenderManager))->m_Setting, 7);
    EXPECT_TRUE(GetManagerPtrFromContext(ManagerContext::kPlayerSettings)->IsPersistent());
    // Not in the file: made with defaults (classes of this program), or left empty.
    ASSERT_NE(GetManagerPtrFromContext(ManagerContext::kTimeManager), nullptr);
    EXPECT_FALSE(GetManagerPtrFromContext(ManagerContext::kTimeManager)->IsPersistent());
    EXPECT_NE(GetManagerPtrFromContext(ManagerContext::kResourceManager), nullptr);
    // This program has no class for the audio manager, so no default can be made and the slot
    // stays null.
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kAudioManager), nullptr);
}

TEST_F(LevelLoadingTest, MissingSettingsManagerIsReported)
{
    WriteGame(false);
    // The two loaders are called directly, not through LoadGlobals, because each must report the
    // gap on its own. Note that the second ends its message with a line break and the first does
    // not.
    EXPECT_EQ(LoadGlobalSettingsManagers("mainData"), "Could not preload global game manager #11");
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "Could not load global game manager #11\n");
}

TEST_F(LevelLoadingTest, FirstLevelLoadsSynchronouslyWithReferencesResolved)
{
    WriteGame();
    LoadGlobals();
    // The last argument, true, asks for an operation that must complete now, which makes the main
    // thread do the reading as well as the integration.
    PreloadLevelOperation* op = GetPreloadManager().LoadLevelAsync("mainData", "sharedassets0.assets", 0, kLoadFirstLevel, true);
    // The loading thread leaves an operation that must complete now to the main thread: given
    // time, it still does not take it.
    Thread::Sleep(0.05);
    EXPECT_FALSE(op->IsDone());
    // Performs and integrates the queued operation on this thread and returns once it is done.
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->GetProgress(), 1.0F);
    // The caller holds its own reference to the operation, apart from the queue's. It keeps the
    // pointer valid for the IsDone and GetProgress checks above and has to be given back after
    // them.
    op->Release();

    GameObject* root = FindGameObject("menu root");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->IsPersistent()); // a scene object now
    LevelComponent* c = root->QueryComponent<LevelComponent>();
    ASSERT_NE(c, nullptr);
    LevelAsset* rock = c->m_Asset;
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->m_Hardness, 9);
    EXPECT_TRUE(rock->IsPersistent());
    ASSERT_NE(root->GetTransformPtr(), nullptr);
    auto* settings = static_cast<RenderSettings*>(GetManagerPtrFromContext(ManagerContext::kRenderSettings));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->m_Fog, "menu fog");
    // Read on the main thread: awoken once each, without the threaded bit. The scene's component
    // awakes with the level's own render settings in place, not the default made before the load
    // (a light would otherwise join the default's light list and light nothing).
    EXPECT_EQ(CountAwakes("rock"), 1);
    EXPECT_EQ(CountAwakes("component"), 1);
    for (const AwakeEntry& e : AwakeLog())
    {
        // An exact comparison: a threaded bit added to the mode would fail it, and so would an
        // awake of any other kind.
        EXPECT_EQ(e.mode, kDidLoadFromDisk) << e.name;
        EXPECT_TRUE(e.mainThread);
        if (e.name == "component")
        {
            EXPECT_EQ(e.fog, "menu fog");
        }
    }
    EXPECT_TRUE(PreparedOffMain().empty());
}

TEST_F(LevelLoadingTest, LevelLoadsThroughTheLoadingThreadAndASecondLevelReplacesIt)
{
    WriteGame();
    LoadGlobals();
    PreloadLevelOperation* op = GetPreloadManager().LoadLevelAsync("mainData", "sharedassets0.assets", 0, kLoadFirstLevel, false);
    EXPECT_TRUE(GetPreloadManager().IsLoading());
    // The loading thread reads, but the operation is finished by UpdateFromMainThread, so without
    // these calls it would never be done. The loop is bounded at 500 rounds of about 2 ms, roughly
    // one second, so a stuck load fails the assertion below instead of hanging the test.
    for (int i = 0; i < 500 && !op->IsDone(); i++)
    {
        GetPreloadManager().UpdateFromMainThread();
        Thread::Sleep(0.002);
    }
    ASSERT_TRUE(op->IsDone());
    op->Release();
    EXPECT_FALSE(GetPreloadManager().IsLoading());
    GameObject* menu = FindGameObject("menu root");
    ASSERT_NE(menu, nullptr);
    // IDs are kept because the level switch destroys these objects. The pointers would dangle,
    // while a lookup by ID gives null.
    int menuID = menu->GetInstanceID();
    int menuSettingsID = GetManagerPtrFromContext(ManagerContext::kRenderSettings)->GetInstanceID();
    EXPECT_EQ(CountAwakes("rock"), 1);
    EXPECT_EQ(CountAwakes("component"), 1);
    for (const AwakeEntry& e : AwakeLog())
    {
        // Even when the reading happens on the loading thread, the awakes come on the main thread.
        // The mode then carries the threaded bit on top of the disk bit.
        EXPECT_EQ(e.mode, kDidLoadFromDisk | kDidLoadThreaded) << e.name;
        EXPECT_TRUE(e.mainThread);
    }
    // Of the classes logged here, LevelAsset alone records its preparation, and the first level
    // has one such asset. The sand belongs to the second level and must not have been touched yet.
    EXPECT_EQ(PreparedOffMain(), std::vector<std::string>{"rock"});

    // The second level through PlayerLoadLevel: the first level's scene goes, its manager is
    // replaced, and the asset only it used is unloaded.
    int rockID = menu->QueryComponent<LevelComponent>()->m_Asset.GetInstanceID();
    // Cleared so that the single "component" awake expected below can only be the arena's.
    AwakeLog().clear();
    op = GetPreloadManager().LoadLevelAsync("level0", "sharedassets1.assets", 1, kLoadLevel, false);
    for (int i = 0; i < 500 && !op->IsDone(); i++)
    {
        GetPreloadManager().UpdateFromMainThread();
        Thread::Sleep(0.002);
    }
    ASSERT_TRUE(op->IsDone());
    op->Release();
    EXPECT_EQ(Object::IDToPointer(menuID), nullptr);
    EXPECT_EQ(Object::IDToPointer(menuSettingsID), nullptr);
    EXPECT_EQ(FindGameObject("menu root"), nullptr);
    GameObject* arena = FindGameObject("arena root");
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->QueryComponent<LevelComponent>()->m_Asset->GetName(), std::string("sand"));
    ASSERT_EQ(CountAwakes("component"), 1);
    for (const AwakeEntry& e : AwakeLog())
        if (e.name == "component")
        {
            EXPECT_EQ(e.fog, "arena fog"); // the new level's settings, already in place
    EXPECT_EQ(static_cast<RenderSettings*>(GetManagerPtrFromContext(ManagerContext::kRenderSettings))->m_Fog, "arena fog");
        }
    EXPECT_EQ(GetLoadedLevelIndex(), 1);
    EXPECT_EQ(Object::IDToPointer(rockID), nullptr); // unloaded, but still readable on demand
    // The persistent manager still knows which file and path ID this instance ID stands for, so
    // asking for the object reads it again under the same ID.
    EXPECT_NE(LoadObjectByInstanceID(rockID), nullptr);
    EXPECT_NE(GetManagerPtrFromContext(ManagerContext::kBuildSettings), nullptr);
}

// The objects of a level and of its shared assets come from their files' blocks; singly
// destroyed objects, the level switch, the unloading of unused assets and the final clean-up each
// destroy them through the block (the sanitizer builds check the memory).
TEST_F(LevelLoadingTest, ObjectsFromFileBlocksGoByEveryWayOfDestruction)
{
    WriteGame();
    LoadGlobals();
    PreloadLevelOperation* op = GetPreloadManager().LoadLevelAsync("mainData", "sharedassets0.assets", 0, kLoadFirstLevel, true);
    GetPreloadManager().WaitForAllOperations();
    ASSERT_TRUE(op->IsDone());
    op->Release();
    GameObject* menu = FindGameObject("menu root");
    ASSERT_NE(menu, nullptr);
    LevelComponent* component = menu->QueryComponent<LevelComponent>();
    ASSERT_NE(component, nullptr);
    LevelAsset* rock = component->m_Asset;
    ASSERT_NE(rock, nullptr);
    // The allocator's type shows where an object came from: those read with a whole file share
    // that file's block, so the game object and its component have the same allocator and the
    // asset, from another file, has a different one.
    EXPECT_NE(dynamic_cast<ObjectBlockAllocator*>(menu->GetAllocator()), nullptr);
    EXPECT_EQ(component->GetAllocator(), menu->GetAllocator());
    EXPECT_NE(dynamic_cast<ObjectBlockAllocator*>(rock->GetAllocator()), nullptr);
    EXPECT_NE(rock->GetAllocator(), menu->GetAllocator()); // a block per file
    // Taken while both objects are alive; after the level switch the pointers must not be used.
    const int rockID = rock->GetInstanceID();
    const int menuID = menu->GetInstanceID();

    // Singly: the component goes, its game object and the asset stay whole.
    DestroyObject(component);
    ASSERT_NE(Object::IDToPointer(menuID), nullptr);
    EXPECT_STREQ(menu->GetName(), "menu root");
    // Reads a value out of the object, not just its pointer: the 9 must survive the destruction of
    // the component that referred to it.
    EXPECT_EQ(static_cast<LevelAsset*>(Object::IDToPointer(rockID))->m_Hardness, 9);

    // The level switch takes the rest of the first scene; nothing refers to the rock any more, so
    // the asset collection unloads it.
    op = GetPreloadManager().LoadLevelAsync("level0", "sharedassets1.assets", 1, kLoadLevel, true);
    GetPreloadManager().WaitForAllOperations();
    ASSERT_TRUE(op->IsDone());
    op->Release();
    EXPECT_EQ(Object::IDToPointer(menuID), nullptr);
    EXPECT_EQ(Object::IDToPointer(rockID), nullptr);
    GameObject* arena = FindGameObject("arena root");
    ASSERT_NE(arena, nullptr);
    EXPECT_STREQ(arena->QueryComponent<LevelComponent>()->m_Asset->GetName(), "sand");

    // Read again on demand, from the heap; the clean-up at the end takes it and the second level.
    LevelAsset* again = static_cast<LevelAsset*>(LoadObjectByInstanceID(rockID));
    ASSERT_NE(again, nullptr);
    // An object read singly comes from the default allocator, not from a file block, so its
    // destruction takes the ordinary path.
    EXPECT_EQ(again->GetAllocator(), &GetDefaultAllocator());
    EXPECT_EQ(again->m_Hardness, 9);
}

TEST_F(LevelLoadingTest, SeveralManagersOfOneClassAreReported)
{
    RenderSettings* a = MakeAsset<RenderSettings>("");
    RenderSettings* b = MakeAsset<RenderSettings>("");
    LogCapture log;
    // The first and last slot are the same, so just the render settings slot is updated. With two
    // candidates a message is logged and the first in the list wins.
    UpdateManagerContextFromLoaded({a->GetInstanceID(), b->GetInstanceID()}, ManagerContext::kRenderSettings,
                                   ManagerContext::kRenderSettings);
    EXPECT_TRUE(log.Contains("Multiple managers are loaded of type: RenderSettings"));
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kRenderSettings), a);
}

// A downloaded level may be hostile. Its scene objects whose links would crash the engine are
// refused, each with a message naming the file and the path ID; the rest of the level loads, on
// the main thread and through the loading thread alike.
TEST_F(LevelLoadingTest, HostileSceneLinksAreRefusedAndTheRestOfTheLevelLoads)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "loading thread" : "main thread");
        // Bound anew in each round, because NewManager further down destroys the manager it refers
        // to. Do not use it after that call.
        PersistentManager& pm = *m_Manager;
        // Game object n is at path ID 10·n, its transform at 10·n + 1.
        std::vector<GameObject*> go;
        for (const char* name : {"good root", "cycle a", "cycle b", "cycle c", "child of the cycle", "loop d",
                                 "loop e", "twice listed"})
        {
            go.push_back(&CreateGameObject(name, "Transform", nullptr));
            // The size is taken after the push, so the first object gets 10 and 11, "cycle a" 20
            // and 21, and "twice listed" 80 and 81.
            PersistGameObject(pm, *go.back(), "level0", 10 * (int)go.size());
        }
        // The index counts from 0, one less than in the path IDs: transform(1) belongs to "cycle
        // a" and is stored at 10 * (1 + 1) + 1 = 21.
        auto transform = [&](int n) { return go[(size_t)n]->GetTransformPtr(); };
        // Fathers a -> b -> c -> a, children mirrored; "child of the cycle" hangs below a.
        for (int n : {1, 2, 3})
        {
            // Gives 1 -> 2, 2 -> 3 and 3 -> 1, which closes the ring. Father and child list are
            // set by hand on both sides, so the links agree with each other and the ring itself is
            // the only thing wrong with them.
            Transform* father = transform(n == 3 ? 1 : n + 1);
            transform(n)->SetParentInternal(father);
            father->GetChildrenInternal().push_back(LazyObjectPtr<Transform>(transform(n)));
        }
        transform(4)->SetParentInternal(transform(1));
        transform(1)->GetChildrenInternal().push_back(LazyObjectPtr<Transform>(transform(4)));
        // d and e list each other as children (by instance ID: no pointer may outlive its object
        // here); neither names a father.
        for (int n : {5, 6})
        {
            LazyObjectPtr<Transform> child;
            child.SetInstanceID(transform(n == 5 ? 6 : 5)->GetInstanceID());
            transform(n)->GetChildrenInternal().push_back(child);
        }
        // One component listed twice.
        go[7]->AddComponentInternal(transform(7));
        ASSERT_TRUE(pm.WriteFile("level0"));
        DestroyObject(go[7]); // first, so that no list is left holding the twice-listed transform
        DestroyEverything();
        NewManager();

        // Set up after the building and clean-up, so that it holds the messages of the load alone.
        LogCapture log;
        if (threaded)
        {
            PreloadLevelOperation* op = GetPreloadManager().LoadLevelAsync("level0", "", 1, kLoadLevelAdditive, false);
            for (int i = 0; i < 2000 && !op->IsDone(); i++)
            {
                GetPreloadManager().UpdateFromMainThread();
                Thread::Sleep(0.002);
            }
            ASSERT_TRUE(op->IsDone());
            op->Release();
        }
        else
        {
            // Loading still reports success when single objects are refused; what was refused
            // shows in the log and in the missing objects.
            ASSERT_TRUE(m_Manager->LoadFileCompletely("level0"));
        }

        // Matches part of a message, so a reason may be cut short before text that varies, as "its
        // fathers (through " is.
        auto refused = [&](int pathID, const std::string& cls, const std::string& reason) {
            return log.Contains("The file 'level0' holds object " + std::to_string(pathID) + " (" + cls +
                                "), which is not loaded: " + reason);
        };
        // For n = 1 these are transform 21 and game object 20, for n = 3 they are 41 and 40. A
        // refused transform takes its game object with it, since that would be left with a
        // component that is not there.
        for (int n : {1, 2, 3})
        {
            EXPECT_TRUE(refused(10 * (n + 1) + 1, "Transform", "its fathers (through ")) << n;
            EXPECT_TRUE(refused(10 * (n + 1), "GameObject", "its component " + std::to_string(10 * (n + 1) + 1) +
                                                                 " is not loaded"))
                << n;
            EXPECT_EQ(FindGameObject(std::string("cycle ") + (char)('a' + n - 1)), nullptr) << n;
        }
        EXPECT_TRUE(refused(61, "Transform", "it lists the child 71, whose father is another transform"));
        EXPECT_TRUE(refused(71, "Transform", "it lists the child 61, whose father is another transform"));
        // The double entry costs both objects: the game object for listing the component twice,
        // and the transform because its owner does not list it exactly once.
        EXPECT_TRUE(refused(80, "GameObject", "it lists the component 81 more than once"));
        EXPECT_TRUE(refused(81, "Transform", "its game object 80 does not list it once"));
        for (const char* gone : {"loop d", "loop e", "twice listed"})
            EXPECT_EQ(FindGameObject(gone), nullptr) << gone;
        // Refused objects stay refused: references to them are null and no file read repeats.
        EXPECT_EQ(LoadObjectByInstanceID(m_Manager->LocalIdentifierToInstanceID("level0", 21)), nullptr);

        GameObject* good = FindGameObject("good root");
        ASSERT_NE(good, nullptr);
        ASSERT_NE(good->GetTransformPtr(), nullptr);
        GameObject* below = FindGameObject("child of the cycle");
        ASSERT_NE(below, nullptr);
        ASSERT_NE(below->GetTransformPtr(), nullptr);
        EXPECT_EQ(below->GetTransformPtr()->GetParent(), nullptr) << "its father was refused: it is a root";
        // The world position is worked out through the fathers, so this also shows that the chain
        // ends here. For a root it equals the local position, hence y = 2.
        below->GetTransformPtr()->SetLocalPosition(Vector3f(1.0F, 2.0F, 3.0F));
        EXPECT_EQ(below->GetTransformPtr()->GetPosition().y, 2.0F);

        // The scene goes as any scene does.
        DestroyWorld();
        DestroyEverything();
        NewManager();
    }
}

// A child or component listed by a path ID the file does not hold would stay a null entry of its
// list: the entry is dropped at load with a message naming the file and both objects, and the
// lists hold only what is there.
TEST_F(LevelLoadingTest, ChildrenAndComponentsMissingFromTheFileAreDroppedFromTheLists)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "loading thread" : "main thread");
        PersistentManager& pm = *m_Manager;
        GameObject& father = CreateGameObject("father", "Transform", nullptr);
        GameObject& child = CreateGameObject("child", "Transform", nullptr);
        PersistGameObject(pm, father, "level0", 10);
        PersistGameObject(pm, child, "level0", 20);
        // Unlike the internal setters, SetParent links both sides, so father and child agree
        // before the false entries are added.
        child.GetTransformPtr()->SetParent(father.GetTransformPtr());
        // Entries naming path IDs 98 and 99 of the file, which holds neither, around the real ones.
        LazyObjectPtr<Transform> missingChild;
        // The manager hands out an instance ID for any path ID, whether or not the file has an
        // object there. Writing turns it back into 98, which is how the file comes to name
        // something it does not hold.
        missingChild.SetInstanceID(pm.LocalIdentifierToInstanceID("level0", 98));
        Transform::TransformComList& children = father.GetTransformPtr()->GetChildrenInternal();
        // Put in front of the real child, so that dropping it at load has to move the real one
        // from index 1 to index 0.
        children.insert(children.begin(), missingChild);
        LazyObjectPtr<Component> missingComponent;
        missingComponent.SetInstanceID(pm.LocalIdentifierToInstanceID("level0", 99));
        // A component entry also carries a class ID. Here it is that of the real Transform, so the
        // entry looks ordinary except for its target.
        father.GetComponentContainerInternal().push_back({father.GetComponentClassIDAtIndex(0), missingComponent});
        ASSERT_TRUE(pm.WriteFile("level0"));
        // The file is written, so the false entries are taken out of the live lists again before
        // those objects are destroyed.
        children.erase(children.begin());
        father.GetComponentContainerInternal().pop_back();
        DestroyEverything();
        NewManager();

        LogCapture log;
        if (threaded)
        {
            PreloadLevelOperation* op = GetPreloadManager().LoadLevelAsync("level0", "", 1, kLoadLevelAdditive, false);
            for (int i = 0; i < 2000 && !op->IsDone(); i++)
            {
                GetPreloadManager().UpdateFromMainThread();
                Thread::Sleep(0.002);
            }
            ASSERT_TRUE(op->IsDone());
            op->Release();
        }
        else
        {
            ASSERT_TRUE(m_Manager->LoadFileCompletely("level0"));
        }

        EXPECT_TRUE(log.Contains("The file 'level0' holds object 11 (Transform), whose child 98 is not in the file: "
                                 "the entry is dropped"));
        EXPECT_TRUE(log.Contains("The file 'level0' holds object 10 (GameObject), whose component 99 is not in "
                                 "the file: the entry is dropped"));
        GameObject* loadedFather = FindGameObject("father");
        ASSERT_NE(loadedFather, nullptr);
        // Count and content are both checked: the false entry must be gone, and the real one must
        // still be there and resolve to the loaded object.
        ASSERT_EQ(loadedFather->GetComponentCount(), 1);
        EXPECT_EQ(&loadedFather->GetComponentAtIndex(0), loadedFather->GetTransformPtr());
        Transform& fatherTransform = *loadedFather->GetTransformPtr();
        ASSERT_EQ(fatherTransform.GetChildrenCount(), 1);
        EXPECT_EQ(fatherTransform.GetChild(0).GetGameObject().GetName(), std::string("child"));
        EXPECT_EQ(fatherTransform.GetChild(0).GetParent(), &fatherTransform);

        DestroyWorld();
        DestroyEverything();
        NewManager();
    }
}

// Three game objects differ in one property each: "plain" has none and goes with its transform,
// "kept" is saved by its hide flag and "prefab" by being persistent. The level's render settings
// go too, and their context slot must then be null.
TEST_F(LevelLoadingTest, DestroyWorldKeepsPersistentAndDontSaveObjects)
{
    GameObject& plain = CreateGameObject("plain", "Transform", nullptr);
    int plainID = plain.GetInstanceID();
    int plainTransformID = plain.GetTransformPtr()->GetInstanceID();
    GameObject& kept = CreateGameObject("kept", "Transform", nullptr);
    kept.SetHideFlags(kDontSave);
    GameObject& asset = CreateGameObject("prefab", "Transform", nullptr);
    asset.SetPersistent(true);
    SetManagerInContext(ManagerContext::kRenderSettings, MakeAsset<RenderSettings>(""));
    DestroyWorld();
    EXPECT_EQ(Object::IDToPointer(plainID), nullptr);
    EXPECT_EQ(Object::IDToPointer(plainTransformID), nullptr);
    EXPECT_NE(FindGameObject("kept"), nullptr);
    EXPECT_NE(FindGameObject("prefab"), nullptr);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kRenderSettings), nullptr);
}

TEST_F(LevelLoadingTest, UnloadUnusedAssetsKeepsReferencedAssets)
{
    LevelAsset* used = MakeAsset<LevelAsset>("used");
    LevelAsset* unused = MakeAsset<LevelAsset>("unused");
    LevelAsset* runtime = MakeAsset<LevelAsset>("made at run time");
    Persist(*m_Manager, used, "sharedassets0.assets");
    Persist(*m_Manager, unused, "sharedassets0.assets");
    ASSERT_TRUE(m_Manager->WriteFile("sharedassets0.assets"));
    DestroyEverything();
    NewManager();
    runtime = MakeAsset<LevelAsset>("made at run time");
    runtime->SetPersistent(true); // cannot be read again: never unloaded
    // Path IDs 1 and 2 follow the order of the two Persist calls above. The IDs have to be asked
    // for again because the manager is new.
    int usedID = m_Manager->LocalIdentifierToInstanceID("sharedassets0.assets", 1);
    int unusedID = m_Manager->LocalIdentifierToInstanceID("sharedassets0.assets", 2);
    used = static_cast<LevelAsset*>(LoadObjectByInstanceID(usedID));
    ASSERT_NE(used, nullptr);
    // The unused asset has to be in memory first, or there would be nothing to unload and the test
    // would prove nothing.
    ASSERT_NE(LoadObjectByInstanceID(unusedID), nullptr);
    // The reference in this scene object's component keeps "used" alive. The local pointers in the
    // test do not count as uses.
    MakeSceneObject("user", used);
    // Creating the operation also queues it: the wait below completes it without a call to
    // AddToQueue.
    UnloadUnusedAssetsOperation* op = UnloadUnusedAssetsOperation::Create();
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(op->IsDone());
    op->Release();
    EXPECT_NE(Object::IDToPointer(usedID), nullptr);
    EXPECT_EQ(Object::IDToPointer(unusedID), nullptr);
    EXPECT_NE(Object::IDToPointer(runtime->GetInstanceID()), nullptr);
    // Read again from its file on the next use.
    Object* again = LoadObjectByInstanceID(unusedID);
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->GetName(), "unused");
}

// Does not use the fixture, so it starts the engine itself and destroys its own object at the end.
TEST(BuildSettings, LevelNamesFilesAndVersions)
{
    EnsureEngine();
    BuildSettings* b = NewObject<BuildSettings>();
    b->levels = {"Assets/Menu.scene", "Assets/Levels/Arena.scene", "Boss"};
    struct Case
    {
        int index;
        const char* file;
        const char* name;
    };
    // Level 0 is in mainData and level n in "level" followed by n - 1, so index 2 gives level1.
    // The name is the path without folder and extension; "Boss" has neither and stays as it is.
    // Indices outside the list give empty strings.
    for (const Case& c : {Case{0, "mainData", "Menu"}, Case{1, "level0", "Arena"}, Case{2, "level1", "Boss"},
                          Case{3, "", ""}, Case{-1, "", ""}})
    {
        EXPECT_EQ(b->GetLevelPathName(c.index), c.file) << c.index;
        EXPECT_EQ(b->GetLevelName(c.index), c.name) << c.index;
    }
    // Names are compared without regard to case, and against the bare level name: a path is not
    // accepted, and -1 means not found.
    EXPECT_EQ(b->GetLevelIndexByName("arena"), 1);
    EXPECT_EQ(b->GetLevelIndexByName("ARENA"), 1);
    EXPECT_EQ(b->GetLevelIndexByName("Assets/Levels/Arena"), -1);
    EXPECT_EQ(b->GetLevelIndexByName("nothing"), -1);
    DestroyObject(b);

    // Ordered as releases are: 2.7a1 < 2.7b1 < 2.7f1 < 2.7p1 < 2.7.1 < 3.4.1f5 < 10.0
    const char* ordered[] = {"", "2.6", "2.7a1", "2.7b1", "2.7b12", "2.7f1", "2.7p1", "2.7.1", "3.4.1f5", "10.0"};
    // Each string is compared with the one before it, which settles the order of the whole list.
    // "2.7b12" after "2.7b1" and "10.0" after "3.4.1f5" need the parts compared as numbers; as
    // text, "10.0" would come before "3.4.1f5".
    for (size_t i = 1; i < sizeof(ordered) / sizeof(ordered[0]); i++)
        EXPECT_LT(ParseVersionString(ordered[i - 1]), ParseVersionString(ordered[i])) << ordered[i];
    // Left-out parts count as zero and a left-out release letter as f, so "2.7" is below "2.7f1"
    // but above "2.7b12".
    EXPECT_EQ(ParseVersionString("2.7"), ParseVersionString("2.7.0f0"));
}

TEST_F(LevelLoadingTest, BuiltinResourcesByClassAndName)
{
    LevelAsset* soft = MakeAsset<LevelAsset>("Soft.psd");
    Shader* blit = MakeAsset<Shader>("Internal-BlitCopy.shader");
    Persist(*m_Manager, soft, kDefaultResourcesPathName);
    Persist(*m_Manager, blit, kDefaultResourcesPathName);
    ASSERT_TRUE(m_Manager->WriteFile(kDefaultResourcesPathName));
    DestroyEverything();
    NewManager();
    // The resource manager outlives single tests. Clearing it here makes it read the file just
    // written, and clearing it at the end leaves no entries of this test behind.
    GetBuiltinResourceManager().Clear();
    Object* found = GetBuiltinResourceManager().GetResource(CLASS_LevelAsset, "Soft.psd");
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->GetName(), "Soft.psd");
    // The class asked for may be a base class: a NamedObject of that name is found even though it
    // is a Shader. A matching name with an unrelated class, as in the next check, gives null.
    EXPECT_EQ(GetBuiltinResourceManager().GetResource(CLASS_NamedObject, "Internal-BlitCopy.shader")->GetClassID(),
              CLASS_Shader);
    EXPECT_EQ(GetBuiltinResourceManager().GetResource(CLASS_Shader, "Soft.psd"), nullptr);
    EXPECT_EQ(GetBuiltinResourceManager().GetResource(CLASS_LevelAsset, "Arial.ttf"), nullptr);
    // An unloaded resource is read again.
    int id = found->GetInstanceID();
    DestroyObject(found);
    Object* again = GetBuiltinResourceManager().GetResource(CLASS_LevelAsset, "Soft.psd");
    ASSERT_NE(again, nullptr);
    // The resource comes back under its old instance ID, so references stored by ID stay good
    // across an unload.
    EXPECT_EQ(again->GetInstanceID(), id);
    GetBuiltinResourceManager().Clear();
}

TEST_F(LevelLoadingTest, ResourcesByLowerCasePathAndShadersByName)
{
    ResourceManager* resources = NewObject<ResourceManager>();
    LevelAsset* a = MakeAsset<LevelAsset>("a");
    LevelAsset* b = MakeAsset<LevelAsset>("b");
    resources->AddResource("Textures/Grass", a);
    resources->AddResource("textures/grass", b);
    resources->AddResource("Other", a);
    auto range = resources->GetEntriesForPath("TEXTURES/GRASS");
    std::vector<Object*> found;
    for (auto it = range.first; it != range.second; ++it)
        found.push_back(it->second);
    // Both spellings fall under one path, and neither entry replaces the other: they come back in
    // the order they were added.
    EXPECT_EQ(found, (std::vector<Object*>{a, b}));
    EXPECT_EQ(std::distance(resources->GetAllEntries().first, resources->GetAllEntries().second), 3);

    ScriptMapper* mapper = NewObject<ScriptMapper>();
    Shader* diffuse = MakeAsset<Shader>("Diffuse");
    mapper->AddShader("Diffuse", diffuse);
    // Adding does not check the class, but FindShader does, so an entry that is not a Shader is
    // reported as not found.
    mapper->AddShader("NotAShader", a);
    EXPECT_EQ(mapper->FindShader("Diffuse"), diffuse);
    EXPECT_EQ(mapper->FindShader("Missing"), nullptr);
    EXPECT_EQ(mapper->FindShader("NotAShader"), nullptr);
    // A static call, so the renaming belongs to no single mapper and holds for any mapper used
    // later. FindShader tries the name as given and, when that fails, once more under the new
    // name.
    ScriptMapper::AddRenamedBuiltinShader("Old Diffuse", "Diffuse");
    EXPECT_EQ(mapper->FindShader("Old Diffuse"), diffuse); // the one retry
    mapper->RemoveShader(diffuse->GetInstanceID());
    EXPECT_EQ(mapper->FindShader("Diffuse"), nullptr);
}

namespace
{
// An operation with no work in it, for tests of the queue itself. The flag is static, so it can be
// read without an operation at hand; each Perform overwrites it.
struct FakeOperation : PreloadManagerOperation
{
    static FakeOperation* Create() { return new FakeOperation(); }
    void Perform() override { performedOffMain = !CurrentThreadIsMainThread(); }
    void IntegrateMainThread() override {}
    static inline bool performedOffMain = false;
};
std::vector<std::string> gCoroutineCalls;
// The coroutine is opaque to the operation. The test passes a plain C string through the void
// pointer, and both callbacks cast it back to log which one they were given.
void ResumeCoroutine(Object* behaviour, void* coroutine)
{
    gCoroutineCalls.push_back(std::string("resume ") + behaviour->GetName() + " " + static_cast<const char*>(coroutine));
}
void ReleaseCoroutine(void* coroutine) { gCoroutineCalls.push_back(std::string("release ") + static_cast<const char*>(coroutine)); }
} // namespace

TEST_F(LevelLoadingTest, FinishedOperationResumesTheCoroutineOnlyWhileItsBehaviourLives)
{
    for (bool destroyBehaviour : {false, true})
    {
        gCoroutineCalls.clear();
        LevelAsset* behaviour = MakeAsset<LevelAsset>("waiter");
        FakeOperation* op = FakeOperation::Create();
        op->SetCoroutineCallback(&ResumeCoroutine, behaviour, (void*)"co", &ReleaseCoroutine);
        GetPreloadManager().AddToQueue(op);
        // One reference is the caller's and one the queue's. When the operation has finished, the
        // queue gives its own back, which leaves the 1 checked below.
        EXPECT_EQ(op->GetRetainCount(), 2);
        // Destroyed after queuing and before the operation completes, which is the case where
        // resuming would call into an object that is gone.
        if (destroyBehaviour)
            DestroyObject(behaviour);
        GetPreloadManager().WaitForAllOperations();
        EXPECT_TRUE(op->IsDone());
        EXPECT_FALSE(op->HasCoroutineCallback());
        EXPECT_EQ(op->GetRetainCount(), 1);
        // The release callback runs in both cases, so the coroutine is freed even when it is not
        // resumed. If it is resumed, the release comes after.
        if (destroyBehaviour)
            EXPECT_EQ(gCoroutineCalls, std::vector<std::string>{"release co"});
        else
            EXPECT_EQ(gCoroutineCalls, (std::vector<std::string>{"resume waiter co", "release co"}));
        op->Release();
    }
}

TEST_F(LevelLoadingTest, StoppedPreloadManagerStillRunsTheQueueOnTheCallingThread)
{
    // Stopped before the manager exists: the manager made next has no loading thread either.
    StopPreloadManager();
    FakeOperation* op = FakeOperation::Create();
    GetPreloadManager().AddToQueue(op);
    Thread::Sleep(0.05); // time a loading thread would have used to perform it
    // Updating integrates operations that were already performed but performs none itself, so
    // without a loading thread this one stays in the queue.
    GetPreloadManager().UpdateFromMainThread(); // nothing performed it
    EXPECT_FALSE(op->IsDone());
    // Waiting is what performs the operation here, on the calling thread, so a stopped manager
    // still completes its queue when someone waits for it.
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(FakeOperation::performedOffMain);
    op->Release();
}
