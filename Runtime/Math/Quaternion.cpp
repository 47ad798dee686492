/*
 * Builds, blends and applies rotation quaternions, and converts them to and from axis-angle, Euler
 * angles in radians and column-major matrices. The conversions share a few routines: Euler
 * extraction reads its angles from a matrix written by WriteRotation, and look rotations build a
 * 3x3 matrix first and hand it to MatrixToQuaternion. LookRotation turns to the from-to
 * construction when that matrix cannot be built. Nothing is kept between calls, and the matrix
 * formulas expect unit quaternions without checking for them.
 */
#include "Runtime/Math/Quaternion.h"

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/LogAssert.h"

// Multiplies v by the same nine matrix terms that WriteRotation stores, without building a matrix,
// so a sign changed in one place must be changed in the other.
Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v)
{
    float x2 = q.x * 2.0F;
    float y2 = q.y * 2.0F;
    float z2 = q.z * 2.0F;
    float xx = q.x * x2;
    float yy = q.y * y2;
    float zz = q.z * z2;
    float xy = q.x * y2;
    float xz = q.x * z2;
    float yz = q.y * z2;
    float wx = q.w * x2;
    float wy = q.w * y2;
    float wz = q.w * z2;
    return Vector3f((1.0F - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                    (xy + wz) * v.x + (1.0F - (xx + zz)) * v.y + (yz - wx) * v.z,
                    (xz - wy) * v.x + (yz + wx) * v.y + (1.0F - (xx + yy)) * v.z);
}

Quaternionf Lerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    // q and -q are the same rotation; flipping b to a's side takes the shorter way round. It also
    // keeps the mix of two unit quaternions away from zero length for t in 0 .. 1, which Normalize
    // does not test for.
    Quaternionf to = Dot(a, b) < 0.0F ? -b : b;
    Quaternionf mixed(a.x * (1.0F - t) + to.x * t, a.y * (1.0F - t) + to.y * t, a.z * (1.0F - t) + to.z * t,
                      a.w * (1.0F - t) + to.w * t);
    return Normalize(mixed);
}

Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    float cosine = Dot(a, b);
    Quaternionf to = b;
    if (cosine < 0.0F)
    {
        cosine = -cosine;
        to = -b;
    }
    // Nearly equal rotations have a sine close to 0, which would spoil the division below. Past
    // this test the cosine is in 0 .. 0.95 for unit input, so the sine is at least about 0.31.
    if (cosine >= 0.95F)
        return Lerp(a, to, t);

    float angle = std::acos(cosine);
    float invSin = 1.0F / std::sin(angle);
    // The weights are sin((1 - t) * angle) / sin(angle) and sin(t * angle) / sin(angle): 1 and 0
    // at t = 0, 0 and 1 at t = 1. They keep unit length, so no normalisation follows.
    float fromWeight = std::sin((1.0F - t) * angle) * invSin;
    float toWeight = std::sin(t * angle) * invSin;
    return Quaternionf(a.x * fromWeight + to.x * toWeight, a.y * fromWeight + to.y * toWeight,
                       a.z * fromWeight + to.z * toWeight, a.w * fromWeight + to.w * toWeight);
}

Quaternionf AxisAngleToQuaternion(const Vector3f& axis, float angleRadians)
{
    float half = angleRadians * 0.5F;
    float s = std::sin(half);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
}

void QuaternionToAxisAngle(const Quaternionf& q, Vector3f* axis, float* angleRadians)
{
    Quaternionf n = NormalizeSafe(q);
    // Rounding can leave w slightly outside -1 .. 1, where acos gives NaN.
    float w = clamp(n.w, -1.0F, 1.0F);
    *angleRadians = 2.0F * std::acos(w);
    if (Abs(*angleRadians) < 0.000001F)
    {
        *axis = Vector3f::xAxis;
        return;
    }
    float div = 1.0F / SqrtImpl(1.0F - w * w);
    *axis = Vector3f(n.x * div, n.y * div, n.z * div);
}

