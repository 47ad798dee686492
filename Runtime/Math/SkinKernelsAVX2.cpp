// The skinning kernels in AVX2 with FMA: two matrix columns per eight-float register, so a bone is
// blended in two fused multiply-adds. This source alone is compiled for AVX2 and FMA, and the kernel
// choice runs it only where the processor reports both. It includes no header with inline code
// (SkinKernelTypes.h only declares), so no function it compiles is shared with other sources, and
// nothing in it runs before that check, not even the filling of its table.
#include "Runtime/Math/SkinKernelSets.h"

#if defined(__x86_64__) && defined(__AVX2__) && defined(__FMA__)

#include "Runtime/Math/SkinVerticesLoop.h"

#include <cstdint>
#include <cstring>
#include <immintrin.h>

namespace
{
using skinning::Byte;

struct AffineAVX2
{
    __m256 xy, zt; // columns x | y and z | t; lane 3 of each column is the bottom row, never stored

    static __m128 Load(const Byte* p) { return _mm_loadu_ps(reinterpret_cast<const float*>(p)); }
    static void Store(Byte* p, __m128 v) { _mm_storeu_ps(reinterpret_cast<float*>(p), v); }
    void Set(const float* m)
    {
        xy = _mm256_loadu_ps(m);
        zt = _mm256_loadu_ps(m + 8);
    }
    void SetWeighted(const float* m, float weight)
    {
        const __m256 w = _mm256_set1_ps(weight);
        xy = _mm256_mul_ps(_mm256_loadu_ps(m), w);
        zt = _mm256_mul_ps(_mm256_loadu_ps(m + 8), w);
    }
    void AddWeighted(const float* m, float weight)
    {
        const __m256 w = _mm256_set1_ps(weight);
        xy = _mm256_fmadd_ps(_mm256_loadu_ps(m), w, xy);
        zt = _mm256_fmadd_ps(_mm256_loadu_ps(m + 8), w, zt);
    }
    // x * v.x + y * v.y + z * v.z + base.
    __m128 Combine(__m128 v, __m128 base) const
    {
        __m128 r = _mm_fmadd_ps(_mm256_castps256_ps128(zt), _mm_permute_ps(v, _MM_SHUFFLE(2, 2, 2, 2)), base);
        r = _mm_fmadd_ps(_mm256_extractf128_ps(xy, 1), _mm_permute_ps(v, _MM_SHUFFLE(1, 1, 1, 1)), r);
        return _mm_fmadd_ps(_mm256_castps256_ps128(xy), _mm_permute_ps(v, _MM_SHUFFLE(0, 0, 0, 0)), r);
    }
    __m128 Point(__m128 v) const { return Combine(v, _mm256_extractf128_ps(zt, 1)); }
    __m128 Vector(__m128 v) const { return Combine(v, _mm_setzero_ps()); }

    // SetWeighted and three AddWeighted in the same order, with the four weights read in one load
    // and the four indices in two: the kernel is bound by its loads, not by its arithmetic.
    void SetFourBones(const Matrix4x4f* matrices, const Byte* influence)
    {
        std::uint64_t bones01, bones23;
        std::memcpy(&bones01, influence + 16, 8);
        std::memcpy(&bones23, influence + 24, 8);
        const __m128 weights = _mm_loadu_ps(reinterpret_cast<const float*>(influence));
        const __m256 w = _mm256_set_m128(weights, weights);
        const float* m0 = skinning::MatrixData(matrices, (std::int32_t)(std::uint32_t)bones01);
        const float* m1 = skinning::MatrixData(matrices, (std::int32_t)(bones01 >> 32));
        const float* m2 = skinning::MatrixData(matrices, (std::int32_t)(std::uint32_t)bones23);
        const float* m3 = skinning::MatrixData(matrices, (std::int32_t)(bones23 >> 32));
        const __m256 w0 = _mm256_permute_ps(w, _MM_SHUFFLE(0, 0, 0, 0));
        xy = _mm256_mul_ps(_mm256_loadu_ps(m0), w0);
        zt = _mm256_mul_ps(_mm256_loadu_ps(m0 + 8), w0);
        const __m256 w1 = _mm256_permute_ps(w, _MM_SHUFFLE(1, 1, 1, 1));
        xy = _mm256_fmadd_ps(_mm256_loadu_ps(m1), w1, xy);
        zt = _mm256_fmadd_ps(_mm256_loadu_ps(m1 + 8), w1, zt);
        const __m256 w2 = _mm256_permute_ps(w, _MM_SHUFFLE(2, 2, 2, 2));
        xy = _mm256_fmadd_ps(_mm256_loadu_ps(m2), w2, xy);
        zt = _mm256_fmadd_ps(_mm256_loadu_ps(m2 + 8), w2, zt);
        const __m256 w3 = _mm256_permute_ps(w, _MM_SHUFFLE(3, 3, 3, 3));
        xy = _mm256_fmadd_ps(_mm256_loadu_ps(m3), w3, xy);
        zt = _mm256_fmadd_ps(_mm256_loadu_ps(m3 + 8), w3, zt);
    }

    // Point and Vector at once: the position in the low half, the normal in the high half of one
    // register, each half going through Combine's steps (the normal's base is zero). The columns
    // are doubled across the halves and the vertex's components spread within each half by
    // shuffles, so the vertex is read in two loads instead of one per component.
    void StorePointAndNormal(Byte* out, const Byte* src) const
    {
        const __m256 xx = _mm256_permute2f128_ps(xy, xy, 0x00);
        const __m256 yy = _mm256_permute2f128_ps(xy, xy, 0x11);
        const __m256 zz = _mm256_permute2f128_ps(zt, zt, 0x00);
        const __m256 base = _mm256_permute2f128_ps(zt, zt, 0x81); // translation | zero
        const __m256 v = _mm256_set_m128(Load(src + 12), Load(src));
        __m256 r = _mm256_fmadd_ps(zz, _mm256_permute_ps(v, _MM_SHUFFLE(2, 2, 2, 2)), base);
        r = _mm256_fmadd_ps(yy, _mm256_permute_ps(v, _MM_SHUFFLE(1, 1, 1, 1)), r);
        r = _mm256_fmadd_ps(xx, _mm256_permute_ps(v, _MM_SHUFFLE(0, 0, 0, 0)), r);
        Store(out, _mm256_castps256_ps128(r));
        Store(out + 12, _mm256_extractf128_ps(r, 1));
    }
};
} // namespace

const SkinKernelTable* GetSkinKernelsAVX2()
{
    static const SkinKernelTable* kTable = [] {
        static SkinKernelTable table;
        skinning::FillSkinKernelTable<AffineAVX2>(table);
        return &table;
    }();
    return kTable;
}

#else

const SkinKernelTable* GetSkinKernelsAVX2()
{
    return nullptr;
}

#endif
