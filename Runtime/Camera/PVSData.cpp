// PVSData: decoding of the visibility stream (header, tables, the block-coded matrix, bounds and the
// two trees), with every count and index checked, and the cell, object and box queries.
#include "Runtime/Camera/PVSData.h"

#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Bits are taken from successive bytes, least significant bit first; an n-bit field is assembled
// least significant bit first. Reading past the end fails the reader and answers 0.
class BitReader
{
public:
    // The reader keeps only the pointer, so the bytes must outlive it. The size is widened to 64
    // bits before it is turned into bits, so the product cannot wrap where size_t has 32 bits.
    BitReader(const std::uint8_t* data, std::size_t size) : m_Data(data), m_BitCount(std::uint64_t(size) * 8) {}

    // Takes at most 64 bits. A width of 0 consumes nothing and answers 0, which lets a table whose
    // values are all 0 be stored without value bits.
    std::uint64_t Read(int bits)
    {
        // The position never passes the bit count, so the subtraction cannot wrap. Once a read
        // fails, all later reads fail too, so callers can do several reads and test Failed() once.
        if (m_Failed || std::uint64_t(bits) > m_BitCount - m_Position)
        {
            m_Failed = true;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < bits;)
        {
            const std::uint64_t at = m_Position;
            const int offset = static_cast<int>(at & 7);
            // Each round takes what is left of the current byte or of the field, whichever is
            // smaller. A 6-bit read at position 5 takes 3 bits from byte 0, then 3 bits from byte
            // 1, which land at bits 3 to 5 of the value.
            const int take = std::min(8 - offset, bits - i);
            const std::uint64_t piece = (m_Data[at >> 3] >> offset) & ((1u << take) - 1u);
            value |= piece << i;
            i += take;
            m_Position += take;
        }
        return value;
    }
    std::uint32_t Read32(int bits) { return static_cast<std::uint32_t>(Read(bits)); }
    bool Failed() const { return m_Failed; }
    std::uint64_t Remaining() const { return m_Failed ? 0 : m_BitCount - m_Position; }

private:
    const std::uint8_t* m_Data;
    std::uint64_t m_BitCount;
    std::uint64_t m_Position = 0;
    bool m_Failed = false;
};

// One of the three code trees of the matrix: pre-order, an inner node's first subtree is taken on a
// 1 bit and its second on a 0 bit, a leaf holds an 8-bit symbol.
struct CodeTree
{
    struct Node
    {
        // Children are indices into the tree's node list. They have 16 bits, so the node limit
        // checked while reading must stay within that range.
        std::int16_t first = -1; // -1 marks a leaf
        std::int16_t second = -1;
        std::uint8_t symbol = 0;
    };
    bool present = false;
    std::vector<Node> nodes;
};

// Node code size bounds, used to see that a header's counts can be backed by the stream.
const std::uint64_t kLeafNodeBits = 1 + 32;
const std::uint64_t kBoundsBits = 6 * 32;

// Gives the side of the root block, at least 2 because the block code ends at side 2: 1 gives 2, 5
// gives 8, 8 stays 8. The value must not exceed 2^31, or the shift would wrap to 0 and the loop
// would not end; the header's counts have at most 31 bits.
std::uint32_t SmallestPowerOfTwoAtLeast(std::uint32_t value)
{
    std::uint32_t side = 2;
    while (side < value)
        side <<= 1;
    return side;
}
} // namespace

// Reads one stream into a PVSData; every failure stops the decode with its reason.
class PVSStreamDecoder
{
public:
    // The object list length is the size of the caller's renderer list. It limits both the number
    // of objects and the renderer index each of them may name.
    PVSStreamDecoder(const std::uint8_t* stream, std::size_t size, std::size_t objectListLength)
        : m_Bits(stream, size), m_ObjectListLength(objectListLength)
    {
    }

