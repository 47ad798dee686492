/*
 * Builds, combines and inverts 3x3 float matrices stored column by column, and derives rotations
 * from directions. Products are built in a separate matrix and inverses in local floats before
 * anything is overwritten, which lets operator*= and Invert work in place. Failure is reported by
 * a bool: Invert leaves a zero matrix behind, while LookRotationToMatrix leaves its output as it
 * was. Rotations about an axis go through a quaternion, and FromToRotation falls back on that path
 * for opposite directions.
 */
#include "Runtime/Math/Matrix3x3.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

#include <utility>

const Matrix3x3f Matrix3x3f::zero(0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F);

Matrix3x3f::Matrix3x3f(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                       float m22)
{
    // The arguments come row by row while m_Data holds columns, so the second argument, m01, lands
    // in m_Data[3].
    Get(0, 0) = m00;
    Get(0, 1) = m01;
    Get(0, 2) = m02;
    Get(1, 0) = m10;
    Get(1, 1) = m11;
    Get(1, 2) = m12;
    Get(2, 0) = m20;
    Get(2, 1) = m21;
    Get(2, 2) = m22;
}

Matrix3x3f::Matrix3x3f(const Matrix4x4f& m)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[4] = m_Data[8] = 1.0F;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    for (float& f : m_Data)
        f = 0.0F;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& scale)
{
    SetZero();
    m_Data[0] = scale.x;
    m_Data[4] = scale.y;
    m_Data[8] = scale.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float angle)
{
    QuaternionToMatrix(AxisAngleToQuaternion(axis, angle), *this);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetBasis(const Vector3f& inX, const Vector3f& inY, const Vector3f& inZ)
{
    SetColumn(0, inX);
    SetColumn(1, inY);
    SetColumn(2, inZ);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetBasisTransposed(const Vector3f& inX, const Vector3f& inY, const Vector3f& inZ)
{
    // The vectors become rows. For an orthonormal basis this is the inverse of what SetBasis
    // gives: it takes inX to (1, 0, 0).
    for (int c = 0; c < 3; ++c)
    {
        Get(0, c) = inX[c];
        Get(1, c) = inY[c];
        Get(2, c) = inZ[c];
    }
    return *this;
}

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f out;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out.Get(r, c) = a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c) + a.Get(r, 2) * b.Get(2, c);
    return out;
}

Matrix3x3f& Matrix3x3f::operator*=(const Matrix3x3f& m)
{
    *this = *this * m;
    return *this;
}

Matrix3x3f& Matrix3x3f::operator*=(float f)
{
    for (float& e : m_Data)
        e *= f;
    return *this;
}

float Matrix3x3f::GetDeterminant() const
{
    return Get(0, 0) * (Get(1, 1) * Get(2, 2) - Get(1, 2) * Get(2, 1)) -
           Get(0, 1) * (Get(1, 0) * Get(2, 2) - Get(1, 2) * Get(2, 0)) +
           Get(0, 2) * (Get(1, 0) * Get(2, 1) - Get(1, 1) * Get(2, 0));
}

