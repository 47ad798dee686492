// Three-component float vector and the free functions that work on it.
#pragma once

#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

class Vector3f
{
public:
    float x, y, z;

    DECLARE_SERIALIZE_NO_PPTR(Vector3f)

    constexpr Vector3f() : x(0.0F), y(0.0F), z(0.0F) {}
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    explicit Vector3f(const float* data) : x(data[0]), y(data[1]), z(data[2]) {}

    void Set(float inX, float inY, float inZ)
    {
        x = inX;
        y = inY;
        z = inZ;
    }
    void Set(const float* data)
    {
        x = data[0];
        y = data[1];
        z = data[2];
    }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Vector3f& operator+=(const Vector3f& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3f& operator-=(const Vector3f& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3f& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3f& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    Vector3f operator-() const { return Vector3f(-x, -y, -z); }
    bool operator==(const Vector3f& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3f& v) const { return !(*this == v); }

    static const float epsilon; // 1e-5, the tolerance of the Safe operations
    static const float infinity;
    static const Vector3f zero;
    static const Vector3f one;
    static const Vector3f xAxis;
    static const Vector3f yAxis;
    static const Vector3f zAxis;
    static const Vector3f infinityVec;
};

inline const float Vector3f::epsilon = 0.00001F;
inline const float Vector3f::infinity = std::numeric_limits<float>::infinity();
inline const Vector3f Vector3f::zero(0.0F, 0.0F, 0.0F);
inline const Vector3f Vector3f::one(1.0F, 1.0F, 1.0F);
inline const Vector3f Vector3f::xAxis(1.0F, 0.0F, 0.0F);
inline const Vector3f Vector3f::yAxis(0.0F, 1.0F, 0.0F);
inline const Vector3f Vector3f::zAxis(0.0F, 0.0F, 1.0F);
inline const Vector3f Vector3f::infinityVec(std::numeric_limits<float>::infinity(),
                                            std::numeric_limits<float>::infinity(),
                                            std::numeric_limits<float>::infinity());

template <class TransferFunction> void Vector3f::Transfer(TransferFunction& transfer)
{
    TRANSFER(x);
    TRANSFER(y);
    TRANSFER(z);
}

inline Vector3f operator+(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vector3f operator-(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vector3f operator*(const Vector3f& v, float s) { return Vector3f(v.x * s, v.y * s, v.z * s); }
inline Vector3f operator*(float s, const Vector3f& v) { return Vector3f(v.x * s, v.y * s, v.z * s); }
inline Vector3f operator/(const Vector3f& v, float s) { return Vector3f(v.x / s, v.y / s, v.z / s); }

inline Vector3f Scale(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z); }
inline float Dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float SqrMagnitude(const Vector3f& v) { return Dot(v, v); }
inline float Magnitude(const Vector3f& v) { return SqrtImpl(Dot(v, v)); }

// Divides by the length without a zero test.
inline Vector3f Normalize(const Vector3f& v) { return v / Magnitude(v); }
// The vector divided by its length when that is above 1e-5, else defaultV (the zero vector unless given).
inline Vector3f NormalizeSafe(const Vector3f& v, const Vector3f& defaultV = Vector3f::zero)
{
    float mag = Magnitude(v);
    if (mag > Vector3f::epsilon)
        return v / mag;
    return defaultV;
}
// v * (1 / sqrt(x*x + y*y + z*z)) with an exact root and division; the zero vector stays zero.
inline Vector3f NormalizeFast(const Vector3f& v)
{
    float sqr = v.x * v.x + v.y * v.y + v.z * v.z;
    if (sqr == 0.0F)
        return Vector3f::zero;
    return v * (1.0F / SqrtImpl(sqr));
}

inline Vector3f Lerp(const Vector3f& from, const Vector3f& to, float t) { return to * t + from * (1.0F - t); }
inline Vector3f Abs(const Vector3f& v) { return Vector3f(Abs(v.x), Abs(v.y), Abs(v.z)); }
// Per axis b's component when it is less than a's, else a's (ties and NaN keep a's).
inline Vector3f PerAxisMin(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z);
}
// Per axis b's component when a's is less than b's, else a's (ties and NaN keep a's).
inline Vector3f PerAxisMax(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y, a.z < b.z ? b.z : a.z);
}
inline Vector3f min(const Vector3f& a, const Vector3f& b) { return PerAxisMin(a, b); }
inline Vector3f max(const Vector3f& a, const Vector3f& b) { return PerAxisMax(a, b); }
// Each component divided by s; no zero test.
inline Vector3f& DivideInPlace(Vector3f& v, float s)
{
    v.x /= s;
    v.y /= s;
    v.z /= s;
    return v;
}
inline Vector3f Inverse(const Vector3f& v) { return Vector3f(1.0F / v.x, 1.0F / v.y, 1.0F / v.z); }
inline bool CompareApproximately(const Vector3f& a, const Vector3f& b, float maxDist = 0.00001F)
{
    return SqrMagnitude(b - a) <= maxDist * maxDist;
}
inline bool IsFinite(const Vector3f& v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }
inline bool IsNormalized(const Vector3f& v, float epsilon = 0.00001F)
{
    return CompareApproximately(SqrMagnitude(v), 1.0F, epsilon);
}

// Spherical interpolation of two vectors, t clamped to 0..1: the direction turns about the
// normalised cross product by t times the angle and the length moves linearly. Nearly parallel or
// too-short inputs fall back to linear interpolation.
Vector3f Slerp(const Vector3f& from, const Vector3f& to, float t);
// Turns current toward target by at most maxRadiansDelta and changes its length by at most maxMagnitudeDelta.
Vector3f RotateTowards(const Vector3f& current, const Vector3f& target, float maxRadiansDelta,
                       float maxMagnitudeDelta);
// Moves current straight toward target by at most maxDistanceDelta.
Vector3f MoveTowards(const Vector3f& current, const Vector3f& target, float maxDistanceDelta);
// Normalises normal ((1, 0, 0) when shorter than 1e-5), removes from tangent its part along the
// normal and normalises it (a perpendicular unit vector when the remainder is shorter than 1e-5).
void OrthoNormalize(Vector3f* normal, Vector3f* tangent);
// The same, then binormal loses its parts along normal and tangent and is normalised.
void OrthoNormalize3(Vector3f* normal, Vector3f* tangent, Vector3f* binormal);
// A unit vector perpendicular to n (n need not be normalised, but must not be zero).
Vector3f OrthoNormalVectorFast(const Vector3f& n);
