// Serialized files through the persistent manager: round trips across two files, on-demand and
// threaded loading, reloading, layout changes (per class and per object) and damaged files.
#include "Runtime/Serialize/PersistentManager.h"

#include "SerializeTestClasses.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/ObjectBlockAllocator.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>

namespace
{
std::string TestFolder()
{
    const char* binary = getenv("TALMAR_BINARY_DIR");
    // One folder per test: ctest runs tests in parallel.
    std::string folder = AppendPathName(AppendPathName(binary != nullptr ? binary : "/tmp", "SerializeTestData"),
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    CreateDirectoryRecursive(folder);
    return folder;
}

void DestroyAllTestObjects()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(CLASS_TestAsset, &objects);
    Object::FindObjectsOfType(CLASS_TestHolder, &objects);
    Object::FindObjectsOfType(CLASS_TestVariant, &objects);
    for (Object* o : objects)
        DestroyObject(o);
}

class PersistentManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSerializeTestClasses();
        DestroyAllTestObjects();
        TestAwakeLog().clear();
        TestPreparedOffMainThread().clear();
        m_Folder = TestFolder();
        m_Manager = std::make_unique<PathNamePersistentManager>(0, 2);
        m_Manager->SetPathRemap("shared", AppendPathName(m_Folder, "shared.assets"));
        m_Manager->SetPathRemap("level", AppendPathName(m_Folder, "level"));
    }
    void TearDown() override
    {
        TestAssetAwakeHook() = nullptr;
        DestroyAllTestObjects();
        m_Manager.reset();
    }
    // Starts again with a new manager: no objects, no identifiers, same file locations.
    void Restart()
    {
        DestroyAllTestObjects();
        m_Manager = std::make_unique<PathNamePersistentManager>(0, 2);
        m_Manager->SetPathRemap("shared", AppendPathName(m_Folder, "shared.assets"));
        m_Manager->SetPathRemap("level", AppendPathName(m_Folder, "level"));
        TestAwakeLog().clear();
    }

    // shared: two assets; level: a holder referring to both, to itself and to nothing.
    void WriteFixture(std::vector<UInt8>* sharedBytes = nullptr, std::vector<UInt8>* levelBytes = nullptr)
    {
        TestAsset* a = NewObject<TestAsset>();
        a->m_Name = "stone";  // 5 characters: the string needs padding
        a->m_Value = 12;
        a->m_Scale = 0.5F;
        a->m_Enabled = true;
        a->m_Table = {{"hp", 3}, {"armor", 9}};
        for (int i = 0; i < 6; i++)
            a->m_Samples.push_back((float)i);
        TestAsset* b = NewObject<TestAsset>();
        b->m_Name = "grass!!!";
        TestHolder* h = NewObject<TestHolder>();
        h->m_Asset = a;
        h->m_Refs = {PPtr<Object>(a), PPtr<Object>(b), PPtr<Object>(), PPtr<Object>(h)};
        h->m_Label = "scene root";
        EXPECT_EQ(m_Manager->MakeObjectPersistent(a->GetInstanceID(), "shared"), 1);
        EXPECT_EQ(m_Manager->MakeObjectPersistent(b->GetInstanceID(), "shared"), 2);
        EXPECT_EQ(m_Manager->MakeObjectPersistent(h->GetInstanceID(), "level", 7), 7);
        ASSERT_TRUE(m_Manager->WriteFile("shared"));
        ASSERT_TRUE(m_Manager->WriteFile("level"));
        if (sharedBytes != nullptr)
        {
            ASSERT_TRUE(m_Manager->WriteFileToMemory("shared", *sharedBytes));
        }
        if (levelBytes != nullptr)
        {
            ASSERT_TRUE(m_Manager->WriteFileToMemory("level", *levelBytes));
        }
    }

    std::string m_Folder;
    std::unique_ptr<PersistentManager> m_Manager;
};
} // namespace

// An array a class asks to keep in the resource image is read in place from a file without an
// image (as the data builder writes them), and from the image of a file the manager wrote whose
// image arrays are all empty (the manager always writes an image).
TEST_F(PersistentManagerTest, ImageArraysReadInPlaceWithoutAnImageAndFromAnImageOfEmptyArrays)
{
    TestAsset* a = NewObject<TestAsset>();
    a->m_Name = "plain";
    for (int i = 0; i < 3; i++)
        a->m_Samples.push_back(0.5F * (float)i);
    TypeTree tree;
    BuildTypeTreeOf(*a, tree, kReadWriteFromSerializedFile);
    std::vector<UInt8> stream;
    {
        BinaryWriteTransfer transfer(stream, kReadWriteFromSerializedFile); // no image output
        a->VirtualRedirectTransfer(transfer);
        transfer.Flush();
    }
    SerializedFileWriter writer;
    writer.AddObject(1, CLASS_TestAsset, stream, writer.AddType(CLASS_TestAsset, tree));
    std::vector<UInt8> plainFile;
    writer.Finish(plainFile);
    DestroyObject(a);

    TestAsset* empty = NewObject<TestAsset>();
    empty->m_Name = "empty";
    m_Manager->MakeObjectPersistent(empty->GetInstanceID(), "shared");
    std::vector<UInt8> emptyImageFile;
    ASSERT_TRUE(m_Manager->WriteFileToMemory("shared", emptyImageFile));
    Restart();

    ASSERT_TRUE(m_Manager->LoadExternalStream("plain", std::move(plainFile)));
    ASSERT_TRUE(m_Manager->LoadExternalStream("emptyimage", std::move(emptyImageFile)));
    for (const char* file : {"plain", "emptyimage"})
    {
        SCOPED_TRACE(file);
        LogCapture log;
        std::vector<SInt32> ids;
        ASSERT_TRUE(m_Manager->LoadFileCompletely(file, &ids));
        ASSERT_EQ(ids.size(), 1U);
        TestAsset* read = dynamic_pptr_cast<TestAsset>(Object::IDToPointer(ids[0]));
        ASSERT_NE(read, nullptr) << (log.Messages().empty() ? "" : log.Messages()[0]);
        EXPECT_EQ(read->m_Samples.size(), std::string(file) == "plain" ? 3U : 0U);
        if (std::string(file) == "plain")
        {
            EXPECT_EQ(read->m_Samples[2], 1.0F);
        }
    }
}

