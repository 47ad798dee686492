// Vertex transform kernels, the portable skinning kernels and the choice of the skinning kernel set.
#include "Runtime/Math/VertexKernels.h"

#include "Runtime/Math/AffineSSE.h"
#include "Runtime/Math/SkinKernelSets.h"

#include "Runtime/Math/SkinVerticesLoop.h"

#include <cstdint>
#include <cstring>

namespace
{
using skinning::Byte;

// Unaligned reads and writes of three floats; whole-vector copies keep the loads free of
// store-forwarding stalls.
inline Vector3f LoadVector3(const Byte* p)
{
    Vector3f v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}
inline void StoreVector3(Byte* p, const Vector3f& v) { std::memcpy(p, &v, sizeof(v)); }

// The 3x4 part of a matrix: columns x, y, z and the translation. Also the portable set's matrix type
// of the shared skinning loop.
struct Affine
{
    Vector3f x, y, z, t;

    Affine() {}
    explicit Affine(const Matrix4x4f& m) { Set(m.m_Data); }
    // Point adds the translation and Vector leaves it out: with unit axes and t = (5, 0, 0), (1,
    // 2, 3) becomes (6, 2, 3) as a point and stays (1, 2, 3) as a vector.
    Vector3f Point(const Vector3f& v) const { return x * v.x + y * v.y + z * v.z + t; }
    Vector3f Vector(const Vector3f& v) const { return x * v.x + y * v.y + z * v.z; }

