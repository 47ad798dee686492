// The visibility stream's decoder and queries: versions, the block code of the matrix, cell and box
// queries, and every kind of damaged stream refused as a whole.
#include "Runtime/Camera/PVSData.h"
#include "Tests/Runtime/Camera/PVSStreamEncoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace
{
// Runs the visibility decoder on streams built in memory. A test describes a data set,
// EncodePVSStream turns the description into bytes, and decoding gives a result code, the data and
// a reason. The tests then ask the data for matrix bits, cells, objects and boxes, or check that a
// damaged stream leaves no data behind. The object list length limits which object indices a
// stream may name.
PVSData::DecodeResult Decode(const std::vector<std::uint8_t>& stream, std::unique_ptr<PVSData>& out,
                             std::string& reason, size_t objectListLength = 16)
{
    return PVSData::Decode(stream.data(), stream.size(), objectListLength, out, reason);
}

// Reports a failed decode but still returns, as a fatal ASSERT cannot be used in a function that
// returns a value. The result may then be null, so callers check it before use.
std::unique_ptr<PVSData> DecodeOrFail(const PVSStreamDescription& d, size_t objectListLength = 16)
{
    std::unique_ptr<PVSData> data;
    std::string reason;
    EXPECT_EQ(Decode(EncodePVSStream(d), data, reason, objectListLength), PVSData::kDecoded) << reason;
    return data;
}

// A matrix of columns x rows with every cell and target present (row i, column i).
PVSStreamDescription MatrixOnly(std::uint32_t columns, std::uint32_t rows, const std::vector<bool>& bits)
{
    PVSStreamDescription d;
    d.columns = columns;
    d.rows = rows;
    for (std::uint32_t i = 0; i < rows; ++i)
        d.cellRows.push_back(static_cast<int>(i));
    for (std::uint32_t i = 0; i < columns; ++i)
        d.targetColumns.push_back(static_cast<int>(i));
    d.matrix = bits;
    d.boundsMax[0] = d.boundsMax[1] = d.boundsMax[2] = 1.0F;
    // A single leaf makes the smallest cell tree. No objects or target tree are added, so the
    // result serves for reading matrix bits.
    d.cellTree.push_back(PVSTreeNodeDescription::Leaf(0));
    return d;
}

void ExpectMatrix(const PVSData& data, std::uint32_t columns, std::uint32_t rows, const std::vector<bool>& bits)
{
    // Bits are stored row by row: column 1 of row 2 in a matrix 3 wide is bit 1 + 2 * 3 = 7.
    for (std::uint32_t row = 0; row < rows; ++row)
        for (std::uint32_t column = 0; column < columns; ++column)
            EXPECT_EQ(data.GetMatrixBit(static_cast<int>(column), static_cast<int>(row)), bits[column + row * columns])
                << "column " << column << " row " << row << " of " << columns << " x " << rows;
}
} // namespace

TEST(PVSDataTest, OnlyVersionFiveIsRead)
{
    const struct
    {
        int version;
        PVSData::DecodeResult expected;
    } cases[] = {{4, PVSData::kOtherVersion}, {6, PVSData::kOtherVersion}, {5, PVSData::kDecoded}};
    for (const auto& c : cases)
    {
        PVSStreamDescription d = MakeStripPVS({{true}}, 1.0F);
        d.version = c.version;
        std::unique_ptr<PVSData> data;
        std::string reason;
        EXPECT_EQ(Decode(EncodePVSStream(d), data, reason), c.expected) << c.version;
        EXPECT_EQ(data != nullptr, c.expected == PVSData::kDecoded) << c.version;
        // Another version does not count as damage: there is no data, but no reason is given
        // either, unlike for a refused stream.
        EXPECT_TRUE(reason.empty()) << c.version << ": " << reason;
    }
}