    // Decodes once per decoder, since the bit position and the first failure reason stay set. The
    // caller's old data is dropped at the start, so it is gone even when the new stream is
    // refused. Only a complete decode hands over the new data; another version leaves both the
    // output empty and the reason untouched.
    PVSData::DecodeResult Run(std::unique_ptr<PVSData>& out, std::string& reason)
    {
        out.reset();
        std::unique_ptr<PVSData> data(new PVSData());
        // Plain pointer for the decode steps; the local unique_ptr stays the owner until the data
        // is moved out or destroyed.
        m_Data = data.get();
        PVSData::DecodeResult result = Decode();
        if (result == PVSData::kRefused)
        {
            reason = m_Reason;
            return result;
        }
        if (result == PVSData::kDecoded)
            out = std::move(data);
        return result;
    }

private:
    // Keeps the first reason only, as that is the cause nearest to the bad data, and answers false
    // so that a step can fail in a single return statement.
    bool Fail(const std::string& reason)
    {
        if (m_Reason.empty())
            m_Reason = reason;
        return false;
    }
    bool Truncated() { return Fail("the stream ends early"); }

    PVSData::DecodeResult Decode()
    {
        // The first 32 bits are skipped without a check; the version that follows decides whether
        // the rest can be read.
        m_Bits.Read(32);
        const std::uint32_t version = m_Bits.Read32(16);
        // Tested before the version is compared: a failed read answers 0, and a stream that is too
        // short would otherwise be reported as another version.
        if (m_Bits.Failed())
        {
            Truncated();
            return PVSData::kRefused;
        }
        if (version != PVSData::kStreamVersion)
            return PVSData::kOtherVersion;
        // The order is fixed, because the steps share one bit position and each needs the one
        // before: the counts size the block, the tables are checked against the rows and columns,
        // and the trees' leaves against the cell and target counts.
        if (!ReadHeader() || !Allocate() || !ReadTables() || !ReadMatrix() || !ReadBoundsAndTrees())
            return PVSData::kRefused;
        return PVSData::kDecoded;
    }

    bool ReadHeader()
    {
        // One 5-bit width serves the four counts that follow, so each of them has at most 31 bits
        // and fits an int. The object and node counts are full 32-bit words.
        const int width = static_cast<int>(m_Bits.Read(5));
        m_Columns = m_Bits.Read32(width);
        m_Rows = m_Bits.Read32(width);
        m_TargetCount = m_Bits.Read32(width);
        m_CellCount = m_Bits.Read32(width);
        m_ObjectCount = m_Bits.Read32(32);
        m_CellNodeCount = m_Bits.Read32(32);
        // A word between the two node counts that is read past and not used; dropping this read
        // would shift every later field.
        m_Bits.Read(32);
        m_TargetNodeCount = m_Bits.Read32(32);
        if (m_Bits.Failed())
            return Truncated();
        // Sizes of 31 bits and more cannot be table sizes of a level.
        if (m_Columns > 0x7FFFFFFFu || m_Rows > 0x7FFFFFFFu || m_TargetCount > 0x7FFFFFFFu || m_CellCount > 0x7FFFFFFFu)
            return Fail("a count does not fit a table");
        // The object count is tested here because the stream-size estimate below leaves objects
        // out. It also holds the object table's allocation to the length of the renderer list.
        if (m_ObjectCount > m_ObjectListLength)
            return Fail(FormatString("the object table holds %u objects but the renderer list only %zu", m_ObjectCount,
                                     m_ObjectListLength));
        // Each cell and target costs at least its present bit, each node its leaf bit and a word.
        const std::uint64_t least = std::uint64_t(m_CellCount) + m_TargetCount + kBoundsBits +
                                    kLeafNodeBits * (std::uint64_t(m_CellNodeCount) + m_TargetNodeCount);
        // Runs before anything is allocated, so a short stream cannot ask for huge tables. With 10
        // cells, 20 targets and 4 nodes in all, the least is 30 + 192 + 4 * 33 = 354 bits. Inner
        // nodes take more than 33 bits, so this is only a lower bound and the later reads still
        // check for the end.
        if (least > m_Bits.Remaining())
            return Fail("its counts need more data than the stream holds");
        // The stream length says nothing about the matrix size, since one symbol can fill or clear
        // a huge block; a fixed limit is needed instead. The product of two 31-bit counts fits 64
        // bits.
        const std::uint64_t matrixBits = std::uint64_t(m_Columns) * m_Rows;
        if (matrixBits > PVSData::kMaxMatrixBits)
            return Fail(FormatString("the visibility matrix of %u columns and %u rows is larger than %llu bits",
                                     m_Columns, m_Rows, (unsigned long long)PVSData::kMaxMatrixBits));
        // Rows are packed without padding, so only the whole matrix is rounded up to bytes: 10
        // columns and 5 rows are 50 bits, hence 7 bytes.
        m_MatrixBytes = static_cast<std::size_t>((matrixBits + 7) / 8);
        return true;
    }

