// Asset bundles end to end: a bundle of serialized files streamed in pieces, from a file URL, from
// the download cache and from memory; lookups by name and type; background loads; unloading.
#include "PlatformDependent/CommonWebPlugin/TalmarWebStream.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/BaseClasses/ObjectTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace
{
// Writes the bundle's serialized files through the persistent manager, as the data builder does:
// "CAB-arena" holds the AssetBundle and two assets, "BuildPlayer-Arena" a level object.
std::vector<StreamedBundleInputFile> WriteBundleFiles(PersistentManager& pm)
{
    TestAsset* sword = NewObject<TestAsset>();
    sword->SetName("Sword");
    TestAsset* shield = NewObject<TestAsset>();
    shield->SetName("Shield");
    // The reference between the two assets lets CheckContents see that loading the sword also
    // resolves the shield.
    sword->m_First = shield;
    Talmar::GameObject& hero = MakeGameObject("Hero");
    AssetBundle* bundle = NewObject<AssetBundle>();
    bundle->SetName("arena");
    bundle->m_PreloadTable = {PPtr<Object>(sword), PPtr<Object>(shield)};
    // The two numbers are a start and a count in the preload table: the sword takes entries 0 and
    // 1, the shield takes entry 1 alone, and the hero takes none.
    AssetBundle::AssetInfo swordInfo{0, 2, PPtr<Object>(sword)};
    AssetBundle::AssetInfo shieldInfo{1, 1, PPtr<Object>(shield)};
    AssetBundle::AssetInfo heroInfo{0, 0, PPtr<Object>(&hero)};
    bundle->m_Container = {{"sword", swordInfo}, {"shield", shieldInfo}, {"hero", heroInfo}};
    bundle->m_MainAsset = swordInfo;
    TestAsset* levelThing = NewObject<TestAsset>();
    levelThing->SetName("LevelThing");

    // The last argument numbers an object within its file. Here the bundle is 1, the assets 2 and
    // 3, the hero 4 and its components 5 and up, so no two objects of one file share a number.
    pm.MakeObjectPersistent(bundle->GetInstanceID(), "CAB-arena", 1);
    pm.MakeObjectPersistent(sword->GetInstanceID(), "CAB-arena", 2);
    pm.MakeObjectPersistent(shield->GetInstanceID(), "CAB-arena", 3);
    pm.MakeObjectPersistent(hero.GetInstanceID(), "CAB-arena", 4);
    for (int i = 0; i < hero.GetComponentCount(); ++i)
        pm.MakeObjectPersistent(hero.GetComponentAtIndex(i).GetInstanceID(), "CAB-arena", 5 + i);
    pm.MakeObjectPersistent(levelThing->GetInstanceID(), "BuildPlayer-Arena", 1);
    std::vector<StreamedBundleInputFile> files(2);
    files[0].name = "CAB-arena";
    files[1].name = "BuildPlayer-Arena";
    // EXPECT is used because the ASSERT macros need a function that returns void.
    EXPECT_TRUE(pm.WriteFileToMemory("CAB-arena", files[0].data));
    EXPECT_TRUE(pm.WriteFileToMemory("BuildPlayer-Arena", files[1].data));
    // The originals are destroyed once their bytes are taken, so what the tests find later has to
    // come from a load.
    DestroyObject(bundle);
    DestroyAllTestObjects();
    return files;
}

// Builds the same small bundle for each test, both in memory and as a file in a private folder.
// The tests load it by different routes and hand the result to CheckContents.
class AssetBundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestEngine();
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/talmar-bundle-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        {
            // The writing manager is gone before the manager used by the tests is made, so that
            // one starts without the files that were just written.
            PathNamePersistentManager writer(0, 2);
            files = WriteBundleFiles(writer);
        }
        manager = std::make_unique<PathNamePersistentManager>(0, 2);
        std::string error;
        ASSERT_TRUE(BuildStreamedBundle(files, bundle, &error, 1)) << error;
        bundlePath = AppendPathName(folder, "arena.talmar3d");
        WriteBytesToFile(bundle.data(), bundle.size(), bundlePath);
        // The download cache lives inside the test's folder, so removing the folder in TearDown
        // empties it as well.
        GetCachingManager().SetCacheRootFolder(folder);
        GetCachingManager().SetEnabled(true);
    }
    void TearDown() override
    {
        // Background loads are finished first, since one that is still running could create
        // objects after the sweep below.
        if (PreloadManager* preload = GetPreloadManagerPtr())
            preload->WaitForAllOperations();
        // Objects loaded from this test's files must not outlive its persistent manager.
        std::vector<Object*> bundles;
        // Catches bundles that a test left behind, for instance when an ASSERT returned before its
        // UnloadAssetBundle.
        Object::FindObjectsOfType(CLASS_AssetBundle, &bundles);
        for (Object* b : bundles)
            DestroyObject(b);
        DestroyAllTestObjects();
        // The manager goes after the objects that were loaded through it and before the folder
        // that holds its files.
        manager.reset();
        DeleteFileOrDirectory(folder);
    }
    // Steps the main thread until the download is done.
    static bool Pump(WWW& www)
    {
        // The limit turns a stuck download into a failed assertion instead of a hang. The result
        // is asked afresh at the end, so it is true only when the request really is done.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!www.IsDone() && std::chrono::steady_clock::now() < until)
        {
            TalmarWebStream::UpdateAllStreams();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return www.IsDone();
    }
    // Shared by the loading tests. An ASSERT in here leaves just this function, so the calling
    // test still goes on to its own clean-up.
    static void CheckContents(AssetBundle& bundle)
    {
        // The container key is "sword", so this lookup and the "Sword" one below also show that
        // case does not matter.
        EXPECT_TRUE(bundle.Contains("SWORD"));
        EXPECT_FALSE(bundle.Contains("axe"));
        Object* sword = bundle.LoadByNameAndType("Sword", AssetTypeMatcher(CLASS_TestAsset));
        ASSERT_NE(sword, nullptr);
        EXPECT_STREQ(sword->GetName(), "Sword");
        // The cast is valid because the matcher above admits only a TestAsset.
        Object* shield = static_cast<TestAsset*>(sword)->m_First;
        ASSERT_NE(shield, nullptr);
        EXPECT_STREQ(shield->GetName(), "Shield");
        EXPECT_EQ(bundle.GetMainAsset(), sword);
        // A game object entry answers a component type with its first such component.
        Object* transform = bundle.LoadByNameAndType("hero", AssetTypeMatcher(CLASS_Transform));
        ASSERT_NE(transform, nullptr);
        EXPECT_TRUE(transform->IsDerivedFrom(CLASS_Transform));
        // The sword is no game object and has no component to offer, so a type that does not fit
        // gives null and not the asset itself.
        EXPECT_EQ(bundle.LoadByNameAndType("sword", AssetTypeMatcher(CLASS_Transform)), nullptr);
        std::vector<Object*> all;
        bundle.LoadAllOfType(AssetTypeMatcher(CLASS_TestAsset), &all);
        // The two are the sword and the shield. The hero has another type, and LevelThing sits in
        // the other file and has no container entry.
        EXPECT_EQ(all.size(), 2u);
    }

    std::string folder, bundlePath;
    // Kept after the bundle is built because the name-clash test writes the first file's raw bytes
    // to disk.
    std::vector<StreamedBundleInputFile> files;
    std::vector<std::uint8_t> bundle;
    std::unique_ptr<PathNamePersistentManager> manager;
};
} // namespace

