// Ray: an origin and a unit direction.
#pragma once

#include "Runtime/Math/Vector3.h"

// Keeps a half-line whose direction SetDirection brings to unit length, so that t in GetPoint
// measures distance from the origin.
class Ray
{
public:
    Vector3f m_Origin;
    Vector3f m_Direction; // normalised

    Ray() : m_Origin(Vector3f::zero), m_Direction(Vector3f::zAxis) {}
    // The direction is normalised here.
    Ray(const Vector3f& origin, const Vector3f& direction) : m_Origin(origin) { SetDirection(direction); }

    const Vector3f& GetOrigin() const { return m_Origin; }
    const Vector3f& GetDirection() const { return m_Direction; }
    void SetOrigin(const Vector3f& origin) { m_Origin = origin; }
    void SetDirection(const Vector3f& direction) { m_Direction = NormalizeSafe(direction, Vector3f::zAxis); }
    // Stores the vector unchanged, so the caller must pass one already close to unit length or
    // GetPoint's t stops being a distance.
    void SetApproxDirection(const Vector3f& direction) { m_Direction = direction; }
    Vector3f GetPoint(float t) const { return m_Origin + m_Direction * t; }
};