    // Places all tables in one block owned by the PVSData, in this order: cell table, target
    // table, cell tree, target tree, object table, matrix. The sum of the sizes and the pointer
    // steps below must list the same parts, or the last ones would run past the end.
    bool Allocate()
    {
        const std::size_t nodeWords = sizeof(PVSData::TreeNode) / 4;
        const std::size_t words = std::size_t(m_CellCount) + m_TargetCount + nodeWords * m_CellNodeCount +
                                  nodeWords * m_TargetNodeCount + m_ObjectCount + (m_MatrixBytes + 3) / 4;
        // The trailing parentheses zero the block. The matrix decode relies on it, because it only
        // ever sets bits and leaves hidden cells as they are. Working in 32-bit words keeps the
        // tables and nodes aligned; the matrix comes last, as its length need not be a multiple of
        // 4.
        m_Data->m_Block.reset(new std::uint32_t[words > 0 ? words : 1]());
        std::uint32_t* at = m_Data->m_Block.get();
        m_CellTable = reinterpret_cast<std::int32_t*>(at);
        at += m_CellCount;
        m_TargetTable = reinterpret_cast<std::int32_t*>(at);
        at += m_TargetCount;
        m_CellTree = reinterpret_cast<PVSData::TreeNode*>(at);
        at += nodeWords * m_CellNodeCount;
        m_TargetTree = reinterpret_cast<PVSData::TreeNode*>(at);
        at += nodeWords * m_TargetNodeCount;
        m_ObjectTable = reinterpret_cast<std::int32_t*>(at);
        at += m_ObjectCount;
        m_Matrix = reinterpret_cast<std::uint8_t*>(at);

        // The data gets the same addresses the decoder goes on writing through, so the tables
        // filled later need no copy.
        PVSData& d = *m_Data;
        d.m_CellTable = m_CellTable;
        d.m_TargetTable = m_TargetTable;
        d.m_CellTree = m_CellTree;
        d.m_TargetTree = m_TargetTree;
        d.m_ObjectTable = m_ObjectTable;
        d.m_Matrix = m_Matrix;
        d.m_Columns = static_cast<int>(m_Columns);
        d.m_Rows = static_cast<int>(m_Rows);
        d.m_TargetCount = static_cast<int>(m_TargetCount);
        d.m_CellCount = static_cast<int>(m_CellCount);
        d.m_ObjectCount = static_cast<int>(m_ObjectCount);
        d.m_CellTreeNodeCount = static_cast<int>(m_CellNodeCount);
        d.m_TargetTreeNodeCount = static_cast<int>(m_TargetNodeCount);
        return true;
    }