TEST_F(AssetBundleTest, StreamedInRandomPiecesItsObjectsLoad)
{
    TalmarWebStream stream(nullptr, 0);
    stream.Start();
    // The fixed seed gives the same pieces on each run, so a failure can be repeated.
    std::mt19937 rng(4);
    for (size_t at = 0; at < bundle.size();)
    {
        // A draw gives 1 to 2000 bytes, cut to what is left. With 150 bytes left and a draw of
        // 900, the piece is 150 bytes and carries the end flag.
        size_t piece = std::min<size_t>(bundle.size() - at, 1 + rng() % 2000);
        stream.FeedDownloadData(bundle.data() + at, piece, at + piece == bundle.size());
        at += piece;
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!stream.IsFinished() && std::chrono::steady_clock::now() < until)
        TalmarWebStream::UpdateAllStreams();
    // IsFinished only ends the wait; IsComplete tells whether the load worked, and the error text
    // explains it if not.
    ASSERT_TRUE(stream.IsComplete()) << stream.GetError();
    // No container entry leads to the level file, so it is checked on its own.
    EXPECT_TRUE(manager->IsExternalStreamLoaded("BuildPlayer-Arena"));
    AssetBundle* loaded = PPtr<AssetBundle>::FromInstanceID(stream.GetAssetBundleInstanceID()).Deref();
    ASSERT_NE(loaded, nullptr);
    CheckContents(*loaded);
    UnloadAssetBundle(loaded, true);
}