TEST(PVSDataTest, BlockCodedMatricesDecodeToTheirBits)
{
    // Sizes around the block sides (a 3 x 3 matrix sits in a root block of side 4 and fills 2
    // bytes), with patterns that need every digit: empty, full and mixed quadrants.
    std::mt19937 random(7);
    // The root block's side is the smallest power of two, at least 2, that covers the longer side:
    // 5 x 7 gives 8, 17 x 9 gives 32 and 33 x 2 gives 64. Blocks therefore often reach past the
    // matrix.
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{1, 1}, {2, 2}, {3, 3}, {2, 5}, {5, 7}, {8, 8}, {17, 9}, {33, 2}};
    for (const auto& size : sizes)
    {
        for (int pattern = 0; pattern < 4; ++pattern)
        {
            std::vector<bool> bits(size.first * size.second);
            // Pattern 0 is empty, 1 full, 2 random, and 3 sets the first two of every five bits.
            // The generator's seed is fixed, so a failing matrix comes back the same on the next
            // run.
            for (size_t i = 0; i < bits.size(); ++i)
                bits[i] = pattern == 1 ? true : pattern == 2 ? (random() % 2) == 0 : pattern == 3 ? (i % 5) < 2 : false;
            std::unique_ptr<PVSData> data = DecodeOrFail(MatrixOnly(size.first, size.second, bits));
            ASSERT_NE(data, nullptr);
            ExpectMatrix(*data, size.first, size.second, bits);
        }
    }
}

TEST(PVSDataTest, BaseThreeDigitsNameTheQuadrantsInTheirOrder)
{
    // Single-leaf code trees read no bits: side 8 gives 2 x 27 + 1 (quadrant (4, 4) full, the next
    // two empty, (0, 0) decoded as a block of side 4); side 4 gives 2 (its quadrant (2, 2) decoded
    // as a block of side 2); side 2 gives 1 (only its own (x, y)).
    PVSStreamDescription d = MatrixOnly(8, 8, {});
    // With custom trees the encoder writes no block code after them. That works here because a
    // tree of one leaf needs no bits to pick its symbol.
    d.customCodeTrees = true;
    d.codeTrees[0] = {1};
    d.codeTrees[1] = {2};
    // The symbol is 55, whose base three digits from the lowest are 1, 0, 0, 2: first quadrant
    // full, two empty, the last decoded further.
    d.codeTrees[2] = {2 * 27 + 1};
    std::unique_ptr<PVSData> data = DecodeOrFail(d);
    ASSERT_NE(data, nullptr);
    std::vector<bool> expected(64, false);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            expected[x + y * 8] = true;
    // Inside the block at (0, 0), symbol 2 opens only quadrant (2, 2), where symbol 1 sets the
    // first bit.
    expected[2 + 2 * 8] = true;
    ExpectMatrix(*data, 8, 8, expected);

    // Full quadrants beyond the matrix's last row or column set nothing there: a 3 x 1 matrix in a
    // root block of side 4 whose four digits are all 1.
    PVSStreamDescription wide = MatrixOnly(3, 1, {});
    wide.customCodeTrees = true;
    wide.codeTrees[0] = {0};
    // The sum is 40, with all four digits 1. Only columns 0 to 2 of row 0 exist, so the two
    // quadrants at y = 2 and the column 3 must be left alone.
    wide.codeTrees[1] = {1 + 3 + 9 + 27};
    wide.codeTrees[2] = {0};
    data = DecodeOrFail(wide);
    ASSERT_NE(data, nullptr);
    ExpectMatrix(*data, 3, 1, {true, true, true});
}

