#include "Runtime/Math/VertexKernels.h"

#include <cstdint>
#include <cstring>

namespace
{
typedef unsigned char Byte;

// Unaligned reads and writes of three floats; whole-vector copies keep the loads free of
// store-forwarding stalls.
inline Vector3f LoadVector3(const Byte* p)
{
    Vector3f v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}
inline void StoreVector3(Byte* p, const Vector3f& v) { std::memcpy(p, &v, sizeof(v)); }

// The 3x4 part of a matrix: columns x, y, z and the translation.
struct Affine
{
    Vector3f x, y, z, t;

    Affine() {}
    explicit Affine(const Matrix4x4f& m)
        : x(m.m_Data[0], m.m_Data[1], m.m_Data[2]), y(m.m_Data[4], m.m_Data[5], m.m_Data[6]),
          z(m.m_Data[8], m.m_Data[9], m.m_Data[10]), t(m.m_Data[12], m.m_Data[13], m.m_Data[14])
    {
    }
    Vector3f Point(const Vector3f& v) const { return x * v.x + y * v.y + z * v.z + t; }
    Vector3f Vector(const Vector3f& v) const { return x * v.x + y * v.y + z * v.z; }

    void AddWeighted(const Matrix4x4f& m, float w)
    {
        x += Vector3f(m.m_Data[0], m.m_Data[1], m.m_Data[2]) * w;
        y += Vector3f(m.m_Data[4], m.m_Data[5], m.m_Data[6]) * w;
        z += Vector3f(m.m_Data[8], m.m_Data[9], m.m_Data[10]) * w;
        t += Vector3f(m.m_Data[12], m.m_Data[13], m.m_Data[14]) * w;
    }
    void SetWeighted(const Matrix4x4f& m, float w)
    {
        x = Vector3f(m.m_Data[0], m.m_Data[1], m.m_Data[2]) * w;
        y = Vector3f(m.m_Data[4], m.m_Data[5], m.m_Data[6]) * w;
        z = Vector3f(m.m_Data[8], m.m_Data[9], m.m_Data[10]) * w;
        t = Vector3f(m.m_Data[12], m.m_Data[13], m.m_Data[14]) * w;
    }
};

template <bool kNormal, bool kTangent, int kCopyWords>
void TransformVerticesStrided(const void* srcBegin, const void* srcEnd, const void* copySrc, const Matrix4x4f& matrix,
                              void* dst, int stride, const void* tangentSrc)
{
    const Affine m(matrix);
    const Byte* src = static_cast<const Byte*>(srcBegin);
    const Byte* end = static_cast<const Byte*>(srcEnd);
    const Byte* copy = static_cast<const Byte*>(copySrc);
    const Byte* tangent = static_cast<const Byte*>(tangentSrc);
    Byte* out = static_cast<Byte*>(dst);
    while (src < end)
    {
        StoreVector3(out, m.Point(LoadVector3(src)));
        out += 12;
        if (kNormal)
        {
            StoreVector3(out, m.Vector(LoadVector3(src + 12)));
            out += 12;
        }
        if (kCopyWords > 0)
        {
            std::memcpy(out, copy, kCopyWords * 4);
            out += kCopyWords * 4;
            copy += stride;
        }
        if (kTangent)
        {
            StoreVector3(out, m.Vector(LoadVector3(tangent)));
            std::memcpy(out + 12, tangent + 12, 4);
            out += 16;
            tangent += stride;
        }
        src += stride;
    }
}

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

template <int kBones> inline void BlendBones(const Matrix4x4f* matrices, const Influence<kBones>& in, Affine& out)
{
    out.SetWeighted(matrices[in.boneIndex[0]], in.weight[0]);
    out.AddWeighted(matrices[in.boneIndex[1]], in.weight[1]);
    if constexpr (kBones == 4)
    {
        out.AddWeighted(matrices[in.boneIndex[2]], in.weight[2]);
        out.AddWeighted(matrices[in.boneIndex[3]], in.weight[3]);
    }
}
template <> inline void BlendBones<1>(const Matrix4x4f* matrices, const Influence<1>& in, Affine& out)
{
    out = Affine(matrices[in.boneIndex[0]]);
}

template <int kBones, bool kNormal, bool kTangent, int kCopyWords>
void SkinVertices(const Matrix4x4f* skinMatrices, const void* srcBegin, const void* srcEnd, const void* influences,
                  void* dst)
{
    const int kStride = 12 + (kNormal ? 12 : 0) + kCopyWords * 4 + (kTangent ? 16 : 0);
    const int kCopyOffset = kNormal ? 24 : 12;
    const int kTangentOffset = kCopyOffset + kCopyWords * 4;
    static_assert(sizeof(Influence<kBones>) == kBones * 8 || kBones == 1, "influence layout");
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
        BlendBones<kBones>(skinMatrices, in, m);

        StoreVector3(out, m.Point(LoadVector3(src)));
        if (kNormal)
            StoreVector3(out + 12, m.Vector(LoadVector3(src + 12)));
        std::memcpy(out + kCopyOffset, src + kCopyOffset, kCopyWords * 4);
        if (kTangent)
        {
            StoreVector3(out + kTangentOffset, m.Vector(LoadVector3(src + kTangentOffset)));
            std::memcpy(out + kTangentOffset + 12, src + kTangentOffset + 12, 4);
        }
        src += kStride;
        out += kStride;
    }
}
} // namespace

