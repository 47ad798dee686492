/*
 * Fills, multiplies and inverts 4x4 float matrices kept column by column, with the translation in
 * elements 12 to 14, and pushes points through them. SetPosition touches the translation alone,
 * while Scale, Translate and Rotate multiply on the right, so the new step acts on a point before
 * what was there. Full matrix products end in one kernel on plain floats, which needs an output
 * apart from its inputs. Both inversions work on a copy in double, so they may write over their
 * input, and on failure they give a zero matrix and false.
 */
#include "Runtime/Math/Matrix4x4.h"

#include <cstring>
#include <utility>

#if defined(__x86_64__) && defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "Runtime/Math/Matrix3x3.h"

Matrix4x4f::Matrix4x4f(const float data[16]) { std::memcpy(m_Data, data, sizeof(m_Data)); }

Matrix4x4f::Matrix4x4f(const Matrix3x3f& m) { *this = m; }

Matrix4x4f& Matrix4x4f::operator=(const Matrix3x3f& m)
{
    // The parts outside the 3x3 block are set as in the identity, so an earlier translation is
    // lost.
    for (int c = 0; c < 3; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
        Get(3, c) = 0.0F;
        Get(c, 3) = 0.0F;
    }
    Get(3, 3) = 1.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[5] = m_Data[10] = m_Data[15] = 1.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    for (float& f : m_Data)
        f = 0.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& scale)
{
    SetZero();
    m_Data[0] = scale.x;
    m_Data[5] = scale.y;
    m_Data[10] = scale.z;
    m_Data[15] = 1.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& t)
{
    SetIdentity();
    m_Data[12] = t.x;
    m_Data[13] = t.y;
    m_Data[14] = t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPosition(const Vector3f& p)
{
    // The other elements, m_Data[15] among them, stay as they are; SetTR, SetTRS and SetTRInverse
    // rely on this to add the translation after the rotation.
    m_Data[12] = p.x;
    m_Data[13] = p.y;
    m_Data[14] = p.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& translation, const Quaternionf& rotation)
{
    QuaternionToMatrix(rotation, *this);
    return SetPosition(translation);
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& translation, const Quaternionf& rotation, const Vector3f& scale)
{
    QuaternionToMatrix(rotation, *this);
    // Scaling the columns gives rotation * scale: a point is scaled along its own axes, then
    // rotated, then moved. Scaling rows would apply the factors after the rotation instead.
    for (int r = 0; r < 3; ++r)
    {
        Get(r, 0) *= scale.x;
        Get(r, 1) *= scale.y;
        Get(r, 2) *= scale.z;
    }
    return SetPosition(translation);
}

Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& translation, const Quaternionf& rotation)
{
    // Undoing R * p + t gives inverse(R) * p - inverse(R) * t. The inverse rotation has to be in
    // place before the next line, which multiplies -t by it.
    QuaternionToMatrix(Inverse(rotation), *this);
    return SetPosition(MultiplyVector3(-translation));
}