    // A 5-bit width, then per entry a present bit and, when set, the value; a value must lie below
    // the limit (the matrix's rows for cells, its columns for targets).
    bool ReadOptionalTable(std::int32_t* table, std::uint32_t count, std::uint32_t limit, const char* what,
                           const char* limitName)
    {
        const int width = static_cast<int>(m_Bits.Read(5));
        for (std::uint32_t i = 0; i < count; ++i)
        {
            // A failed read also answers 0, so at the end of the stream the remaining entries are
            // marked absent and the check after the loop reports it.
            if (m_Bits.Read(1) == 0)
            {
                table[i] = -1;
                continue;
            }
            const std::uint32_t value = m_Bits.Read32(width);
            if (m_Bits.Failed())
                return Truncated();
            // Together with the -1 for absent entries, this is what keeps the matrix lookup in
            // range at query time, where rows and columns are not checked again. With a limit of
            // 0, any present entry is refused.
            if (value >= limit)
                return Fail(FormatString("%s %u names %s %u of %u", what, i, limitName, value, limit));
            table[i] = static_cast<std::int32_t>(value);
        }
        return m_Bits.Failed() ? Truncated() : true;
    }

    bool ReadTables()
    {
        if (!ReadOptionalTable(m_CellTable, m_CellCount, m_Rows, "cell", "row") ||
            !ReadOptionalTable(m_TargetTable, m_TargetCount, m_Columns, "target", "column"))
            return false;
        // Object values have a width of 6 bits, so up to 63 bits each; they are compared as 64-bit
        // numbers before they are narrowed for the table.
        const int width = static_cast<int>(m_Bits.Read(6));
        if (m_Bits.Failed())
            return Truncated();
        // A renderer appears once among the visibility objects.
        std::vector<bool> used(m_ObjectListLength, false);
        for (std::uint32_t i = 0; i < m_ObjectCount; ++i)
        {
            const std::uint64_t value = m_Bits.Read(width);
            if (m_Bits.Failed())
                return Truncated();
            if (value >= m_ObjectListLength)
                return Fail(FormatString("object %u names renderer %llu of %zu", i, (unsigned long long)value,
                                         m_ObjectListLength));
            if (used[value])
                return Fail(FormatString("object %u names renderer %llu a second time", i, (unsigned long long)value));
            used[value] = true;
            m_ObjectTable[i] = static_cast<std::int32_t>(value);
        }
        return true;
    }

    // ---- The matrix: three optional code trees, then the block code from the root block.

    bool ReadCodeTree(CodeTree& tree, const char* name)
    {
        tree.present = m_Bits.Read(1) != 0;
        if (!tree.present)
            return m_Bits.Failed() ? Truncated() : true;
        // Pre-order: a node is entered when it is read; an inner node's second subtree starts once its
        // first is complete, so the open inner nodes wait on a stack.
        std::vector<int> open;
        bool root = true;
        while (root || !open.empty())
        {
            // Tested before the node is added, so the tree never exceeds the limit and a stream of
            // endless inner nodes stops here.
            if (tree.nodes.size() >= static_cast<std::size_t>(PVSData::kMaxCodeTreeNodes))
                return Fail(FormatString("the %s code tree holds more than %d nodes", name, PVSData::kMaxCodeTreeNodes));
            const int index = static_cast<int>(tree.nodes.size());
            // The node is added before the parent reference is taken, because growing the vector
            // can move its nodes.
            tree.nodes.emplace_back();
            if (!root)
            {
                // Attach to the innermost open node: as its first child, else as its second (closing it).
                CodeTree::Node& parent = tree.nodes[open.back()];
                if (parent.first < 0)
                    parent.first = static_cast<std::int16_t>(index);
                else
                {
                    parent.second = static_cast<std::int16_t>(index);
                    // The parent is closed before the new node's own kind is read. If that node is
                    // an inner one, it is pushed next and becomes the innermost open node. The
                    // bits inner, leaf, inner, leaf, leaf thus give node 0 the children 1 and 2,
                    // and node 2 the children 3 and 4.
                    open.pop_back();
                }
            }
            root = false;
            const bool inner = m_Bits.Read(1) != 0;
            if (inner)
                open.push_back(index);
            else
                tree.nodes[index].symbol = static_cast<std::uint8_t>(m_Bits.Read(8));
            if (m_Bits.Failed())
                return Truncated();
        }
        return true;
    }

