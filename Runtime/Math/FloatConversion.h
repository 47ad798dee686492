// Scalar helpers shared by the math types: constants, angle conversion, clamping, comparisons and
// integer bit tricks.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

const float kPI = 3.14159265358979323846F;
const float kTwoPI = 6.2831855F;
const float kDeg2Rad = 0.017453294F;       // degrees -> radians as a single constant
const float kBiggestFloatSmallerThanOne = 0.99999994F;

// Degrees to radians as (angle / 360) * 2 * pi.
inline float Deg2Rad(float degrees) { return degrees / 360.0F * 2.0F * kPI; }
// Radians to degrees as ((r * 0.5) / 3.1415927) * 360, in single precision and in that order.
inline float RadiansToDegrees(float radians)
{
    float half = radians * 0.5F;
    float turns = half / 3.1415927F;
    return turns * 360.0F;
}
inline float Rad2Deg(float radians) { return RadiansToDegrees(radians); }

template <class T> inline T clamp(const T& t, const T& t0, const T& t1)
{
    if (t < t0)
        return t0;
    if (t > t1)
        return t1;
    return t;
}
inline float clamp01(float f) { return clamp(f, 0.0F, 1.0F); }

inline float Abs(float v) { return v < 0.0F ? -v : v; }
inline int Abs(int v) { return v < 0 ? -v : v; }
inline float Sign(float v) { return v < 0.0F ? -1.0F : 1.0F; }
inline float SqrtImpl(float f) { return std::sqrt(f); }
inline float Sqr(float f) { return f * f; }
inline float Lerp(float from, float to, float t) { return to * t + from * (1.0F - t); }

inline bool CompareApproximately(float f0, float f1, float epsilon = 0.000001F)
{
    float dist = f0 - f1;
    dist = Abs(dist);
    return dist <= epsilon;
}

inline bool IsFinite(float f) { return std::isfinite(f); }
inline bool IsNAN(float f) { return f != f; }

inline int FloorfToInt(float f) { return (int)std::floor(f); }
inline int CeilfToInt(float f) { return (int)std::ceil(f); }
inline int RoundfToInt(float f) { return (int)std::floor(f + 0.5F); }

// Bit pattern of a float and back, without aliasing problems.
inline std::uint32_t FloatAsUInt32(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    return u;
}
inline float UInt32AsFloat(std::uint32_t u)
{
    float f;
    std::memcpy(&f, &u, sizeof(f));
    return f;
}

// The smallest power of two not below v, in unsigned 32-bit arithmetic: 0 gives 0, and so does
// anything above 2^31 (the sum wraps).
inline std::uint32_t NextPowerOfTwo(std::uint32_t v)
{
    v -= 1;
    v |= v >> 16;
    v |= v >> 8;
    v |= v >> 4;
    v |= v >> 2;
    v |= v >> 1;
    return v + 1;
}
// The power of two nearest to v; a tie gives the upper one.
inline std::uint32_t ClosestPowerOfTwo(std::uint32_t v)
{
    std::uint32_t nextPower = NextPowerOfTwo(v);
    std::uint32_t prevPower = nextPower >> 1;
    if (v - prevPower < nextPower - v)
        return prevPower;
    return nextPower;
}
inline bool IsPowerOfTwo(std::uint32_t v) { return (v & (v - 1)) == 0; }

// Index of the highest set bit (1 gives 0); -1 for 0.
inline int HighestBit(std::uint32_t v)
{
    if (v == 0)
        return -1;
    return 31 - __builtin_clz(v);
}
// Index of the lowest set bit; -1 for 0.
inline int LowestBit(std::uint32_t v)
{
    if (v == 0)
        return -1;
    return __builtin_ctz(v);
}