#define TALMAR_DEFINE_TRANSFORM_KERNELS(k)                                                                     \
    void s_TransformVertices_Strided_XYZ_##k(const void* srcBegin, const void* srcEnd, const void* copySrc,   \
                                             const Matrix4x4f& m, void* dst, int stride)                       \
    {                                                                                                          \
        TransformVerticesStrided<false, false, k>(srcBegin, srcEnd, copySrc, m, dst, stride, nullptr);        \
    }                                                                                                          \
    void s_TransformVertices_Strided_XYZN_##k(const void* srcBegin, const void* srcEnd, const void* copySrc,  \
                                              const Matrix4x4f& m, void* dst, int stride)                      \
    {                                                                                                          \
        TransformVerticesStrided<true, false, k>(srcBegin, srcEnd, copySrc, m, dst, stride, nullptr);         \
    }                                                                                                          \
    void s_TransformVertices_Strided_XYZNT_##k(const void* srcBegin, const void* srcEnd, const void* copySrc, \
                                               const Matrix4x4f& m, void* dst, int stride,                     \
                                               const void* tangentSrc)                                         \
    {                                                                                                          \
        TransformVerticesStrided<true, true, k>(srcBegin, srcEnd, copySrc, m, dst, stride, tangentSrc);       \
    }
TALMAR_DEFINE_TRANSFORM_KERNELS(0)
TALMAR_DEFINE_TRANSFORM_KERNELS(1)
TALMAR_DEFINE_TRANSFORM_KERNELS(2)
TALMAR_DEFINE_TRANSFORM_KERNELS(3)
TALMAR_DEFINE_TRANSFORM_KERNELS(4)
TALMAR_DEFINE_TRANSFORM_KERNELS(5)
#undef TALMAR_DEFINE_TRANSFORM_KERNELS

TransformVerticesFunc GetTransformVerticesKernelXYZ(int copyWords)
{
    static const TransformVerticesFunc kKernels[6] = {
        s_TransformVertices_Strided_XYZ_0, s_TransformVertices_Strided_XYZ_1, s_TransformVertices_Strided_XYZ_2,
        s_TransformVertices_Strided_XYZ_3, s_TransformVertices_Strided_XYZ_4, s_TransformVertices_Strided_XYZ_5};
    return copyWords >= 0 && copyWords < 6 ? kKernels[copyWords] : nullptr;
}

TransformVerticesFunc GetTransformVerticesKernelXYZN(int copyWords)
{
    static const TransformVerticesFunc kKernels[6] = {
        s_TransformVertices_Strided_XYZN_0, s_TransformVertices_Strided_XYZN_1, s_TransformVertices_Strided_XYZN_2,
        s_TransformVertices_Strided_XYZN_3, s_TransformVertices_Strided_XYZN_4, s_TransformVertices_Strided_XYZN_5};
    return copyWords >= 0 && copyWords < 6 ? kKernels[copyWords] : nullptr;
}

