// TerrainData: its users and "OnTerrainChanged", the load and destruction notifications, the
// stored form of the trees inside the detail database's record, and creation by script.
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"

#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainData.h"

namespace
{
// Exercises terrain data without drawing it: who is told of a change, in what order, and what
// survives being written and read back. User attaches a recorder to a new game object and lists
// that object with the data, and the tests then compare the recorded flags in sequence. Write
// turns the data into bytes, which one test reads into a second terrain. The flags are compared as
// whole lists, so an extra or missing notification fails as surely as a wrong one.
class TerrainDataTest : public TerrainTest
{
protected:
    // The recorder belongs to the game object, so its flags can still be read after the terrain
    // data is gone.
    TerrainChangeRecorder& User(TerrainData& data, const char* name)
    {
        Talmar::GameObject& go = MakeObject(name);
        TerrainChangeRecorder& recorder = *AddComponent<TerrainChangeRecorder>(go);
        data.AddUser(&go);
        return recorder;
    }
};

std::vector<UInt8> Write(TerrainData& data)
{
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    data.VirtualRedirectTransfer(writer);
    // The writer has to be flushed before the bytes are returned, or what it still holds would be
    // missing from them and the size comparison would be wrong.
    writer.Flush();
    return bytes;
}
} // namespace

// Users are held as instance IDs in a set, so a second add of the same object changes nothing.
TEST_F(TerrainDataTest, UsersAreKeptOnceInIDOrder)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(10, 10, 10));
    Talmar::GameObject& a = MakeObject("a");
    Talmar::GameObject& b = MakeObject("b");
    data.AddUser(&b);
    data.AddUser(&a);
    data.AddUser(&a);
    // A null user is stored as ID 0 and is then found like any other, as the expected set and
    // HasUser(nullptr) show.
    data.AddUser(nullptr);
    EXPECT_EQ((std::set<int>{0, a.GetInstanceID(), b.GetInstanceID()}), data.GetUsers());
    EXPECT_TRUE(data.HasUser(&a));
    EXPECT_TRUE(data.HasUser(nullptr));
    // The result is the number of entries removed, so a second removal gives 0 and is no error.
    EXPECT_EQ(1, data.RemoveUser(&a));
    EXPECT_EQ(0, data.RemoveUser(&a));
    EXPECT_FALSE(data.HasUser(&a));
}

TEST_F(TerrainDataTest, LoadingTellsEveryUserOfNewPrototypesTwiceAndChangesFollow)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(10, 10, 10));
    TerrainChangeRecorder& first = User(data, "first");
    TerrainChangeRecorder& second = User(data, "second");
    // A user whose game object is gone is skipped and stays listed.
    Talmar::GameObject& gone = MakeObject("gone");
    data.AddUser(&gone);
    // The set holds an ID and no pointer, so the entry simply stops resolving to an object. It is
    // still among the three users counted after loading.
    DestroyObjectImmediate(&gone);

    data.AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ((std::vector<int>{8, 8}), first.flags);
    EXPECT_EQ((std::vector<int>{8, 8}), second.flags);
    EXPECT_EQ(3u, data.GetUsers().size());

    const float h = 0.5F;
    // Each call adds one flag to the list: 1 for the plain height write, 4 for the write with the
    // last argument true, then 1 for the new size and 1 for the new resolution.
    data.GetHeightmap().SetHeights(2, 2, 1, 1, &h, false);
    data.GetHeightmap().SetHeights(2, 2, 1, 1, &h, true);
    data.GetHeightmap().SetSize(Vector3f(20, 5, 20));
    data.GetHeightmap().SetResolution(65);
    EXPECT_EQ((std::vector<int>{8, 8, 1, 4, 1, 1}), first.flags);
}

TEST_F(TerrainDataTest, DestructionTellsTheUsersFirst)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(10, 10, 10));
    TerrainChangeRecorder& user = User(data, "user");
    DestroyObjectImmediate(&data);
    // The single entry also shows that no other change is reported while the data is torn down.
    EXPECT_EQ((std::vector<int>{256}), user.flags);
}