TEST_F(PersistentManagerTest, RoundTripAcrossTwoFilesIsByteIdenticalAndResolvesReferences)
{
    std::vector<UInt8> shared1, level1;
    WriteFixture(&shared1, &level1);
    Restart();

    std::vector<SInt32> levelIDs;
    ASSERT_TRUE(m_Manager->LoadFileCompletely("level", &levelIDs));
    ASSERT_EQ(levelIDs.size(), 1U);
    TestHolder* h = dynamic_pptr_cast<TestHolder>(Object::IDToPointer(levelIDs[0]));
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->IsPersistent());
    EXPECT_EQ(h->m_Label, "scene root");
    ASSERT_EQ(h->m_Refs.size(), 4U);
    EXPECT_EQ(h->m_Refs[2].GetInstanceID(), 0);
    EXPECT_EQ(h->m_Refs[3].GetInstanceID(), h->GetInstanceID());
    EXPECT_EQ(h->m_Refs[0].GetInstanceID(), h->m_Asset.GetInstanceID());
    // The assets of the other file are not loaded until dereferenced.
    EXPECT_EQ(Object::IDToPointer(h->m_Asset.GetInstanceID()), nullptr);
    TestAsset* a = h->m_Asset;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_Name, "stone");
    EXPECT_EQ(a->m_Value, 12);
    EXPECT_TRUE(a->m_Enabled);
    EXPECT_EQ(a->m_Table.at("armor"), 9);
    ASSERT_EQ(a->m_Samples.size(), 6U);
    EXPECT_EQ(a->m_Samples[5], 5.0F);
    EXPECT_FALSE(a->m_Samples.owns_data()); // points into the file's resource image
    Object* b = h->m_Refs[1];
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->GetName(), "grass!!!");

    SerializedObjectIdentifier id;
    ASSERT_TRUE(m_Manager->InstanceIDToSerializedObjectIdentifier(b->GetInstanceID(), id));
    EXPECT_EQ(m_Manager->GetPathName(id.serializedFileIndex), "shared");
    EXPECT_EQ(id.localIdentifierInFile, 2);
    SInt32 fileID = -1, pathID = -1;
    ASSERT_TRUE(m_Manager->InstanceIDToLocalIdentifier(m_Manager->FindPathName("level"), b->GetInstanceID(), fileID, pathID));
    EXPECT_EQ(fileID, 1); // "shared" is the level's first external
    EXPECT_EQ(pathID, 2);
    EXPECT_EQ(m_Manager->LocalIdentifierToInstanceID(m_Manager->FindPathName("level"), fileID, pathID), b->GetInstanceID());
    EXPECT_EQ(m_Manager->LocalIdentifierToInstanceID(m_Manager->FindPathName("level"), 5, 2), 0); // no external 5

    // Each object was awoken once, as read from disk on the main thread.
    ASSERT_EQ(TestAwakeLog().size(), 3U);
    for (const AwakeRecord& r : TestAwakeLog())
    {
        EXPECT_EQ(r.mode, kDidLoadFromDisk);
        EXPECT_TRUE(r.onMainThread);
    }

    std::vector<UInt8> shared2, level2;
    ASSERT_TRUE(m_Manager->WriteFileToMemory("shared", shared2));
    ASSERT_TRUE(m_Manager->WriteFileToMemory("level", level2));
    EXPECT_EQ(shared2, shared1);
    EXPECT_EQ(level2, level1);
}

TEST_F(PersistentManagerTest, ThreadedLoadPreparesOnTheLoadingThreadAndAwakesOnTheMainThread)
{
    WriteFixture();
    Restart();
    std::vector<SInt32> ids;
    std::thread loader([&] {
        m_Manager->LoadFileCompletelyThreaded("shared", &ids);
    });
    loader.join();
    ASSERT_EQ(ids.size(), 2U);
    EXPECT_TRUE(TestAwakeLog().empty());
    EXPECT_EQ(TestPreparedOffMainThread().size(), 2U);
    EXPECT_TRUE(m_Manager->HasThreadedObjectsToIntegrate());
    m_Manager->IntegrateAllThreadedObjects();
    EXPECT_FALSE(m_Manager->HasThreadedObjectsToIntegrate());
    ASSERT_EQ(TestAwakeLog().size(), 2U);
    for (const AwakeRecord& r : TestAwakeLog())
    {
        EXPECT_EQ(r.mode, kDidLoadFromDisk | kDidLoadThreaded);
        EXPECT_TRUE(r.onMainThread);
    }
    m_Manager->IntegrateAllThreadedObjects();
    EXPECT_EQ(TestAwakeLog().size(), 2U);
}

