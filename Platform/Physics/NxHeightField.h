// Kit height fields: a grid of 16-bit height samples with material bytes, shared by the
// height-field shapes built on it, and the description of such a shape.
#pragma once

#include "Platform/Physics/NxShape.h"

// One four-byte sample: the height, then the first triangle's material (low seven bits) with the
// tessellation flag (bit 7), then the second triangle's material. This kit keeps the heights only:
// a field has one material, the shape's, and its cells are always split along the diagonal from
// (row, column) to (row + 1, column + 1).
struct NxHeightFieldSample
{
    int16_t height;
    uint8_t materialIndex0AndTessFlag;
    uint8_t materialIndex1;
};
static_assert(sizeof(NxHeightFieldSample) == 4, "the kit's samples are four bytes");

enum NxHeightFieldFormat
{
    NX_HF_S16_TM = 1, // 16-bit signed height, material indices and tessellation flag
};

struct NxHeightFieldDesc
{
    NxU32 nbRows = 0;    // samples along the field's local X axis
    NxU32 nbColumns = 0; // samples along its local Z axis
    NxHeightFieldFormat format = NX_HF_S16_TM;
    NxU32 sampleStride = 4;         // bytes from one sample to the next
    const void* samples = nullptr;  // nbRows x nbColumns samples, row-major (row, then column)
    NxReal verticalExtent = 0.0F;
    NxReal thickness = 0.0F;
    NxReal convexEdgeThreshold = 0.0F;
    NxU32 flags = 0;

    // At least 2 x 2 samples, a sample buffer, a stride of at least a sample, finite values.
    bool isValid() const;
};

class NxHeightField
{
public:
    virtual ~NxHeightField() = default;

    // Replaces the whole grid from a valid description (false, nothing changed, otherwise). Shapes
    // built on the field follow it.
    virtual bool loadFromDesc(const NxHeightFieldDesc& desc) = 0;
    // Replaces a block of rows and columns that lies inside the grid (false, nothing changed,
    // otherwise); the source rows lie rowStride bytes apart, the samples of a row 4 bytes apart.
    virtual bool replaceSamples(NxU32 startRow, NxU32 startColumn, NxU32 nbRows, NxU32 nbColumns, NxU32 rowStride,
                                const void* samples) = 0;
    virtual NxU32 getNbRows() const = 0;
    virtual NxU32 getNbColumns() const = 0;
    // The height sample at (row, column); 0 outside the grid.
    virtual int16_t getHeight(NxU32 row, NxU32 column) const = 0;
    // How many shapes use the field; the SDK refuses to release a field that shapes still use.
    virtual NxU32 getReferenceCount() const = 0;
};

enum NxMeshShapeFlag
{
    NX_MESH_SMOOTH_SPHERE_COLLISIONS = 1,
};

// A height field as a shape: sample (row, column) lies at (row x rowScale, height x heightScale,
// column x columnScale) in the shape's frame.
struct NxHeightFieldShapeDesc : NxShapeDesc
{
    NxHeightField* heightField = nullptr;
    NxReal heightScale = 1.0F;
    NxReal rowScale = 1.0F;
    NxReal columnScale = 1.0F;
    NxU16 materialIndexHighBits = 0;
    NxU16 holeMaterial = 0; // holes are not supported by this kit
    NxU32 meshFlags = 0;

    NxHeightFieldShapeDesc() : NxShapeDesc(NX_SHAPE_HEIGHTFIELD) {}
    // A field, finite scales, row and column scales above 0 and a height scale not below 0.
    bool isValid() const override;
};
