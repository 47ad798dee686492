// The per-vertex loop every set of skinning kernels shares, over an instruction set's own matrix
// type. Included only by the kernel sources: everything here has internal linkage, so each source
// compiles its own copy for its own instruction set and none is shared with code built for less.
#pragma once

#include "Runtime/Math/SkinKernelTypes.h"

#include <cstdint>
#include <cstring>

namespace
{
namespace skinning
{
typedef unsigned char Byte;

// The per-vertex influence records: one int, or kBones weights followed by kBones indices.
template <int kBones> struct Influence
{
    float weight[kBones];
    std::int32_t boneIndex[kBones];
};
template <> struct Influence<1>
{
    std::int32_t boneIndex[1];
};

// Skin matrices are 16 floats each, column-major (Matrix4x4f's layout).
inline const float* MatrixData(const Matrix4x4f* matrices, int index)
{
    return reinterpret_cast<const float*>(matrices) + 16 * index;
}

// Affine: an instruction set's 3x4 matrix (columns x, y, z and the translation) with
//   void Set(const float* m); void SetWeighted(const float* m, float w); void AddWeighted(...);
//   static V Load(const Byte*); static void Store(Byte*, V);
//   V Point(V) const; V Vector(V) const;   (V: its three-float vector type)
// Load may read up to 16 bytes and Store may write up to 16: the loop stores each vertex's parts
// in address order, so the bytes after a three-float part are written again right after it, and
// every vertex holds at least 16 bytes from each part's start (two copied words always follow the
// position, and copied words follow the normal).
template <class Affine, int kBones>
inline void BlendBones(const Matrix4x4f* matrices, const Influence<kBones>& in, Affine& out)
{
    if constexpr (kBones == 1)
        out.Set(MatrixData(matrices, in.boneIndex[0]));
    else
    {
        out.SetWeighted(MatrixData(matrices, in.boneIndex[0]), in.weight[0]);
        out.AddWeighted(MatrixData(matrices, in.boneIndex[1]), in.weight[1]);
        if constexpr (kBones == 4)
        {
            out.AddWeighted(MatrixData(matrices, in.boneIndex[2]), in.weight[2]);
            out.AddWeighted(MatrixData(matrices, in.boneIndex[3]), in.weight[3]);
        }
    }
}

template <class Affine, int kBones, bool kNormal, bool kTangent, int kCopyWords>
void SkinVertices(const Matrix4x4f* skinMatrices, const void* srcBegin, const void* srcEnd, const void* influences,
                  void* dst)
{
    const int kStride = 12 + (kNormal ? 12 : 0) + kCopyWords * 4 + (kTangent ? 16 : 0);
    const int kCopyOffset = kNormal ? 24 : 12;
    const int kTangentOffset = kCopyOffset + kCopyWords * 4;
    static_assert(sizeof(Influence<kBones>) == kBones * 8 || kBones == 1, "influence layout");
    static_assert(kCopyWords >= 1, "a part's 16-byte store must end inside its vertex");
    const Byte* src = static_cast<const Byte*>(srcBegin);
    const Byte* end = static_cast<const Byte*>(srcEnd);
    const Byte* influence = static_cast<const Byte*>(influences);
    Byte* out = static_cast<Byte*>(dst);
    Affine m;
    while (src < end)
    {
        Influence<kBones> in;
        std::memcpy(&in, influence, sizeof(in));
        influence += sizeof(in);
        BlendBones<Affine, kBones>(skinMatrices, in, m);

        Affine::Store(out, m.Point(Affine::Load(src)));
        if constexpr (kNormal)
            Affine::Store(out + 12, m.Vector(Affine::Load(src + 12)));
        std::memcpy(out + kCopyOffset, src + kCopyOffset, kCopyWords * 4);
        if constexpr (kTangent)
        {
            Affine::Store(out + kTangentOffset, m.Vector(Affine::Load(src + kTangentOffset)));
            std::memcpy(out + kTangentOffset + 12, src + kTangentOffset + 12, 4);
        }
        src += kStride;
        out += kStride;
    }
}

// Fills the table of one set (SkinKernelTable's order) with the loop over Affine.
template <class Affine, int kBones> void FillBonesRow(SkinVerticesFunc (&row)[3][2])
{
    row[0][0] = &SkinVertices<Affine, kBones, true, false, 2>;
    row[0][1] = &SkinVertices<Affine, kBones, true, false, 4>;
    row[1][0] = &SkinVertices<Affine, kBones, false, false, 2>;
    row[1][1] = &SkinVertices<Affine, kBones, false, false, 4>;
    row[2][0] = &SkinVertices<Affine, kBones, true, true, 2>;
    row[2][1] = &SkinVertices<Affine, kBones, true, true, 4>;
}
template <class Affine> void FillSkinKernelTable(SkinKernelTable& table)
{
    FillBonesRow<Affine, 1>(table[0]);
    FillBonesRow<Affine, 2>(table[1]);
    FillBonesRow<Affine, 4>(table[2]);
}
} // namespace skinning
} // namespace