// A whole-file read makes the file's objects from one block; each object is still destroyed on
// its own, and the block goes with the last of them. On-demand reads use the heap.
TEST_F(PersistentManagerTest, WholeFileReadsMakeTheirObjectsFromOneBlockThatGoesWithTheLast)
{
    WriteFixture();
    Restart();
    for (bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "main thread");
        // Both files open first, so that the count below sees only the objects and their block.
        ASSERT_TRUE(m_Manager->IsObjectAvailable(m_Manager->LocalIdentifierToInstanceID("shared", 1)));
        ASSERT_TRUE(m_Manager->IsObjectAvailable(m_Manager->LocalIdentifierToInstanceID("level", 7)));
        const size_t before = GetDefaultAllocator().GetNumberOfAllocations();
        std::vector<SInt32> ids;
        if (threaded)
        {
            std::thread loader([&] { m_Manager->LoadFileCompletelyThreaded("shared", &ids); });
            loader.join();
            m_Manager->IntegrateAllThreadedObjects();
        }
        else
            ASSERT_TRUE(m_Manager->LoadFileCompletely("shared", &ids));
        ASSERT_EQ(ids.size(), 2U);
        TestAsset* a = dynamic_pptr_cast<TestAsset>(Object::IDToPointer(ids[0]));
        TestAsset* b = dynamic_pptr_cast<TestAsset>(Object::IDToPointer(ids[1]));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        auto* block = dynamic_cast<ObjectBlockAllocator*>(a->GetAllocator());
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(b->GetAllocator(), block);
        EXPECT_TRUE(block->Owns(a) && block->Owns(b));
        EXPECT_EQ(block->GetLiveBlockAllocations(), 2U);

        TestHolder* h = dynamic_pptr_cast<TestHolder>(LoadObjectByInstanceID(m_Manager->LocalIdentifierToInstanceID("level", 7)));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->GetAllocator(), &GetDefaultAllocator());
        DestroyObject(h);

        DestroyObject(a);
        EXPECT_EQ(block->GetLiveBlockAllocations(), 1U);
        EXPECT_STREQ(b->GetName(), "grass!!!"); // its neighbour's destruction left it whole
        DestroyObject(b);
        EXPECT_EQ(GetDefaultAllocator().GetNumberOfAllocations(), before);
    }
}