Matrix4x4f& Matrix4x4f::SetBasis(const Vector3f& inX, const Vector3f& inY, const Vector3f& inZ)
{
    SetIdentity();
    for (int r = 0; r < 3; ++r)
    {
        Get(r, 0) = inX[r];
        Get(r, 1) = inY[r];
        Get(r, 2) = inZ[r];
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetBasisRows(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    SetIdentity();
    for (int col = 0; col < 3; ++col)
    {
        Get(0, col) = a[col];
        Get(1, col) = b[col];
        Get(2, col) = c[col];
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetIdentity();
    // Each axis is mapped to -1..1, so opposite bounds must differ or the divisions below are by
    // zero. The view looks down -z, hence the minus in the z factor.
    float deltaX = right - left;
    float deltaY = top - bottom;
    float deltaZ = zFar - zNear;
    Get(0, 0) = 2.0F / deltaX;
    Get(0, 3) = -(right + left) / deltaX;
    Get(1, 1) = 2.0F / deltaY;
    Get(1, 3) = -(top + bottom) / deltaY;
    Get(2, 2) = -2.0F / deltaZ;
    Get(2, 3) = -(zFar + zNear) / deltaZ;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float zNear, float zFar)
{
    SetZero();
    // Negative for zNear < zFar, which gives the depth terms their sign. With planes 1 and 3 the z
    // row is -2 * z - 3 and w is -z: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    float deltaZ = zNear - zFar;
    Get(0, 0) = cotangent;
    Get(1, 1) = cotangent;
    Get(2, 2) = (zNear + zFar) / deltaZ;
    Get(2, 3) = 2.0F * zNear * zFar / deltaZ;
    Get(3, 2) = -1.0F;
    Get(3, 3) = 0.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar)
{
    float halfAngle = Deg2Rad(fovyDegrees) / 2.0F;
    float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    SetPerspectiveCotan(cotangent, zNear, zFar);
    // Has to follow SetPerspectiveCotan, which puts the same cotangent on both axes. At 90 degrees
    // the cotangent is 1, and an aspect of 2 makes the x factor 0.5.
    Get(0, 0) = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero();
    float deltaX = right - left;
    float deltaY = top - bottom;
    float deltaZ = zFar - zNear;
    Get(0, 0) = 2.0F * zNear / deltaX;
    // The off-centre shift, zero when left = -right. It sits in the z column so that the divide by
    // w = -z turns it into a constant offset.
    Get(0, 2) = (right + left) / deltaX;
    Get(1, 1) = 2.0F * zNear / deltaY;
    Get(1, 2) = (top + bottom) / deltaY;
    Get(2, 2) = -(zFar + zNear) / deltaZ;
    Get(2, 3) = -2.0F * zNear * zFar / deltaZ;
    Get(3, 2) = -1.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& scale)
{
    // The same as this * scale matrix. Row 3 is included so that this also holds for a projection.
    for (int r = 0; r < 4; ++r)
    {
        Get(r, 0) *= scale.x;
        Get(r, 1) *= scale.y;
        Get(r, 2) *= scale.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& t)
{
    // The same as this * translation matrix: t passes through the matrix's own axes before it
    // reaches column 3. With a scale of 2 on x, a t.x of 3 moves the result by 6.
    for (int r = 0; r < 4; ++r)
        Get(r, 3) = Get(r, 0) * t.x + Get(r, 1) * t.y + Get(r, 2) * t.z + Get(r, 3);
    return *this;
}

Matrix4x4f& Matrix4x4f::Rotate(const Quaternionf& q)
{
    Matrix4x4f rotation;
    QuaternionToMatrix(q, rotation);
    *this *= rotation;
    return *this;
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& m)
{
    // The kernel may still be reading its inputs while it writes, so the product goes to a local
    // first; m may then be this same matrix.
    Matrix4x4f product;
    MultiplyMatrices4x4(this, &m, &product);
    *this = product;
    return *this;
}

Vector4f Matrix4x4f::MultiplyVector4(const Vector4f& v) const
{
    return Vector4f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z + m_Data[12] * v.w,
                    m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z + m_Data[13] * v.w,
                    m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z + m_Data[14] * v.w,
                    m_Data[3] * v.x + m_Data[7] * v.y + m_Data[11] * v.z + m_Data[15] * v.w);
}

bool Matrix4x4f::PerspectiveMultiplyPoint3(const Vector3f& v, Vector3f& output) const
{
    return ProjectPointThroughMatrix(*this, v, &output);
}

Vector3f Matrix4x4f::InverseMultiplyPoint3Affine(const Vector3f& v) const
{
    return InverseMultiplyVector3Affine(v - GetPosition());
}

Vector3f Matrix4x4f::InverseMultiplyVector3Affine(const Vector3f& v) const
{
    // Multiplies by the transposed 3x3 part. That equals the inverse only while its columns are
    // orthonormal, so the matrix must carry no scale or shear.
    return Vector3f(m_Data[0] * v.x + m_Data[1] * v.y + m_Data[2] * v.z,
                    m_Data[4] * v.x + m_Data[5] * v.y + m_Data[6] * v.z,
                    m_Data[8] * v.x + m_Data[9] * v.y + m_Data[10] * v.z);
}

float Matrix4x4f::GetDeterminant() const
{
    const float* m = m_Data;
    // 2x2 minors of the first two and the last two columns.
    float s0 = m[0] * m[5] - m[1] * m[4];
    float s1 = m[0] * m[6] - m[2] * m[4];
    float s2 = m[0] * m[7] - m[3] * m[4];
    float s3 = m[1] * m[6] - m[2] * m[5];
    float s4 = m[1] * m[7] - m[3] * m[5];
    float s5 = m[2] * m[7] - m[3] * m[6];
    // Each s minor is paired below with the c minor built on the two rows it leaves out: s0 uses
    // rows 0 and 1, c5 rows 2 and 3. The indexes of a pair add up to 5.
    float c5 = m[10] * m[15] - m[11] * m[14];
    float c4 = m[9] * m[15] - m[11] * m[13];
    float c3 = m[9] * m[14] - m[10] * m[13];
    float c2 = m[8] * m[15] - m[11] * m[12];
    float c1 = m[8] * m[14] - m[10] * m[12];
    float c0 = m[8] * m[13] - m[9] * m[12];
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

bool Matrix4x4f::Invert_Full() { return InvertMatrix4x4Full(m_Data, m_Data); }

bool Matrix4x4f::Invert_General() { return InvertMatrix4x4General(m_Data, m_Data); }

Matrix4x4f& Matrix4x4f::Transpose()
{
    // c starts past the diagonal so that a pair is swapped once; a full loop would swap it back.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(Get(r, c), Get(c, r));
    return *this;
}

bool Matrix4x4f::IsIdentity(float threshold) const
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!(Abs(Get(r, c) - (r == c ? 1.0F : 0.0F)) < threshold))
                return false;
    return true;
}

bool Matrix4x4f::IsFinite() const
{
    // The :: is needed: inside the class, plain IsFinite names this member, which takes no
    // argument.
    for (float f : m_Data)
        if (!::IsFinite(f))
            return false;
    return true;
}

// Writes a * b. out must not overlap a or b: the scalar branch stores one element at a time and
// goes back to both inputs for the next, so an aliased input would change halfway.
void MultiplyMatrices4x4(const float* a, const float* b, float* out)
{
#if defined(__x86_64__) && defined(__SSE2__)
    // A column of the product at a time, four rows in one register: each element is the same four
    // products summed in the same order as below, so the result is the same to the bit.
    const __m128 a0 = _mm_loadu_ps(a);
    const __m128 a1 = _mm_loadu_ps(a + 4);
    const __m128 a2 = _mm_loadu_ps(a + 8);
    const __m128 a3 = _mm_loadu_ps(a + 12);
    for (int c = 0; c < 4; ++c)
    {
        const float* bc = b + c * 4;
        __m128 column = _mm_mul_ps(a0, _mm_set1_ps(bc[0]));
        column = _mm_add_ps(column, _mm_mul_ps(a1, _mm_set1_ps(bc[1])));
        column = _mm_add_ps(column, _mm_mul_ps(a2, _mm_set1_ps(bc[2])));
        column = _mm_add_ps(column, _mm_mul_ps(a3, _mm_set1_ps(bc[3])));
        _mm_storeu_ps(out + c * 4, column);
    }
#else
    for (int c = 0; c < 4; ++c)
    {
        const float* bc = b + c * 4;
        for (int r = 0; r < 4; ++r)
            out[c * 4 + r] = a[r] * bc[0] + a[4 + r] * bc[1] + a[8 + r] * bc[2] + a[12 + r] * bc[3];
    }
#endif
}

void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    MultiplyMatrices4x4(a->m_Data, b->m_Data, out->m_Data);
}

void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        MultiplyMatrices4x4(a[i].m_Data, b[i].m_Data, out[i].m_Data);
}

