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
template <int kBones> constexpr int kInfluenceSize = kBones == 1 ? 4 : kBones * 8;
static_assert(kInfluenceSize<2> == sizeof(SkinInfluence2) && kInfluenceSize<4> == sizeof(SkinInfluence4),
              "influence layout");

// Skin matrices are 16 floats each, column-major (Matrix4x4f's layout).
inline const float* MatrixData(const Matrix4x4f* matrices, int index)
{
    return reinterpret_cast<const float*>(matrices) + 16 * index;
}

// Each field of an influence record is read from the record itself: a copy of the whole record
// into a local went through the stack, and every field read back from it waited for the copy.
inline std::int32_t BoneIndex(const Byte* influence, int kBones, int k)
{
    std::int32_t index;
    std::memcpy(&index, influence + (kBones == 1 ? 0 : kBones * 4) + 4 * k, sizeof(index));
    return index;
}
inline float BoneWeight(const Byte* influence, int k)
{
    float weight;
    std::memcpy(&weight, influence + 4 * k, sizeof(weight));
    return weight;
}

// Affine: an instruction set's 3x4 matrix (columns x, y, z and the translation) with
//   void Set(const float* m); void SetWeighted(const float* m, float w); void AddWeighted(...);
//   static V Load(const Byte*); static void Store(Byte*, V);
//   V Point(V) const; V Vector(V) const;   (V: its three-float vector type)
// and optionally, where a set has a faster way:
//   void SetFourBones(const Matrix4x4f* matrices, const Byte* influence);   (a 4-bone record)
//   void StorePointAndNormal(Byte* out, const Byte* src) const;              (Point, then Vector at 12)
// each giving exactly what the plain calls give.
// Load may read up to 16 bytes and Store may write up to 16: the loop stores each vertex's parts
// in address order, so the bytes after a three-float part are written again right after it, and
// every vertex holds at least 16 bytes from each part's start (two copied words always follow the
// position, and copied words follow the normal).
template <class Affine, int kBones>
inline void BlendBones(const Matrix4x4f* matrices, const Byte* influence, Affine& out)
{
    if constexpr (kBones == 1)
        out.Set(MatrixData(matrices, BoneIndex(influence, 1, 0)));
    else if constexpr (kBones == 4 && requires { out.SetFourBones(matrices, influence); })
        out.SetFourBones(matrices, influence);
    else
    {
        out.SetWeighted(MatrixData(matrices, BoneIndex(influence, kBones, 0)), BoneWeight(influence, 0));
        out.AddWeighted(MatrixData(matrices, BoneIndex(influence, kBones, 1)), BoneWeight(influence, 1));
        if constexpr (kBones == 4)
        {
            out.AddWeighted(MatrixData(matrices, BoneIndex(influence, kBones, 2)), BoneWeight(influence, 2));
            out.AddWeighted(MatrixData(matrices, BoneIndex(influence, kBones, 3)), BoneWeight(influence, 3));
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
    static_assert(kCopyWords >= 1, "a part's 16-byte store must end inside its vertex");
    const Byte* src = static_cast<const Byte*>(srcBegin);
    const Byte* end = static_cast<const Byte*>(srcEnd);
    const Byte* influence = static_cast<const Byte*>(influences);
    Byte* out = static_cast<Byte*>(dst);
    Affine m;
    while (src < end)
    {
        BlendBones<Affine, kBones>(skinMatrices, influence, m);
        influence += kInfluenceSize<kBones>;

        if constexpr (kNormal && requires { m.StorePointAndNormal(out, src); })
            m.StorePointAndNormal(out, src);
        else
        {
            Affine::Store(out, m.Point(Affine::Load(src)));
            if constexpr (kNormal)
                Affine::Store(out + 12, m.Vector(Affine::Load(src + 12)));
        }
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
