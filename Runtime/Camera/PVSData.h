// PVSData: a level's precomputed visibility, decoded from its visibility stream: which cell of the
// level a point lies in, which of the listed renderers each cell can see, and whether a box can be
// seen from a cell.
#pragma once

#include "Runtime/Math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class PVSData
{
public:
    enum DecodeResult
    {
        kDecoded,
        kOtherVersion, // not version 5: the level has no visibility data, and that is no error
        kRefused,      // the stream breaks the format or its limits; the reason says how
    };

    // The visibility stream's version this engine reads.
    static const int kStreamVersion = 5;
    // Limits that keep a stream from asking for unbounded memory or time.
    static const int kMaxCodeTreeNodes = 512;
    static const int kMaxTreeDepth = 256;
    static const std::uint64_t kMaxMatrixBits = std::uint64_t(1) << 24;

    // Decodes a stream whose object table names positions of a renderer list of objectListLength
    // entries. Every count, table entry, tree index and the matrix code is checked against the stream
    // and the tables; kRefused leaves the reason in `reason` and no data behind.
    static DecodeResult Decode(const std::uint8_t* stream, std::size_t size, std::size_t objectListLength,
                               std::unique_ptr<PVSData>& out, std::string& reason);

    ~PVSData();
    PVSData(const PVSData&) = delete;
    PVSData& operator=(const PVSData&) = delete;

    // The cell holding the point: -1 outside the bounds (below min or above max on any axis) and
    // where the cell tree names no cell.
    int FindCell(const Vector3f& point) const;
    // The matrix bit of the target's column and the cell's row; false for a target or cell out of
    // range or without a column or row.
    bool IsVisible(int target, int cell) const;
    // The visibility objects the cell sees: every object for a cell out of range.
    int CountVisibleObjects(int cell) const;
    // Writes the object-table entries (positions in the renderer list) of those objects, in
    // increasing object order; `out` holds CountVisibleObjects(cell) entries.
    void GetVisibleObjects(int cell, int* out) const;
    // Whether a box (corners min and max) may be seen from the cell: always for a cell out of range,
    // without a target tree, or for a box reaching outside the bounds.
    bool IsAABBVisible(int cell, const Vector3f& min, const Vector3f& max) const;

    int GetCellCount() const { return m_CellCount; }
    int GetTargetCount() const { return m_TargetCount; }
    int GetObjectCount() const { return m_ObjectCount; }
    int GetColumns() const { return m_Columns; }
    int GetRows() const { return m_Rows; }
    const Vector3f& GetBoundsMin() const { return m_BoundsMin; }
    const Vector3f& GetBoundsMax() const { return m_BoundsMax; }
    int GetCellRow(int cell) const { return m_CellTable[cell]; }
    int GetTargetColumn(int target) const { return m_TargetTable[target]; }
    int GetObjectEntry(int object) const { return m_ObjectTable[object]; }
    // The matrix bit at (column, row); both in range.
    bool GetMatrixBit(int column, int row) const;

    // A node of the cell or target tree: word 0 holds the first child in its low 30 bits and the
    // split axis in its top 2 (3 marks a leaf); word 1 is the second child, or a leaf's payload; the
    // plane value is 0 for a leaf. Child index 0 means no child (node 0 is the root).
    struct TreeNode
    {
        std::uint32_t word0;
        std::uint32_t word1;
        float plane;

        bool IsLeaf() const { return (word0 >> 30) == 3; }
        int GetAxis() const { return static_cast<int>(word0 >> 30); }
        std::uint32_t GetFirstChild() const { return word0 & 0x3FFFFFFFu; }
        std::uint32_t GetSecondChild() const { return word1; }
        std::uint32_t GetPayload() const { return word1; }
    };

private:
    friend class PVSStreamDecoder;
    PVSData() = default;
    bool IsAABBVisibleFrom(std::uint32_t node, int cell, const Vector3f& center, const Vector3f& extent) const;

    // One block holds the cell table, the target table, both trees, the object table and the matrix.
    std::unique_ptr<std::uint32_t[]> m_Block;
    const std::int32_t* m_CellTable = nullptr;
    const std::int32_t* m_TargetTable = nullptr;
    const TreeNode* m_CellTree = nullptr;
    const TreeNode* m_TargetTree = nullptr;
    const std::int32_t* m_ObjectTable = nullptr;
    const std::uint8_t* m_Matrix = nullptr;
    Vector3f m_BoundsMin;
    Vector3f m_BoundsMax;
    int m_TargetCount = 0;
    int m_CellCount = 0;
    int m_Columns = 0;
    int m_Rows = 0;
    int m_ObjectCount = 0;
    int m_CellTreeNodeCount = 0;
    int m_TargetTreeNodeCount = 0;
};