TEST(PVSDataTest, CellsObjectsAndBoxes)
{
    // Three cells along x (each 10 wide) and three targets; cell 0 sees target 0, cell 1 sees
    // targets 1 and 2, cell 2 has no row, target 2's column exists but object 1 has none.
    PVSStreamDescription d = MakeStripPVS({{true, false, false}, {false, true, true}, {true, true, true}}, 10.0F);
    // The matrix still holds a row of set bits for this cell, so seeing nothing can only come from
    // the missing row.
    d.cellRows[2] = -1;
    // Target i stands for entry i of this list, so seeing targets 1 and 2 gives objects 6 and 7.
    d.objects = {5, 6, 7};
    std::unique_ptr<PVSData> data = DecodeOrFail(d);
    ASSERT_NE(data, nullptr);

    // Points on the bounds count as inside, as (25, 0, 1) and the origin show; a point just past
    // them gives -1.
    const struct
    {
        Vector3f point;
        int cell;
    } cells[] = {{{5, 0.5F, 0.5F}, 0}, {{15, 0.5F, 0.5F}, 1}, {{25, 0, 1}, 2}, {{-0.01F, 0.5F, 0.5F}, -1},
                 {{5, 1.5F, 0.5F}, -1}, {{30.5F, 0.5F, 0.5F}, -1}, {{0, 0, 0}, 0}};
    for (const auto& c : cells)
        EXPECT_EQ(data->FindCell(c.point), c.cell) << c.point.x << " " << c.point.y << " " << c.point.z;

    EXPECT_TRUE(data->IsVisible(0, 0));
    EXPECT_FALSE(data->IsVisible(1, 0));
    EXPECT_FALSE(data->IsVisible(0, 2)) << "a cell without a row sees nothing";
    EXPECT_FALSE(data->IsVisible(3, 0)) << "target out of range";
    EXPECT_FALSE(data->IsVisible(0, -1)) << "cell out of range";

    // GetVisibleObjects is given no length, so the buffer must hold as many entries as
    // CountVisibleObjects reports, here 3 at the most.
    int visible[3] = {};
    EXPECT_EQ(data->CountVisibleObjects(1), 2);
    data->GetVisibleObjects(1, visible);
    EXPECT_EQ(visible[0], 6);
    EXPECT_EQ(visible[1], 7);
    EXPECT_EQ(data->CountVisibleObjects(2), 0);
    // A known cell without a row sees nothing, but an unknown cell sees everything, as there is no
    // cell to hide an object from.
    EXPECT_EQ(data->CountVisibleObjects(-1), 3) << "out of range: every object";
    data->GetVisibleObjects(-1, visible);
    EXPECT_EQ(visible[0], 5);
    EXPECT_EQ(visible[2], 7);

    // A box is hidden only when none of the targets it touches is seen. One seen target is enough,
    // and a box that reaches past the bounds or has no cell to look from counts as visible.
    const struct
    {
        int cell;
        Vector3f min, max;
        bool visible;
        const char* what;
    } boxes[] = {
        {0, {2, 0.2F, 0.2F}, {4, 0.8F, 0.8F}, true, "inside target 0, seen from cell 0"},
        {0, {12, 0.2F, 0.2F}, {18, 0.8F, 0.8F}, false, "inside target 1, hidden from cell 0"},
        {0, {8, 0.2F, 0.2F}, {12, 0.8F, 0.8F}, true, "across targets 0 and 1"},
        {0, {12, 0.2F, 0.2F}, {18, 1.5F, 0.8F}, true, "reaching outside the bounds on y"},
        {1, {22, 0.2F, 0.2F}, {28, 0.8F, 0.8F}, true, "inside target 2, seen from cell 1"},
        {2, {2, 0.2F, 0.2F}, {4, 0.8F, 0.8F}, false, "cell 2 has no row"},
        {-1, {12, 0.2F, 0.2F}, {18, 0.8F, 0.8F}, true, "no cell"},
    };
    for (const auto& b : boxes)
        EXPECT_EQ(data->IsAABBVisible(b.cell, b.min, b.max), b.visible) << b.what;
}