TransformVerticesTangentFunc GetTransformVerticesKernelXYZNT(int copyWords)
{
    static const TransformVerticesTangentFunc kKernels[6] = {
        s_TransformVertices_Strided_XYZNT_0, s_TransformVertices_Strided_XYZNT_1,
        s_TransformVertices_Strided_XYZNT_2, s_TransformVertices_Strided_XYZNT_3,
        s_TransformVertices_Strided_XYZNT_4, s_TransformVertices_Strided_XYZNT_5};
    return copyWords >= 0 && copyWords < 6 ? kKernels[copyWords] : nullptr;
}

#define TALMAR_DEFINE_SKIN_KERNEL(name, bones, normal, tangent, copyWords)                                     \
    void name(const Matrix4x4f* skinMatrices, const void* srcBegin, const void* srcEnd, const void* influences, \
              void* dst)                                                                                        \
    {                                                                                                           \
        SkinVertices<bones, normal, tangent, copyWords>(skinMatrices, srcBegin, srcEnd, influences, dst);      \
    }
#define TALMAR_DEFINE_SKIN_KERNELS(suffix, bones)                                                              \
    TALMAR_DEFINE_SKIN_KERNEL(s_SkinVertices##suffix, bones, true, false, 2)                                   \
    TALMAR_DEFINE_SKIN_KERNEL(s_SkinVertices##suffix##_Copy4Ints, bones, true, false, 4)                       \
    TALMAR_DEFINE_SKIN_KERNEL(s_SkinVertices##suffix##_NoNormals, bones, false, false, 2)                      \
    TALMAR_DEFINE_SKIN_KERNEL(s_SkinVertices##suffix##_NoNormals_Copy4Ints, bones, false, false, 4)            \
    TALMAR_DEFINE_SKIN_KERNEL(s_SkinVertices##suffix##_Tangents, bones, true, true, 2)                         \
    TALMAR_DEFINE_SKIN_KERNEL(s_SkinVertices##suffix##_Tangents_Copy4Ints, bones, true, true, 4)
TALMAR_DEFINE_SKIN_KERNELS(, 1)
TALMAR_DEFINE_SKIN_KERNELS(2Bones, 2)
TALMAR_DEFINE_SKIN_KERNELS(4Bones, 4)
#undef TALMAR_DEFINE_SKIN_KERNELS
#undef TALMAR_DEFINE_SKIN_KERNEL

SkinVerticesFunc GetSkinVerticesKernel(int bonesPerVertex, bool normals, bool tangents, int copyWords)
{
    // [bones 1, 2, 4][normals, no normals, tangents][copy 2, copy 4]
    static const SkinVerticesFunc kKernels[3][3][2] = {
        {{s_SkinVertices, s_SkinVertices_Copy4Ints},
         {s_SkinVertices_NoNormals, s_SkinVertices_NoNormals_Copy4Ints},
         {s_SkinVertices_Tangents, s_SkinVertices_Tangents_Copy4Ints}},
        {{s_SkinVertices2Bones, s_SkinVertices2Bones_Copy4Ints},
         {s_SkinVertices2Bones_NoNormals, s_SkinVertices2Bones_NoNormals_Copy4Ints},
         {s_SkinVertices2Bones_Tangents, s_SkinVertices2Bones_Tangents_Copy4Ints}},
        {{s_SkinVertices4Bones, s_SkinVertices4Bones_Copy4Ints},
         {s_SkinVertices4Bones_NoNormals, s_SkinVertices4Bones_NoNormals_Copy4Ints},
         {s_SkinVertices4Bones_Tangents, s_SkinVertices4Bones_Tangents_Copy4Ints}},
    };
    int bones = bonesPerVertex == 1 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 4 ? 2 : -1;
    int layout = tangents ? (normals ? 2 : -1) : (normals ? 0 : 1);
    int copy = copyWords == 2 ? 0 : copyWords == 4 ? 1 : -1;
    if (bones < 0 || layout < 0 || copy < 0)
        return nullptr;
    return kKernels[bones][layout][copy];
}