Quaternionf EulerToQuaternion(const Vector3f& euler)
{
    float cx = std::cos(euler.x * 0.5F);
    float sx = std::sin(euler.x * 0.5F);
    float cy = std::cos(euler.y * 0.5F);
    float sy = std::sin(euler.y * 0.5F);
    float cz = std::cos(euler.z * 0.5F);
    float sz = std::sin(euler.z * 0.5F);
    Quaternionf qx(sx, 0.0F, 0.0F, cx);
    Quaternionf qy(0.0F, sy, 0.0F, cy);
    Quaternionf qz(0.0F, 0.0F, sz, cz);
    return (qy * qx) * qz;
}

namespace
{
// Brings an angle from atan2/asin's range into -0.0001 .. 6.2830853.
float MakePositiveAngle(float a)
{
    if (a < -0.0001F)
        a += kTwoPI;
    else if (a > 6.2830853F)
        a -= kTwoPI;
    return a;
}
} // namespace

Vector3f QuaternionToEuler(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    Vector3f euler;
    // For the order y * x * z this element is -sin(x), so its size tells how close x is to a
    // quarter turn.
    float m12 = m.Get(1, 2);
    if (m12 < 0.999F)
    {
        if (m12 > -0.999F)
        {
            euler.x = std::asin(-m12);
            // Both arguments carry the factor cos(x), which is positive here and cancels in atan2;
            // the same holds for z below.
            euler.y = std::atan2(m.Get(0, 2), m.Get(2, 2));
            euler.z = std::atan2(m.Get(1, 0), m.Get(1, 1));
        }
        else
        {
            euler.x = kPI * 0.5F;
            // At the pole y and z turn about the same line and only y - z can be recovered, so y
            // takes all of it and z is 0. At the opposite pole below it is y + z.
            euler.y = std::atan2(m.Get(0, 1), m.Get(0, 0));
            euler.z = 0.0F;
        }
    }
    else
    {
        euler.x = -kPI * 0.5F;
        euler.y = std::atan2(-m.Get(0, 1), m.Get(0, 0));
        euler.z = 0.0F;
    }
    // Negative angles move up a full turn, so an x of -pi/2 is returned as about 4.712.
    euler.x = MakePositiveAngle(euler.x);
    euler.y = MakePositiveAngle(euler.y);
    euler.z = MakePositiveAngle(euler.z);
    return euler;
}

namespace
{
// Column-major 3x3 rotation of q written into m with the given column stride (3 or 4).
void WriteRotation(const Quaternionf& q, float* m, int stride)
{
    float x2 = q.x * 2.0F;
    float y2 = q.y * 2.0F;
    float z2 = q.z * 2.0F;
    float xx = q.x * x2;
    float yy = q.y * y2;
    float zz = q.z * z2;
    float xy = q.x * y2;
    float xz = q.x * z2;
    float yz = q.y * z2;
    float wx = q.w * x2;
    float wy = q.w * y2;
    float wz = q.w * z2;

    // Each group of three is one column, the image of an axis. For (0, 0, 0.7071, 0.7071) zz and
    // wz are 1, so column 0 is (0, 1, 0): x turns onto y.
    m[0] = 1.0F - (yy + zz);
    m[1] = xy + wz;
    m[2] = xz - wy;

    m[stride + 0] = xy - wz;
    m[stride + 1] = 1.0F - (xx + zz);
    m[stride + 2] = yz + wx;

    m[2 * stride + 0] = xz + wy;
    m[2 * stride + 1] = yz - wx;
    m[2 * stride + 2] = 1.0F - (xx + yy);
}
} // namespace

