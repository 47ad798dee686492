// Vertex transform and skinning kernels: tight loops over interleaved vertex streams, plus the
// batched matrix products that feed them. Plain portable C++ with fixed layouts, so the compiler
// can vectorise them; every kernel of a family shares one template.
#pragma once

#include <cstddef>

#include "Runtime/Math/Matrix4x4.h"

// Transform kernels: (source begin, source end, copy source, matrix, destination, stride[, tangent
// source]). Source vertices are stride bytes apart; the position is at offset 0 and the normal (XYZN,
// XYZNT) right after it at offset 12. The tangent (XYZNT) is read from the tangent source and the
// k copied four-byte words (k = the final digit, 0..5) from the copy source, both advancing by stride.
// The position is transformed by the full matrix (without division by w), normal and tangent
// direction by its 3x3 part without renormalisation, the tangent's w copied. The destination is
// packed in the order position, normal, copied words, tangent.
typedef void (*TransformVerticesFunc)(const void* srcBegin, const void* srcEnd, const void* copySrc,
                                      const Matrix4x4f& m, void* dst, int stride);
typedef void (*TransformVerticesTangentFunc)(const void* srcBegin, const void* srcEnd, const void* copySrc,
                                             const Matrix4x4f& m, void* dst, int stride, const void* tangentSrc);

#define TALMAR_DECLARE_TRANSFORM_KERNELS(k)                                                                    \
    void s_TransformVertices_Strided_XYZ_##k(const void* srcBegin, const void* srcEnd, const void* copySrc,   \
                                             const Matrix4x4f& m, void* dst, int stride);                      \
    void s_TransformVertices_Strided_XYZN_##k(const void* srcBegin, const void* srcEnd, const void* copySrc,  \
                                              const Matrix4x4f& m, void* dst, int stride);                     \
    void s_TransformVertices_Strided_XYZNT_##k(const void* srcBegin, const void* srcEnd, const void* copySrc, \
                                               const Matrix4x4f& m, void* dst, int stride,                     \
                                               const void* tangentSrc);
TALMAR_DECLARE_TRANSFORM_KERNELS(0)
TALMAR_DECLARE_TRANSFORM_KERNELS(1)
TALMAR_DECLARE_TRANSFORM_KERNELS(2)
TALMAR_DECLARE_TRANSFORM_KERNELS(3)
TALMAR_DECLARE_TRANSFORM_KERNELS(4)
TALMAR_DECLARE_TRANSFORM_KERNELS(5)
#undef TALMAR_DECLARE_TRANSFORM_KERNELS

// The kernel of a layout by copy-word count 0..5 (null outside that range).
TransformVerticesFunc GetTransformVerticesKernelXYZ(int copyWords);
TransformVerticesFunc GetTransformVerticesKernelXYZN(int copyWords);
TransformVerticesTangentFunc GetTransformVerticesKernelXYZNT(int copyWords);

// Influence records the skinning kernels read, one per vertex. Same memory layout as the mesh's
// bone weights: four weights then four bone indices, and the two-bone cache (weight0, weight1,
// boneIndex0, boneIndex1). The one-bone kernels read a plain int bone index per vertex.
struct SkinInfluence4
{
    float weight[4];
    int boneIndex[4];
};
struct SkinInfluence2
{
    float weight[2];
    int boneIndex[2];
};

// Skinning kernels: (skin matrices, source begin, source end, influences, destination). Each vertex
// is position (12 bytes), normal (12, all but NoNormals), 2 copied four-byte words (4 for Copy4Ints),
// tangent (16, Tangents only: x, y, z, w). The vertex's matrix is skin matrix[index] (one bone), or
// the weighted sum of two or four skin matrices (2Bones, 4Bones). The position is transformed with
// translation, normal and tangent direction by the 3x3 part without renormalisation, the tangent's
// w and the copied words are carried over unchanged. Destination has the same layout and stride.
typedef void (*SkinVerticesFunc)(const Matrix4x4f* skinMatrices, const void* srcBegin, const void* srcEnd,
                                 const void* influences, void* dst);

#define TALMAR_DECLARE_SKIN_KERNELS(bones)                                                                     \
    void s_SkinVertices##bones(const Matrix4x4f* skinMatrices, const void* srcBegin, const void* srcEnd,       \
                               const void* influences, void* dst);                                             \
    void s_SkinVertices##bones##_Copy4Ints(const Matrix4x4f* skinMatrices, const void* srcBegin,               \
                                           const void* srcEnd, const void* influences, void* dst);             \
    void s_SkinVertices##bones##_NoNormals(const Matrix4x4f* skinMatrices, const void* srcBegin,               \
                                           const void* srcEnd, const void* influences, void* dst);             \
    void s_SkinVertices##bones##_NoNormals_Copy4Ints(const Matrix4x4f* skinMatrices, const void* srcBegin,     \
                                                     const void* srcEnd, const void* influences, void* dst);   \
    void s_SkinVertices##bones##_Tangents(const Matrix4x4f* skinMatrices, const void* srcBegin,                \
                                          const void* srcEnd, const void* influences, void* dst);              \
    void s_SkinVertices##bones##_Tangents_Copy4Ints(const Matrix4x4f* skinMatrices, const void* srcBegin,      \
                                                    const void* srcEnd, const void* influences, void* dst);
TALMAR_DECLARE_SKIN_KERNELS()
TALMAR_DECLARE_SKIN_KERNELS(2Bones)
TALMAR_DECLARE_SKIN_KERNELS(4Bones)
#undef TALMAR_DECLARE_SKIN_KERNELS

// Byte size of one vertex of a skinning kernel's layout.
inline int GetSkinKernelVertexSize(bool normals, bool tangents, int copyWords)
{
    return 12 + (normals ? 12 : 0) + copyWords * 4 + (tangents ? 16 : 0);
}
// The skinning kernel for bones per vertex 1, 2 or 4, copy words 2 or 4, and the layout (tangents
// imply normals); null for any other combination.
SkinVerticesFunc GetSkinVerticesKernel(int bonesPerVertex, bool normals, bool tangents, int copyWords);
