// The skinning kernels in AVX2 with FMA: two matrix columns per eight-float register, so a bone is
// blended in two fused multiply-adds. This source alone is compiled for AVX2 and FMA, and the kernel
// choice runs it only where the processor reports both. It includes no header with inline code
// (SkinKernelTypes.h only declares), so no function it compiles is shared with other sources, and
// nothing in it runs before that check, not even the filling of its table.
#include "Runtime/Math/SkinKernelSets.h"

#if defined(__x86_64__) && defined(__AVX2__) && defined(__FMA__)

#include "Runtime/Math/SkinVerticesLoop.h"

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