// An object of the file that another one destroys while awaking is not awoken (when still to come)
// and not listed among the file's loaded objects, whichever of the two awakes first.
TEST_F(PersistentManagerTest, AnObjectDestroyedWhileTheFileAwakesIsNeitherAwokenLaterNorListed)
{
    WriteFixture();
    struct Case
    {
        const char* name;
        SInt32 destroyerPathID;
        SInt32 victimPathID;
        size_t awakes;
    };
    const Case cases[] = {
        {"the first destroys the second before it awakes", 1, 2, 1},
        {"the second destroys the first after it awoke", 2, 1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        const SInt32 destroyer = m_Manager->LocalIdentifierToInstanceID("shared", c.destroyerPathID);
        const SInt32 victim = m_Manager->LocalIdentifierToInstanceID("shared", c.victimPathID);
        TestAssetAwakeHook() = [&](Object& awaking) {
            if (awaking.GetInstanceID() == destroyer)
                DestroyObject(Object::IDToPointer(victim));
        };
        std::vector<SInt32> ids;
        ASSERT_TRUE(m_Manager->LoadFileCompletely("shared", &ids));
        TestAssetAwakeHook() = nullptr;
        EXPECT_EQ(ids, std::vector<SInt32>{destroyer});
        EXPECT_EQ(Object::IDToPointer(victim), nullptr);
        ASSERT_EQ(TestAwakeLog().size(), c.awakes);
        EXPECT_EQ(TestAwakeLog()[c.awakes == 1 ? 0 : 1].instanceID, destroyer);
    }
}

TEST_F(PersistentManagerTest, ReloadFromDiskRestoresStoredStateAndRefusesRuntimeObjects)
{
    WriteFixture();
    Restart();
    SInt32 id = m_Manager->LocalIdentifierToInstanceID("shared", 1);
    TestAsset* a = dynamic_pptr_cast<TestAsset>(LoadObjectByInstanceID(id));
    ASSERT_NE(a, nullptr);
    a->m_Value = 99;
    a->m_Table.clear();
    ASSERT_TRUE(m_Manager->ReloadFromDisk(a));
    EXPECT_EQ(a->m_Value, 12);
    EXPECT_EQ(a->m_Table.size(), 2U);
    EXPECT_EQ(TestAwakeLog().size(), 2U);

    LogCapture log;
    TestAsset* runtime = NewObject<TestAsset>();
    EXPECT_FALSE(m_Manager->ReloadFromDisk(runtime));
    EXPECT_TRUE(log.Contains("is not stored on disk"));
}

// A new persistent object without a path ID gets the file's highest one plus one: after explicit
// IDs, after loaded objects, and again the freed highest one once its owner left the file.
TEST_F(PersistentManagerTest, NewPathIDFollowsTheHighestOfTheFile)
{
    WriteFixture();
    Restart();
    ASSERT_TRUE(m_Manager->LoadFileCompletely("level"));
    auto make = [this](const char* file, SInt32 pathID = 0) {
        return m_Manager->MakeObjectPersistent(NewObject<TestAsset>()->GetInstanceID(), file, pathID);
    };
    EXPECT_EQ(make("level"), 8); // the loaded holder has path ID 7
    EXPECT_EQ(make("fresh", 40), 40);
    EXPECT_EQ(make("fresh", 5), 5);
    TestAsset* top = NewObject<TestAsset>();
    EXPECT_EQ(m_Manager->MakeObjectPersistent(top->GetInstanceID(), "fresh"), 41);
    m_Manager->MakeObjectUnpersistent(top->GetInstanceID());
    EXPECT_EQ(make("fresh"), 41);
    EXPECT_EQ(make("fresh", 41), 0) << "taken by another object";
    SerializedObjectIdentifier id;
    EXPECT_FALSE(m_Manager->InstanceIDToSerializedObjectIdentifier(top->GetInstanceID(), id));
    // Moving the highest object to another file frees its path ID too.
    TestAsset* moved = NewObject<TestAsset>();
    EXPECT_EQ(m_Manager->MakeObjectPersistent(moved->GetInstanceID(), "fresh"), 42);
    EXPECT_EQ(m_Manager->MakeObjectPersistent(moved->GetInstanceID(), "other"), 1);
    EXPECT_EQ(make("fresh"), 42);
}

TEST_F(PersistentManagerTest, MissingObjectsAndFilesGiveNull)
{
    WriteFixture();
    Restart();
    LogCapture log;
    EXPECT_EQ(LoadObjectByInstanceID(m_Manager->LocalIdentifierToInstanceID("shared", 55)), nullptr);
    EXPECT_FALSE(m_Manager->IsObjectAvailable(m_Manager->LocalIdentifierToInstanceID("shared", 55)));
    EXPECT_TRUE(m_Manager->IsObjectAvailable(m_Manager->LocalIdentifierToInstanceID("shared", 2)));
    EXPECT_EQ(LoadObjectByInstanceID(m_Manager->LocalIdentifierToInstanceID("nowhere", 1)), nullptr);
    EXPECT_TRUE(log.Contains("'nowhere' could not be read"));
    EXPECT_FALSE(m_Manager->LoadFileCompletely("nowhere"));
}

TEST_F(PersistentManagerTest, ExternalStreamServesAPathNameFromMemory)
{
    std::vector<UInt8> shared;
    WriteFixture(&shared);
    Restart();
    EXPECT_FALSE(m_Manager->IsExternalStreamLoaded("BuildPlayer-shared"));
    ASSERT_TRUE(m_Manager->LoadExternalStream("BuildPlayer-shared", std::move(shared)));
    EXPECT_TRUE(m_Manager->IsExternalStreamLoaded("BuildPlayer-shared"));
    std::vector<SInt32> ids;
    ASSERT_TRUE(m_Manager->LoadFileCompletely("BuildPlayer-shared", &ids));
    EXPECT_EQ(ids.size(), 2U);
    m_Manager->UnloadStream("BuildPlayer-shared");
    EXPECT_FALSE(m_Manager->IsExternalStreamLoaded("BuildPlayer-shared"));
}

// A file's references name other files by path names inside the data folder; an absolute path or
// one climbing out with ".." is refused with a message and its references are null, never read.
TEST_F(PersistentManagerTest, ExternalPathsLeavingTheDataFolderAreNotRead)
{
    const std::string dots = "../../outside.assets";
    for (const std::string& outside : {AppendPathName(m_Folder, "outside.assets"), dots})
    {
        Restart();
        m_Manager->SetPathRemap(dots, AppendPathName(m_Folder, "dots.assets"));
        TestAsset* secret = NewObject<TestAsset>();
        secret->m_Name = "secret";
        TestHolder* h = NewObject<TestHolder>();
        h->m_Asset = secret;
        h->m_Refs = {PPtr<Object>(secret)};
        ASSERT_EQ(m_Manager->MakeObjectPersistent(secret->GetInstanceID(), outside, 1), 1);
        ASSERT_EQ(m_Manager->MakeObjectPersistent(h->GetInstanceID(), "level", 1), 1);
        ASSERT_TRUE(m_Manager->WriteFile(outside));
        ASSERT_TRUE(m_Manager->WriteFile("level"));
        Restart();
        m_Manager->SetPathRemap(dots, AppendPathName(m_Folder, "dots.assets"));

        LogCapture log;
        auto* loaded = dynamic_pptr_cast<TestHolder>(LoadObjectByInstanceID(m_Manager->LocalIdentifierToInstanceID("level", 1)));
        ASSERT_NE(loaded, nullptr) << outside;
        EXPECT_EQ(static_cast<TestAsset*>(loaded->m_Asset), nullptr) << outside;
        ASSERT_EQ(loaded->m_Refs.size(), 1U);
        EXPECT_EQ(static_cast<Object*>(loaded->m_Refs[0]), nullptr) << outside;
        EXPECT_TRUE(log.Contains("The file 'level' refers to the file '" + outside +
                                 "', which lies outside the data folder; references to it are null"))
            << outside;
        EXPECT_FALSE(m_Manager->IsFileOpen(outside)) << outside;
    }
}

// A stream of a bundle, once unloaded, is gone: stale references resolve to null instead of
// reading a data file of the same name, and a file of an open name is not replaced.
TEST_F(PersistentManagerTest, UnloadedStreamNeverFallsBackToADataFileOfItsName)
{
    std::vector<UInt8> shared;
    WriteFixture(&shared);
    Restart();
    // "level" is a data file on disk too (a holder at path ID 7); the bundle's "level" holds assets.
    m_Manager->SetPathRemap("BuildPlayer-level", AppendPathName(m_Folder, "level"));
    std::vector<UInt8> copy = shared;
    ASSERT_TRUE(m_Manager->LoadExternalStream("BuildPlayer-level", std::move(copy)));
    SInt32 first = m_Manager->LocalIdentifierToInstanceID("BuildPlayer-level", 1);
    SInt32 stale = m_Manager->LocalIdentifierToInstanceID("BuildPlayer-level", 7);
    ASSERT_NE(dynamic_pptr_cast<TestAsset>(LoadObjectByInstanceID(first)), nullptr);
    {
        LogCapture log;
        std::vector<UInt8> again = shared;
        EXPECT_FALSE(m_Manager->LoadExternalStream("BuildPlayer-level", std::move(again)));
        EXPECT_TRUE(log.Contains("The file 'BuildPlayer-level' cannot be loaded from a bundle: a file of that name is already open"));
        EXPECT_NE(Object::IDToPointer(first), nullptr) << "the open file's objects stay";
    }
    DestroyObject(Object::IDToPointer(first));
    m_Manager->UnloadStream("BuildPlayer-level");
    EXPECT_EQ(LoadObjectByInstanceID(first), nullptr);
    EXPECT_EQ(LoadObjectByInstanceID(stale), nullptr) << "the data file of that name is not read";
    EXPECT_EQ(LoadObjectByInstanceID(m_Manager->LocalIdentifierToInstanceID("BuildPlayer-level", 7)), nullptr);
    EXPECT_FALSE(m_Manager->IsFileOpen("BuildPlayer-level"));

    // Loaded again, the bundle's objects get new instance IDs; the old ones stay null.
    ASSERT_TRUE(m_Manager->LoadExternalStream("BuildPlayer-level", std::move(shared)));
    SInt32 fresh = m_Manager->LocalIdentifierToInstanceID("BuildPlayer-level", 1);
    EXPECT_NE(fresh, first);
    EXPECT_NE(dynamic_pptr_cast<TestAsset>(LoadObjectByInstanceID(fresh)), nullptr);
    EXPECT_EQ(LoadObjectByInstanceID(first), nullptr);
}

TEST_F(PersistentManagerTest, ChangedClassLayoutIsRefusedWithAMessage)
{
    // A file whose stored TestAsset tree lacks a field the class now has.
    std::vector<UInt8> shared;
    WriteFixture(&shared);
    SerializedFile file;
    ASSERT_TRUE(file.ReadFromMemory(std::vector<UInt8>(shared), "shared"));
    SerializedFileWriter writer;
    TypeTree tree = *file.GetTypeTree(CLASS_TestAsset);
    tree.m_Children.erase(tree.m_Children.begin() + 1); // drop m_Value
    writer.AddType(CLASS_TestAsset, tree);
    const SerializedObjectInfo& info = file.GetObjects()[0];
    writer.AddObject(1, CLASS_TestAsset,
                     std::vector<UInt8>(file.GetObjectData(info), file.GetObjectData(info) + info.byteSize));
    std::vector<UInt8> changed;
    writer.Finish(changed);
    Restart();
    m_Manager->LoadExternalStream("changed", std::move(changed));
    LogCapture log;
    EXPECT_EQ(LoadObjectByInstanceID(m_Manager->LocalIdentifierToInstanceID("changed", 1)), nullptr);
    EXPECT_TRUE(log.Contains("The serialized layout of class 'TestAsset' in file 'changed' differs"));
    EXPECT_EQ(Object::FindObjectsOfType(CLASS_TestAsset, nullptr), 0);
}

namespace
{
void Rechecksum(std::vector<UInt8>& bytes)
{
    UInt32 crc = SerializedFileChecksum(bytes.data() + kSerializedFileHeaderSize, bytes.size() - kSerializedFileHeaderSize);
    memcpy(bytes.data() + 60, &crc, 4);
}

// Variants of kinds 0, 1, 2 and 1 at path IDs 1 to 4.
std::vector<UInt8> WriteVariants(PersistentManager& manager)
{
    const SInt32 kinds[] = {0, 1, 2, 1};
    for (int i = 0; i < 4; i++)
    {
        TestVariant* v = NewObject<TestVariant>();
        v->m_Kind = kinds[i];
        v->m_Number = 10 + i;
        v->m_Extra = 20 + i;
        v->m_Text = "text " + std::to_string(i);
        manager.MakeObjectPersistent(v->GetInstanceID(), "variants", i + 1);
    }
    std::vector<UInt8> bytes;
    EXPECT_TRUE(manager.WriteFileToMemory("variants", bytes));
    return bytes;
}

TestVariant* LoadVariant(PersistentManager& manager, const std::string& file, SInt32 pathID)
{
    return dynamic_pptr_cast<TestVariant>(LoadObjectByInstanceID(manager.LocalIdentifierToInstanceID(file, pathID)));
}

// Where the object table of a file begins (after the variable-length type entries).
size_t ObjectTableOffset(const std::vector<UInt8>& bytes)
{
    UInt32 typeCount = 0;
    memcpy(&typeCount, bytes.data() + 48, 4);
    size_t at = kSerializedFileHeaderSize;
    for (UInt32 i = 0; i < typeCount; i++)
    {
        UInt32 length = 0;
        memcpy(&length, bytes.data() + at + 4, 4);
        at += 8 + length;
        memcpy(&length, bytes.data() + at, 4);
        at += 4 + length;
    }
    return at;
}
} // namespace

TEST_F(PersistentManagerTest, PerObjectLayoutsGetATypeEntryEachAndLoadTheirFields)
{
    std::vector<UInt8> bytes = WriteVariants(*m_Manager);
    SerializedFile file;
    ASSERT_TRUE(file.ReadFromMemory(std::vector<UInt8>(bytes), "variants"));
    ASSERT_EQ(file.GetTypes().size(), 3u);
    EXPECT_EQ(file.GetTypes()[0].scriptIdentity, "");
    EXPECT_EQ(file.GetTypes()[1].scriptIdentity, "kind 1");
    EXPECT_EQ(file.GetTypes()[2].scriptIdentity, "kind 2");
    EXPECT_EQ(FindTypeTreeNodeByPath(file.GetTypes()[1].tree, "m_Number") != nullptr, true);
    EXPECT_EQ(FindTypeTreeNodeByPath(file.GetTypes()[2].tree, "m_Text") != nullptr, true);
    EXPECT_EQ(file.GetTypes()[0].tree.m_Children.size(), 1u);
    const UInt32 expectedEntries[] = {0, 1, 2, 1};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(file.GetObjects()[(size_t)i].typeIndex, expectedEntries[i]) << i;

    Restart();
    m_Manager->LoadExternalStream("variants", std::vector<UInt8>(bytes));
    LogCapture log;
    TestVariant* one = LoadVariant(*m_Manager, "variants", 2);
    TestVariant* two = LoadVariant(*m_Manager, "variants", 3);
    TestVariant* otherOne = LoadVariant(*m_Manager, "variants", 4);
    ASSERT_TRUE(one && two && otherOne && LoadVariant(*m_Manager, "variants", 1));
    EXPECT_EQ(one->m_Number, 11);
    EXPECT_EQ(two->m_Text, "text 2");
    EXPECT_EQ(otherOne->m_Number, 13);
    EXPECT_FALSE(log.Contains("differs"));

    // Written again from the loaded objects, the file is the same.
    for (int i = 1; i <= 4; i++)
        m_Manager->MakeObjectPersistent(m_Manager->LocalIdentifierToInstanceID("variants", i), "again", i);
    std::vector<UInt8> again;
    ASSERT_TRUE(m_Manager->WriteFileToMemory("again", again));
    EXPECT_EQ(again, bytes);
}

TEST_F(PersistentManagerTest, ChangedPerObjectLayoutLoadsTheObjectWithDefaultFieldsAndOneMessage)
{
    std::vector<UInt8> bytes = WriteVariants(*m_Manager);
    Restart();
    gTestVariantKindOneHasExtra = true; // kind 1 has gained a field since the file was written
    m_Manager->LoadExternalStream("variants", std::move(bytes));
    LogCapture log;
    std::vector<SInt32> ids;
    ASSERT_TRUE(m_Manager->LoadFileCompletely("variants", &ids));
    gTestVariantKindOneHasExtra = false;
    ASSERT_EQ(ids.size(), 4u);
    TestVariant* one = LoadVariant(*m_Manager, "variants", 2);
    TestVariant* two = LoadVariant(*m_Manager, "variants", 3);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->m_Kind, 1);    // the fields before the layout's own are read
    EXPECT_EQ(one->m_Number, -1); // the layout's fields keep their defaults
    EXPECT_EQ(one->m_Extra, -1);
    EXPECT_EQ(two->m_Text, "text 2"); // other layouts of the class are not affected
    // Reported once for the layout, not per object.
    std::vector<std::string> messages = log.Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(),
                         "The serialized layout of script 'kind 1' in file 'variants' differs from the script's "
                         "current layout; its objects are loaded with the script's defaults"),
              1);
    EXPECT_FALSE(log.Contains("corrupted"));
}