    static Vector3f Load(const Byte* p) { return LoadVector3(p); }
    static void Store(Byte* p, const Vector3f& v) { StoreVector3(p, v); }
    void Set(const float* m)
    {
        // Each column takes four floats in m, so its fourth element (3, 7, 11, 15) is skipped. The
        // bottom row therefore has no effect on any result.
        x = Vector3f(m[0], m[1], m[2]);
        y = Vector3f(m[4], m[5], m[6]);
        z = Vector3f(m[8], m[9], m[10]);
        t = Vector3f(m[12], m[13], m[14]);
    }
    // Starts a blended matrix by overwriting all columns; AddWeighted then accumulates further
    // matrices onto it. Neither normalises the weights, so they must sum to 1 to keep the scale:
    // translations 4 and 8 with weights 0.75 and 0.25 give 3 + 2 = 5.
    void SetWeighted(const float* m, float w)
    {
        Set(m);
        x *= w;
        y *= w;
        z *= w;
        t *= w;
    }
    void AddWeighted(const float* m, float w)
    {
        x += Vector3f(m[0], m[1], m[2]) * w;
        y += Vector3f(m[4], m[5], m[6]) * w;
        z += Vector3f(m[8], m[9], m[10]) * w;
        t += Vector3f(m[12], m[13], m[14]) * w;
    }
};

// What follows a vertex's position and normal: its copied words, then its tangent, transformed by
// writeTangent(out, tangent) and given its own w.
template <bool kTangent, int kCopyWords, class WriteTangent>
inline void WriteCopiedWordsAndTangent(Byte*& out, const Byte*& copy, const Byte*& tangent, int stride,
                                       WriteTangent writeTangent)
{
    // With no copied words the copy pointer is neither read nor advanced. The output moves by the
    // packed size, the source by the full stride.
    if (kCopyWords > 0)
    {
        std::memcpy(out, copy, kCopyWords * 4);
        out += kCopyWords * 4;
        copy += stride;
    }
    if (kTangent)
    {
        // The tangent goes first because writeTangent may store four lanes; the copy of w that
        // follows replaces whatever landed in the fourth. Swapping the two would lose the source's
        // w.
        writeTangent(out, tangent);
        std::memcpy(out + 12, tangent + 12, 4);
        out += 16;
        tangent += stride;
    }
}

#if TALMAR_AFFINE_SSE
// The same vertices four lanes at a time, with the same additions in the same order. A source
// vertex with a normal holds 24 bytes from its position on, so its 16-byte loads stay inside it;
// a written field of four lanes spills into the next field, written after it (the last field of
// a vertex is written in three).
template <bool kTangent, int kCopyWords>
void TransformVerticesWithNormalsSSE(const Byte* src, const Byte* end, const Byte* copy, const Matrix4x4f& matrix,
                                     Byte* out, int stride, const Byte* tangent)
{
    AffineSSE m;
    m.Set(matrix.m_Data);
    while (src < end)
    {
        const __m128 position = AffineSSE::Load(src);   // x y z, the normal's x
        const __m128 fromZ = AffineSSE::Load(src + 8);   // z, the normal
        // Writes bytes 0 to 15 of the vertex, four more than the position needs. The normal,
        // stored next at offset 12, overwrites the surplus, so this order must stay.
        AffineSSE::Store(out, m.Point(position));
        // Lanes 1, 2, 3, 3 of (z, nx, ny, nz) give (nx, ny, nz, nz), which puts the normal in the
        // first three lanes without a load beyond byte 24.
        const __m128 normal = m.Vector(_mm_shuffle_ps(fromZ, fromZ, _MM_SHUFFLE(3, 3, 2, 1)));
        // A four-lane store at offset 12 reaches byte 27, four bytes past the normal. That is fine
        // when copied words or a tangent follow and overwrite them, but when the normal ends the
        // vertex it would run past the destination after the last one.
        if (kCopyWords > 0 || kTangent)
            AffineSSE::Store(out + 12, normal);
        else
            AffineSSE::StoreThree(out + 12, normal);
        out += 24;
        // The four-lane store stays inside the tangent's 16 output bytes, and the w copied
        // afterwards replaces the fourth lane. The load reads 16 bytes, which the source tangent
        // with its w fills.
        WriteCopiedWordsAndTangent<kTangent, kCopyWords>(out, copy, tangent, stride, [&m](Byte* o, const Byte* t) {
            AffineSSE::Store(o, m.Vector(AffineSSE::Load(t)));
        });
        src += stride;
    }
}
#endif

// Common body of all the transform kernels: the template flags fix the layout at compile time, so
// each instance runs its loop without testing the layout per vertex.
template <bool kNormal, bool kTangent, int kCopyWords>
void TransformVerticesStrided(const void* srcBegin, const void* srcEnd, const void* copySrc, const Matrix4x4f& matrix,
                              void* dst, int stride, const void* tangentSrc)
{
#if TALMAR_AFFINE_SSE
    // Only layouts with a normal take the SSE path. A position-only source vertex may hold just 12
    // bytes, and a 16-byte load from it could read past the end of the stream.
    if constexpr (kNormal)
    {
        TransformVerticesWithNormalsSSE<kTangent, kCopyWords>(
            static_cast<const Byte*>(srcBegin), static_cast<const Byte*>(srcEnd), static_cast<const Byte*>(copySrc),
            matrix, static_cast<Byte*>(dst), stride, static_cast<const Byte*>(tangentSrc));
        return;
    }
#endif
    const Affine m(matrix);
    const Byte* src = static_cast<const Byte*>(srcBegin);
    const Byte* end = static_cast<const Byte*>(srcEnd);
    const Byte* copy = static_cast<const Byte*>(copySrc);
    const Byte* tangent = static_cast<const Byte*>(tangentSrc);
    Byte* out = static_cast<Byte*>(dst);
    // src moves only by stride, so stride must be positive or the loop would not end. An empty
    // range writes nothing.
    while (src < end)
    {
        StoreVector3(out, m.Point(LoadVector3(src)));
        out += 12;
        if (kNormal)
        {
            StoreVector3(out, m.Vector(LoadVector3(src + 12)));
            out += 12;
        }
        // The portable writer stores just the 12 bytes of the direction; the shared helper adds w
        // and advances the pointers for both paths.
        WriteCopiedWordsAndTangent<kTangent, kCopyWords>(out, copy, tangent, stride, [&m](Byte* o, const Byte* t) {
            StoreVector3(o, m.Vector(LoadVector3(t)));
        });
        src += stride;
    }
}

} // namespace