void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, std::size_t count)
{
    // Gives base * a[i] * b[i], grouped from the left. a[i] is used up in temp before out[i] is
    // written, so out may be a, but it must be apart from b and base.
    for (std::size_t i = 0; i < count; ++i)
    {
        float temp[16];
        MultiplyMatrices4x4(base->m_Data, a[i].m_Data, temp);
        MultiplyMatrices4x4(temp, b[i].m_Data, out[i].m_Data);
    }
}

void CopyMatrix(const float* source, float* destination) { std::memmove(destination, source, 16 * sizeof(float)); }

void TransposeMatrix4x4(const Matrix4x4f* source, Matrix4x4f* destination)
{
    // The copy lets source and destination be the same matrix; without it, elements would be
    // overwritten before they are read.
    Matrix4x4f temp = *source;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            destination->Get(r, c) = temp.Get(c, r);
}

bool InvertMatrix4x4Full(const float* in, float* out)
{
    // Cofactor expansion through the 2x2 minors of columns 0-1 (s) and 2-3 (c); computed in double
    // so that the result of a well-conditioned matrix is correct to float precision.
    double m[16];
    // Working from a copy lets out be the same array as in, which Invert_Full relies on.
    for (int i = 0; i < 16; ++i)
        m[i] = in[i];
    // Element (row r, column c) is m[c * 4 + r].
    auto a = [&m](int r, int c) { return m[c * 4 + r]; };
    // Here the s minors take rows 0 and 1 and the c minors rows 2 and 3. A pair whose indexes add
    // up to 5 covers all four columns: s1 uses columns 0 and 2, c4 columns 1 and 3.
    double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Negated so that a NaN determinant is caught too. The limit is absolute: 1e-4 along the
    // diagonal gives about 1e-16 and is refused, though InvertMatrix4x4General accepts that
    // matrix.
    if (!(std::fabs(det) >= 1e-15) || !std::isfinite(det))
    {
        for (int i = 0; i < 16; ++i)
            out[i] = 0.0F;
        return false;
    }
    double inv = 1.0 / det;
    double b[4][4];
    // b is the adjugate over the determinant, indexed by row and column. Its columns 0 and 1 draw
    // on the c minors, columns 2 and 3 on the s minors.
    b[0][0] = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * inv;
    b[0][1] = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * inv;
    b[0][2] = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * inv;
    b[0][3] = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * inv;
    b[1][0] = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * inv;
    b[1][1] = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * inv;
    b[1][2] = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * inv;
    b[1][3] = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * inv;
    b[2][0] = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * inv;
    b[2][1] = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * inv;
    b[2][2] = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * inv;
    b[2][3] = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * inv;
    b[3][0] = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * inv;
    b[3][1] = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * inv;
    b[3][2] = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * inv;
    b[3][3] = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * inv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[c * 4 + r] = (float)b[r][c];
    return true;
}

