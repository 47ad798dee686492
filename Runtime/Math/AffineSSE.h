// A 3x4 affine matrix in SSE registers (the x86-64 baseline): one four-float register per column of
// the matrix and its translation. A point is x * v.x + y * v.y + z * v.z + t, added in that order,
// as the portable kernels add it, so both give the same bits.
#pragma once

#if defined(__x86_64__) && defined(__SSE2__)
#define TALMAR_AFFINE_SSE 1

#include <cstdint>
#include <xmmintrin.h>

struct AffineSSE
{
    __m128 x, y, z, t; // lane 3 of each column is the matrix's bottom row, never stored

    static __m128 Load(const std::uint8_t* p) { return _mm_loadu_ps(reinterpret_cast<const float*>(p)); }
    static void Store(std::uint8_t* p, __m128 v) { _mm_storeu_ps(reinterpret_cast<float*>(p), v); }
    // Lanes 0-2 only, for the last field of a packed vertex.
    static void StoreThree(std::uint8_t* p, __m128 v)
    {
        _mm_storel_pi(reinterpret_cast<__m64*>(p), v);
        _mm_store_ss(reinterpret_cast<float*>(p + 8), _mm_movehl_ps(v, v));
    }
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

#endif
