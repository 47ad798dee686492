// 4x4 float matrix, column-major: the element of row r and column c is m_Data[c * 4 + r], points
// are column vectors and the translation is in the last column. Serialized as e00 .. e33, where
// eRC is the element of row R and column C, in that lexical order.
#pragma once

#include <cstddef>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Math/Quaternion.h"

class Matrix3x3f;

class Matrix4x4f
{
public:
    float m_Data[16];

    DECLARE_SERIALIZE_NO_PPTR(Matrix4x4f)

    // The identity.
    constexpr Matrix4x4f() : m_Data{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
    explicit Matrix4x4f(const float data[16]);
    // The 3x3 part, zero translation, bottom row (0, 0, 0, 1).
    explicit Matrix4x4f(const Matrix3x3f& m);

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetAxisX() const { return Vector3f(m_Data[0], m_Data[1], m_Data[2]); }
    Vector3f GetAxisY() const { return Vector3f(m_Data[4], m_Data[5], m_Data[6]); }
    Vector3f GetAxisZ() const { return Vector3f(m_Data[8], m_Data[9], m_Data[10]); }
    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }
    Vector4f GetRow(int row) const { return Vector4f(Get(row, 0), Get(row, 1), Get(row, 2), Get(row, 3)); }
    Vector4f GetColumn(int column) const
    {
        return Vector4f(Get(0, column), Get(1, column), Get(2, column), Get(3, column));
    }
    void SetRow(int row, const Vector4f& v)
    {
        Get(row, 0) = v.x;
        Get(row, 1) = v.y;
        Get(row, 2) = v.z;
        Get(row, 3) = v.w;
    }
    void SetColumn(int column, const Vector4f& v)
    {
        Get(0, column) = v.x;
        Get(1, column) = v.y;
        Get(2, column) = v.z;
        Get(3, column) = v.w;
    }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    Matrix4x4f& SetScale(const Vector3f& scale);
    Matrix4x4f& SetScale(float x, float y, float z) { return SetScale(Vector3f(x, y, z)); }
    // Identity with the translation in the last column.
    Matrix4x4f& SetTranslate(const Vector3f& translation);
    Matrix4x4f& SetTranslate(float x, float y, float z) { return SetTranslate(Vector3f(x, y, z)); }
    // Writes elements 12, 13 and 14 only.
    Matrix4x4f& SetPosition(const Vector3f& position);
    // Rotates, then translates.
    Matrix4x4f& SetTR(const Vector3f& translation, const Quaternionf& rotation);
    // Scales, rotates, then translates: the rotation's columns 0, 1, 2 times scale x, y, z.
    Matrix4x4f& SetTRS(const Vector3f& translation, const Quaternionf& rotation, const Vector3f& scale);
    // The inverse of SetTR: rotation by the conjugate after moving back by the translation.
    Matrix4x4f& SetTRInverse(const Vector3f& translation, const Quaternionf& rotation);
    // Columns x, y, z with zero translation.
    Matrix4x4f& SetBasis(const Vector3f& inX, const Vector3f& inY, const Vector3f& inZ);
    // Rows 0, 1, 2 are a, b, c; the last row and column are those of the identity.
    Matrix4x4f& SetBasisRows(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
    // From the vertical field of view in degrees: e00 = cotangent / aspect, e11 = cotangent,
    // e22 = (near + far) / (near - far), e23 = 2 * near * far / (near - far), e32 = -1, e33 = 0.
    Matrix4x4f& SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar);
    // Same from the cotangent of half the view angle.
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float zNear, float zFar);
    Matrix4x4f& SetFrustum(float left, float right, float bottom, float top, float zNear, float zFar);

    // Scales columns 0, 1 and 2 by the vector's components.
    Matrix4x4f& Scale(const Vector3f& scale);
    // this = this * translation(v) / this * rotation(q).
    Matrix4x4f& Translate(const Vector3f& translation);
    Matrix4x4f& Rotate(const Quaternionf& rotation);

    // this = this * m.
    Matrix4x4f& operator*=(const Matrix4x4f& m);
    Matrix4x4f& operator=(const Matrix3x3f& m);

    // Full transform with translation (the bottom row is not used).
    Vector3f MultiplyPoint3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z + m_Data[12],
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z + m_Data[13],
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z + m_Data[14]);
    }
    void MultiplyPoint3(const Vector3f& v, Vector3f& output) const { output = MultiplyPoint3(v); }
    // The rotation-scale part only.
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }
    void MultiplyVector3(const Vector3f& v, Vector3f& output) const { output = MultiplyVector3(v); }
    Vector4f MultiplyVector4(const Vector4f& v) const;
    // Transforms with division by w; false and a zero point when |w| <= 1e-7.
    bool PerspectiveMultiplyPoint3(const Vector3f& v, Vector3f& output) const;
    // The inverse of an affine rotation-translation applied to a point (transposed 3x3).
    Vector3f InverseMultiplyPoint3Affine(const Vector3f& v) const;
    Vector3f InverseMultiplyVector3Affine(const Vector3f& v) const;

    float GetDeterminant() const;
    // In place, by cofactors; false and a zero matrix when the determinant is too small.
    bool Invert_Full();
    // In place, by Gauss-Jordan elimination with partial pivoting; false when singular (then zero).
    bool Invert_General();
    Matrix4x4f& Transpose();

    // Every diagonal element within threshold of 1 and every other within threshold of 0.
    bool IsIdentity(float threshold = 0.00001F) const;
    // Every element finite.
    bool IsFinite() const;

    static const Matrix4x4f identity;
};