TEST_F(PersistentManagerTest, ReloadFromDiskOfAPerObjectLayoutChecksTheStoredLayoutToo)
{
    std::vector<UInt8> bytes = WriteVariants(*m_Manager);
    m_Manager->LoadExternalStream("variants", std::move(bytes));
    SInt32 id = m_Manager->LocalIdentifierToInstanceID("variants", 2);
    TestVariant* one = dynamic_pptr_cast<TestVariant>(Object::IDToPointer(id)); // live, nothing read yet
    ASSERT_NE(one, nullptr) << id;
    one->m_Number = 99;
    ASSERT_TRUE(m_Manager->ReloadFromDisk(one));
    EXPECT_EQ(one->m_Number, 11);

    // The kind's fields changed meanwhile: the stored ones are skipped and the value stays.
    one->m_Number = 99;
    gTestVariantKindOneHasExtra = true;
    LogCapture log;
    EXPECT_TRUE(m_Manager->ReloadFromDisk(one));
    gTestVariantKindOneHasExtra = false;
    EXPECT_EQ(one->m_Number, 99);
    EXPECT_TRUE(log.Contains("The serialized layout of script 'kind 1' in file 'variants' differs"));
}

TEST_F(PersistentManagerTest, PerObjectLayoutWhoseClassPartChangedIsRefusedLikeAnyClass)
{
    std::vector<UInt8> bytes = WriteVariants(*m_Manager);
    SerializedFile file;
    ASSERT_TRUE(file.ReadFromMemory(std::vector<UInt8>(bytes), "variants"));
    SerializedFileWriter writer;
    SerializedType type = file.GetTypes()[2];
    type.tree.m_Children[0].m_Name = "m_Sort"; // the class's own field under another name
    int index = writer.AddType(CLASS_TestVariant, type.tree, type.scriptIdentity);
    const SerializedObjectInfo& info = file.GetObjects()[2];
    writer.AddObject(3, CLASS_TestVariant,
                     std::vector<UInt8>(file.GetObjectData(info), file.GetObjectData(info) + info.byteSize), index);
    std::vector<UInt8> changed;
    writer.Finish(changed);
    Restart();
    m_Manager->LoadExternalStream("changed", std::move(changed));
    LogCapture log;
    EXPECT_EQ(LoadVariant(*m_Manager, "changed", 3), nullptr);
    EXPECT_TRUE(log.Contains("The serialized layout of class 'TestVariant' in file 'changed' differs from the "
                             "class's current layout; its objects are not loaded"));
}

