/*
 * Builds perpendicular vectors and orthonormal bases, and moves one vector toward another by
 * distance, by angle or by interpolation. Slerp and RotateTowards split their inputs into length
 * and unit direction, change the length linearly and turn the direction with a quaternion about
 * the cross product. Nearly parallel directions take a linear path instead, and nearly opposite
 * ones borrow an axis from OrthoNormalVectorFast.
 */
#include "Runtime/Math/Vector3.h"

#include "Runtime/Math/Quaternion.h"

namespace
{
// About 0.26 degrees from parallel. Beyond this the cross product is too short to give a
// dependable rotation axis.
const float kParallelCosine = 0.99999F;
const float kOneOverSqrt2 = 0.70710677F;

// Moves a length toward another by at most maxDelta.
float ClampedMove(float lhs, float rhs, float maxDelta)
{
    // From 2 toward 5 by 1 gives 3; from 5 toward 2 by 10 stops at 2.
    float delta = rhs - lhs;
    if (delta > 0.0F)
        return lhs + (delta < maxDelta ? delta : maxDelta);
    return lhs - (-delta < maxDelta ? -delta : maxDelta);
}

Vector3f RotateAbout(const Vector3f& v, const Vector3f& unitAxis, float angle)
{
    return RotateVectorByQuat(AxisAngleToQuaternion(unitAxis, angle), v);
}
} // namespace

// Expects a unit n. Choosing the plane by the size of z keeps len at about 0.707 or more, so the
// division is well conditioned: (0, 0, 1) gives (0, -1, 0).
Vector3f OrthoNormalVectorFast(const Vector3f& n)
{
    if (Abs(n.z) > kOneOverSqrt2)
    {
        float len = SqrtImpl(n.y * n.y + n.z * n.z);
        return Vector3f(0.0F, -n.z / len, n.y / len);
    }
    float len = SqrtImpl(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y / len, n.x / len, 0.0F);
}

void OrthoNormalize(Vector3f* normal, Vector3f* tangent)
{
    float normalMag = Magnitude(*normal);
    if (normalMag > Vector3f::epsilon)
        *normal /= normalMag;
    else
        *normal = Vector3f(1.0F, 0.0F, 0.0F);

    // Removes the tangent's part along the normal; this projection is right only because the
    // normal already has unit length.
    float along = Dot(*normal, *tangent);
    *tangent -= *normal * along;
    float tangentMag = Magnitude(*tangent);
    if (tangentMag > Vector3f::epsilon)
        *tangent /= tangentMag;
    else
        *tangent = OrthoNormalVectorFast(*normal);
}

void OrthoNormalize3(Vector3f* normal, Vector3f* tangent, Vector3f* binormal)
{
    OrthoNormalize(normal, tangent);

    // Both projections are measured before the binormal changes. A usable binormal keeps its side
    // of the plane, so the basis may be left- or right-handed.
    float alongNormal = Dot(*normal, *binormal);
    float alongTangent = Dot(*tangent, *binormal);
    *binormal -= *normal * alongNormal + *tangent * alongTangent;
    float binormalMag = Magnitude(*binormal);
    if (binormalMag > Vector3f::epsilon)
        *binormal /= binormalMag;
    else
        *binormal = Cross(*normal, *tangent);
}

Vector3f MoveTowards(const Vector3f& current, const Vector3f& target, float maxDistanceDelta)
{
    Vector3f delta = target - current;
    float sqrDelta = SqrMagnitude(delta);
    // Within reach the target itself is returned, so repeated calls land on it exactly.
    if (sqrDelta > maxDistanceDelta * maxDistanceDelta)
    {
        float mag = SqrtImpl(sqrDelta);
        if (mag > Vector3f::epsilon)
            return current + delta / mag * maxDistanceDelta;
        return current;
    }
    return target;
}

Vector3f Slerp(const Vector3f& from, const Vector3f& to, float t)
{
    t = clamp01(t);
    float fromMag = Magnitude(from);
    float toMag = Magnitude(to);
    // A vector this short has no usable direction, so the blend is linear.
    if (fromMag < Vector3f::epsilon || toMag < Vector3f::epsilon)
        return Lerp(from, to, t);

    float length = Lerp(fromMag, toMag, t);
    Vector3f fromDir = from / fromMag;
    Vector3f toDir = to / toMag;
    float cosine = Dot(fromDir, toDir);
    if (cosine > kParallelCosine)
        return Lerp(from, to, t);
    if (cosine < -kParallelCosine)
        return RotateAbout(fromDir, OrthoNormalVectorFast(fromDir), t * kPI) * length;

    // The cosine is within 0.99999 of zero here, so acos stays in its domain and the axis is not
    // degenerate. Perpendicular inputs of lengths 2 and 4 at t = 0.5 give a 45 degree turn and
    // length 3.
    float angle = std::acos(cosine);
    Vector3f axis = Normalize(Cross(fromDir, toDir));
    return RotateAbout(fromDir, axis, angle * t) * length;
}

Vector3f RotateTowards(const Vector3f& current, const Vector3f& target, float maxRadiansDelta,
                       float maxMagnitudeDelta)
{
    float currentMag = Magnitude(current);
    float targetMag = Magnitude(target);
    if (currentMag > Vector3f::epsilon && targetMag > Vector3f::epsilon)
    {
        Vector3f currentDir = current / currentMag;
        Vector3f targetDir = target / targetMag;
        float cosine = Dot(currentDir, targetDir);
        if (cosine <= kParallelCosine)
        {
            float length = ClampedMove(currentMag, targetMag, maxMagnitudeDelta);
            if (cosine < -kParallelCosine)
                return RotateAbout(currentDir, OrthoNormalVectorFast(currentDir), maxRadiansDelta) * length;

            float angle = std::acos(cosine);
            Vector3f axis = Normalize(Cross(currentDir, targetDir));
            // Capping the step at the remaining angle keeps the turn from passing the target.
            float step = angle < maxRadiansDelta ? angle : maxRadiansDelta;
            return RotateAbout(currentDir, axis, step) * length;
        }
    }
    // Reached when either vector is too short or the directions nearly agree; only
    // maxMagnitudeDelta limits the move then.
    return MoveTowards(current, target, maxMagnitudeDelta);
}