bool Matrix3x3f::Invert()
{
    // Adjugate divided by the determinant.
    float c00 = Get(1, 1) * Get(2, 2) - Get(1, 2) * Get(2, 1);
    float c01 = Get(0, 2) * Get(2, 1) - Get(0, 1) * Get(2, 2);
    float c02 = Get(0, 1) * Get(1, 2) - Get(0, 2) * Get(1, 1);
    float c10 = Get(1, 2) * Get(2, 0) - Get(1, 0) * Get(2, 2);
    float c11 = Get(0, 0) * Get(2, 2) - Get(0, 2) * Get(2, 0);
    float c12 = Get(0, 2) * Get(1, 0) - Get(0, 0) * Get(1, 2);
    float c20 = Get(1, 0) * Get(2, 1) - Get(1, 1) * Get(2, 0);
    float c21 = Get(0, 1) * Get(2, 0) - Get(0, 0) * Get(2, 1);
    float c22 = Get(0, 0) * Get(1, 1) - Get(0, 1) * Get(1, 0);
    float det = Get(0, 0) * c00 + Get(0, 1) * c10 + Get(0, 2) * c20;
    // The limit is absolute, so scale counts: 1e-6 along the diagonal gives a determinant of 1e-18
    // and is refused. An infinite or NaN determinant is refused as well.
    if (Abs(det) < 1e-15F || !::IsFinite(det))
    {
        SetZero();
        return false;
    }
    float inv = 1.0F / det;
    *this = Matrix3x3f(c00 * inv, c01 * inv, c02 * inv, c10 * inv, c11 * inv, c12 * inv, c20 * inv, c21 * inv,
                       c22 * inv);
    return true;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

bool Matrix3x3f::InvertTranspose()
{
    bool ok = Invert();
    Transpose();
    return ok;
}

bool Matrix3x3f::IsIdentity(float threshold) const
{
    // The test is negated so that a NaN element, which fails any comparison, counts as not
    // identity.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (!(Abs(Get(r, c) - (r == c ? 1.0F : 0.0F)) < threshold))
                return false;
    return true;
}

void FromToRotation(Matrix3x3f* out, const Vector3f& from, const Vector3f& to)
{
    const float kEpsilon = 0.000001F;
    // Both directions must have unit length: e is then the cosine of the angle between them, and v
    // the rotation axis times its sine.
    Vector3f v = Cross(from, to);
    float e = Dot(from, to);
    if (e > 1.0F - kEpsilon)
    {
        out->SetIdentity();
        return;
    }
    if (e < -1.0F + kEpsilon)
    {
        // Opposite directions: half a turn about an axis perpendicular to from.
        out->SetAxisAngle(OrthoNormalVectorFast(from), kPI);
        return;
    }
    // The return for opposite directions keeps 1 + e away from zero. From (1, 0, 0) to (0, 1, 0),
    // v is (0, 0, 1), e is 0 and h is 1, so the first column becomes (0, 1, 0), which is to.
    float h = 1.0F / (1.0F + e);
    float hvx = h * v.x;
    float hvz = h * v.z;
    float hvxy = hvx * v.y;
    float hvxz = hvx * v.z;
    float hvyz = hvz * v.y;
    out->Get(0, 0) = e + hvx * v.x;
    out->Get(0, 1) = hvxy - v.z;
    out->Get(0, 2) = hvxz + v.y;
    out->Get(1, 0) = hvxy + v.z;
    out->Get(1, 1) = e + h * v.y * v.y;
    out->Get(1, 2) = hvyz - v.x;
    out->Get(2, 0) = hvxz - v.y;
    out->Get(2, 1) = hvyz + v.x;
    out->Get(2, 2) = e + hvz * v.z;
}

bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f* m)
{
    float viewMag = Magnitude(view);
    if (viewMag < Vector3f::epsilon)
        return false;
    Vector3f z = view / viewMag;

    // up may have another length than 1 but must not be parallel to view, or the cross product
    // vanishes. View (0, 0, 2) with up (0, 1, 0) gives the identity.
    Vector3f x = Cross(up, z);
    float xMag = Magnitude(x);
    if (xMag < Vector3f::epsilon)
        return false;
    x /= xMag;

    Vector3f y = Cross(z, x);
    // y is the product of two perpendicular unit vectors, so its length should be 1. NaN input
    // slips past both length tests above and is stopped here.
    if (!CompareApproximately(SqrMagnitude(y), 1.0F, 0.000001F))
        return false;

    m->SetBasis(x, y, z);
    return true;
}

void OrthoNormalize(Matrix3x3f& m)
{
    Vector3f x = m.GetColumn(0);
    Vector3f y = m.GetColumn(1);
    Vector3f z = m.GetColumn(2);
    OrthoNormalize3(&x, &y, &z);
    m.SetBasis(x, y, z);
}
