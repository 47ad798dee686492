// DetailDatabase: the patch grid of a detail resolution, density layers written and read through
// blocks (clipped to the grid), their slots, the notification of the users and the load check.
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"

#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainData.h"

namespace
{
class DetailDatabaseTest : public TerrainTest
{
protected:
    // The prototypes come first because their number limits the layer index that SetLayer accepts.
    // The resolution then builds the patch grid.
    DetailDatabase& Details(TerrainData& data, int prototypes, int resolution, int perPatch)
    {
        data.GetDetailDatabase().GetDetailPrototypes().resize((size_t)prototypes);
        data.GetDetailDatabase().SetDetailResolution(resolution, perPatch);
        return data.GetDetailDatabase();
    }
};
} // namespace

TEST_F(DetailDatabaseTest, ResolutionGivesThePatchGrid)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(100, 10, 100));
    // The samples are held between 8 and 1000, while the patch count divides by the size asked
    // for: 1024 / 4 gives 256 patches with 8 samples. A size of 0 or less counts as 8, so 1024 / 8
    // = 128. Integer division makes 100 / 2000 zero, and a negative resolution counts as 0.
    const struct
    {
        int resolution, perPatch, patches, samples;
    } cases[] = {{1024, 16, 64, 16}, {1024, 4, 256, 8}, {1024, 0, 128, 8}, {1024, -5, 128, 8},
                 {100, 2000, 0, 1000}, {-64, 8, 0, 8}};
    for (const auto& c : cases)
    {
        DetailDatabase& details = Details(data, 1, c.resolution, c.perPatch);
        EXPECT_EQ(c.patches, details.GetPatchCount()) << c.resolution << ", " << c.perPatch;
        EXPECT_EQ(c.samples, details.GetPatchSamples()) << c.resolution << ", " << c.perPatch;
        EXPECT_EQ((size_t)c.patches * c.patches, details.GetPatches().size());
    }
}

TEST_F(DetailDatabaseTest, LayersAreWrittenReadAndClearedPerPatch)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(100, 10, 100));
    Talmar::GameObject& go = MakeObject("user");
    TerrainChangeRecorder& user = *AddComponent<TerrainChangeRecorder>(go);
    data.AddUser(&go);
    DetailDatabase& details = Details(data, 3, 32, 8); // 4 x 4 patches of 8 x 8
    // A 10 x 3 block across patches (0, 1) and (1, 1), values up to 300 (stored as 255).
    std::vector<int> map(30);
    for (int i = 0; i < 30; ++i)
        map[(size_t)i] = i * 10 + 10;
    // The arguments are x, y, width, height, layer and the row-by-row map. Columns 3 to 7 fall
    // into patch (0, 1) and columns 8 to 12 into patch (1, 1).
    details.SetLayer(3, 9, 10, 3, 2, map.data());
    // One call sends one notification, even though it writes into two patches.
    EXPECT_EQ(std::vector<int>({kTerrainChangedDetailData}), user.flags);
    EXPECT_FALSE(details.IsPatchDirty(0, 1));
    EXPECT_FALSE(details.IsPatchEmpty(0, 1));
    EXPECT_FALSE(details.IsPatchEmpty(1, 1));
    EXPECT_TRUE(details.IsPatchEmpty(2, 1));
    EXPECT_TRUE(details.IsPatchEmpty(0, 0));
    // Patches are stored row by row, so patch (0, 1) of the 4 x 4 grid is 1 * 4 + 0 = 4.
    const DetailPatch& patch = details.GetPatches()[4];
    // A patch keeps slots only for the layers it contains. Slot 0 stands for layer 2 here, and its
    // 64 counts are the 8 x 8 cells.
    EXPECT_EQ(std::vector<UInt8>({2}), patch.layerIndices);
    ASSERT_EQ(64u, patch.numberOfObjects.size());
    EXPECT_EQ(10, patch.numberOfObjects[1 * 8 + 3]); // cell (3, 9) is (3, 1) of patch (0, 1)

    std::vector<int> read(30, 0);
    details.GetLayer(3, 9, 10, 3, 2, read.data());
    // Values above 255 are cut when stored: entry 25 is 260 and reads back as 255.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(std::min(map[(size_t)i], 255), read[(size_t)i]) << i;
    int layers[3] = {-1, -1, -1};
    EXPECT_EQ(1, details.GetSupportedLayers(0, 0, 32, 32, layers));
    EXPECT_EQ(2, layers[0]);
    // Without an array the call only counts the layers.
    EXPECT_EQ(1, details.GetSupportedLayers(0, 0, 32, 32, nullptr));
    // Layer 0 goes into another patch, (0, 0). The list is merged over the patches of the block
    // and comes out in ascending order, 0 before 2, although layer 2 was written first.
    details.SetLayer(0, 0, 1, 1, 0, std::vector<int>{4}.data());
    EXPECT_EQ(2, details.GetSupportedLayers(0, 0, 32, 32, layers));
    EXPECT_EQ(0, layers[0]);
    EXPECT_EQ(2, layers[1]);

    // Zeros over the whole block remove the slot from every patch that is now clear.
    std::vector<int> zeros(30, 0);
    details.SetLayer(3, 9, 10, 3, 2, zeros.data());
    EXPECT_TRUE(details.IsPatchEmpty(0, 1));
    EXPECT_TRUE(details.IsPatchEmpty(1, 1));
    EXPECT_TRUE(details.GetPatches()[4].layerIndices.empty());
    EXPECT_TRUE(m_Log->Entries().empty());
}

