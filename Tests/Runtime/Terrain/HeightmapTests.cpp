// Heightmap: writing and reading samples, clamped and interpolated heights, normals, resolution,
// patch errors with the delayed update, and the check of a loaded grid.
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"

#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainData.h"

#include <algorithm>

#include <cmath>
#include <limits>

namespace
{
// Exercises Heightmap inside a TerrainData: heights go in as fractions of the full height, are
// kept as 16-bit samples and come back as fractions, metres, normals or patch data. Map builds new
// terrain for a test, and SetOne writes a single sample through the same block call that larger
// writes use. A write with the delayed flag set leaves the touched patch errors marked as stale
// until RecomputeInvalidPatches runs. The last test bypasses the setters: it loads a hand-written
// record and lets CheckConsistency keep or replace it.
class HeightmapTest : public TerrainTest
{
protected:
    // The default size puts 33 samples 1 m apart over 32 m. Its height of 1 m makes a height in
    // metres equal to the written fraction, so GetHeight can be compared directly with what was
    // written.
    Heightmap& Map(int resolution = 33, const Vector3f& size = Vector3f(32, 1, 32))
    {
        return MakeTerrainData(resolution, size).GetHeightmap();
    }
    void SetOne(Heightmap& map, int x, int y, float value) { map.SetHeights(x, y, 1, 1, &value, false); }
};
} // namespace

TEST_F(HeightmapTest, WrittenHeightsAreRoundedToSamplesAndClamped)
{
    Heightmap& map = Map();
    struct Case
    {
        float written;
        int sample;
        float read;
    };
    // 0.5 * 32766 is exactly 16383. Values past either end land on 0 or 32766, and a value that is
    // not a number lands on 0.
    for (const Case& c : {Case{1.0F, 32766, 1.0F}, Case{-0.2F, 0, 0.0F}, Case{1.5F, 32766, 1.0F},
                          Case{0.5F, 16383, 16383.0F / 32766.0F}, Case{std::nanf(""), 0, 0.0F}})
    {
        SetOne(map, 4, 7, c.written);
        // Raw samples have x as the outer index, the other way round from the blocks given to
        // SetHeights: (4, 7) is at 4 * 33 + 7 = 139.
        EXPECT_EQ(c.sample, map.GetRawHeights()[7 + 4 * 33]) << c.written;
        float read = -1.0F;
        map.GetHeights(4, 7, 1, 1, &read);
        EXPECT_EQ(c.read, read) << c.written;
    }
    // A block: value (i, j) at j * width + i goes to sample (x + i, y + j).
    const float block[6] = {0.1F, 0.2F, 0.3F, 0.4F, 0.5F, 0.6F};
    map.SetHeights(10, 20, 3, 2, block, false);
    float back[6] = {};
    map.GetHeights(10, 20, 3, 2, back);
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(block[k], back[k], 1.0F / 32766.0F);
    // 0.6 is value 5 of the block, so i = 2 and j = 1, which puts it at (10 + 2, 20 + 1). Swapped
    // axes would fail here.
    EXPECT_NEAR(0.6F, map.GetHeight(12, 21), 1e-4F);
    EXPECT_TRUE(m_Log->Entries().empty());
}

TEST_F(HeightmapTest, BlocksOutsideTheGridAreRefusedWithoutTouchingSamples)
{
    Heightmap& map = Map();
    const float values[4] = {1, 1, 1, 1};
    float out[4] = {7, 7, 7, 7};
    // In turn: columns 32 and 33 where 32 is the last, a negative start, a start row past the
    // grid, and a negative width. The first two overlap the grid and are still refused whole.
    const int blocks[][4] = {{32, 0, 2, 2}, {-1, 0, 2, 2}, {0, 40, 2, 2}, {0, 0, -1, 2}};
    for (const int* b : blocks)
    {
        map.SetHeights(b[0], b[1], b[2], b[3], values, false);
        map.GetHeights(b[0], b[1], b[2], b[3], out);
    }
    // Four blocks with one write and one read each give one message per call.
    EXPECT_EQ(8u, m_Log->Count());
    EXPECT_TRUE(m_Log->Contains("does not lie inside the 33 x 33 grid"));
    EXPECT_EQ(7.0F, out[0]);
    for (SInt16 sample : map.GetRawHeights())
        ASSERT_EQ(0, sample);
}

