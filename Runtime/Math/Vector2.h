// Two-component float vector.
#pragma once

#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

// x and y are adjacent floats, which GetPtr and the index operators rely on: index 0 is x, 1 is y,
// and the index is not checked.
class Vector2f
{
public:
    float x, y;

    DECLARE_SERIALIZE_NO_PPTR(Vector2f)

    constexpr Vector2f() : x(0.0F), y(0.0F) {}
    constexpr Vector2f(float inX, float inY) : x(inX), y(inY) {}
    // Reads two consecutive floats, so data must point to at least that many.
    explicit Vector2f(const float* data) : x(data[0]), y(data[1]) {}

    void Set(float inX, float inY)
    {
        x = inX;
        y = inY;
    }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Vector2f& operator+=(const Vector2f& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2f& operator-=(const Vector2f& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vector2f& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Divides without a zero check: a zero s gives infinities or NaN.
    Vector2f& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }
    Vector2f operator-() const { return Vector2f(-x, -y); }
    // Exact comparison with no tolerance: 0 equals -0, and a vector holding NaN is unequal even to
    // itself. CompareApproximately is the tolerant test.
    bool operator==(const Vector2f& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vector2f& v) const { return !(*this == v); }

    static const Vector2f zero;
    static const Vector2f one;
    static const Vector2f xAxis;
    static const Vector2f yAxis;
};

// Defined outside the class because Vector2f is still incomplete inside it; inline lets several
// sources include the header and share one object.
inline const Vector2f Vector2f::zero(0.0F, 0.0F);
inline const Vector2f Vector2f::one(1.0F, 1.0F);
inline const Vector2f Vector2f::xAxis(1.0F, 0.0F);
inline const Vector2f Vector2f::yAxis(0.0F, 1.0F);

template <class TransferFunction> void Vector2f::Transfer(TransferFunction& transfer)
{
    TRANSFER(x);
    TRANSFER(y);
}

inline Vector2f operator+(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x + b.x, a.y + b.y); }
inline Vector2f operator-(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x - b.x, a.y - b.y); }
inline Vector2f operator*(const Vector2f& v, float s) { return Vector2f(v.x * s, v.y * s); }
inline Vector2f operator*(float s, const Vector2f& v) { return Vector2f(v.x * s, v.y * s); }
inline Vector2f operator/(const Vector2f& v, float s) { return Vector2f(v.x / s, v.y / s); }

inline Vector2f Scale(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x * b.x, a.y * b.y); }
inline float Dot(const Vector2f& a, const Vector2f& b) { return a.x * b.x + a.y * b.y; }
// Skips the square root, which is enough for comparing lengths against a squared limit.
inline float SqrMagnitude(const Vector2f& v) { return Dot(v, v); }
inline float Magnitude(const Vector2f& v) { return SqrtImpl(Dot(v, v)); }
// Needs a non-zero vector, since a zero one divides 0 by 0; NormalizeSafe covers that case.
inline Vector2f Normalize(const Vector2f& v) { return v / Magnitude(v); }
inline Vector2f NormalizeSafe(const Vector2f& v, const Vector2f& defaultV = Vector2f::zero)
{
    float mag = Magnitude(v);
    // A NaN magnitude fails this test too, so it also yields defaultV.
    if (mag > 0.00001F)
        return v / mag;
    return defaultV;
}
// t is not clamped, so values outside 0 to 1 extrapolate. From 2 to 6 at t = 0.25 a component is 6
// * 0.25 + 2 * 0.75 = 3.
inline Vector2f Lerp(const Vector2f& from, const Vector2f& to, float t) { return to * t + from * (1.0F - t); }
inline Vector2f Abs(const Vector2f& v) { return Vector2f(Abs(v.x), Abs(v.y)); }
// Works per component, so the result can differ from both inputs: (1, 5) and (3, 2) give (1, 2).
inline Vector2f min(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y);
}
inline Vector2f max(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y);
}
// Compares squared distances to avoid the root; a gap of exactly (3, 4) passes with maxDist 5, as
// 25 <= 25.
inline bool CompareApproximately(const Vector2f& a, const Vector2f& b, float maxDist = 0.00001F)
{
    return SqrMagnitude(b - a) <= maxDist * maxDist;
}
inline bool IsFinite(const Vector2f& v) { return IsFinite(v.x) && IsFinite(v.y); }