// k serves both as the last digit of the function name and as the template's word count, which
// keeps the two in step. The layouts without a tangent pass nullptr, which is never read because
// kTangent is false.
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
// These counts must match the header's declarations and the three lookup tables below. A further
// count needs a new line here and there, a longer table and a wider range check.
TALMAR_DEFINE_TRANSFORM_KERNELS(0)
TALMAR_DEFINE_TRANSFORM_KERNELS(1)
TALMAR_DEFINE_TRANSFORM_KERNELS(2)
TALMAR_DEFINE_TRANSFORM_KERNELS(3)
TALMAR_DEFINE_TRANSFORM_KERNELS(4)
TALMAR_DEFINE_TRANSFORM_KERNELS(5)
#undef TALMAR_DEFINE_TRANSFORM_KERNELS

TransformVerticesFunc GetTransformVerticesKernelXYZ(int copyWords)
{
    // The index is the copy-word count itself, so the entries must stay in ascending order.
    static const TransformVerticesFunc kKernels[6] = {
        s_TransformVertices_Strided_XYZ_0, s_TransformVertices_Strided_XYZ_1, s_TransformVertices_Strided_XYZ_2,
        s_TransformVertices_Strided_XYZ_3, s_TransformVertices_Strided_XYZ_4, s_TransformVertices_Strided_XYZ_5};
    // The range is tested before the table is read: 5 returns the last kernel, while 6 or -1
    // returns null.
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
    // A table of its own is needed because these kernels take the extra tangent source and so have
    // another function type.
    static const TransformVerticesTangentFunc kKernels[6] = {
        s_TransformVertices_Strided_XYZNT_0, s_TransformVertices_Strided_XYZNT_1,
        s_TransformVertices_Strided_XYZNT_2, s_TransformVertices_Strided_XYZNT_3,
        s_TransformVertices_Strided_XYZNT_4, s_TransformVertices_Strided_XYZNT_5};
    return copyWords >= 0 && copyWords < 6 ? kKernels[copyWords] : nullptr;
}

// Wraps one instance of the shared skinning loop in a plain function, with Affine as the matrix
// type that makes it the portable version.
#define TALMAR_DEFINE_SKIN_KERNEL(name, bones, normal, tangent, copyWords)                                     \
    void name(const Matrix4x4f* skinMatrices, const void* srcBegin, const void* srcEnd, const void* influences, \
              void* dst)                                                                                        \
    {                                                                                                           \
        skinning::SkinVertices<Affine, bones, normal, tangent, copyWords>(skinMatrices, srcBegin, srcEnd,      \
                                                                           influences, dst);                \
    }