TEST_F(HeightmapTest, HeightsAreClampedAtTheBordersAndInterpolatedAcrossTheCellDiagonal)
{
    Heightmap& map = Map();
    for (int x = 0; x < 33; ++x)
        SetOne(map, x, 3, (float)x / 64.0F);
    EXPECT_EQ(map.GetHeight(0, 3), map.GetHeight(-5, 3));
    // Sample 32 holds 32 / 64 = 0.5, so a read at 43 must give 0.5 as well, not 0.
    EXPECT_EQ(map.GetHeight(32, 3), map.GetHeight(43, 3));
    EXPECT_NEAR(0.5F, map.GetHeight(32, 3), 1e-4F);

    // The cell (5, 8): h(0,0) = 0, h(1,0) = 1 m, h(0,1) = h(1,1) = 0; one metre is the full height.
    SetOne(map, 6, 8, 1.0F);
    const float u = 5.0F / 32.0F, v = 8.0F / 32.0F, cell = 1.0F / 32.0F;
    // With 0.6 along X and 0.2 along Y the point lies in the triangle of (0,0), (1,0) and (1,1): 0
    // + 0.6 * 1 - 0.2 * 1 = 0.4. Bilinear weights would give 0.6 * 0.8 = 0.48.
    EXPECT_NEAR(0.4F, map.GetInterpolatedHeight(u + 0.6F * cell, v + 0.2F * cell), 1e-4F);
    // This point is in the other triangle, whose three corners are 0; bilinear weights would give
    // 0.2 * 0.4 = 0.08.
    EXPECT_NEAR(0.0F, map.GetInterpolatedHeight(u + 0.2F * cell, v + 0.6F * cell), 1e-4F);
    // u = v = 1 reads the last sample.
    EXPECT_EQ(map.GetHeight(32, 32), map.GetInterpolatedHeight(1.0F, 1.0F));
}

TEST_F(HeightmapTest, AFlatMapIsLevelEverywhereAndASlopeTilts)
{
    Heightmap& map = Map();
    for (float u : {0.0F, 0.013F, 0.5F, 1.0F})
        for (float v : {0.0F, 0.77F, 1.0F})
        {
            const Vector3f n = map.GetInterpolatedNormal(u, v);
            EXPECT_EQ(Vector3f(0, 1, 0), n) << u << " " << v;
            EXPECT_EQ(0.0F, map.GetSteepness(u, v)) << u << " " << v;
        }
    for (int corner : {0, 32})
        EXPECT_EQ(Vector3f(0, 1, 0), map.GetNormal(corner, corner));
    // Rising 1 m per sample along X on a 1 m grid: the Sobel sum is 8 m against the 5 of y.
    Heightmap& slope = Map(33, Vector3f(32, 40, 32));
    // Out of a full height of 40 m, x / 40 is x metres. The largest value, 32 / 40 = 0.8, stays
    // below the clamp at 1.
    for (int x = 0; x < 33; ++x)
        for (int y = 0; y < 33; ++y)
            SetOne(slope, x, y, (float)x / 40.0F);
    const Vector3f n = slope.GetNormal(16, 16);
    // The expected normal is (-8, 5, 0) divided by its length sqrt(64 + 25), so it leans away from
    // the rising side. The steepness is then acos(0.53), about 58 degrees.
    EXPECT_NEAR(-8.0F / std::sqrt(89.0F), n.x, 1e-3F);
    EXPECT_NEAR(5.0F / std::sqrt(89.0F), n.y, 1e-3F);
    EXPECT_NEAR(std::acos(5.0F / std::sqrt(89.0F)) * 180.0F / 3.14159265F, slope.GetSteepness(0.5F, 0.5F), 0.05F);
}

