// Rand: the engine's small xorshift-128 generator (four 32-bit words), and the random helpers built
// on it. Each helper draws its numbers in a fixed order, so a seeded sequence is reproducible.
#pragma once

#include <cstdint>

#include "Runtime/Math/Vector3.h"

class Rand
{
public:
    explicit Rand(std::uint32_t seed = 0) { SetSeed(seed); }

    // x = seed; y = x * 1812433253 + 1; z = y * 1812433253 + 1; w = z * 1812433253 + 1 (mod 2^32).
    void SetSeed(std::uint32_t seed)
    {
        x = seed;
        y = x * 1812433253U + 1U;
        z = y * 1812433253U + 1U;
        w = z * 1812433253U + 1U;
    }
    std::uint32_t GetSeed() const { return x; }

    // t = x ^ (x << 11); x = y; y = z; z = w; w = w ^ (w >> 19) ^ t ^ (t >> 8); returns w.
    std::uint32_t Get()
    {
        std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

    // The low 23 bits of Get() as a float, times 1.1920930e-07 (bit pattern 0x34000001), in [0, 1).
    // The constant is one unit above 2^-23, so the product for all 23 bits set rounds up to exactly
    // 1; that one value is answered as the largest float below 1 to keep the result inside [0, 1).
    float GetFloat()
    {
        std::uint32_t bits = Get() & 0x007FFFFFU;
        float f = (float)bits * UInt32AsFloat(0x34000001U);
        return f < 1.0F ? f : kBiggestFloatSmallerThanOne;
    }

    std::uint32_t x, y, z, w;
};

// r = GetFloat(); r * a + (1 - r) * b. Callers pass the minimum as a, so r = 0 yields b.
inline float RangedRandom(Rand& r, float a, float b)
{
    float t = r.GetFloat();
    // Equal bounds give that bound exactly (the blend can land a rounding step off it); the draw is
    // made all the same, so what is drawn after does not depend on the bounds.
    return a == b ? a : t * a + (1.0F - t) * b;
}

// a < b: a + (Get() mod (b - a)); a == b: a without drawing; a > b: a - (Get() mod (a - b)).
// The difference and the modulo are unsigned, so the full int range is safe.
inline int RangedRandomInt(Rand& r, int a, int b)
{
    if (a < b)
    {
        std::uint32_t range = (std::uint32_t)b - (std::uint32_t)a;
        return (int)((std::uint32_t)a + r.Get() % range);
    }
    if (a > b)
    {
        std::uint32_t range = (std::uint32_t)a - (std::uint32_t)b;
        return (int)((std::uint32_t)a - r.Get() % range);
    }
    return a;
}

// z = RangedRandom(-1, 1); angle = RangedRandom(0, 2 pi); s = sqrt(1 - z*z); (s cos, s sin, z).
Vector3f RandomUnitVector(Rand& r);
// RandomUnitVector times GetFloat() ^ (1/3).
Vector3f RandomPointInsideUnitSphere(Rand& r);
// RandomPointInsideUnitSphere scaled per axis by extents.
Vector3f RandomPointInsideEllipsoid(Rand& r, const Vector3f& extents);
// v = RandomUnitVector; t = RangedRandom(minRange, 1); v * extents * t ^ (1/3).
Vector3f RandomPointBetweenEllipsoids(Rand& r, const Vector3f& extents, float minRange);
// a = GetFloat(), b = GetFloat(); folded when a + b > 1; (a, b, 1 - a - b).
Vector3f RandomBarycentricCoordinate(Rand& r);
// (RangedRandom(-e.x, e.x), RangedRandom(-e.y, e.y), RangedRandom(-e.z, e.z)), x drawn first.
Vector3f RandomSignedVector(Rand& r, const Vector3f& extents);
