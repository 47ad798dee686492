// A kit height field over Bullet: samples, block replacement and the shapes that follow them.
#include "Platform/Physics/BulletHeightField.h"

#include "Platform/Physics/BulletPhysicsSDK.h"
#include "Platform/Physics/BulletShape.h"

#include <algorithm>
#include <cstring>

namespace
{
// The height is read from the first two bytes at a byte offset. The copy avoids an unaligned read,
// since the caller's stride need not keep samples on an even address.
int16_t ReadHeight(const void* samples, size_t offset)
{
    int16_t height;
    std::memcpy(&height, static_cast<const unsigned char*>(samples) + offset, sizeof(height));
    return height;
}
} // namespace

// A refused description leaves a field of zero rows and columns, so createHeightField checks
// validity before constructing.
BulletHeightField::BulletHeightField(BulletPhysicsSDK& sdk, const NxHeightFieldDesc& desc) : m_SDK(sdk)
{
    loadFromDesc(desc);
}

BulletHeightField::~BulletHeightField() = default;

// Transposes the caller's row-by-row samples into column-by-column storage. In a field of 3 rows
// and 4 columns, row 1, column 2 is source sample 1 x 4 + 2 = 6 and is stored at 2 x 3 + 1 = 7. An
// invalid description leaves the old heights in place.
bool BulletHeightField::loadFromDesc(const NxHeightFieldDesc& desc)
{
    if (!desc.isValid())
    {
        m_SDK.Report(NXE_INVALID_PARAMETER, "NxHeightField::loadFromDesc: the height-field description is not valid");
        return false;
    }
    m_Rows = desc.nbRows;
    m_Columns = desc.nbColumns;
    m_Heights.assign((size_t)m_Rows * m_Columns, 0);
    for (NxU32 row = 0; row < m_Rows; ++row)
        for (NxU32 column = 0; column < m_Columns; ++column)
            m_Heights[(size_t)column * m_Rows + row] =
                ReadHeight(desc.samples, ((size_t)row * m_Columns + column) * desc.sampleStride);
    UpdateRangeAndShapes();
    return true;
}

bool BulletHeightField::replaceSamples(NxU32 startRow, NxU32 startColumn, NxU32 nbRows, NxU32 nbColumns,
                                       NxU32 rowStride, const void* samples)
{
    // The subtractions keep the unsigned sums from wrapping: with 10 rows, a start of 8 leaves
    // room for 2, so 3 rows are refused. The row stride counts bytes and must cover a full row of
    // packed samples.
    if (samples == nullptr || startRow > m_Rows || nbRows > m_Rows - startRow || startColumn > m_Columns ||
        nbColumns > m_Columns - startColumn || (size_t)rowStride < (size_t)nbColumns * sizeof(NxHeightFieldSample))
    {
        m_SDK.Report(NXE_INVALID_PARAMETER, "NxHeightField::replaceSamples: the block does not lie inside the field");
        return false;
    }
    for (NxU32 i = 0; i < nbRows; ++i)
        for (NxU32 j = 0; j < nbColumns; ++j)
            m_Heights[(size_t)(startColumn + j) * m_Rows + startRow + i] =
                ReadHeight(samples, (size_t)i * rowStride + (size_t)j * sizeof(NxHeightFieldSample));
    UpdateRangeAndShapes();
    return true;
}

// Outside the field the height is 0, which a caller cannot tell from a real height of 0.
int16_t BulletHeightField::getHeight(NxU32 row, NxU32 column) const
{
    if (row >= m_Rows || column >= m_Columns)
        return 0;
    return m_Heights[(size_t)column * m_Rows + row];
}

// The field does not own the shape. The list's size is the reference count, so a shape has to be
// removed before it dies, or the field cannot be released.
void BulletHeightField::AddShape(BulletShape& shape)
{
    m_Shapes.push_back(&shape);
}

void BulletHeightField::RemoveShape(BulletShape& shape)
{
    m_Shapes.erase(std::remove(m_Shapes.begin(), m_Shapes.end(), &shape), m_Shapes.end());
}

// Must follow each write to m_Heights, since a load may move the storage the shapes were given.
// The whole grid is scanned even for a small block, because the replaced samples may have held the
// old extreme. HeightFieldChanged must not add or remove shapes here while the list is being
// walked.
void BulletHeightField::UpdateRangeAndShapes()
{
    const auto range = std::minmax_element(m_Heights.begin(), m_Heights.end());
    m_Minimum = range.first != m_Heights.end() ? *range.first : 0;
    m_Maximum = range.second != m_Heights.end() ? *range.second : 0;
    // Bullet's shape keeps the grid size and the range it was made with: the shapes are made anew.
    for (BulletShape* shape : m_Shapes)
        shape->HeightFieldChanged();
}
