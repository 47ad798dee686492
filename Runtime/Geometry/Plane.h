// Plane n . p + d = 0; points with a positive distance are on its inner (normal) side.
#pragma once

#include "Runtime/Math/Vector3.h"

class Matrix4x4f;

class Plane
{
public:
    Vector3f normal;
    float distance;

    Plane() : normal(Vector3f::zero), distance(0.0F) {}
    Plane(const Vector3f& inNormal, float inDistance) : normal(inNormal), distance(inDistance) {}
    Plane(float a, float b, float c, float d) : normal(a, b, c), distance(d) {}

    const Vector3f& GetNormal() const { return normal; }
    void SetABCD(float a, float b, float c, float d)
    {
        normal.Set(a, b, c);
        distance = d;
    }
    // The plane through the point with the given unit normal.
    void SetNormalAndPosition(const Vector3f& inNormal, const Vector3f& point)
    {
        normal = inNormal;
        distance = -Dot(inNormal, point);
    }
    // The plane through three points, wound counter-clockwise about the normal.
    void Set3Points(const Vector3f& a, const Vector3f& b, const Vector3f& c)
    {
        normal = Normalize(Cross(b - a, c - a));
        distance = -Dot(normal, a);
    }
    float GetDistanceToPoint(const Vector3f& point) const { return Dot(normal, point) + distance; }
    bool GetSide(const Vector3f& point) const { return GetDistanceToPoint(point) > 0.0F; }
    // Scales normal and distance so that the normal has unit length (zero normals are left alone).
    void NormalizeRobust()
    {
        float mag = Magnitude(normal);
        if (mag > 0.0F)
        {
            float inv = 1.0F / mag;
            normal *= inv;
            distance *= inv;
        }
    }
};

// The six planes of a view frustum, in this order, each facing inward.
enum FrustumPlanes
{
    kPlaneFrustumLeft,
    kPlaneFrustumRight,
    kPlaneFrustumBottom,
    kPlaneFrustumTop,
    kPlaneFrustumNear,
    kPlaneFrustumFar,
    kPlaneFrustumNum
};

// The six inward-facing, normalised planes of the frustum of a projection (or world-to-clip)
// matrix, in FrustumPlanes order; clip space is -w <= x, y, z <= w.
void ExtractProjectionPlanes(const Matrix4x4f& projection, Plane planes[kPlaneFrustumNum]);
