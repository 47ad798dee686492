// PVSStreamEncoder: the visibility stream's fields in order, the code trees and the block code of the
// matrix (the decoder's rules run backwards).
#include "Tests/Runtime/Camera/PVSStreamEncoder.h"

#include <algorithm>
#include <cstring>

// Builds visibility streams for the decoder's tests. EncodePVSStream writes a description through
// one bit writer: header, tables, code trees, matrix blocks, bounds and split trees. Fields are
// neither tagged nor aligned to bytes, so their order and widths must match what the decoder
// reads. Indices are not checked, which lets tests write damaged streams as well. MakeStripPVS
// fills in a simple description whose cells and targets lie in a row along x.
PVSTreeNodeDescription PVSTreeNodeDescription::Leaf(std::uint32_t payload)
{
    PVSTreeNodeDescription node;
    node.leaf = true;
    node.payload = payload;
    return node;
}

// The children are indices into the same node list. The plane holds the negated position: a split
// at x = 10 has plane -10, as StripTree shows.
PVSTreeNodeDescription PVSTreeNodeDescription::Split(int axis, float plane, std::uint32_t first, std::uint32_t second)
{
    PVSTreeNodeDescription node;
    node.leaf = false;
    node.axis = axis;
    node.plane = plane;
    node.firstChild = first;
    node.secondChild = second;
    return node;
}

// Writes the lowest bit first, so 5 in 3 bits sets bits 0 and 2. Bits of the value above the given
// width are dropped.
void PVSBitWriter::Write(std::uint64_t value, int bits)
{
    for (int i = 0; i < bits; ++i, ++m_BitCount)
    {
        // A new byte is begun only when the last one is full, so the unused high bits of the final
        // byte stay 0.
        if ((m_BitCount & 7) == 0)
            m_Bytes.push_back(0);
        if ((value >> i) & 1u)
            m_Bytes.back() |= static_cast<std::uint8_t>(1u << (m_BitCount & 7));
    }
}

void PVSBitWriter::WriteFloat(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    Write(bits, 32);
}

namespace
{
// 5 gives 3, 8 gives 4 and 0 gives 0. The limit is tested before the shift, since shifting by 64
// is undefined.
int BitsFor(std::uint64_t value)
{
    int bits = 0;
    while (bits < 64 && (value >> bits) != 0)
        ++bits;
    return bits;
}

// A balanced code tree over the symbols [low, high): the first half lies behind a 1 bit.
void WriteBalancedTree(PVSBitWriter& out, int low, int high)
{
    // A leaf is a 0 and its 8-bit symbol, an inner node a 1 followed by its two halves. Sixteen
    // symbols give 31 nodes and 81 give 161.
    if (high - low == 1)
    {
        out.Write(0, 1);
        out.Write(static_cast<std::uint64_t>(low), 8);
        return;
    }
    out.Write(1, 1);
    const int middle = (low + high) / 2;
    WriteBalancedTree(out, low, middle);
    WriteBalancedTree(out, middle, high);
}

// Must halve the range just as WriteBalancedTree does, or the bits lead to another leaf. Symbol 5
// of 16 narrows to [0, 8), [4, 8), [4, 6) and [5, 6), which writes 1, 0, 1, 0.
void WriteSymbol(PVSBitWriter& out, int low, int high, int symbol)
{
    while (high - low > 1)
    {
        const int middle = (low + high) / 2;
        const bool first = symbol < middle;
        out.Write(first ? 1 : 0, 1);
        if (first)
            high = middle;
        else
            low = middle;
    }
}

// Writes one symbol per block and goes down into mixed quadrants only. It keeps references, so the
// writer and the description must outlive it.
class BlockEncoder
{
public:
    BlockEncoder(PVSBitWriter& out, const PVSStreamDescription& d) : m_Out(out), m_D(d) {}

