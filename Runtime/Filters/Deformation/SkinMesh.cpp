// SkinMesh: the skinning matrices, the choice of vertex loop and the portable loops for every layout.
#include "Runtime/Filters/Deformation/SkinMeshInfo.h"

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/VertexKernels.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
typedef unsigned char Byte;

thread_local bool tLastScratchFromHeap = false;

// Where the loop finds the parts of a vertex.
enum SkinLayout
{
    kLayoutPositionOnly, // position, then copySize bytes (and a tangent the loop carries over)
    kLayoutFixed,        // position, normal, two copied words, optional tangent
    kLayoutNormal,       // position, normal, copySize bytes, optional tangent
};

// The upper three rows of a matrix: columns x, y, z and the translation.
struct Affine3x4
{
    float m[12];

    void Set(const Matrix4x4f& a)
    {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r)
                m[c * 3 + r] = a.m_Data[c * 4 + r];
    }
    void AddWeighted(const Matrix4x4f& a, float w)
    {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r)
                m[c * 3 + r] += a.m_Data[c * 4 + r] * w;
    }
    void SetWeighted(const Matrix4x4f& a, float w)
    {
        for (int i = 0; i < 12; ++i)
            m[i] = 0.0F;
        AddWeighted(a, w);
    }
    Vector3f Vector(const Vector3f& v) const
    {
        return Vector3f(m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
                        m[2] * v.x + m[5] * v.y + m[8] * v.z);
    }
    Vector3f Point(const Vector3f& v) const { return Vector(v) + Vector3f(m[9], m[10], m[11]); }
};

inline Vector3f Load3(const Byte* p)
{
    Vector3f v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}
inline void Store3(Byte* p, const Vector3f& v) { std::memcpy(p, &v, sizeof(v)); }

// The blended matrix of one vertex; the influence pointer moves past its record.
template <int kBones> inline void BlendVertexMatrix(const Matrix4x4f* skin, const Byte*& influence, Affine3x4& out)
{
    if constexpr (kBones == 1)
    {
        std::int32_t index;
        std::memcpy(&index, influence, 4);
        influence += 4;
        out.Set(skin[index]);
    }
    else
    {
        float weight[kBones];
        std::int32_t index[kBones];
        std::memcpy(weight, influence, sizeof(weight));
        std::memcpy(index, influence + sizeof(weight), sizeof(index));
        influence += sizeof(weight) + sizeof(index);
        out.SetWeighted(skin[index[0]], weight[0]);
        for (int k = 1; k < kBones; ++k)
            out.AddWeighted(skin[index[k]], weight[k]);
    }
}

// The portable vertex loop of one row of the variant table.
template <int kBones, SkinLayout kLayout, bool kTangents, bool kBounds> void SkinGeneric(SkinMeshInfo& info)
{
    const Byte* src = static_cast<const Byte*>(info.source);
    Byte* dst = static_cast<Byte*>(info.destination);
    const Byte* influence = static_cast<const Byte*>(info.influences);
    const int copyOffset = info.skinnedSize;
    const int copySize = kLayout == kLayoutFixed ? 8 : info.copySize;
    // Position-only rows carry the tangent bytes over unchanged: a freshly mapped buffer holds no
    // earlier values to keep.
    const bool carryTangent = kLayout == kLayoutPositionOnly && info.hasTangents;
    MinMaxAABB box;
    Affine3x4 m;
    for (int i = 0; i < info.vertexCount; ++i)
    {
        BlendVertexMatrix<kBones>(info.skinMatrices, influence, m);
        const Vector3f position = m.Point(Load3(src));
        Store3(dst, position);
        if constexpr (kLayout != kLayoutPositionOnly)
            Store3(dst + info.normalOffset, m.Vector(Load3(src + info.normalOffset)));
        if constexpr (kTangents && kLayout != kLayoutPositionOnly)
        {
            Store3(dst + info.tangentOffset, m.Vector(Load3(src + info.tangentOffset)));
            std::memcpy(dst + info.tangentOffset + 12, src + info.tangentOffset + 12, 4);
        }
        if (copySize > 0)
            std::memcpy(dst + copyOffset, src + copyOffset, (size_t)copySize);
        if (carryTangent)
            std::memcpy(dst + info.tangentOffset, src + info.tangentOffset, 16);
        if constexpr (kBounds)
            box.Encapsulate(position);
        src += info.sourceStride;
        dst += info.destinationStride;
    }
    if constexpr (kBounds)
    {
        // An empty box (no vertices) would publish a centre that is not a number: zero instead.
        if (box.IsNonEmpty())
            info.boundsTarget->FromMinMax(box.m_Min, box.m_Max);
        else
            *info.boundsTarget = AABB();
    }
}