bool InvertMatrix4x4General(const float* in, float* out)
{
    // Gauss-Jordan elimination on [A | I] with partial pivoting, in double. A pivot counts as zero
    // when it is below 1e-12 of the largest magnitude of its column in the input, so the test does
    // not depend on the matrix's overall scale or on the size of its translation.
    double work[4][8];
    double columnScale[4] = {0.0, 0.0, 0.0, 0.0};
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            work[r][c] = in[c * 4 + r];
            work[r][c + 4] = r == c ? 1.0 : 0.0;
            columnScale[c] = std::fmax(columnScale[c], std::fabs(work[r][c]));
        }
    }

    for (int col = 0; col < 4; ++col)
    {
        // Taking the largest remaining entry limits rounding error and gets past a zero on the
        // diagonal: a matrix that swaps x and y has 0 at (0, 0) and pivots on row 1.
        int pivotRow = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(work[r][col]) > std::fabs(work[pivotRow][col]))
                pivotRow = r;
        double pivot = work[pivotRow][col];
        // The strict comparison refuses an all-zero column, where it reads 0 > 0, and its negation
        // refuses a NaN pivot.
        if (!(std::fabs(pivot) > 1e-12 * columnScale[col]) || !std::isfinite(pivot))
        {
            for (int i = 0; i < 16; ++i)
                out[i] = 0.0F;
            return false;
        }
        if (pivotRow != col)
            for (int c = 0; c < 8; ++c)
                std::swap(work[pivotRow][c], work[col][c]);

        double invPivot = 1.0 / pivot;
        for (int c = 0; c < 8; ++c)
            work[col][c] *= invPivot;
        for (int r = 0; r < 4; ++r)
        {
            if (r == col)
                continue;
            // Saved first, because the loop below clears work[r][col] itself on the way. Rows
            // above the pivot are cleared as well as those below, so the right half ends as the
            // inverse without back substitution.
            double factor = work[r][col];
            if (factor == 0.0)
                continue;
            for (int c = 0; c < 8; ++c)
                work[r][c] -= factor * work[col][c];
        }
    }

    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[c * 4 + r] = (float)work[r][c + 4];
    return true;
}

bool ProjectPointThroughMatrix(const Matrix4x4f& m, const Vector3f& p, Vector3f* output)
{
    const float* d = m.m_Data;
    // All four sums are taken before output is written, so output may point to p.
    float x = d[0] * p.x + d[4] * p.y + d[8] * p.z + d[12];
    float y = d[1] * p.x + d[5] * p.y + d[9] * p.z + d[13];
    float z = d[2] * p.x + d[6] * p.y + d[10] * p.z + d[14];
    float w = d[3] * p.x + d[7] * p.y + d[11] * p.z + d[15];
    // Either sign of w is accepted, so a point behind a perspective view, where w is negative,
    // still gives true. A w near zero, or NaN, gives a zero output and false.
    if (Abs(w) > 1.0e-7F)
    {
        float invW = 1.0F / w;
        output->Set(x * invW, y * invW, z * invW);
        return true;
    }
    output->Set(0.0F, 0.0F, 0.0F);
    return false;
}

void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* input, Vector3f* output, int count)
{
    for (int i = 0; i < count; ++i)
        output[i] = m.MultiplyPoint3(input[i]);
}

void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* input, std::size_t inStride, Vector3f* output,
                        std::size_t outStride, int count)
{
    const unsigned char* in = reinterpret_cast<const unsigned char*>(input);
    unsigned char* out = reinterpret_cast<unsigned char*>(output);
    for (int i = 0; i < count; ++i, in += inStride, out += outStride)
    {
        // Strides are in bytes, so points can sit inside larger vertices, and the bytes between
        // them are left alone. Copying through p puts no alignment demand on either buffer.
        Vector3f p;
        std::memcpy(&p, in, sizeof(p));
        p = m.MultiplyPoint3(p);
        std::memcpy(out, &p, sizeof(p));
    }
}

void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* input, Vector3f* output, int count)
{
    for (int i = 0; i < count; ++i)
        output[i] = m.MultiplyVector3(input[i]);
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float maxDist)
{
    // The tolerance is absolute and per element. NaN does not match, nor do equal infinities,
    // whose difference is NaN.
    for (int i = 0; i < 16; ++i)
        if (!CompareApproximately(a.m_Data[i], b.m_Data[i], maxDist))
            return false;
    return true;
}