// Makes the six layouts for one bone count. Names without Copy4Ints copy two words, those with it
// four; normals are on unless the name says NoNormals, and Tangents variants have both.
#define TALMAR_DEFINE_SKIN_KERNELS(suffix, bones)                                                              \
    TALMAR_DEFINE_SKIN_KERNEL(s_SkinVertices##suffix, bones, true, false, 2)                                   \
    TALMAR_DEFINE_SKIN_KERNEL(s_SkinVertices##suffix##_Copy4Ints, bones, true, false, 4)                       \
    TALMAR_DEFINE_SKIN_KERNEL(s_SkinVertices##suffix##_NoNormals, bones, false, false, 2)                      \
    TALMAR_DEFINE_SKIN_KERNEL(s_SkinVertices##suffix##_NoNormals_Copy4Ints, bones, false, false, 4)            \
    TALMAR_DEFINE_SKIN_KERNEL(s_SkinVertices##suffix##_Tangents, bones, true, true, 2)                         \
    TALMAR_DEFINE_SKIN_KERNEL(s_SkinVertices##suffix##_Tangents_Copy4Ints, bones, true, true, 4)
// The suffix is left empty for one bone, giving names such as s_SkinVertices_Tangents, whereas
// 2Bones gives s_SkinVertices2Bones_Tangents.
TALMAR_DEFINE_SKIN_KERNELS(, 1)
TALMAR_DEFINE_SKIN_KERNELS(2Bones, 2)
TALMAR_DEFINE_SKIN_KERNELS(4Bones, 4)
#undef TALMAR_DEFINE_SKIN_KERNELS
#undef TALMAR_DEFINE_SKIN_KERNEL

namespace
{
const SkinKernelTable& PortableSkinKernels()
{
    // Indexed as [bones][layout][copy]: bones 1, 2, 4; layout normals, no normals, normals with
    // tangents; copy 2 or 4 words. GetSkinVerticesKernel computes its indices to this order. All
    // entries share one signature, so a misplaced one would compile and run the wrong layout.
    static const SkinKernelTable kKernels = {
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
    return kKernels;
}

// Asked of the processor in code built for the baseline, before any AVX2 code runs.
bool ProcessorHasAVX2AndFMA()
{
#if defined(__x86_64__)
    // Gathers the processor data that __builtin_cpu_supports reads. FMA is tested separately
    // because it is a feature of its own, not implied by AVX2.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

// The table of a set, null where this program has no such build or the processor cannot run it.
const SkinKernelTable* SkinKernelsOfSet(SkinKernelSet set)
{
    // Support is checked first, so a table is not handed out merely because the program contains
    // it; the processor must be able to run it too.
    if (!IsSkinKernelSetSupported(set))
        return nullptr;
    switch (set)
    {
    case kSkinKernelsPortable:
        return &PortableSkinKernels();
    case kSkinKernelsSSE:
        return GetSkinKernelsSSE();
    case kSkinKernelsAVX2:
        return GetSkinKernelsAVX2();
    default:
        return nullptr;
    }
}
} // namespace

bool IsSkinKernelSetSupported(SkinKernelSet set)
{
    switch (set)
    {
    case kSkinKernelsPortable:
        return true;
    case kSkinKernelsSSE:
        return GetSkinKernelsSSE() != nullptr;
    case kSkinKernelsAVX2:
    {
        // The processor test stands first, so on a machine without these features
        // GetSkinKernelsAVX2 is not even called. The static keeps the answer, and its
        // initialisation is thread-safe.
        static const bool kSupported = ProcessorHasAVX2AndFMA() && GetSkinKernelsAVX2() != nullptr;
        return kSupported;
    }
    default:
        return false;
    }
}

SkinKernelSet GetFastestSkinKernelSet()
{
    // Tried from widest to plainest and kept after the first call. The portable set is always
    // supported, so there is always a result.
    static const SkinKernelSet kFastest = IsSkinKernelSetSupported(kSkinKernelsAVX2)  ? kSkinKernelsAVX2
                                          : IsSkinKernelSetSupported(kSkinKernelsSSE) ? kSkinKernelsSSE
                                                                                      : kSkinKernelsPortable;
    return kFastest;
}

const char* GetSkinKernelSetName(SkinKernelSet set)
{
    switch (set)
    {
    case kSkinKernelsPortable:
        return "portable";
    case kSkinKernelsSSE:
        return "SSE";
    case kSkinKernelsAVX2:
        return "AVX2+FMA";
    default:
        return "unknown";
    }
}

SkinVerticesFunc GetSkinVerticesKernel(int bonesPerVertex, bool normals, bool tangents, int copyWords, SkinKernelSet set)
{
    const SkinKernelTable* table = SkinKernelsOfSet(set);
    // Maps 1, 2, 4 to rows 0, 1, 2 and anything else, such as 3, to -1. For example, 4 bones with
    // normals, tangents and 2 copy words become [2][2][0], which is s_SkinVertices4Bones_Tangents
    // in the portable set.
    int bones = bonesPerVertex == 1 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 4 ? 2 : -1;
    // Tangents without normals have no kernel and give -1.
    int layout = tangents ? (normals ? 2 : -1) : (normals ? 0 : 1);
    int copy = copyWords == 2 ? 0 : copyWords == 4 ? 1 : -1;
    // All indices must pass here before the table is read, since -1 would index outside it.
    if (table == nullptr || bones < 0 || layout < 0 || copy < 0)
        return nullptr;
    return (*table)[bones][layout][copy];
}

SkinVerticesFunc GetSkinVerticesKernel(int bonesPerVertex, bool normals, bool tangents, int copyWords)
{
    // The fastest set is a supported one, so null here means an unavailable combination of bones,
    // layout and copy words.
    return GetSkinVerticesKernel(bonesPerVertex, normals, tangents, copyWords, GetFastestSkinKernelSet());
}