TEST_F(HeightmapTest, ResolutionsAreSixteenTimesAPowerOfTwoPlusOne)
{
    // The table fits this rule: divide by 17 without remainder, round up to a power of two,
    // multiply by 16, add 1 and keep the result within 33 and 4097. 50 / 17 = 2 gives 33, while 51
    // / 17 = 3 rounds up to 4 and gives 65.
    const int cases[][2] = {{17, 33},   {513, 513}, {257, 257}, {129, 129},  {65, 65},       {33, 33},  {600, 1025},
                            {1000, 1025}, {50, 33}, {0, 33},     {-7, 33},   {51, 65},       {4097, 4097},
                            {5000, 4097}, {100000, 4097}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], Heightmap::GetAdjustedSize(c[0])) << c[0];

    Heightmap& map = Map();
    SetOne(map, 1, 1, 0.5F);
    map.SetResolution(513);
    EXPECT_EQ(513, map.GetHeightmapWidth());
    EXPECT_EQ(513, map.GetHeightmapHeight());
    // 513 = 16 * 2^5 + 1, so the level is 5. The patches are 1024 + 256 + 64 + 16 + 4 + 1 = 1365
    // with the single top patch last, and there are two range values per patch.
    EXPECT_EQ(5, map.GetLevels());
    EXPECT_EQ(1365, map.GetPatchIndex(0, 0, 5) + 1);
    EXPECT_EQ(1365u, map.GetPrecomputedErrors().size());
    EXPECT_EQ(2730u, map.GetMinMaxPatchHeights().size());
    for (float e : map.GetPrecomputedErrors())
        ASSERT_EQ(0.0F, e);
    for (SInt16 sample : map.GetRawHeights())
        ASSERT_EQ(0, sample);
    EXPECT_EQ(513u * 513u, map.GetRawHeights().size());
}

TEST_F(HeightmapTest, DelayedWritesMarkTheTouchedPatchesUntilTheyAreRecomputed)
{
    // 129 samples: levels 3, patches 64 + 16 + 4 + 1.
    Heightmap& map = Map(129, Vector3f(128, 10, 128));
    std::vector<float> bump(25, 0.8F);
    map.SetHeights(20, 20, 5, 5, bump.data(), true);
    // The block (20 ... 25) reaches patch (1, 1) of level 0 and the first patch of every level above.
    const std::vector<int> touched = {9, 64, 80, 84};
    const std::vector<float>& errors = map.GetPrecomputedErrors();
    for (int i = 0; i < (int)errors.size(); ++i)
    {
        const bool stale = std::find(touched.begin(), touched.end(), i) != touched.end();
        // An infinite error is the stale mark, so the comparison must hold both ways: set on the
        // touched patches and absent on the others.
        EXPECT_EQ(stale, errors[(size_t)i] == std::numeric_limits<float>::infinity()) << i;
    }
    // The 99 shows that the call replaces the list's old content instead of adding to it.
    std::vector<int> recomputed = {99};
    map.RecomputeInvalidPatches(recomputed);
    EXPECT_EQ(touched, recomputed);
    map.RecomputeInvalidPatches(recomputed);
    EXPECT_TRUE(recomputed.empty());

    // Level 0 has no error; above it the bump is missed by the coarser grid.
    EXPECT_EQ(0.0F, map.GetPrecomputedError(1, 1, 0));
    EXPECT_GT(map.GetPrecomputedError(0, 0, 1), 1.0F);
    // Samples are 1 m apart, so patch (1, 1) spans 16 to 32 m with its centre at 24. Its heights
    // run from 0 to 0.8 * 10 = 8 m.
    const AABB bounds = map.GetPatchBounds(1, 1, 0);
    EXPECT_NEAR(0.0F, bounds.GetCenter().y - bounds.GetExtent().y, 1e-4F);
    EXPECT_NEAR(8.0F, bounds.GetCenter().y + bounds.GetExtent().y, 1e-3F);
    EXPECT_NEAR(24.0F, bounds.GetCenter().x, 1e-4F);
}