TEST_F(PersistentManagerTest, BadTypeEntriesOfObjectsAreRefused)
{
    std::vector<UInt8> bytes = WriteVariants(*m_Manager);
    Restart();
    const size_t table = ObjectTableOffset(bytes);
    struct Case
    {
        const char* name;
        size_t offset;
        UInt32 value;
        const char* message;
    } cases[] = {
        {"type index past the table", table + 20, 3, "object 1 has a class without type tree"},
        {"type index of another class", table + 24 + 4, CLASS_TestAsset, "object 2 has a class without type tree"},
        // The "kind 2" entry's identity cut to the length of "kind": the rest no longer parses.
        {"identity length changed", 0, 4, "The file 'damaged' is corrupted: "},
        // The "kind 2" entry's identity renamed: the same as the entry before it, or before it in order.
        {"two entries of one layout", 0, '1', "class 196 (script 'kind 1') has two type trees"},
        {"entries out of order", 0, '0', "the type entries are not in class and script order"},
    };
    // Where the third entry ("kind 2") begins.
    size_t third = kSerializedFileHeaderSize;
    for (int i = 0; i < 2; i++)
    {
        UInt32 length = 0;
        memcpy(&length, bytes.data() + third + 4, 4);
        third += 8 + length;
        memcpy(&length, bytes.data() + third, 4);
        third += 4 + length;
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<UInt8> damaged = bytes;
        if (c.offset == 0 && c.value >= '0')
            damaged[third + 8 + 5] = (UInt8)c.value; // the digit of "kind 2"
        else
            memcpy(damaged.data() + (c.offset != 0 ? c.offset : third + 4), &c.value, 4);
        Rechecksum(damaged);
        SerializedFile file;
        LogCapture log;
        EXPECT_FALSE(file.ReadFromMemory(std::move(damaged), "damaged"));
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
    }
    SerializedFileWriter writer;
    SerializedFile file;
    ASSERT_TRUE(file.ReadFromMemory(std::vector<UInt8>(bytes), "variants"));
    EXPECT_GE(writer.AddType(CLASS_TestVariant, file.GetTypes()[1].tree, "kind 1"), 0);
    // One layout name with two trees is refused by the writer.
    EXPECT_EQ(writer.AddType(CLASS_TestVariant, file.GetTypes()[2].tree, "kind 1"), -1);
}