void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& m) { WriteRotation(q, m.m_Data, 3); }

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m)
{
    WriteRotation(q, m.m_Data, 4);
    // With stride 4 WriteRotation skips the bottom row and the last column, so they are filled
    // here to overwrite whatever m held.
    m.m_Data[3] = 0.0F;
    m.m_Data[7] = 0.0F;
    m.m_Data[11] = 0.0F;
    m.m_Data[12] = 0.0F;
    m.m_Data[13] = 0.0F;
    m.m_Data[14] = 0.0F;
    m.m_Data[15] = 1.0F;
}

void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q)
{
    float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0F)
    {
        // trace + 1 equals 4 * w * w for a rotation matrix, so root is 2w and the later 0.5 / root
        // is 1 / (4w), which turns differences such as 4wx into x.
        float root = SqrtImpl(trace + 1.0F);
        q.w = 0.5F * root;
        root = 0.5F / root;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * root;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * root;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * root;
    }
    else
    {
        // The largest diagonal element picks the component computed from the root.
        static const int kNext[3] = {1, 2, 0};
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0))
            i = 1;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        int j = kNext[i];
        int k = kNext[j];

        // The root is twice component i. Choosing the largest diagonal keeps it at 1 or more for a
        // rotation matrix, so the division stays accurate. For the diagonal (1, -1, -1) the trace
        // is -1, i is 0 and root is 2, giving x = 1 and w = 0, half a turn about x.
        float root = SqrtImpl(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0F);
        float* components[3] = {&q.x, &q.y, &q.z};
        *components[i] = 0.5F * root;
        root = 0.5F / root;
        q.w = (m.Get(k, j) - m.Get(j, k)) * root;
        *components[j] = (m.Get(j, i) + m.Get(i, j)) * root;
        *components[k] = (m.Get(k, i) + m.Get(i, k)) * root;
    }
    q = Normalize(q);
}

void MatrixToQuaternion(const Matrix4x4f& m, Quaternionf& q) { MatrixToQuaternion(Matrix3x3f(m), q); }

bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf* q)
{
    Matrix3x3f m;
    if (!LookRotationToMatrix(forward, up, &m))
        return false;
    MatrixToQuaternion(m, *q);
    return true;
}

Quaternionf FromToQuaternionSafe(const Vector3f& from, const Vector3f& to)
{
    float cosine = Dot(from, to);
    // For opposite directions both the cross product and 1 + cosine approach zero, leaving nothing
    // to normalise.
    if (cosine < -0.999999F)
    {
        // Half a turn about any axis perpendicular to from.
        Vector3f axis = OrthoNormalVectorFast(from);
        return Quaternionf(axis.x, axis.y, axis.z, 0.0F);
    }
    Vector3f axis = Cross(from, to);
    // The cross product has length sin(angle) and w is 1 + cos(angle), in the ratio of sin to cos
    // of the half angle, so normalising gives the rotation without trigonometry. From x to y the
    // sum is (0, 0, 1, 1), a quarter turn about z.
    return Normalize(Quaternionf(axis.x, axis.y, axis.z, 1.0F + cosine));
}

Quaternionf FromToQuaternion(const Vector3f& from, const Vector3f& to)
{
    float fromMag = Magnitude(from);
    float toMag = Magnitude(to);
    if (fromMag < Vector3f::epsilon || toMag < Vector3f::epsilon)
        return Quaternionf::identity();
    return FromToQuaternionSafe(from / fromMag, to / toMag);
}

Quaternionf LookRotation(const Vector3f& forward, const Vector3f& up)
{
    Quaternionf q = Quaternionf::identity();
    if (LookRotationToQuaternion(forward, up, &q))
        return q;
    // Reached when the matrix could not be built; up plays no part from here on, so the roll about
    // forward is whatever the shortest rotation gives.
    float mag = Magnitude(forward);
    if (mag > Vector3f::epsilon)
        return FromToQuaternionSafe(Vector3f::zAxis, forward / mag);
    LogString("Look rotation viewing vector is zero");
    return Quaternionf::identity();
}