TEST_F(HeightmapTest, ALoadedGridThatDoesNotHoldTogetherBecomesAFlatSmallMap)
{
    struct Case
    {
        int width, height, levels;
        size_t heights, errors, ranges;
    };
    // In the whole case level 0 has 2 x 2 patches and level 1 has one, so there are 5 errors and,
    // at two values per patch, 10 ranges.
    const Case cases[] = {
        {33, 33, 1, 33 * 33, 5, 10},        // whole: kept
        {33, 33, 1, 33 * 33 - 1, 5, 10},    // one sample short
        {33, 33, 1, 33 * 33, 4, 10},        // one patch error short
        {33, 33, 1, 33 * 33, 5, 9},         // ranges short
        {33, 65, 1, 33 * 65, 5, 10},        // not square
        {40, 40, 1, 40 * 40, 5, 10},        // not 16 x 2^L + 1
        {8193, 8193, 9, 0, 0, 0},           // above the largest grid
        {17, 17, 0, 17 * 17, 1, 2},         // no level above the finest
    };
    for (const Case& c : cases)
    {
        TerrainData& data = MakeTerrainData(33, Vector3f(10, 10, 10));
        data.SetName("Hills");
        Heightmap& map = data.GetHeightmap();
        std::vector<UInt8> bytes;
        {
            // The stored form with the case's sizes and arrays.
            struct Stored
            {
                std::vector<SInt16> heights;
                std::vector<float> errors, ranges;
            } s{std::vector<SInt16>(c.heights, 7), std::vector<float>(c.errors), std::vector<float>(c.ranges)};
            BinaryWriteTransfer writer(bytes);
            // These writes must keep the order and types in which map.Transfer reads them.
            writer.Transfer(s.heights, "m_Heights");
            // 33 * 33 samples of two bytes take 2178 bytes, which is no multiple of four, so the
            // floats that follow need the padding.
            writer.Align();
            writer.Transfer(s.errors, "m_PrecomputedError");
            writer.Transfer(s.ranges, "m_MinMaxPatchHeights");
            PPtr<PhysicMaterial> none;
            writer.Transfer(none, "m_DefaultPhysicMaterial");
            int w = c.width, h = c.height, l = c.levels;
            writer.Transfer(w, "m_Width");
            writer.Transfer(h, "m_Height");
            writer.Transfer(l, "m_Levels");
            Vector3f scale(1, 2, 3);
            writer.Transfer(scale, "m_Scale");
            writer.Flush();
        }
        BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
        map.Transfer(reader);
        // Cleared here so that the count below covers only what CheckConsistency reports.
        m_Log->Clear();
        data.CheckConsistency();
        // Comparing addresses works because the loop takes c by reference; a copy would never
        // match the first case.
        const bool whole = &c == &cases[0];
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", levels " << c.levels);
        EXPECT_EQ(whole ? 0u : 1u, m_Log->Count());
        if (!whole)
        {
            EXPECT_TRUE(m_Log->Contains("TerrainData 'Hills'"));
            EXPECT_EQ(data.GetInstanceID(), m_Log->Entries()[0].instanceID);
        }
        EXPECT_EQ(33, map.GetHeightmapWidth());
        EXPECT_EQ(33, map.GetHeightmapHeight());
        EXPECT_EQ(1, map.GetLevels());
        EXPECT_EQ(33u * 33u, map.GetRawHeights().size());
        EXPECT_EQ(5u, map.GetPrecomputedErrors().size());
        EXPECT_EQ(10u, map.GetMinMaxPatchHeights().size());
        // The loaded samples are 7, so a 0 here means the grid was replaced by a flat one. The
        // scale below is kept in both outcomes.
        EXPECT_EQ(whole ? 7 : 0, map.GetRawHeights()[100]);
        EXPECT_EQ(Vector3f(1, 2, 3), map.GetScale());
    }
}
