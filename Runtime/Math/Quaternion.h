// Rotation quaternion (x, y, z, w); the identity is (0, 0, 0, 1).
#pragma once

#include "Runtime/Math/Vector3.h"

class Matrix3x3f;
class Matrix4x4f;

class Quaternionf
{
public:
    float x, y, z, w;

    DECLARE_SERIALIZE_NO_PPTR(Quaternionf)

    constexpr Quaternionf() : x(0.0F), y(0.0F), z(0.0F), w(1.0F) {}
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    explicit Quaternionf(const float* data) : x(data[0]), y(data[1]), z(data[2]), w(data[3]) {}

    void Set(float inX, float inY, float inZ, float inW)
    {
        x = inX;
        y = inY;
        z = inZ;
        w = inW;
    }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    bool operator==(const Quaternionf& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quaternionf& q) const { return !(*this == q); }

    Quaternionf& operator+=(const Quaternionf& q)
    {
        x += q.x;
        y += q.y;
        z += q.z;
        w += q.w;
        return *this;
    }
    Quaternionf& operator-=(const Quaternionf& q)
    {
        x -= q.x;
        y -= q.y;
        z -= q.z;
        w -= q.w;
        return *this;
    }
    Quaternionf& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // this = this * q; every input is read before anything is written.
    Quaternionf& operator*=(const Quaternionf& q);
    Quaternionf& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static Quaternionf identity() { return Quaternionf(0.0F, 0.0F, 0.0F, 1.0F); }
};

template <class TransferFunction> void Quaternionf::Transfer(TransferFunction& transfer)
{
    TRANSFER(x);
    TRANSFER(y);
    TRANSFER(z);
    TRANSFER(w);
}

// a x b: the rotation b is applied first, then a.
inline Quaternionf MultiplyQuaternions(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                       a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}
inline Quaternionf operator*(const Quaternionf& a, const Quaternionf& b) { return MultiplyQuaternions(a, b); }
inline Quaternionf& Quaternionf::operator*=(const Quaternionf& q)
{
    *this = MultiplyQuaternions(*this, q);
    return *this;
}
inline Quaternionf operator+(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline Quaternionf operator-(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline Quaternionf operator-(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, -q.w); }
// Each component times s.
inline Quaternionf ScaleQuaternion(float s, const Quaternionf& q) { return Quaternionf(q.x * s, q.y * s, q.z * s, q.w * s); }
inline Quaternionf operator*(float s, const Quaternionf& q) { return ScaleQuaternion(s, q); }
inline Quaternionf operator*(const Quaternionf& q, float s) { return ScaleQuaternion(s, q); }
// Each component divided by s; no zero test.
inline Quaternionf DividedBy(const Quaternionf& q, float s) { return Quaternionf(q.x / s, q.y / s, q.z / s, q.w / s); }
inline Quaternionf& DivideInPlace(Quaternionf& q, float s)
{
    q /= s;
    return q;
}

inline float Dot(const Quaternionf& a, const Quaternionf& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float SqrMagnitude(const Quaternionf& q) { return Dot(q, q); }
inline float Magnitude(const Quaternionf& q) { return SqrtImpl(SqrMagnitude(q)); }
// (-x, -y, -z, w).
inline Quaternionf Conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }
inline Quaternionf ReverseRotation(const Quaternionf& q) { return Conjugate(q); }
// Inverse of a unit quaternion: the conjugate, without division by the squared length.
inline Quaternionf Inverse(const Quaternionf& q) { return Conjugate(q); }

// Divides by sqrt(x*x + y*y + z*z + w*w) with no zero test (a zero quaternion gives NaN).
inline Quaternionf Normalize(const Quaternionf& q)
{
    float sqr = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return DividedBy(q, SqrtImpl(sqr));
}
// Normalised, or the identity when the length is below 1e-5.
inline Quaternionf NormalizeSafe(const Quaternionf& q)
{
    float mag = Magnitude(q);
    if (mag < Vector3f::epsilon)
        return Quaternionf::identity();
    return DividedBy(q, mag);
}

inline bool CompareApproximately(const Quaternionf& a, const Quaternionf& b, float maxDist = 0.00001F)
{
    return SqrMagnitude(a - b) <= maxDist * maxDist;
}
// True when both describe the same rotation (q and -q included).
inline bool CompareRotations(const Quaternionf& a, const Quaternionf& b, float maxDist = 0.00001F)
{
    return CompareApproximately(a, b, maxDist) || CompareApproximately(a, -b, maxDist);
}
inline bool IsFinite(const Quaternionf& q) { return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w); }

// The vector rotated by the unit quaternion.
Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v);
inline Vector3f operator*(const Quaternionf& q, const Vector3f& v) { return RotateVectorByQuat(q, v); }

// Component-wise interpolation (b negated when the dot product is negative), then normalised.
Quaternionf Lerp(const Quaternionf& a, const Quaternionf& b, float t);
// Spherical interpolation along the shorter arc; normalised linear interpolation when the cosine
// is at least 0.95. t is not clamped.
Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t);

// (axis * sin(angle/2), cos(angle/2)); the axis must be normalised.
Quaternionf AxisAngleToQuaternion(const Vector3f& axis, float angleRadians);
// Angle 2 * acos(w) and axis (x, y, z) / sqrt(1 - w*w) of a unit quaternion; the x axis when the
// angle is below 1e-6.
void QuaternionToAxisAngle(const Quaternionf& q, Vector3f* axis, float* angleRadians);

// qy * qx * qz from the half-angle sines and cosines (z is applied first, then x, then y).
Quaternionf EulerToQuaternion(const Vector3f& eulerRadians);
// The inverse of EulerToQuaternion, each angle in -0.0001 .. 6.2830853 radians; near the poles of
// x (|row 1, column 2| of the rotation at or above 0.999) x is +-pi/2 and z is 0.
Vector3f QuaternionToEuler(const Quaternionf& q);

void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& m);
// The rotation matrix with zero translation and bottom row (0, 0, 0, 1).
void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m);
// Trace method with the largest-diagonal fallback; the result is normalised.
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q);
void MatrixToQuaternion(const Matrix4x4f& m, Quaternionf& q);

// The rotation whose z axis is along forward and whose y axis is as close to up as possible.
// False (and q untouched) when forward is shorter than 1e-5 or parallel to up.
bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf* q);
// Identity when either vector is shorter than 1e-5, else the shortest rotation turning the
// direction of from onto the direction of to.
Quaternionf FromToQuaternion(const Vector3f& from, const Vector3f& to);
// Same as FromToQuaternion for already normalised directions.
Quaternionf FromToQuaternionSafe(const Vector3f& from, const Vector3f& to);

// LookRotationToQuaternion with the fallbacks callers rely on: when no rotation can be built from
// the two vectors (forward parallel to up), the shortest rotation from the z axis to forward; when
// forward is shorter than 1e-5, logs "Look rotation viewing vector is zero" (a plain log entry) and
// answers the identity.
Quaternionf LookRotation(const Vector3f& forward, const Vector3f& up = Vector3f::yAxis);
