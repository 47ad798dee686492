// Vertex transform and skinning kernels: tight loops over interleaved vertex streams, plus the
// batched matrix products that feed them. Plain portable C++ with fixed layouts, so the compiler
// can vectorise them; every kernel of a family shares one template.
#pragma once

#include <cstddef>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/SkinKernelTypes.h"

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

// The skinning kernels' types (influence records, kernel signature, instruction sets) are in
// SkinKernelTypes.h, which the kernels built for wider instruction sets include alone.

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
// imply normals), from the given instruction set; null for any other combination and for a set
// this processor does not run. The s_SkinVertices functions above are the portable set.
SkinVerticesFunc GetSkinVerticesKernel(int bonesPerVertex, bool normals, bool tangents, int copyWords,
                                       SkinKernelSet set);
// The same from the fastest set this processor runs (GetFastestSkinKernelSet).
SkinVerticesFunc GetSkinVerticesKernel(int bonesPerVertex, bool normals, bool tangents, int copyWords);

// Whether this processor runs the set: the portable set everywhere, SSE on x86-64, AVX2 where the
// processor reports both AVX2 and FMA (asked once, at the first call).
bool IsSkinKernelSetSupported(SkinKernelSet set);
// AVX2 when supported, else SSE when supported, else portable.
SkinKernelSet GetFastestSkinKernelSet();
// "portable", "SSE", "AVX2+FMA".
const char* GetSkinKernelSetName(SkinKernelSet set);
