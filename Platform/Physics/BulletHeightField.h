// A kit height field over Bullet: the heights in the order Bullet's height-field shape reads them
// (one column of rows after another), their range, and the shapes built on them.
#pragma once

#include "Platform/Physics/NxHeightField.h"

#include <vector>

class BulletPhysicsSDK;
class BulletShape;

class BulletHeightField : public NxHeightField
{
public:
    BulletHeightField(BulletPhysicsSDK& sdk, const NxHeightFieldDesc& desc);
    ~BulletHeightField() override;

    bool loadFromDesc(const NxHeightFieldDesc& desc) override;
    bool replaceSamples(NxU32 startRow, NxU32 startColumn, NxU32 nbRows, NxU32 nbColumns, NxU32 rowStride,
                        const void* samples) override;
    NxU32 getNbRows() const override { return m_Rows; }
    NxU32 getNbColumns() const override { return m_Columns; }
    int16_t getHeight(NxU32 row, NxU32 column) const override;
    NxU32 getReferenceCount() const override { return (NxU32)m_Shapes.size(); }

    // ---- For the shapes. ----
    // Sample (row, column) at index column x rows + row: Bullet's x runs along the rows.
    const int16_t* GetBulletHeights() const { return m_Heights.data(); }
    int16_t GetMinimumHeight() const { return m_Minimum; }
    int16_t GetMaximumHeight() const { return m_Maximum; }
    void AddShape(BulletShape& shape);
    void RemoveShape(BulletShape& shape);

private:
    void UpdateRangeAndShapes();

    BulletPhysicsSDK& m_SDK;
    NxU32 m_Rows = 0;
    NxU32 m_Columns = 0;
    std::vector<int16_t> m_Heights;
    int16_t m_Minimum = 0;
    int16_t m_Maximum = 0;
    std::vector<BulletShape*> m_Shapes;
};
