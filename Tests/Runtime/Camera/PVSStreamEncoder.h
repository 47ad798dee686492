// PVSStreamEncoder: writes visibility streams (the level's m_PVSData) from cell, target and object
// tables, a visibility matrix and the two partition trees, for the tests and the fuzz seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A node of a cell or target tree as the stream stores it.
struct PVSTreeNodeDescription
{
    bool leaf = true;
    std::uint32_t payload = 0;     // leaf: the cell or target
    std::uint32_t firstChild = 0;  // inner: taken when plane + point[axis] <= 0
    std::uint32_t secondChild = 0;
    int axis = 0;
    float plane = 0.0F;

    static PVSTreeNodeDescription Leaf(std::uint32_t payload);
    static PVSTreeNodeDescription Split(int axis, float plane, std::uint32_t first, std::uint32_t second);
};

struct PVSStreamDescription
{
    int version = 5;
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    std::vector<int> cellRows;      // per cell: its matrix row, or -1
    std::vector<int> targetColumns; // per target: its matrix column, or -1
    std::vector<std::uint32_t> objects; // per visibility object: its position in m_PVSObjectsArray
    // Row-major visibility bits (rows x columns, bit column + row * columns); empty means all clear.
    std::vector<bool> matrix;
    float boundsMin[3] = {0, 0, 0};
    float boundsMax[3] = {0, 0, 0};
    std::vector<PVSTreeNodeDescription> cellTree;
    std::vector<PVSTreeNodeDescription> targetTree;

    // Overrides of the three code trees (sides 2, 4, 8 and more), written in pre-order as given:
    // each entry is an inner node (-1) or a leaf symbol (0-255). With overrides no block code is
    // written; the trees must then decode the matrix without reading bits (single-leaf trees).
    bool customCodeTrees = false;
    std::vector<int> codeTrees[3];
    bool codeTreePresent[3] = {true, true, true};
};

// Appends bits least significant first, filling each byte from its least significant bit.
class PVSBitWriter
{
public:
    void Write(std::uint64_t value, int bits);
    void WriteFloat(float value);
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<std::uint8_t> m_Bytes;
    std::uint64_t m_BitCount = 0;
};

// The stream of the description.
std::vector<std::uint8_t> EncodePVSStream(const PVSStreamDescription& description);

// A small level: columns x rows matrix, one leaf cell tree per cell along x over the bounds
// (0, 0, 0)-(size, 1, 1), one target per column, one object per target; visible[cell][target].
PVSStreamDescription MakeStripPVS(const std::vector<std::vector<bool>>& visible, float cellSize);