TEST_F(AssetBundleTest, FileURLDownloadGivesTheBundleAndUnloadingClosesItsFiles)
{
    WWW* www = CreateWWW(("file://" + bundlePath).c_str(), nullptr, -1, WWWHeaders());
    ASSERT_NE(www, nullptr);
    // This reference is held until the Release below, so the request stays valid while the bundle
    // is taken from it.
    www->Retain();
    ASSERT_TRUE(Pump(*www));
    EXPECT_EQ(www->GetError(), nullptr);
    EXPECT_EQ(www->GetStreamCompleteSize(), bundle.size());
    AssetBundle* loaded = GetAssetBundleOfWWW(*www);
    ASSERT_NE(loaded, nullptr);
    CheckContents(*loaded);
    // The instance ID is read while the sword exists, because its pointer cannot be used once the
    // bundle is unloaded.
    int swordID = loaded->LoadByNameAndType("sword", AssetTypeMatcher(CLASS_TestAsset))->GetInstanceID();
    // The request is given up before the bundle is unloaded: the bundle has to outlive the
    // download that brought it.
    www->Release();

    UnloadAssetBundle(loaded, true);
    EXPECT_FALSE(manager->IsExternalStreamLoaded("CAB-arena"));
    EXPECT_FALSE(manager->IsExternalStreamLoaded("BuildPlayer-Arena"));
    EXPECT_EQ(Object::IDToPointer(swordID), nullptr) << "objects loaded from the bundle go with it";

    // A bundle object whose files are already gone.
    AssetBundle* stray = NewObject<AssetBundle>();
    LogCapture log;
    UnloadAssetBundle(stray, false);
    EXPECT_TRUE(log.Contains("Resource file has already been unloaded."));
}

TEST_F(AssetBundleTest, CachedDownloadIsStoredAndLaterLoadsWithoutTheStream)
{
    std::string url = "file://" + bundlePath;
    {
        WWWCached* first = new WWWCached(url.c_str(), 5); // owned by its reference count
        first->Retain();
        EXPECT_EQ(first->GetType(), kWWWTypeCached);
        // Finishing at once waits for the decompression and for the disk-cache write.
        ASSERT_TRUE(first->FinishWebStream());
        EXPECT_TRUE(first->IsDone());
        // The bundle is in the cache by now, but this request got its bytes from the download, and
        // that is what the flag reports.
        EXPECT_FALSE(first->IsLoadedFromCache());
        AssetBundle* loaded = GetAssetBundleOfWWW(*first);
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(GetCachingManager().IsVersionCached(url, 5));
        first->Release();
        // Both requests bring files of the same names, so the first bundle has to be gone before
        // the second one opens its own.
        UnloadAssetBundle(loaded, true);
    }
    // The download source disappears: only the cache can serve it now.
    DeleteFileOrDirectory(bundlePath);
    WWWCached* second = new WWWCached(url.c_str(), 5); // owned by its reference count
    second->Retain();
    // There is no pumping in between: a cache hit is done as soon as the request is made.
    EXPECT_TRUE(second->IsDone());
    EXPECT_TRUE(second->IsLoadedFromCache());
    EXPECT_EQ(second->GetWebStream(), nullptr);
    AssetBundle* loaded = GetAssetBundleOfWWW(*second);
    ASSERT_NE(loaded, nullptr);
    CheckContents(*loaded);
    second->Release();
    UnloadAssetBundle(loaded, true);
}

TEST_F(AssetBundleTest, CorruptedCachedDownloadFailsAndLeavesTheCacheConsistent)
{
    std::vector<std::uint8_t> corrupt = bundle;
    // Damages 40 bytes from the middle on; in a bundle of 1000 bytes these would be 500 to 539.
    // The beginning stays intact, so the download is still recognised as a bundle and fails later.
    // XOR with a non-zero value changes each of the bytes for certain.
    for (size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 40; ++i)
        corrupt[i] ^= 0xA5;
    WriteBytesToFile(corrupt.data(), corrupt.size(), bundlePath);
    std::string url = "file://" + bundlePath;
    LogCapture log;
    WWWCached* www = new WWWCached(url.c_str(), 1); // owned by its reference count
    www->Retain();
    ASSERT_TRUE(Pump(*www));
    EXPECT_NE(www->GetError(), nullptr);
    EXPECT_EQ(GetAssetBundleOfWWW(*www), nullptr);
    EXPECT_TRUE(log.Contains("Failed to load the streamed bundle"));
    www->Release();
    // The failed version must leave no trace: not listed as cached, no open file, no temporary
    // data and no entry folder.
    EXPECT_FALSE(GetCachingManager().IsVersionCached(url, 1));
    EXPECT_FALSE(manager->IsExternalStreamLoaded("CAB-arena"));
    // is_empty throws if the folder does not exist, so this also requires that the Temp folder was
    // created.
    EXPECT_TRUE(std::filesystem::is_empty(AppendPathName(folder, "TalmarCache/Temp")));
    EXPECT_FALSE(IsDirectoryCreated(GetCachingManager().GetEntryFolder(url, 1)));
}