    void Encode(std::uint64_t x, std::uint64_t y, std::uint64_t side)
    {
        // A block wholly outside the matrix writes no symbol, so a reader has to skip it in the
        // same way to stay in step.
        if (x >= m_D.columns || y >= m_D.rows)
            return;
        if (side == 2)
        {
            const int symbol = (Bit(x, y) ? 1 : 0) | (Bit(x + 1, y) ? 2 : 0) | (Bit(x, y + 1) ? 4 : 0) |
                               (Bit(x + 1, y + 1) ? 8 : 0);
            WriteSymbol(m_Out, 0, 16, symbol);
            return;
        }
        const std::uint64_t h = side / 2;
        const std::uint64_t quadrants[4][2] = {{x + h, y + h}, {x, y + h}, {x + h, y}, {x, y}};
        int digits[4];
        int symbol = 0;
        // Runs from the last quadrant down so that quadrant 0 becomes the lowest digit: digits 1,
        // 0, 0, 2 build up as 2, 6, 18 and then 55.
        for (int i = 3; i >= 0; --i)
        {
            digits[i] = Digit(quadrants[i][0], quadrants[i][1], h);
            symbol = symbol * 3 + digits[i];
        }
        WriteSymbol(m_Out, 0, 81, symbol);
        for (int i = 0; i < 4; ++i)
            if (digits[i] == 2)
                Encode(quadrants[i][0], quadrants[i][1], h);
    }

private:
    bool Bit(std::uint64_t column, std::uint64_t row) const
    {
        const std::uint64_t bit = column + row * m_D.columns;
        if (column >= m_D.columns || row >= m_D.rows || bit >= m_D.matrix.size())
            return false;
        return m_D.matrix[bit];
    }
    // 0 no cell of the quadrant inside the matrix is set, 1 all are, 2 some are.
    int Digit(std::uint64_t x, std::uint64_t y, std::uint64_t side) const
    {
        // Spares a walk over every cell of a huge matrix that was left empty.
        if (m_D.matrix.empty())
            return 0;
        bool any = false;
        bool all = true;
        // The loops stop at the matrix's edge, so a quadrant that sticks out is full when its
        // inside cells are all set. One wholly outside finds no cell and gives 0.
        for (std::uint64_t row = y; row < std::min<std::uint64_t>(y + side, m_D.rows); ++row)
            for (std::uint64_t column = x; column < std::min<std::uint64_t>(x + side, m_D.columns); ++column)
            {
                const bool bit = Bit(column, row);
                any = any || bit;
                all = all && bit;
            }
        if (!any)
            return 0;
        return all ? 1 : 2;
    }

    PVSBitWriter& m_Out;
    const PVSStreamDescription& m_D;
};

void WriteOptionalTable(PVSBitWriter& out, const std::vector<int>& values)
{
    // One width of at least 1 serves the whole table. {0, 1, -1} has width 1 and is written as 1
    // 0, 1 1, 0. The number of entries is not written here but in the header.
    int width = 1;
    for (int v : values)
        if (v >= 0)
            width = std::max(width, BitsFor(static_cast<std::uint64_t>(v)));
    out.Write(static_cast<std::uint64_t>(width), 5);
    for (int v : values)
    {
        out.Write(v >= 0 ? 1 : 0, 1);
        if (v >= 0)
            out.Write(static_cast<std::uint64_t>(v), width);
    }
}

void WriteTree(PVSBitWriter& out, const std::vector<PVSTreeNodeDescription>& nodes)
{
    for (const PVSTreeNodeDescription& node : nodes)
    {
        out.Write(node.leaf ? 1 : 0, 1);
        if (node.leaf)
        {
            out.Write(node.payload, 32);
            continue;
        }
        out.Write(node.firstChild, 32);
        out.Write(node.secondChild, 32);
        out.Write(static_cast<std::uint64_t>(node.axis), 2);
        out.WriteFloat(node.plane);
    }
}
} // namespace

