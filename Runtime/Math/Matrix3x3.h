// 3x3 float matrix, column-major: the element of row r and column c is m_Data[c * 3 + r].
#pragma once

#include "Runtime/Math/Vector3.h"

class Matrix4x4f;
class Quaternionf;

class Matrix3x3f
{
public:
    float m_Data[9];

    // The identity.
    constexpr Matrix3x3f() : m_Data{1, 0, 0, 0, 1, 0, 0, 0, 1} {}
    Matrix3x3f(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22);
    // The upper-left 3x3 part.
    explicit Matrix3x3f(const Matrix4x4f& m);

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetColumn(int column) const
    {
        return Vector3f(Get(0, column), Get(1, column), Get(2, column));
    }
    void SetColumn(int column, const Vector3f& v)
    {
        Get(0, column) = v.x;
        Get(1, column) = v.y;
        Get(2, column) = v.z;
    }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    Matrix3x3f& SetScale(const Vector3f& scale);
    // Rotation of angle radians about a unit axis.
    Matrix3x3f& SetAxisAngle(const Vector3f& axis, float angleRadians);
    // Columns x, y, z.
    Matrix3x3f& SetBasis(const Vector3f& inX, const Vector3f& inY, const Vector3f& inZ);
    Matrix3x3f& SetBasisTransposed(const Vector3f& inX, const Vector3f& inY, const Vector3f& inZ);

    // this = this * m.
    Matrix3x3f& operator*=(const Matrix3x3f& m);
    Matrix3x3f& operator*=(float f);

    Vector3f MultiplyPoint3(const Vector3f& v) const { return MultiplyVector3(v); }
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }
    Vector3f MultiplyVector3Transpose(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[1] * v.y + m_Data[2] * v.z,
                        m_Data[3] * v.x + m_Data[4] * v.y + m_Data[5] * v.z,
                        m_Data[6] * v.x + m_Data[7] * v.y + m_Data[8] * v.z);
    }

    float GetDeterminant() const;
    // In place; false (and the matrix set to zero) when the determinant is 0 or below 1e-15 in magnitude.
    bool Invert();
    Matrix3x3f& Transpose();
    // Inverse transpose, used to carry normals through a scaled matrix; false when singular.
    bool InvertTranspose();

    bool IsIdentity(float threshold = 0.00001F) const;

    static const Matrix3x3f identity;
    static const Matrix3x3f zero;
};

inline constexpr Matrix3x3f Matrix3x3f::identity;

// left * right.
Matrix3x3f operator*(const Matrix3x3f& left, const Matrix3x3f& right);
inline Vector3f operator*(const Matrix3x3f& m, const Vector3f& v) { return m.MultiplyVector3(v); }

// The rotation matrix that turns the unit direction from onto the unit direction to.
void FromToRotation(Matrix3x3f* out, const Vector3f& from, const Vector3f& to);
// Columns x = normalised up x z, y = z x x, z = normalised view. False when view is shorter than
// 1e-5, when up x z is shorter than 1e-5, or when y is not of unit length within 1e-6.
bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f* m);
// Re-orthonormalises the columns of a rotation that has drifted.
void OrthoNormalize(Matrix3x3f& m);