TEST_F(AssetBundleTest, CreateRequestLoadsFromMemoryOnTheLoadingThread)
{
    AssetBundleCreateRequest* request = AssetBundleCreateRequest::Create(bundle.data(), (int)bundle.size());
    // Waiting replaces the Pump loop here, since this request is run by the preload manager and
    // not by a web stream.
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(request->IsDone());
    AssetBundle* loaded = request->GetAssetBundle();
    ASSERT_NE(loaded, nullptr);
    CheckContents(*loaded);
    request->Release();
    UnloadAssetBundle(loaded, true);

    LogCapture log;
    // A genuine beginning cut off after 20 bytes. The copy has to live until the wait below is
    // over.
    std::vector<std::uint8_t> truncated(bundle.begin(), bundle.begin() + 20);
    AssetBundleCreateRequest* bad = AssetBundleCreateRequest::Create(truncated.data(), (int)truncated.size());
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(bad->IsDone());
    EXPECT_EQ(bad->GetAssetBundle(), nullptr);
    EXPECT_FALSE(bad->GetError().empty());
    EXPECT_TRUE(log.Contains("The asset bundle could not be loaded"));
    bad->Release();
}

// A bundle whose file has the name of a file already open says so and opens nothing: the open
// file's objects keep their identity, and the bundle is not half loaded.
TEST_F(AssetBundleTest, BundleFileNamedLikeAnOpenFileIsRefused)
{
    const std::string onDisk = AppendPathName(folder, "CAB-arena-on-disk");
    // The file is stored under a different name and remapped, so the manager knows it as
    // "CAB-arena" although the disk name differs. The clash is therefore about the manager's name,
    // not the path.
    WriteBytesToFile(files[0].data.data(), files[0].data.size(), onDisk);
    manager->SetPathRemap("CAB-arena", onDisk);
    // The file has to be open before the request is made, as that is the condition for the
    // refusal.
    ASSERT_TRUE(manager->LoadFileCompletely("CAB-arena"));
    ASSERT_TRUE(manager->IsFileOpen("CAB-arena"));

    LogCapture log;
    AssetBundleCreateRequest* request = AssetBundleCreateRequest::Create(bundle.data(), (int)bundle.size());
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetAssetBundle(), nullptr);
    EXPECT_NE(request->GetError().find("'CAB-arena' of this bundle has the name of a data file that is already open"),
              std::string::npos)
        << request->GetError();
    EXPECT_TRUE(log.Contains("The asset bundle could not be loaded"));
    EXPECT_FALSE(manager->IsExternalStreamLoaded("CAB-arena"));
    // This file's name clashes with nothing, so finding it closed shows that the whole bundle was
    // refused.
    EXPECT_FALSE(manager->IsExternalStreamLoaded("BuildPlayer-Arena"));
    request->Release();
}

TEST_F(AssetBundleTest, AssetLoadsInTheBackgroundOrFinishAtOnce)
{
    AssetBundleCreateRequest* request = AssetBundleCreateRequest::Create(bundle.data(), (int)bundle.size());
    GetPreloadManager().WaitForAllOperations();
    AssetBundle* loaded = request->GetAssetBundle();
    // The bundle pointer is taken first and stays in use after the request is released.
    request->Release();
    ASSERT_NE(loaded, nullptr);

    // An unknown name still gives an operation and not null. It is done from the start with full
    // progress, so a caller that waits for it does not hang.
    AssetBundleLoadAssetOperation* missing = LoadAssetBundleAssetAsync(*loaded, "axe");
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FLOAT_EQ(missing->GetProgress(), 1.0f);
    missing->Release();

    AssetBundleLoadAssetOperation* sword = LoadAssetBundleAssetAsync(*loaded, "sword");
    // The sword's preload range covers two entries, itself and the shield, hence two IDs.
    ASSERT_EQ(sword->GetInstanceIDs().size(), 2u);
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(sword->IsDone());
    for (int id : sword->GetInstanceIDs())
        EXPECT_NE(Object::IDToPointer(id), nullptr);
    sword->Release();

    // Now in memory: finished at once.
    AssetBundleLoadAssetOperation* main = LoadAssetBundleAssetAsync(*loaded, "");
    EXPECT_TRUE(main->IsDone());
    EXPECT_TRUE(main->GetInstanceIDs().empty());
    main->Release();
    UnloadAssetBundle(loaded, true);
}