namespace
{
// Reads a damaged copy of a file; answers whether any object came out, and the log.
bool LoadsAnything(PersistentManager& manager, const std::string& name, std::vector<UInt8> bytes, LogCapture& log)
{
    manager.LoadExternalStream(name, std::move(bytes));
    std::vector<SInt32> ids;
    manager.LoadFileCompletely(name, &ids);
    (void)log;
    return !ids.empty();
}

} // namespace

namespace
{
// CRC-32 of the zlib polynomial, one bit at a time: the reference the file checksum must equal.
UInt32 BitwiseCrc32(const UInt8* data, size_t size)
{
    UInt32 crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; i++)
    {
        crc ^= data[i];
        for (int bit = 0; bit < 8; bit++)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
} // namespace

// Files of other writers (and those already on disk) carry the zlib CRC-32: the checksum is that
// CRC whatever the length (short tails, exact multiples of the bulk step) and alignment.
TEST(SerializedFileChecksum, IsTheZlibCrc32AtEveryLengthAndAlignment)
{
    const char check[] = "123456789";
    ASSERT_EQ(BitwiseCrc32(reinterpret_cast<const UInt8*>(check), 9), 0xCBF43926u);
    EXPECT_EQ(SerializedFileChecksum(reinterpret_cast<const UInt8*>(check), 9), 0xCBF43926u);

    std::vector<UInt8> bytes((1 << 20) + 40);
    UInt32 seed = 12345;
    for (UInt8& b : bytes)
    {
        seed = seed * 1664525u + 1013904223u;
        b = (UInt8)(seed >> 24);
    }
    for (size_t offset = 0; offset < 16; offset++)
        for (size_t size = 0; size <= 300; size++)
            ASSERT_EQ(SerializedFileChecksum(bytes.data() + offset, size), BitwiseCrc32(bytes.data() + offset, size))
                << "offset " << offset << ", size " << size;
    for (size_t size : {bytes.size() - 3, (size_t)1 << 20, ((size_t)1 << 20) + 15})
        EXPECT_EQ(SerializedFileChecksum(bytes.data() + 3, size), BitwiseCrc32(bytes.data() + 3, size)) << size;
    std::vector<UInt8> zeros(4096, 0), ones(4096, 0xFF);
    EXPECT_EQ(SerializedFileChecksum(zeros.data(), zeros.size()), BitwiseCrc32(zeros.data(), zeros.size()));
    EXPECT_EQ(SerializedFileChecksum(ones.data(), ones.size()), BitwiseCrc32(ones.data(), ones.size()));
}

TEST_F(PersistentManagerTest, DamagedFilesAreRefusedWithAMessageNamingTheFile)
{
    std::vector<UInt8> shared;
    WriteFixture(&shared);
    Restart();
    int n = 0;
    // Truncations at many lengths, and single bit flips all over the file.
    for (size_t cut = 0; cut < shared.size(); cut += 5)
    {
        std::vector<UInt8> bytes(shared.begin(), shared.begin() + (std::ptrdiff_t)cut);
        LogCapture log;
        std::string name = "cut" + std::to_string(n++);
        EXPECT_FALSE(LoadsAnything(*m_Manager, name, bytes, log)) << cut;
        EXPECT_TRUE(log.Contains("The file '" + name + "' is corrupted")) << cut;
    }
    for (size_t bit = 0; bit < shared.size() * 8; bit += 37)
    {
        std::vector<UInt8> bytes = shared;
        bytes[bit / 8] ^= (UInt8)(1 << (bit % 8));
        LogCapture log;
        std::string name = "flip" + std::to_string(n++);
        EXPECT_FALSE(LoadsAnything(*m_Manager, name, bytes, log)) << bit;
        EXPECT_TRUE(log.Contains("The file '" + name + "' is corrupted")) << bit;
    }
    EXPECT_EQ(Object::FindObjectsOfType(CLASS_TestAsset, nullptr), 0);
}

TEST_F(PersistentManagerTest, OversizedCountsAreRefusedEvenWithAValidChecksum)
{
    std::vector<UInt8> shared;
    WriteFixture(&shared);
    Restart();
    struct Case
    {
        size_t offset;
        UInt32 value;
        const char* message;
    };
    const Case cases[] = {
        {48, 0x10000000, "the type count is too large"},
        {52, 0x7FFFFFFF, "the object count is too large"},
        {56, 0xFFFFFFFF, "the external count is too large"},
        {24, 0x7FFFFFF8, "the data offset is out of range"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        std::vector<UInt8> bytes = shared;
        memcpy(bytes.data() + c.offset, &c.value, 4);
        Rechecksum(bytes);
        LogCapture log;
        EXPECT_FALSE(LoadsAnything(*m_Manager, "count" + std::to_string(n++), bytes, log));
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
    }
    // An object's own stored array count larger than its bytes: the object is refused, the file stays.
    SInt32 hugeLength = 0x7FFFFFF0;
    std::vector<UInt8> bytes = shared;
    size_t dataOffset;
    UInt64 stored;
    memcpy(&stored, bytes.data() + 24, 8);
    dataOffset = (size_t)stored;
    memcpy(bytes.data() + dataOffset, &hugeLength, 4); // the first field: the name's length
    Rechecksum(bytes);
    LogCapture log;
    m_Manager->LoadExternalStream("hugestring", std::move(bytes));
    EXPECT_EQ(LoadObjectByInstanceID(m_Manager->LocalIdentifierToInstanceID("hugestring", 1)), nullptr);
    EXPECT_TRUE(log.Contains("object 1 (TestAsset) could not be read"));
    EXPECT_NE(LoadObjectByInstanceID(m_Manager->LocalIdentifierToInstanceID("hugestring", 2)), nullptr);
}

TEST_F(PersistentManagerTest, CopySerializedObjectCopiesStateAndAwakesTheTarget)
{
    TestAsset* a = NewObject<TestAsset>();
    a->m_Name = "copied";
    a->m_Table = {{"k", 1}};
    a->m_Scale = -3.0F; // repaired by CheckConsistency in the target
    TestAsset* b = NewObject<TestAsset>();
    ASSERT_TRUE(CopySerializedObject(*a, *b));
    EXPECT_EQ(b->m_Name, "copied");
    EXPECT_EQ(b->m_Table, a->m_Table);
    EXPECT_EQ(b->m_Scale, 0.0F);
    ASSERT_EQ(TestAwakeLog().size(), 1U);
    EXPECT_EQ(TestAwakeLog()[0].instanceID, b->GetInstanceID());
    LogCapture log;
    TestHolder* h = NewObject<TestHolder>();
    EXPECT_FALSE(CopySerializedObject(*a, *h));
}

TEST_F(PersistentManagerTest, BuildTypeTreeOfDescribesTheClass)
{
    TestAsset* a = NewObject<TestAsset>();
    TypeTree tree;
    BuildTypeTreeOf(*a, tree);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "TestAsset");
    const TypeTree* value = FindTypeTreeNodeByPath(tree, "m_Value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->m_ByteOffset, (int)((char*)&a->m_Value - (char*)a));
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Table.Array.data.second")->m_Type, "int");
    TestHolder* h = NewObject<TestHolder>();
    BuildTypeTreeOf(*h, tree);
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Asset")->m_Type, "PPtr<TestAsset>");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Refs.Array.data")->m_Type, "PPtr<Object>");
}