    // Walks one code from the root to a leaf. Blocks of side 2 use tree 0, side 4 uses tree 1 and
    // all larger blocks share tree 2. A tree that is a single leaf yields its symbol without
    // reading a bit. A missing tree is an error only when a block needs it.
    bool ReadSymbol(std::uint32_t side, int& symbol)
    {
        const CodeTree& tree = m_Trees[side == 2 ? 0 : side == 4 ? 1 : 2];
        if (!tree.present)
            return Fail(FormatString("a block of side %u needs a code tree the stream does not hold", side));
        int node = 0;
        for (;;)
        {
            const CodeTree::Node& n = tree.nodes[node];
            // An inner node always has both children once the tree is complete.
            if (n.first < 0)
            {
                symbol = n.symbol;
                return true;
            }
            const std::uint64_t bit = m_Bits.Read(1);
            if (m_Bits.Failed())
                return Truncated();
            node = bit ? n.first : n.second;
        }
    }

    void SetBit(std::uint64_t column, std::uint64_t row)
    {
        const std::uint64_t bit = column + row * m_Columns;
        m_Matrix[bit >> 3] |= static_cast<std::uint8_t>(1u << (bit & 7));
    }

    // Sets the cells of the square (x, y, side) that lie inside the matrix.
    void FillQuadrant(std::uint64_t x, std::uint64_t y, std::uint64_t side)
    {
        // A quadrant may lie wholly outside the matrix (beyond its last column or row).
        if (x >= m_Columns || y >= m_Rows)
            return;
        // Blocks cover a power-of-two square, so the part beyond the last column or row is cut
        // off. Without the cut in x, the fill would run on into the next row.
        const std::uint64_t xEnd = std::min<std::uint64_t>(x + side, m_Columns);
        const std::uint64_t yEnd = std::min<std::uint64_t>(y + side, m_Rows);
        for (std::uint64_t row = y; row < yEnd; ++row)
        {
            std::uint64_t bit = x + row * m_Columns;
            const std::uint64_t end = xEnd + row * m_Columns;
            // Rows may start inside a byte, so the span is set in three parts: single bits up to a
            // byte boundary, whole bytes, then the remaining bits. With 20 columns, x 0 and side
            // 16, row 1 covers bits 20 to 35: bits 20 to 23 singly, byte 3 at once, bits 32 to 35
            // singly.
            for (; bit < end && (bit & 7) != 0; ++bit)
                m_Matrix[bit >> 3] |= static_cast<std::uint8_t>(1u << (bit & 7));
            if (end - bit >= 8)
            {
                std::memset(m_Matrix + (bit >> 3), 0xFF, static_cast<std::size_t>((end - bit) >> 3));
                bit += (end - bit) & ~std::uint64_t(7);
            }
            for (; bit < end; ++bit)
                m_Matrix[bit >> 3] |= static_cast<std::uint8_t>(1u << (bit & 7));
        }
    }

