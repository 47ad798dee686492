/*
 * Answers whether rays, boxes, spheres and plane sets meet, and for rays how far along. The
 * functions keep no state and write their outputs only on success. The short ray-box form and the
 * corner-box frustum form hand over to the fuller ones, and the sphere-box test rests on
 * CalculateSqrDistance.
 */
#include "Runtime/Geometry/Intersection.h"

bool IntersectRayAABB(const Ray& ray, const AABB& aabb, float* tNear, float* tFar)
{
    float nearT = -std::numeric_limits<float>::infinity();
    float farT = std::numeric_limits<float>::infinity();
    Vector3f min = aabb.GetMin();
    Vector3f max = aabb.GetMax();
    for (int i = 0; i < 3; ++i)
    {
        // With a zero component and the origin strictly between the two faces, the distances
        // become -infinity and +infinity and leave the interval as it was.
        float inverse = 1.0F / ray.m_Direction[i];
        float t1 = (min[i] - ray.m_Origin[i]) * inverse;
        float t2 = (max[i] - ray.m_Origin[i]) * inverse;
        // A negative direction component meets the maximum face first, so the pair is put in
        // order.
        if (t1 > t2)
        {
            float t = t1;
            t1 = t2;
            t2 = t;
        }
        if (t1 > nearT)
            nearT = t1;
        if (t2 < farT)
            farT = t2;
        if (nearT > farT || farT < 0.0F)
            return false;
    }
    *tNear = nearT;
    *tFar = farT;
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& aabb, float* distance)
{
    float nearT, farT;
    if (!IntersectRayAABB(ray, aabb, &nearT, &farT))
        return false;
    *distance = nearT;
    return true;
}

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    // Boxes that only touch do not overlap: centres 2 apart with extents 1 and 1 fail 2 < 2.
    for (int i = 0; i < 3; ++i)
        if (!(Abs(a.m_Center[i] - b.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    return true;
}

bool IntersectAABBSphere(const AABB& aabb, const Vector3f& center, float radius)
{
    return CalculateSqrDistance(center, aabb) < radius * radius;
}

bool IntersectAABBFrustum(const AABB& aabb, const Plane* planes, int planeCount)
{
    const Vector3f& c = aabb.m_Center;
    const Vector3f& e = aabb.m_Extent;
    for (int i = 0; i < planeCount; ++i)
    {
        const Vector3f& n = planes[i].normal;
        float distance = Dot(n, c) + planes[i].distance;
        // The box's reach along the normal. For normal (1, 0, 0), plane distance 0, centre x -2
        // and extent 1, -2 + 1 is below 0, so the box is outside. Planes are tested singly, so a
        // box beyond a frustum corner can still pass.
        float radius = Abs(n.x) * e.x + Abs(n.y) * e.y + Abs(n.z) * e.z;
        if (distance + radius < 0.0F)
            return false;
    }
    return true;
}

bool IntersectAABBFrustum(const MinMaxAABB& aabb, const Plane* planes, int planeCount)
{
    return IntersectAABBFrustum(AABB(aabb), planes, planeCount);
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float* distance)
{
    float along = Dot(ray.m_Direction, plane.normal);
    if (Abs(along) < 1e-6F)
        return false;
    float t = -plane.GetDistanceToPoint(ray.m_Origin) / along;
    // An origin exactly on the plane gives 0 and counts as a miss.
    if (!(t > 0.0F))
        return false;
    *distance = t;
    return true;
}

bool IntersectRaySphere(const Ray& ray, const Vector3f& center, float radius, float* distance)
{
    Vector3f toOrigin = ray.m_Origin - center;
    // The quadratic is solved with a leading coefficient of 1, so the direction must have unit
    // length.
    float b = Dot(toOrigin, ray.m_Direction);
    float c = SqrMagnitude(toOrigin) - radius * radius;
    float discriminant = b * b - c;
    if (discriminant < 0.0F)
        return false;
    float root = SqrtImpl(discriminant);
    float t0 = -b - root;
    float t1 = -b + root;
    // From the centre of a sphere of radius 2, t0 is -2 and t1 is 2: the exit at 2 is answered.
    if (t1 < 0.0F)
        return false;
    *distance = t0 >= 0.0F ? t0 : t1;
    return true;
}