// Writes two trees, reads them into another terrain and compares field by field.
TEST_F(TerrainDataTest, TreesAreStoredInTheDetailRecordWithoutTheirSortDistance)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(10, 10, 10));
    Talmar::GameObject& prefab = MakeObject("tree");
    TreePrototype prototype;
    prototype.prefab = &prefab;
    prototype.bendFactor = 0.25F;
    data.GetTreeDatabase().GetTreePrototypes().push_back(prototype);
    TreeInstance a;
    a.position = Vector3f(0.25F, 0.5F, 0.75F);
    a.widthScale = 1.5F;
    a.heightScale = 2.5F;
    // All eight colour bytes differ, so swapped channels or an exchange of the two colours would
    // show.
    a.color = ColorRGBA32(1, 2, 3, 4);
    a.lightmapColor = ColorRGBA32(5, 6, 7, 8);
    a.index = 0;
    // A value other than 0 is needed here: reading back 0 then proves that the distance was left
    // out of the stored form.
    a.sortDistance = 99.0F;
    TreeInstance b = a;
    // There is one prototype, so index 3 refers to nothing. It must still come back unchanged, as
    // storing does not check indices.
    b.index = 3;
    data.GetTreeDatabase().GetInstances() = {a, b};

    const std::vector<UInt8> bytes = Write(data);
    // The copy starts with a size of 1, so finding 10 afterwards shows that the heightmap was read
    // too.
    TerrainData& copy = MakeTerrainData(33, Vector3f(1, 1, 1));
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    copy.VirtualRedirectTransfer(reader);
    ASSERT_EQ(2u, copy.GetTreeDatabase().GetInstances().size());
    for (size_t i = 0; i < 2; ++i)
    {
        const TreeInstance& original = i == 0 ? a : b;
        const TreeInstance& read = copy.GetTreeDatabase().GetInstances()[i];
        EXPECT_EQ(original.position, read.position);
        EXPECT_EQ(original.widthScale, read.widthScale);
        EXPECT_EQ(original.heightScale, read.heightScale);
        EXPECT_EQ(original.color, read.color);
        EXPECT_EQ(original.lightmapColor, read.lightmapColor);
        EXPECT_EQ(original.index, read.index);
        EXPECT_EQ(0.0F, read.sortDistance);
    }
    ASSERT_EQ(1u, copy.GetTreeDatabase().GetTreePrototypes().size());
    EXPECT_EQ(prefab.GetInstanceID(), copy.GetTreeDatabase().GetTreePrototypes()[0].prefab.GetInstanceID());
    EXPECT_EQ(0.25F, copy.GetTreeDatabase().GetTreePrototypes()[0].bendFactor);
    EXPECT_EQ(Vector3f(10, 10, 10), copy.GetHeightmap().GetSize());
    // Six stored fields of 32 bytes per tree: writing one more tree adds exactly that.
    data.GetTreeDatabase().GetInstances().push_back(a);
    // Position takes 12 bytes, and the two scales, two colours and the index take 4 each: 12 + 5 x
    // 4 = 32. A stored sort distance would make it 36.
    EXPECT_EQ(bytes.size() + 32, Write(data).size());
}

TEST_F(TerrainDataTest, TerrainDataMadeByScriptIsTheSmallestFlatMap)
{
    TerrainData* data = TerrainData::CreateForScript();
    ASSERT_NE(nullptr, data);
    data->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_Objects.push_back(data->GetInstanceID());
    EXPECT_NE(0, data->GetInstanceID());
    EXPECT_EQ(33, data->GetHeightmap().GetHeightmapWidth());
    EXPECT_EQ(33, data->GetHeightmap().GetHeightmapHeight());
    // 33 samples enclose 32 cells, so this size puts the samples 1 m apart.
    EXPECT_EQ(Vector3f(32, 1, 32), data->GetHeightmap().GetSize());
    EXPECT_TRUE(data->GetTreeDatabase().GetInstances().empty());
    EXPECT_TRUE(data->GetSplatDatabase().GetSplatPrototypes().empty());
    EXPECT_TRUE(data->GetDetailDatabase().GetDetailPrototypes().empty());
}