TEST_F(DetailDatabaseTest, BlocksOutsideTheGridTouchOnlyCellsInsideIt)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(100, 10, 100));
    DetailDatabase& details = Details(data, 1, 16, 8); // 2 x 2 patches, cells 0 ... 15
    // A block starting beyond the grid writes nothing (and reads nothing outside the map).
    std::vector<int> ones(4, 1);
    details.SetLayer(40, 3, 2, 2, 0, ones.data());
    details.SetLayer(16, 16, 2, 2, 0, ones.data());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(details.IsPatchEmpty(i % 2, i / 2));
    // A block hanging over the corner writes its cells inside: (-1 ... 0) x (15 ... 16).
    details.SetLayer(-1, 15, 2, 2, 0, std::vector<int>{1, 2, 3, 4}.data());
    std::vector<int> read(4, -1);
    details.GetLayer(-1, 15, 2, 2, 0, read.data());
    // Only cell (0, 15) lies inside; it is entry 1 of the map and holds 2. GetLayer leaves the
    // entries for cells outside alone, so they keep the -1 they were filled with.
    EXPECT_EQ(std::vector<int>({-1, 2, -1, -1}), read);
    EXPECT_TRUE(m_Log->Entries().empty());
}

TEST_F(DetailDatabaseTest, BadIndicesAndZeroResolutionAreRefused)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(100, 10, 100));
    DetailDatabase& details = Details(data, 1, 0, 8);
    const int one = 1;
    // One prototype allows only layer 0, so index 1 is refused. The next call has a valid index
    // and gets as far as the check for the resolution.
    details.SetLayer(0, 0, 1, 1, 1, &one);
    EXPECT_TRUE(m_Log->Contains("Detail index out of bounds in DetailDatabase.SetLayers"));
    details.SetLayer(0, 0, 1, 1, 0, &one);
    EXPECT_TRUE(m_Log->Contains("Terrain has zero detail resolution"));
    EXPECT_EQ(0, details.GetSupportedLayers(0, 0, 1, 1, nullptr));
    EXPECT_EQ(3u, m_Log->Entries().size());
}

TEST_F(DetailDatabaseTest, LoadedPatchesThatDoNotMatchTheirCountsAreEmptied)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(100, 10, 100));
    DetailDatabase& details = Details(data, 2, 16, 8);
    const int one = 1;
    details.SetLayer(0, 0, 1, 1, 1, &one);
    // Makes sure the undamaged data passes, so that the failures below come from the damage alone.
    ASSERT_TRUE(details.CheckConsistency());

    struct Damage
    {
        const char* what;
        void (*apply)(DetailDatabase&);
    } damages[] = {
        {"a patch too few", [](DetailDatabase& d) { d.GetPatches().pop_back(); }},
        {"counts missing", [](DetailDatabase& d) { d.GetPatches()[0].numberOfObjects.pop_back(); }},
        {"a slot twice", [](DetailDatabase& d) {
             DetailPatch& p = d.GetPatches()[0];
             p.layerIndices.push_back(p.layerIndices[0]);
             // The counts are doubled from 64 to 128 to match the two slots. Only the repeated
             // layer index is wrong, so a check of the sizes alone would not find it.
             p.numberOfObjects.resize(p.numberOfObjects.size() * 2);
         }},
    };
    for (const Damage& damage : damages)
    {
        // A failed check empties the whole grid, so each round first rebuilds the 2 x 2 patches
        // and writes its layer again.
        details.SetDetailResolution(16, 8);
        details.SetLayer(0, 0, 1, 1, 1, &one);
        damage.apply(details);
        // A new capture drops the messages of earlier rounds, so the count of one below holds for
        // this damage only.
        m_Log = std::make_unique<LogCapture>();
        EXPECT_FALSE(details.CheckConsistency()) << damage.what;
        ASSERT_EQ(1u, m_Log->Entries().size()) << damage.what;
        EXPECT_NE(std::string::npos, m_Log->Messages()[0].find("detail data does not hold together"));
        EXPECT_EQ(0, details.GetPatchCount());
        EXPECT_TRUE(details.GetPatches().empty());
        // With no patches left, asking for one still gives an answer: it counts as empty.
        EXPECT_TRUE(details.IsPatchEmpty(0, 0));
    }
}
