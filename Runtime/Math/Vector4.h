// Four-component float vector.
#pragma once

#include "Runtime/Math/Vector3.h"

// Holds four floats in the order x, y, z, w and supplies componentwise arithmetic, dot product,
// length and interpolation on them. Compound operators change the object in place, while the free
// operators build new values. Length and approximate comparison both rest on the four-component
// Dot, so w counts as much as the other three.
class Vector4f
{
public:
    float x, y, z, w;

    DECLARE_SERIALIZE_NO_PPTR(Vector4f)

    constexpr Vector4f() : x(0.0F), y(0.0F), z(0.0F), w(0.0F) {}
    constexpr Vector4f(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    Vector4f(const Vector3f& v, float inW) : x(v.x), y(v.y), z(v.z), w(inW) {}
    explicit Vector4f(const float* data) : x(data[0]), y(data[1]), z(data[2]), w(data[3]) {}

    void Set(float inX, float inY, float inZ, float inW)
    {
        x = inX;
        y = inY;
        z = inZ;
        w = inW;
    }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    // Steps from x by i, so the four floats must stay adjacent and in this order; i must be 0 to
    // 3, with no range check.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Vector4f& operator+=(const Vector4f& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    Vector4f& operator-=(const Vector4f& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    Vector4f& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    Vector4f operator-() const { return Vector4f(-x, -y, -z, -w); }
    // Exact comparison: 0 equals -0, and a vector with a NaN component is unequal even to itself.
    bool operator==(const Vector4f& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const Vector4f& v) const { return !(*this == v); }

    static const Vector4f zero;
    static const Vector4f one;
};

inline const Vector4f Vector4f::zero(0.0F, 0.0F, 0.0F, 0.0F);
inline const Vector4f Vector4f::one(1.0F, 1.0F, 1.0F, 1.0F);

template <class TransferFunction> void Vector4f::Transfer(TransferFunction& transfer)
{
    TRANSFER(x);
    TRANSFER(y);
    TRANSFER(z);
    TRANSFER(w);
}

inline Vector4f operator+(const Vector4f& a, const Vector4f& b)
{
    return Vector4f(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline Vector4f operator-(const Vector4f& a, const Vector4f& b)
{
    return Vector4f(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline Vector4f operator*(const Vector4f& v, float s) { return Vector4f(v.x * s, v.y * s, v.z * s, v.w * s); }
inline Vector4f operator*(float s, const Vector4f& v) { return Vector4f(v.x * s, v.y * s, v.z * s, v.w * s); }
inline Vector4f operator/(const Vector4f& v, float s) { return Vector4f(v.x / s, v.y / s, v.z / s, v.w / s); }
inline float Dot(const Vector4f& a, const Vector4f& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float SqrMagnitude(const Vector4f& v) { return Dot(v, v); }
inline float Magnitude(const Vector4f& v) { return SqrtImpl(Dot(v, v)); }
inline Vector4f Scale(const Vector4f& a, const Vector4f& b)
{
    return Vector4f(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
}
// t is not clamped, so values outside 0..1 extrapolate: from 2 to 4 at t = 1.5 gives 6 - 1 = 5.
inline Vector4f Lerp(const Vector4f& from, const Vector4f& to, float t) { return to * t + from * (1.0F - t); }
// Compares squared lengths to avoid a root. maxDist bounds the whole four-dimensional distance,
// not each component, and a NaN gives false.
inline bool CompareApproximately(const Vector4f& a, const Vector4f& b, float maxDist = 0.00001F)
{
    return SqrMagnitude(b - a) <= maxDist * maxDist;
}
