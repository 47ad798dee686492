// The mesh subsystem's strip builder: the strips of small meshes, joining, refusal of edges shared by
// three triangles, the radix sorter's chained stable order, and a grid whose strip unrolls to the same
// triangles with the same winding.
#include "Runtime/Filters/Mesh/Stripifier/MeshStripBuilder.h"
#include "Runtime/Filters/Mesh/Stripifier/RadixSorter.h"
#include "Runtime/Graphics/StripBuilder.h"
#include "Runtime/Graphics/TriangleStrips.h"
#include "Tests/Runtime/Filters/Mesh/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{
// A triangle with its smallest index first, keeping the winding.
std::array<uint32_t, 3> Canonical(uint32_t a, uint32_t b, uint32_t c)
{
    // Only rotations are used, since swapping two corners would reverse the winding: (2, 0, 1)
    // becomes (0, 1, 2), but (0, 2, 1) stays as it is. The comparisons are strict, so a triangle
    // that repeats its smallest index can come back unrotated.
    if (b < a && b < c)
        return {b, c, a};
    if (c < a && c < b)
        return {c, a, b};
    return {a, b, c};
}

// Sorting makes the order of triangles irrelevant, while duplicates are kept, so a triangle
// emitted twice still makes the comparison fail. One or two leftover indices at the end are
// ignored.
std::vector<std::array<uint32_t, 3>> TriangleSet(const std::vector<uint32_t>& list)
{
    std::vector<std::array<uint32_t, 3>> out;
    for (size_t i = 0; i + 2 < list.size(); i += 3)
        out.push_back(Canonical(list[i], list[i + 1], list[i + 2]));
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

TEST(MeshStripBuilder, SmallMeshesGiveTheirStrips)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> triangles;
        // Every second triangle of a strip is flipped: {3, 2, 1, 0} holds (3, 2, 1) and (1, 2, 0),
        // the two input triangles rotated. In the joined case 1 and 5 are repeated, with one 5
        // more, so that the second triangle starts at the even position 6 and keeps its winding.
        std::vector<uint32_t> strip;
    } cases[] = {
        {"one triangle", {0, 1, 2}, {2, 0, 1}},
        {"two sharing an edge", {0, 1, 2, 2, 1, 3}, {3, 2, 1, 0}},
        {"a two by one grid", {0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5}, {5, 2, 4, 1, 3, 0}},
        {"two separate triangles, joined", {0, 1, 2, 3, 4, 5}, {2, 0, 1, 1, 5, 5, 5, 3, 4}},
    };
    for (const Case& c : cases)
    {
        MeshStripBuilder builder;
        // Init takes the number of triangles, not of indices.
        ASSERT_TRUE(builder.Init((int)c.triangles.size() / 3, c.triangles.data())) << c.name;
        ASSERT_TRUE(builder.Compute()) << c.name;
        ASSERT_EQ(builder.GetStripCount(), 1) << c.name;
        EXPECT_EQ(builder.GetStripIndices(), c.strip) << c.name;
        EXPECT_EQ(builder.GetStripLengths()[0], c.strip.size()) << c.name;
    }
}

TEST(MeshStripBuilder, AnEdgeOfThreeTrianglesGivesNoStrip)
{
    // Edge 1-2 belongs to all three triangles.
    const std::vector<uint32_t> triangles = {0, 1, 2, 2, 1, 3, 1, 2, 4};
    MeshStripBuilder builder;
    EXPECT_FALSE(builder.Init(3, triangles.data()));
    EXPECT_FALSE(builder.Compute());
    // Through the strip utilities, with the builder the mesh class installs.
    SetStripBuilderFactory(&CreateMeshStripBuilder);
    // Filled beforehand, so that clearing or overwriting the list on failure would be noticed.
    std::vector<uint32_t> out = {7};
    EXPECT_EQ(Stripify(triangles.data(), (int)triangles.size(), out), 0);
    EXPECT_EQ(out, std::vector<uint32_t>{7}) << "the caller keeps its list";
}

