// Triangle strips: counting, unrolling, and building one strip through the strip builder's seam.
#include "Runtime/Graphics/PerTriangleStripBuilder.h"
#include "Runtime/Graphics/StripBuilder.h"
#include "Runtime/Graphics/TriangleStrips.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Destripify is given 16-bit indices here, so the strip is narrowed first; an index above 65535
// would wrap, and the indices used in these tests stay far below that. The list starts empty
// because Destripify appends to it.
std::vector<uint32_t> Unroll(const std::vector<uint32_t>& strip)
{
    const std::vector<uint16_t> narrow(strip.begin(), strip.end());
    std::vector<uint32_t> triangles;
    Destripify(narrow.data(), static_cast<int>(narrow.size()), triangles);
    return triangles;
}
} // namespace

TEST(TriangleStrips, CountingSkipsDegenerateTrianglesInBothIndexWidths)
{
    struct Case
    {
        std::vector<uint32_t> strip;
        int triangles;
    };
    // A strip of n indices has n - 2 windows of three, and a window with a repeated index is not
    // counted. {5, 5, 6, 7} has the windows (5,5,6) and (5,6,7), so 1 is left. Fewer than three
    // indices give 0, not a negative count.
    const Case cases[] = {
        {{0, 1, 2, 2, 3, 4}, 2}, // (0,1,2) and (2,3,4); the middle two are degenerate
        {{0, 1}, 0},
        {{}, 0},
        {{5, 5, 6, 7}, 1},
        {{0, 1, 2, 3, 4}, 3},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint16_t> narrow(c.strip.begin(), c.strip.end());
        EXPECT_EQ(CountTrianglesInStrip(c.strip.data(), static_cast<int>(c.strip.size())), c.triangles);
        EXPECT_EQ(CountTrianglesInStrip(narrow.data(), static_cast<int>(narrow.size())), c.triangles);
    }
}

TEST(TriangleStrips, DestripifyAppendsRealTrianglesWithOddOnesSwapped)
{
    struct Case
    {
        std::vector<uint16_t> strip;
        std::vector<uint32_t> appended;
    };
    // A triangle's parity is its position in the strip, with degenerate windows counted too. In
    // {5, 5, 6, 7} the dropped (5,5,6) is window 0, so (5,6,7) is window 1 and comes out swapped
    // as 6, 5, 7. The indices from 60000 up would turn negative if they were widened as signed
    // 16-bit values.
    const Case cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        {{5, 5, 6, 7}, {6, 5, 7}},
        {{8, 9}, {}},
        {{60000, 60001, 60002}, {60000, 60001, 60002}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint32_t> out = {77};
        Destripify(c.strip.data(), static_cast<int>(c.strip.size()), out);
        std::vector<uint32_t> expected = {77};
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(out, expected) << "out is appended to, not cleared";
    }
}

TEST(TriangleStrips, StripifyUsesWholeTrianglesAndItsStripUnrollsToTheSameTriangles)
{
    // Seven indices make 7 / 3 = 2 whole triangles. The 42 put into the output must be gone
    // afterwards, since Stripify replaces its output where Destripify appends.
    const std::vector<uint32_t> list = {0, 1, 2, 2, 1, 3, 9};
    std::vector<uint32_t> strip = {42};
    ASSERT_EQ(Stripify(list.data(), static_cast<int>(list.size()), strip), 1);
    EXPECT_EQ(Unroll(strip), (std::vector<uint32_t>{0, 1, 2, 2, 1, 3})) << "the 7th index is ignored";
    // The output keeps no spare storage after a successful build.
    EXPECT_EQ(strip.capacity(), strip.size());

    // Several triangles, winding kept across every join.
    const std::vector<uint32_t> many = {0, 1, 2, 3, 4, 5, 4, 4, 6, 7, 8, 9};
    ASSERT_EQ(Stripify(many.data(), static_cast<int>(many.size()), strip), 1);
    EXPECT_EQ(Unroll(strip), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 7, 8, 9}))
        << "the degenerate (4, 4, 6) is no triangle";

    // No triangle: no strip, and the output is left alone.
    strip = {42};
    // Two indices make 2 / 3 = 0 whole triangles.
    EXPECT_EQ(Stripify(list.data(), 2, strip), 0);
    EXPECT_EQ(strip, (std::vector<uint32_t>{42}));
}

// The first argument holds the strip lengths, the second all their indices back to back. A join
// repeats the last index of one strip and the first of the next. Each strip must then start at an
// even position, or its triangles would unroll with flipped winding: in the first case (3,4,5)
// starts at position 6, and without the third 3 it would start at 5.
TEST(TriangleStrips, JoiningRestoresParityByDroppingARepeatedFirstIndexOrRepeatingIt)
{
    // (0,1,2) then (3,4,5): 0 1 2 | 2 3 | 3 | 3 4 5.
    EXPECT_EQ(JoinStrips({3, 3}, {0, 1, 2, 3, 4, 5}), (std::vector<uint32_t>{0, 1, 2, 2, 3, 3, 3, 4, 5}));
    // A next strip beginning with two equal indices loses one of them instead.
    EXPECT_EQ(JoinStrips({3, 4}, {0, 1, 2, 7, 7, 8, 9}), (std::vector<uint32_t>{0, 1, 2, 2, 7, 7, 8, 9}));
    // An even length after the join needs nothing.
    EXPECT_EQ(JoinStrips({4, 3}, {0, 1, 2, 3, 4, 5, 6}), (std::vector<uint32_t>{0, 1, 2, 3, 3, 4, 4, 5, 6}));
}

TEST(TriangleStrips, AnInstalledBuilderIsUsedAndAFailureLeavesTheOutputAlone)
{
    struct FailingBuilder : PerTriangleStripBuilder
    {
        bool Compute() override { return false; }
    };
    // The factory outlives this test's scope, so it has to be put back below. The written return
    // type makes the lambda hand out a pointer to the base class.
    SetStripBuilderFactory([]() -> std::unique_ptr<StripBuilder> { return std::make_unique<FailingBuilder>(); });
    const std::vector<uint32_t> list = {0, 1, 2};
    std::vector<uint32_t> strip = {5};
    EXPECT_EQ(Stripify(list.data(), 3, strip), 0);
    EXPECT_EQ(strip, (std::vector<uint32_t>{5}));
    // Null brings back the default builder, as the next call shows. The checks above are EXPECT,
    // not ASSERT, so a failed one still lets this line run and later tests are not left with the
    // failing builder.
    SetStripBuilderFactory(nullptr);
    EXPECT_EQ(Stripify(list.data(), 3, strip), 1);
    EXPECT_EQ(strip, list);
}
