#include "Runtime/Math/VertexKernels.h"

#include <cstdint>
#include <cstring>

namespace
{
typedef unsigned char Byte;

// The 3x4 part of a matrix held in registers-friendly locals: columns 0..2 and the translation.
struct Affine
{
    float m[12];

    explicit Affine(const Matrix4x4f& src)
    {
        const float* d = src.m_Data;
        for (int c = 0; c < 3; ++c)
        {
            m[c * 3 + 0] = d[c * 4 + 0];
            m[c * 3 + 1] = d[c * 4 + 1];
            m[c * 3 + 2] = d[c * 4 + 2];
        }
        m[9] = d[12];
        m[10] = d[13];
        m[11] = d[14];
    }
    Affine() {}

    void Point(const float* in, float* out) const
    {
        float x = in[0], y = in[1], z = in[2];
        out[0] = m[0] * x + m[3] * y + m[6] * z + m[9];
        out[1] = m[1] * x + m[4] * y + m[7] * z + m[10];
        out[2] = m[2] * x + m[5] * y + m[8] * z + m[11];
    }
    void Vector(const float* in, float* out) const
    {
        float x = in[0], y = in[1], z = in[2];
        out[0] = m[0] * x + m[3] * y + m[6] * z;
        out[1] = m[1] * x + m[4] * y + m[7] * z;
        out[2] = m[2] * x + m[5] * y + m[8] * z;
    }
};

inline void Load(const Byte* p, float* out, int count) { std::memcpy(out, p, count * sizeof(float)); }
inline void Store(Byte* p, const float* in, int count) { std::memcpy(p, in, count * sizeof(float)); }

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
        float in[6], result[3];
        Load(src, in, kNormal ? 6 : 3);
        m.Point(in, result);
        Store(out, result, 3);
        out += 12;
        if (kNormal)
        {
            m.Vector(in + 3, result);
            Store(out, result, 3);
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
            float t[4];
            Load(tangent, t, 4);
            m.Vector(t, result);
            Store(out, result, 3);
            std::memcpy(out + 12, tangent + 12, 4);
            out += 16;
            tangent += stride;
        }
        src += stride;
    }
}

// Weighted sums of the 3x4 parts of skin matrices.
inline void BlendAffine(const Matrix4x4f* matrices, const std::int32_t* indices, const float* weights, int count,
                        Affine& out)
{
    const float* first = matrices[indices[0]].m_Data;
    float w = weights[0];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out.m[c * 3 + r] = first[c * 4 + r] * w;
    for (int r = 0; r < 3; ++r)
        out.m[9 + r] = first[12 + r] * w;
    for (int i = 1; i < count; ++i)
    {
        const float* d = matrices[indices[i]].m_Data;
        w = weights[i];
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                out.m[c * 3 + r] += d[c * 4 + r] * w;
        for (int r = 0; r < 3; ++r)
            out.m[9 + r] += d[12 + r] * w;
    }
}

template <int kBones, bool kNormal, bool kTangent, int kCopyWords>
void SkinVertices(const Matrix4x4f* skinMatrices, const void* srcBegin, const void* srcEnd, const void* influences,
                  void* dst)
{
    const int stride = 12 + (kNormal ? 12 : 0) + kCopyWords * 4 + (kTangent ? 16 : 0);
    const Byte* src = static_cast<const Byte*>(srcBegin);
    const Byte* end = static_cast<const Byte*>(srcEnd);
    const Byte* influence = static_cast<const Byte*>(influences);
    Byte* out = static_cast<Byte*>(dst);
    Affine m;
    while (src < end)
    {
        if (kBones == 1)
        {
            std::int32_t index;
            std::memcpy(&index, influence, sizeof(index));
            m = Affine(skinMatrices[index]);
            influence += sizeof(std::int32_t);
        }
        else
        {
            // kBones weights followed by kBones indices.
            float weights[4];
            std::int32_t indices[4];
            std::memcpy(weights, influence, kBones * sizeof(float));
            std::memcpy(indices, influence + kBones * sizeof(float), kBones * sizeof(std::int32_t));
            BlendAffine(skinMatrices, indices, weights, kBones, m);
            influence += kBones * (sizeof(float) + sizeof(std::int32_t));
        }

        float in[6], result[3];
        Load(src, in, kNormal ? 6 : 3);
        m.Point(in, result);
        Store(out, result, 3);
        int offset = 12;
        if (kNormal)
        {
            m.Vector(in + 3, result);
            Store(out + offset, result, 3);
            offset += 12;
        }
        std::memcpy(out + offset, src + offset, kCopyWords * 4);
        offset += kCopyWords * 4;
        if (kTangent)
        {
            float t[4];
            Load(src + offset, t, 4);
            m.Vector(t, result);
            Store(out + offset, result, 3);
            std::memcpy(out + offset + 12, src + offset + 12, 4);
        }
        src += stride;
        out += stride;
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
