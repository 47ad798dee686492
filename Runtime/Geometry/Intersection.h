// Intersection tests among rays, boxes, spheres, planes and frusta.
#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Geometry/Ray.h"

// Slab test with near and far starting at -infinity and +infinity and each axis using the
// reciprocal of the direction (IEEE infinities for a zero component). False when the intervals do
// not overlap or lie behind the origin (distance then unwritten); otherwise distance = near, which
// is negative when the origin is inside the box.
bool IntersectRayAABB(const Ray& ray, const AABB& aabb, float* distance);
// The same, giving the entry and exit distances.
bool IntersectRayAABB(const Ray& ray, const AABB& aabb, float* tNear, float* tFar);

// Two boxes overlap when on every axis |centre difference| < sum of extents (strict).
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// A sphere reaches a box when the squared distance from its centre to the box is below radius^2.
bool IntersectAABBSphere(const AABB& aabb, const Vector3f& center, float radius);
// False only when the box lies wholly on the outer side of one of the planes.
bool IntersectAABBFrustum(const AABB& aabb, const Plane* planes, int planeCount = kPlaneFrustumNum);
// The same test for a box given as corners.
bool IntersectAABBFrustum(const MinMaxAABB& aabb, const Plane* planes, int planeCount = kPlaneFrustumNum);

// Distance along the ray to the plane; false when the ray is parallel to it or points away.
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float* distance);
// The nearer of the ray's two crossings with the sphere that lies ahead of the origin.
bool IntersectRaySphere(const Ray& ray, const Vector3f& center, float radius, float* distance);