TEST(PVSDataTest, DamagedStreamsAreRefusedWhole)
{
    // Two cells and two targets: valid indices are 0 and 1, and each tree is a split at node 0
    // with its leaves at nodes 1 and 2.
    const PVSStreamDescription good = MakeStripPVS({{true, false}, {false, true}}, 10.0F);
    const std::vector<std::uint8_t> goodStream = EncodePVSStream(good);

    struct Case
    {
        const char* what;
        std::function<void(PVSStreamDescription&)> damage;
        // Object indices must be below this length, so with a list of 16 the index 16 is the first
        // one refused.
        size_t objectListLength;
    };
    const Case cases[] = {
        {"more objects than the renderer list", [](PVSStreamDescription&) {}, 1},
        {"object beyond the renderer list", [](PVSStreamDescription& d) { d.objects[1] = 16; }, 16},
        {"object listed twice", [](PVSStreamDescription& d) { d.objects[1] = d.objects[0]; }, 16},
        {"cell row beyond the matrix", [](PVSStreamDescription& d) { d.cellRows[0] = 2; }, 16},
        {"target column beyond the matrix", [](PVSStreamDescription& d) { d.targetColumns[1] = 5; }, 16},
        {"cell tree cycle", [](PVSStreamDescription& d) {
             // Node 1 names itself and the root as children, so a walk that did not notice nodes
             // already visited would not end.
             d.cellTree = {PVSTreeNodeDescription::Split(0, -10, 1, 2), PVSTreeNodeDescription::Split(0, -5, 1, 0),
                           PVSTreeNodeDescription::Leaf(1)};
         }, 16},
        {"cell tree node reached twice", [](PVSStreamDescription& d) { d.cellTree[0] = PVSTreeNodeDescription::Split(0, -10, 1, 1); }, 16},
        {"cell tree child beyond the tree", [](PVSStreamDescription& d) { d.cellTree[0].firstChild = 40; }, 16},
        {"leaf naming no cell", [](PVSStreamDescription& d) { d.cellTree[1].payload = 9; }, 16},
        {"target leaf naming no target", [](PVSStreamDescription& d) { d.targetTree[2].payload = 2; }, 16},
        {"split along no axis", [](PVSStreamDescription& d) { d.targetTree[0].axis = 3; }, 16},
        {"code tree over 512 nodes", [](PVSStreamDescription& d) {
             // 300 inner nodes followed by 301 leaves form a complete tree of 601 nodes, so what
             // it breaks is the size limit and not the shape.
             d.customCodeTrees = true;
             for (int i = 0; i < 300; ++i)
                 d.codeTrees[0].push_back(-1);
             for (int i = 0; i < 301; ++i)
                 d.codeTrees[0].push_back(1);
             d.codeTrees[1] = {0};
             d.codeTrees[2] = {0};
         }, 16},
        {"code tree of a needed side missing", [](PVSStreamDescription& d) {
             // A 2 x 2 matrix has a root block of side 2, which needs the first tree; the other
             // two are present but do not help.
             d.customCodeTrees = true;
             d.codeTreePresent[0] = false;
             d.codeTrees[1] = {0};
             d.codeTrees[2] = {0};
         }, 16},
        {"matrix beyond the size limit", [](PVSStreamDescription& d) {
             // 8192 x 4096 is 33554432 bits. The matrix is cleared, which the encoder takes as all
             // bits unset, so no such vector has to be filled.
             d.columns = 1u << 13;
             d.rows = 1u << 12;
             d.matrix.clear();
         }, 16},
        {"deeper tree than the limit", [](PVSStreamDescription& d) {
             d.cellTree.clear();
             for (std::uint32_t i = 0; i < 300; ++i)
                 d.cellTree.push_back(PVSTreeNodeDescription::Split(0, 0, i + 1, 0));
             d.cellTree.push_back(PVSTreeNodeDescription::Leaf(0));
         }, 16},
    };
    for (const Case& c : cases)
    {
        // Each case damages its own copy, so a change does not carry over to the next.
        PVSStreamDescription d = good;
        c.damage(d);
        std::unique_ptr<PVSData> data;
        std::string reason;
        EXPECT_EQ(Decode(EncodePVSStream(d), data, reason, c.objectListLength), PVSData::kRefused) << c.what;
        EXPECT_EQ(data, nullptr) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
    }

    // Every cut of the stream short of its end is refused (the stream has no slack bits to spare
    // beyond its last byte).
    for (size_t length = 0; length + 1 < goodStream.size(); ++length)
    {
        // The first round passes an empty stream, which has to be refused like the others.
        std::vector<std::uint8_t> cut(goodStream.begin(), goodStream.begin() + static_cast<long>(length));
        std::unique_ptr<PVSData> data;
        std::string reason;
        EXPECT_EQ(Decode(cut, data, reason), PVSData::kRefused) << "cut to " << length << " bytes";
        EXPECT_EQ(data, nullptr);
    }
}
