// The skinning kernels in SSE intrinsics (the x86-64 baseline): one four-float register per matrix
// column, the bones blended with multiply and add.
#include "Runtime/Math/SkinKernelSets.h"

#if defined(__x86_64__) && defined(__SSE2__)

#include "Runtime/Math/SkinVerticesLoop.h"

#include <xmmintrin.h>

namespace
{
using skinning::Byte;

struct AffineSSE
{
    __m128 x, y, z, t; // lane 3 of each column is the matrix's bottom row, never stored

    static __m128 Load(const Byte* p) { return _mm_loadu_ps(reinterpret_cast<const float*>(p)); }
    static void Store(Byte* p, __m128 v) { _mm_storeu_ps(reinterpret_cast<float*>(p), v); }
    void Set(const float* m)
    {
        x = _mm_loadu_ps(m);
        y = _mm_loadu_ps(m + 4);
        z = _mm_loadu_ps(m + 8);
        t = _mm_loadu_ps(m + 12);
    }
    void SetWeighted(const float* m, float weight)
    {
        const __m128 w = _mm_set1_ps(weight);
        x = _mm_mul_ps(_mm_loadu_ps(m), w);
        y = _mm_mul_ps(_mm_loadu_ps(m + 4), w);
        z = _mm_mul_ps(_mm_loadu_ps(m + 8), w);
        t = _mm_mul_ps(_mm_loadu_ps(m + 12), w);
    }
    void AddWeighted(const float* m, float weight)
    {
        const __m128 w = _mm_set1_ps(weight);
        x = _mm_add_ps(x, _mm_mul_ps(_mm_loadu_ps(m), w));
        y = _mm_add_ps(y, _mm_mul_ps(_mm_loadu_ps(m + 4), w));
        z = _mm_add_ps(z, _mm_mul_ps(_mm_loadu_ps(m + 8), w));
        t = _mm_add_ps(t, _mm_mul_ps(_mm_loadu_ps(m + 12), w));
    }
    __m128 Vector(__m128 v) const
    {
        __m128 r = _mm_mul_ps(x, _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0)));
        r = _mm_add_ps(r, _mm_mul_ps(y, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1))));
        return _mm_add_ps(r, _mm_mul_ps(z, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2))));
    }
    __m128 Point(__m128 v) const { return _mm_add_ps(Vector(v), t); }
};
} // namespace

const SkinKernelTable* GetSkinKernelsSSE()
{
    static const SkinKernelTable* kTable = [] {
        static SkinKernelTable table;
        skinning::FillSkinKernelTable<AffineSSE>(table);
        return &table;
    }();
    return kTable;
}

#else

const SkinKernelTable* GetSkinKernelsSSE()
{
    return nullptr;
}

#endif