std::vector<std::uint8_t> EncodePVSStream(const PVSStreamDescription& d)
{
    PVSBitWriter out;
    out.Write(0, 32);
    out.Write(static_cast<std::uint64_t>(d.version), 16);
    // One width serves all four counts, and the 1 keeps it from being 0. A 3 x 3 strip gives width
    // 2.
    const std::uint64_t largest = std::max<std::uint64_t>(
        {d.columns, d.rows, d.targetColumns.size(), d.cellRows.size(), std::uint64_t(1)});
    const int width = BitsFor(largest);
    out.Write(static_cast<std::uint64_t>(width), 5);
    out.Write(d.columns, width);
    out.Write(d.rows, width);
    out.Write(d.targetColumns.size(), width);
    out.Write(d.cellRows.size(), width);
    out.Write(d.objects.size(), 32);
    out.Write(d.cellTree.size(), 32);
    out.Write(0, 32);
    out.Write(d.targetTree.size(), 32);
    // The cells' table comes first, although the header gives the targets' count before the
    // cells'.
    WriteOptionalTable(out, d.cellRows);
    WriteOptionalTable(out, d.targetColumns);
    std::uint32_t largestObject = 1;
    for (std::uint32_t object : d.objects)
        largestObject = std::max(largestObject, object);
    const int objectWidth = BitsFor(largestObject);
    // Six bits, because an object index can need a width of 32, which does not fit in five.
    out.Write(static_cast<std::uint64_t>(objectWidth), 6);
    for (std::uint32_t object : d.objects)
        out.Write(object, objectWidth);

    // Widened before the product, which could overflow 32 bits. An empty matrix writes neither
    // code trees nor blocks.
    const std::uint64_t matrixBits = std::uint64_t(d.columns) * d.rows;
    if ((matrixBits + 7) / 8 > 0)
    {
        if (d.customCodeTrees)
        {
            for (int t = 0; t < 3; ++t)
            {
                out.Write(d.codeTreePresent[t] ? 1 : 0, 1);
                if (!d.codeTreePresent[t])
                    continue;
                for (int entry : d.codeTrees[t])
                {
                    out.Write(entry < 0 ? 1 : 0, 1);
                    if (entry >= 0)
                        out.Write(static_cast<std::uint64_t>(entry), 8);
                }
            }
        }
        else
        {
            // The trees go in order: side 2 with 16 symbols, then side 4 and the larger sides with
            // 81 each. The 1 before each marks it as present.
            out.Write(1, 1);
            WriteBalancedTree(out, 0, 16);
            out.Write(1, 1);
            WriteBalancedTree(out, 0, 81);
            out.Write(1, 1);
            WriteBalancedTree(out, 0, 81);
            // The side must be a power of two, as Encode halves it until it reaches 2.
            std::uint64_t side = 2;
            while (side < std::max(d.columns, d.rows))
                side <<= 1;
            BlockEncoder(out, d).Encode(0, 0, side);
        }
    }
    for (float v : d.boundsMin)
        out.WriteFloat(v);
    for (float v : d.boundsMax)
        out.WriteFloat(v);
    WriteTree(out, d.cellTree);
    if (!d.targetTree.empty())
        WriteTree(out, d.targetTree);
    return out.Bytes();
}

namespace
{
// Leaves 0 .. count-1 along x, each `size` wide from x = 0: node i (inner) splits at x = (i + 1) *
// size, its first child is leaf i and its second the next split (or the last leaf).
std::vector<PVSTreeNodeDescription> StripTree(std::uint32_t count, float size)
{
    std::vector<PVSTreeNodeDescription> nodes;
    if (count == 1)
    {
        nodes.push_back(PVSTreeNodeDescription::Leaf(0));
        return nodes;
    }
    // Layout: inner nodes 0 .. count-2, then leaves count-1 .. 2*count-2.
    const std::uint32_t firstLeaf = count - 1;
    // With 3 leaves of size 10, node 0 splits at 10 into nodes 2 and 1, and node 1 splits at 20
    // into nodes 3 and 4. A count of 0 skips both loops and gives an empty list.
    for (std::uint32_t i = 0; i + 1 < count; ++i)
    {
        const std::uint32_t second = i + 2 < count ? i + 1 : firstLeaf + count - 1;
        nodes.push_back(PVSTreeNodeDescription::Split(0, -static_cast<float>(i + 1) * size, firstLeaf + i, second));
    }
    for (std::uint32_t i = 0; i < count; ++i)
        nodes.push_back(PVSTreeNodeDescription::Leaf(i));
    return nodes;
}
} // namespace

PVSStreamDescription MakeStripPVS(const std::vector<std::vector<bool>>& visible, float cellSize)
{
    PVSStreamDescription d;
    const std::uint32_t cells = static_cast<std::uint32_t>(visible.size());
    // The first row sets the number of targets, so the other rows must be at least as long.
    const std::uint32_t targets = cells > 0 ? static_cast<std::uint32_t>(visible[0].size()) : 0;
    d.columns = targets;
    d.rows = cells;
    for (std::uint32_t i = 0; i < cells; ++i)
        d.cellRows.push_back(static_cast<int>(i));
    for (std::uint32_t i = 0; i < targets; ++i)
    {
        d.targetColumns.push_back(static_cast<int>(i));
        d.objects.push_back(i);
    }
    d.matrix.assign(std::size_t(cells) * targets, false);
    for (std::uint32_t cell = 0; cell < cells; ++cell)
        for (std::uint32_t target = 0; target < targets; ++target)
            d.matrix[target + cell * targets] = visible[cell][target];
    // Both strips start at x = 0, so the bounds take the longer one: 2 cells and 3 targets of size
    // 10 reach to 30.
    d.boundsMax[0] = cellSize * static_cast<float>(std::max(cells, targets));
    d.boundsMax[1] = 1.0F;
    d.boundsMax[2] = 1.0F;
    d.cellTree = StripTree(cells, cellSize);
    d.targetTree = StripTree(targets, cellSize);
    return d;
}
