// Shared helpers of the math tests: tolerant comparisons with readable failure output.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

// gtest prints values through operator<<; without these overloads a failed comparison would show
// raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Vector3f& v)
{
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Quaternionf& q)
{
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Matrix4x4f& m)
{
    // Starts on a new line so the four rows line up below each other in a message.
    os << "\n";
    for (int r = 0; r < 4; ++r)
        os << "  " << m.Get(r, 0) << " " << m.Get(r, 1) << " " << m.Get(r, 2) << " " << m.Get(r, 3) << "\n";
    return os;
}

// The tolerance is absolute and inclusive for each component, so 0 demands equal values. A NaN
// fails, as its comparisons are false.
inline ::testing::AssertionResult Near(const Vector3f& a, const Vector3f& b, float tol = 1e-5F)
{
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}
inline ::testing::AssertionResult Near(const Quaternionf& a, const Quaternionf& b, float tol = 1e-5F)
{
    // Sensitive to sign: q and -q differ here although they rotate alike, which is what
    // SameRotation is for.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol &&
        std::fabs(a.w - b.w) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}
// Same rotation: q or -q.
inline ::testing::AssertionResult SameRotation(const Quaternionf& a, const Quaternionf& b, float tol = 1e-5F)
{
    if (Near(a, b, tol) || Near(a, -b, tol))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " (either sign)";
}
inline ::testing::AssertionResult Near(const Matrix4x4f& a, const Matrix4x4f& b, float tol = 1e-5F)
{
    // The negated <= makes a NaN element fail, where a plain > would let it pass. The reported
    // index runs down the columns, so element 12 is the top of the last column.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m_Data[i] - b.m_Data[i]) <= tol))
            return ::testing::AssertionFailure() << "element " << i << a << " vs " << b;
    return ::testing::AssertionSuccess();
}

// Normalizes the axis, so tests can write (1, 1, 0) as it stands; it needs a nonzero length.
inline Quaternionf AxisAngleDegrees(const Vector3f& axis, float degrees)
{
    return AxisAngleToQuaternion(Normalize(axis), Deg2Rad(degrees));
}
