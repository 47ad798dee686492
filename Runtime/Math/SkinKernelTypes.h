// Types shared by every build of the skinning kernels: the influence records they read, the kernel
// signature and the instruction sets the kernels come in. Kept free of inline code, so that sources
// compiled for a wider instruction set can include it without lending their code to other sources.
#pragma once

class Matrix4x4f;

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
// w and the copied words are carried over unchanged. Destination has the same layout and stride
// and does not overlap the source.
typedef void (*SkinVerticesFunc)(const Matrix4x4f* skinMatrices, const void* srcBegin, const void* srcEnd,
                                 const void* influences, void* dst);

// The instruction sets the skinning kernels are built for: plain C++ (vectorised by the compiler for
// the baseline), SSE intrinsics (the x86-64 baseline), AVX2 with FMA (chosen at run time).
enum SkinKernelSet
{
    kSkinKernelsPortable,
    kSkinKernelsSSE,
    kSkinKernelsAVX2,
    kSkinKernelSetCount
};

// The 18 kernels of one set, indexed [bones 1, 2, 4][normals, no normals, tangents][copy 2, copy 4].
typedef SkinVerticesFunc SkinKernelTable[3][3][2];