    // Decodes the square at (x, y) depth first, each nested block in full before its parent's next
    // quadrant, which is the order of the symbols in the stream. A block wholly outside the matrix
    // returns before its symbol is read, so the stream must hold none for it. The side halves on
    // each level and ends at 2, which bounds the recursion.
    bool DecodeBlock(std::uint64_t x, std::uint64_t y, std::uint32_t side)
    {
        if (x >= m_Columns || y >= m_Rows)
            return true;
        int symbol = 0;
        if (!ReadSymbol(side, symbol))
            return false;
        if (side == 2)
        {
            // At side 2 the low four bits are the cells themselves, starting at (x, y): symbol 9
            // sets (x, y) and (x + 1, y + 1). Cells past an odd last column or row are skipped.
            const std::uint64_t cells[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
            for (int i = 0; i < 4; ++i)
                if ((symbol >> i) & 1)
                    if (cells[i][0] < m_Columns && cells[i][1] < m_Rows)
                        SetBit(cells[i][0], cells[i][1]);
            return true;
        }
        const std::uint32_t h = side / 2;
        // The symbol holds one base-3 digit per quadrant, lowest digit first, starting at the far
        // corner, the reverse of the side-2 order. 0 leaves the quadrant clear, 1 fills it, 2
        // decodes it as a block of its own. Symbol 5 is 2 + 1 * 3: (x + h, y + h) is decoded
        // further, (x, y + h) is filled and the other two stay clear.
        const std::uint64_t quadrants[4][2] = {{x + h, y + h}, {x, y + h}, {x + h, y}, {x, y}};
        for (int i = 0; i < 4; ++i)
        {
            const int digit = symbol % 3;
            symbol /= 3;
            if (digit == 1)
                FillQuadrant(quadrants[i][0], quadrants[i][1], h);
            else if (digit == 2 && !DecodeBlock(quadrants[i][0], quadrants[i][1], h))
                return false;
        }
        return true;
    }

    bool ReadMatrix()
    {
        // Without rows or columns the stream goes straight on to the bounds, so not even the
        // trees' present bits are read.
        if (m_MatrixBytes == 0)
            return true;
        static const char* const kTreeNames[3] = {"side-2", "side-4", "large-block"};
        for (int i = 0; i < 3; ++i)
            if (!ReadCodeTree(m_Trees[i], kTreeNames[i]))
                return false;
        const std::uint32_t side = SmallestPowerOfTwoAtLeast(std::max(m_Columns, m_Rows));
        return DecodeBlock(0, 0, side);
    }

    // ---- Bounds and the two trees.

    bool ReadTree(PVSData::TreeNode* nodes, std::uint32_t count, std::uint32_t payloadLimit, const char* name,
                  const char* payloadName)
    {
        for (std::uint32_t i = 0; i < count; ++i)
        {
            PVSData::TreeNode& node = nodes[i];
            // Here a 1 bit means a leaf, the opposite of the code trees. The payload is a cell or
            // target index, and its check lets the queries use it without another one.
            if (m_Bits.Read(1) != 0)
            {
                const std::uint32_t payload = m_Bits.Read32(32);
                if (m_Bits.Failed())
                    return Truncated();
                if (payload >= payloadLimit)
                    return Fail(FormatString("the %s tree's node %u names %s %u of %u", name, i, payloadName, payload,
                                             payloadLimit));
                node.word0 = 3u << 30;
                node.word1 = payload;
                node.plane = 0.0F;
                continue;
            }
            // Only the low 30 bits are kept, because the top two bits of word0 hold the axis:
            // first child 5 on axis 1 becomes 0x40000005. Axis 3 marks a leaf, which is why an
            // inner node with that axis is refused below.
            const std::uint32_t first = m_Bits.Read32(32) & 0x3FFFFFFFu;
            const std::uint32_t second = m_Bits.Read32(32);
            const std::uint32_t axis = m_Bits.Read32(2);
            const std::uint32_t plane = m_Bits.Read32(32);
            if (m_Bits.Failed())
                return Truncated();
            if (axis == 3)
                return Fail(FormatString("the %s tree's node %u splits along no axis", name, i));
            if (first >= count || second >= count)
                return Fail(FormatString("the %s tree's node %u names child %u of %u nodes", name, i,
                                         first >= count ? first : second, count));
            node.word0 = first | (axis << 30);
            node.word1 = second;
            std::memcpy(&node.plane, &plane, sizeof(float));
        }
        // Children may name nodes further on in the array, so the shape can be checked only after
        // the last node is read.
        return CheckTreeShape(nodes, count, name);
    }

    // From the root every node must be reached at most once (no cycle, no shared subtree), and no
    // deeper than the depth limit, so that descents and box tests end in bounded time and stack.
    bool CheckTreeShape(const PVSData::TreeNode* nodes, std::uint32_t count, const char* name)
    {
        if (count == 0)
            return true;
        std::vector<bool> reached(count, false);
        std::vector<std::pair<std::uint32_t, int>> pending{{0u, 1}};
        reached[0] = true;
        while (!pending.empty())
        {
            const std::pair<std::uint32_t, int> at = pending.back();
            pending.pop_back();
            if (at.second > PVSData::kMaxTreeDepth)
                return Fail(FormatString("the %s tree is deeper than %d levels", name, PVSData::kMaxTreeDepth));
            const PVSData::TreeNode& node = nodes[at.first];
            if (node.IsLeaf())
                continue;
            for (std::uint32_t child : {node.GetFirstChild(), node.GetSecondChild()})
            {
                // Index 0 means no child, as the root can be nobody's child; the queries use the
                // same rule.
                if (child == 0)
                    continue;
                if (reached[child])
                    return Fail(FormatString("the %s tree reaches its node %u twice", name, child));
                // Marked when queued rather than when visited, so a node that names the same child
                // twice is caught as well.
                reached[child] = true;
                pending.emplace_back(child, at.second + 1);
            }
        }
        return true;
    }

    bool ReadBoundsAndTrees()
    {
        float bounds[6];
        for (float& value : bounds)
        {
            const std::uint32_t bits = m_Bits.Read32(32);
            std::memcpy(&value, &bits, sizeof(float));
        }
        if (m_Bits.Failed())
            return Truncated();
        m_Data->m_BoundsMin = Vector3f(bounds[0], bounds[1], bounds[2]);
        m_Data->m_BoundsMax = Vector3f(bounds[3], bounds[4], bounds[5]);
        if (!ReadTree(m_CellTree, m_CellNodeCount, m_CellCount, "cell", "cell"))
            return false;
        return m_TargetNodeCount == 0 || ReadTree(m_TargetTree, m_TargetNodeCount, m_TargetCount, "target", "target");
    }

    BitReader m_Bits;
    std::size_t m_ObjectListLength;
    PVSData* m_Data = nullptr;
    std::string m_Reason;
    std::uint32_t m_Columns = 0, m_Rows = 0, m_TargetCount = 0, m_CellCount = 0;
    std::uint32_t m_ObjectCount = 0, m_CellNodeCount = 0, m_TargetNodeCount = 0;
    std::size_t m_MatrixBytes = 0;
    std::int32_t* m_CellTable = nullptr;
    std::int32_t* m_TargetTable = nullptr;
    PVSData::TreeNode* m_CellTree = nullptr;
    PVSData::TreeNode* m_TargetTree = nullptr;
    std::int32_t* m_ObjectTable = nullptr;
    std::uint8_t* m_Matrix = nullptr;
    CodeTree m_Trees[3];
};

PVSData::DecodeResult PVSData::Decode(const std::uint8_t* stream, std::size_t size, std::size_t objectListLength,
                                      std::unique_ptr<PVSData>& out, std::string& reason)
{
    PVSStreamDecoder decoder(stream, size, objectListLength);
    return decoder.Run(out, reason);
}

PVSData::~PVSData() = default;

// Answers the cell that holds the point, or -1 outside the bounds, without a tree, or where the
// tree has no cell. The descent ends because the decode admitted only trees without cycles.
int PVSData::FindCell(const Vector3f& point) const
{
    for (int axis = 0; axis < 3; ++axis)
        if (point[axis] < m_BoundsMin[axis] || point[axis] > m_BoundsMax[axis])
            return -1;
    if (m_CellTreeNodeCount == 0)
        return -1;
    std::uint32_t index = 0;
    for (;;)
    {
        const TreeNode& node = m_CellTree[index];
        if (node.IsLeaf())
            return static_cast<int>(node.GetPayload());
        // The plane value is the negated split position, and a point on the plane goes to the
        // first child. With plane -4, coordinates 3 and 4 give -1 and 0 and take the first child,
        // while 5 gives 1 and takes the second.
        const std::uint32_t child = node.plane + point[node.GetAxis()] <= 0.0F ? node.GetFirstChild() : node.GetSecondChild();
        // The tree holds no cell on this side of the plane.
        if (child == 0)
            return -1;
        index = child;
    }
}

// The caller must have checked both indices. With 10 columns, column 3 of row 2 is bit 23, so bit
// 7 of byte 2.
bool PVSData::GetMatrixBit(int column, int row) const
{
    const std::uint64_t bit = std::uint64_t(column) + std::uint64_t(row) * std::uint64_t(m_Columns);
    return ((m_Matrix[bit >> 3] >> (bit & 7)) & 1u) != 0;
}

bool PVSData::IsVisible(int target, int cell) const
{
    // The casts turn negative indices into large numbers, so one comparison per index covers both
    // ends of the range.
    if (static_cast<unsigned>(target) >= static_cast<unsigned>(m_TargetCount) ||
        static_cast<unsigned>(cell) >= static_cast<unsigned>(m_CellCount))
        return false;
    const int column = m_TargetTable[target];
    const int row = m_CellTable[cell];
    if (column == -1 || row == -1)
        return false;
    return GetMatrixBit(column, row);
}

// A cell out of range, such as the -1 of FindCell, counts every object, so an unknown viewpoint
// hides nothing. Object i is looked up as target i; an object beyond the target count is therefore
// not visible from a valid cell.
int PVSData::CountVisibleObjects(int cell) const
{
    if (cell < 0 || cell >= m_CellCount)
        return m_ObjectCount;
    int count = 0;
    for (int i = 0; i < m_ObjectCount; ++i)
        if (IsVisible(i, cell))
            ++count;
    return count;
}

// Writes renderer indices in object order. The caller provides room for as many as
// CountVisibleObjects answers for the same cell; both must keep the same rule for out-of-range
// cells, or this would write past the array.
void PVSData::GetVisibleObjects(int cell, int* out) const
{
    const bool all = cell < 0 || cell >= m_CellCount;
    for (int i = 0; i < m_ObjectCount; ++i)
        if (all || IsVisible(i, cell))
            *out++ = m_ObjectTable[i];
}

bool PVSData::IsAABBVisible(int cell, const Vector3f& min, const Vector3f& max) const
{
    if (cell < 0 || cell >= m_CellCount || m_TargetTreeNodeCount == 0)
        return true;
    // The data says nothing about space outside the bounds, so a box that sticks out on any axis
    // counts as visible.
    for (int axis = 0; axis < 3; ++axis)
        if (min[axis] < m_BoundsMin[axis] || max[axis] > m_BoundsMax[axis])
            return true;
    const Vector3f center = (min + max) * 0.5F;
    const Vector3f extent = max - center;
    return IsAABBVisibleFrom(0, cell, center, extent);
}

// Answers true as soon as one target touched by the box is visible from the cell, and false when
// no such target is found. The depth limit checked at decode time bounds the recursion.
bool PVSData::IsAABBVisibleFrom(std::uint32_t index, int cell, const Vector3f& center, const Vector3f& extent) const
{
    const TreeNode& node = m_TargetTree[index];
    if (node.IsLeaf())
        return IsVisible(static_cast<int>(node.GetPayload()), cell);
    const float v = node.plane + center[node.GetAxis()];
    const float e = extent[node.GetAxis()];
    // The box reaches the first side when its low end, v - e, is below 0, and the second when its
    // high end, v + e, is above 0. With plane -4, a box from 3 to 7 has v 1 and e 2 and takes both
    // sides; one from 4 to 6 has v 1 and e 1, only touches the plane and takes the second.
    if (e > v && node.GetFirstChild() != 0 && IsAABBVisibleFrom(node.GetFirstChild(), cell, center, extent))
        return true;
    if (!(v > -e))
        return false;
    return node.GetSecondChild() != 0 && IsAABBVisibleFrom(node.GetSecondChild(), cell, center, extent);
}