template <int kBones, bool kBounds> void RunGenericRow(SkinMeshInfo& info)
{
    const bool fixed = info.hasNormals && info.skinnedSize == 24 && info.copySize == 8;
    if (!info.hasNormals)
        SkinGeneric<kBones, kLayoutPositionOnly, false, kBounds>(info);
    else if (fixed && info.hasTangents)
        SkinGeneric<kBones, kLayoutFixed, true, kBounds>(info);
    else if (fixed)
        SkinGeneric<kBones, kLayoutFixed, false, kBounds>(info);
    else if (info.hasTangents)
        SkinGeneric<kBones, kLayoutNormal, true, kBounds>(info);
    else
        SkinGeneric<kBones, kLayoutNormal, false, kBounds>(info);
}

template <bool kBounds> bool RunGeneric(SkinMeshInfo& info)
{
    switch (info.bonesPerVertex)
    {
    case 1:
        RunGenericRow<1, kBounds>(info);
        return true;
    case 2:
        RunGenericRow<2, kBounds>(info);
        return true;
    case 4:
        RunGenericRow<4, kBounds>(info);
        return true;
    default:
        return false;
    }
}

} // namespace

SkinVerticesFunc FindSkinKernel(const SkinMeshInfo& info)
{
    if (info.boundsTarget != nullptr)
        return nullptr;
    if (info.copySize % 4 != 0)
        return nullptr;
    const int copyWords = info.copySize / 4;
    if (copyWords != 2 && copyWords != 4)
        return nullptr;
    const bool tangents = info.hasNormals && info.hasTangents;
    if (!info.hasNormals && info.hasTangents)
        return nullptr;
    const int vertexSize = GetSkinKernelVertexSize(info.hasNormals, tangents, copyWords);
    if (info.sourceStride != vertexSize || info.destinationStride != vertexSize)
        return nullptr;
    return GetSkinVerticesKernel(info.bonesPerVertex, info.hasNormals, tangents, copyWords);
}

void DispatchSkinGeneric(SkinMeshInfo& info)
{
    const bool ran = info.boundsTarget != nullptr ? RunGeneric<true>(info) : RunGeneric<false>(info);
    // Another bones-per-vertex runs no loop; its bounds are the zero box, never an empty one.
    if (!ran && info.boundsTarget != nullptr)
        *info.boundsTarget = AABB();
}

void DispatchSkinVariant(SkinMeshInfo& info)
{
    if (info.boundsTarget == nullptr && info.vertexCount > 0)
    {
        if (SkinVerticesFunc kernel = FindSkinKernel(info))
        {
            const Byte* src = static_cast<const Byte*>(info.source);
            kernel(info.skinMatrices, src, src + (std::int64_t)info.sourceStride * info.vertexCount, info.influences,
                   info.destination);
            return;
        }
    }
    DispatchSkinGeneric(info);
}

void SkinMesh(SkinMeshInfo& info)
{
    const int count = info.boneCount > 0 ? info.boneCount : 0;
    const int bytes = count * (int)sizeof(Matrix4x4f) + 31;
    // No bones: nothing can be deformed (no vertex's bone is valid); bounds are the zero box.
    if (count == 0)
    {
        tLastScratchFromHeap = false;
        info.skinMatrices = nullptr;
        if (info.boundsTarget != nullptr)
            *info.boundsTarget = AABB();
        return;
    }
    alignas(32) unsigned char stack[kSkinMatricesStackBytes];
    std::unique_ptr<unsigned char[]> heap;
    unsigned char* scratch = nullptr;
    tLastScratchFromHeap = false;
    if (count > 0)
    {
        if (bytes < kSkinMatricesStackBytes)
            scratch = stack;
        else
        {
            heap = std::make_unique<unsigned char[]>((size_t)bytes);
            scratch = heap.get();
            tLastScratchFromHeap = true;
        }
        const std::uintptr_t aligned = ((std::uintptr_t)scratch + 31) & ~(std::uintptr_t)31;
        Matrix4x4f* matrices = reinterpret_cast<Matrix4x4f*>(aligned);
        MultiplyMatrixArrayWithBase4x4(&info.rootMatrix, info.boneMatrices, info.bindPoses, matrices, (size_t)count);
        info.skinMatrices = matrices;
    }
    else
        info.skinMatrices = nullptr;
    DispatchSkinVariant(info);
    // The scratch dies here; the record must not point at it afterwards.
    info.skinMatrices = nullptr;
}

int SkinMeshJob(void* userData)
{
    SkinMesh(*static_cast<SkinMeshInfo*>(userData));
    return 0;
}

bool LastSkinMatricesCameFromHeap()
{
    return tLastScratchFromHeap;
}

void FreeSkinMeshInfo(SkinMeshInfo& info)
{
    info.ownedBoneMatrices.reset();
    info.boneMatrices = nullptr;
    if (!info.mappedVBO)
    {
        info.ownedPositions.reset();
        info.destination = nullptr;
    }
}