TEST(MeshStripBuilder, TheStripOfAGridUnrollsToItsTrianglesWithTheirWinding)
{
    const uint32_t columns = 9, rows = 6;
    std::vector<uint32_t> list;
    for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < columns; ++x)
        {
            // A row has columns + 1 = 10 vertices, so the first cell has corners 0, 1, 10 and 11.
            // Its triangles (0, 10, 1) and (1, 10, 11) share the edge 1-10 and wind the same way.
            const uint32_t a = y * (columns + 1) + x, b = a + 1, c = a + columns + 1, d = c + 1;
            list.insert(list.end(), {a, c, b, b, c, d});
        }
    MeshStripBuilder builder;
    ASSERT_TRUE(builder.Init((int)list.size() / 3, list.data()));
    ASSERT_TRUE(builder.Compute());
    ASSERT_EQ(builder.GetStripCount(), 1);
    const std::vector<uint32_t>& strip = builder.GetStripIndices();
    // 9 by 6 cells make 108 triangles; the degenerate ones that join pieces of the strip are not
    // counted.
    EXPECT_EQ(CountTrianglesInStrip(strip.data(), (int)strip.size()), (int)(columns * rows * 2));
    std::vector<uint32_t> unrolled;
    Destripify(strip.data(), (int)strip.size(), unrolled);
    EXPECT_EQ(TriangleSet(unrolled), TriangleSet(list));
    EXPECT_LT(strip.size(), list.size()) << "a strip is shorter than the list";
}

TEST(RadixSorter, ChainedSortsAreStableAndSignedKeysPutNegativesFirst)
{
    const uint32_t minor[] = {3, 1, 2, 1, 3};
    const uint32_t major[] = {1, 0, 1, 0, 0};
    RadixSorter sorter;
    // The less important key is sorted first. That gives 1, 3, 2, 0, 4, and the second sort moves
    // 1, 3 and 4 to the front for major key 0 without disturbing their order.
    const uint32_t* ranks = sorter.Sort(minor, 5, false).Sort(major, 5, false).GetRanks();
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + 5), (std::vector<uint32_t>{1, 3, 4, 2, 0}));

    const int32_t signedKeys[] = {5, -1, 300, -70000, 0};
    RadixSorter other;
    // The keys are passed as raw bits, so the last argument must say they are signed; as unsigned
    // numbers, -1 and -70000 would sort last.
    ranks = other.Sort(reinterpret_cast<const uint32_t*>(signedKeys), 5, true).GetRanks();
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + 5), (std::vector<uint32_t>{3, 1, 4, 0, 2}));
}

class MeshOptimizeTest : public MeshTest
{
};

TEST_F(MeshOptimizeTest, OptimizeTurnsAListIntoTheBuildersStripAndKeepsAListItCannotStrip)
{
    // The positions are all equal, which does not matter here because the expected strips follow
    // from the indices alone.
    std::vector<Vector3f> positions(6, Vector3f::zero);
    Mesh& grid = MakeMesh(positions, {0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5});
    grid.Optimize();
    EXPECT_TRUE(grid.GetSubMeshFast(0).isTriStrip);
    std::vector<UInt32> strip;
    grid.GetTriangleStrip(strip, 0);
    // The same strip the builder gives for the two by one grid above.
    EXPECT_EQ(strip, (std::vector<UInt32>{5, 2, 4, 1, 3, 0}));

    Mesh& fan = MakeMesh(positions, {0, 1, 2, 2, 1, 3, 1, 2, 4});
    fan.Optimize();
    EXPECT_FALSE(fan.GetSubMeshFast(0).isTriStrip) << "three triangles on one edge stay a list";
    // A failed strip leaves the sub-mesh with its original nine list indices.
    EXPECT_EQ(fan.GetSubMeshFast(0).indexCount, 9u);
}
