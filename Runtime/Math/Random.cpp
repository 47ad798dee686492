/*
 * Draws random directions, points in spheres and ellipsoids, barycentric weights and box vectors
 * from the caller's generator, whose state advances with each draw.
 */
#include "Runtime/Math/Random.h"

Vector3f RandomUnitVector(Rand& r)
{
    // Equal steps in z cover equal areas of a sphere, so an even z and angle give even directions.
    float z = RangedRandom(r, -1.0F, 1.0F);
    float angle = RangedRandom(r, 0.0F, kTwoPI);
    float s = SqrtImpl(1.0F - z * z);
    return Vector3f(s * std::cos(angle), s * std::sin(angle), z);
}

Vector3f RandomPointInsideUnitSphere(Rand& r)
{
    Vector3f v = RandomUnitVector(r);
    // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 gives radius
    // 0.5.
    return v * std::pow(r.GetFloat(), 0.33333334F);
}

Vector3f RandomPointInsideEllipsoid(Rand& r, const Vector3f& extents)
{
    return Scale(RandomPointInsideUnitSphere(r), extents);
}

Vector3f RandomPointBetweenEllipsoids(Rand& r, const Vector3f& extents, float minRange)
{
    Vector3f v = RandomUnitVector(r);
    // minRange applies before the cube root, so 0.125 puts the inner shell at half the extents.
    float t = RangedRandom(r, minRange, 1.0F);
    return Scale(v, extents) * std::pow(t, 0.33333334F);
}

Vector3f RandomBarycentricCoordinate(Rand& r)
{
    float a = r.GetFloat();
    float b = r.GetFloat();
    // Folds the unit square onto the triangle: (0.75, 0.5) becomes (0.25, 0.5), leaving 0.25 for
    // the third weight.
    if (a + b > 1.0F)
    {
        a = 1.0F - a;
        b = 1.0F - b;
    }
    return Vector3f(a, b, 1.0F - a - b);
}

Vector3f RandomSignedVector(Rand& r, const Vector3f& e)
{
    // Separate locals fix the draw order; C++ leaves the evaluation order of constructor arguments
    // in parentheses open.
    float x = RangedRandom(r, -e.x, e.x);
    float y = RangedRandom(r, -e.y, e.y);
    float z = RangedRandom(r, -e.z, e.z);
    return Vector3f(x, y, z);
}