inline constexpr Matrix4x4f Matrix4x4f::identity;

template <class TransferFunction> void Matrix4x4f::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(Get(0, 0), "e00");
    transfer.Transfer(Get(0, 1), "e01");
    transfer.Transfer(Get(0, 2), "e02");
    transfer.Transfer(Get(0, 3), "e03");
    transfer.Transfer(Get(1, 0), "e10");
    transfer.Transfer(Get(1, 1), "e11");
    transfer.Transfer(Get(1, 2), "e12");
    transfer.Transfer(Get(1, 3), "e13");
    transfer.Transfer(Get(2, 0), "e20");
    transfer.Transfer(Get(2, 1), "e21");
    transfer.Transfer(Get(2, 2), "e22");
    transfer.Transfer(Get(2, 3), "e23");
    transfer.Transfer(Get(3, 0), "e30");
    transfer.Transfer(Get(3, 1), "e31");
    transfer.Transfer(Get(3, 2), "e32");
    transfer.Transfer(Get(3, 3), "e33");
}

// out = a * b for column-major matrices; out may alias neither input.
void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out);
void MultiplyMatrices4x4(const float* a, const float* b, float* out);
// out[i] = base * a[i] * b[i] for i in 0 .. count - 1.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, std::size_t count);
// out[i] = a[i] * b[i].
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, std::size_t count);
inline Matrix4x4f operator*(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}
void CopyMatrix(const float* source, float* destination);
void TransposeMatrix4x4(const Matrix4x4f* source, Matrix4x4f* destination);

// Inverse by cofactors; false and a zero result when |determinant| is below 1e-15. in and out may alias.
bool InvertMatrix4x4Full(const float* in, float* out);
// Inverse by Gauss-Jordan elimination with partial pivoting; false for a singular matrix (out then
// zero). in and out may be the same matrix.
bool InvertMatrix4x4General(const float* in, float* out);

// The point multiplied by the matrix and divided by w; false and a zero point when |w| <= 1e-7.
bool ProjectPointThroughMatrix(const Matrix4x4f& m, const Vector3f& point, Vector3f* output);

// Each point multiplied by the rotation, scale and translation (the bottom row is not used).
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* input, Vector3f* output, int count);
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* input, std::size_t inStride, Vector3f* output,
                        std::size_t outStride, int count);
// Each vector multiplied by the rotation-scale part only.
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* input, Vector3f* output, int count);

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float maxDist = 0.00001F);
inline bool IsFinite(const Matrix4x4f& m) { return m.IsFinite(); }
