/*
 * Grows boxes, tests points against them, carries them through matrices or a rotation and
 * position, and measures squared distances to them. Growing works on corners, transforming on
 * centre and extent. The transforms move the centre as a point and pass the extent through
 * AbsRowsTimesExtent, so the result is an axis-aligned box around the turned one and may be larger
 * than it.
 */
#include "Runtime/Geometry/AABB.h"

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"

void AABB::Encapsulate(const Vector3f& point)
{
    // Both centre and extent change: on an axis with centre 0 and extent 1, the point 3 gives
    // corners -1 and 3, so centre 1 and extent 2.
    MinMaxAABB minMax(*this);
    minMax.Encapsulate(point);
    FromMinMax(minMax);
}

bool AABB::IsInside(const Vector3f& point) const
{
    Vector3f min = GetMin();
    Vector3f max = GetMax();
    for (int i = 0; i < 3; ++i)
        if (point[i] < min[i] || point[i] > max[i])
            return false;
    return true;
}

bool MinMaxAABB::IsInside(const Vector3f& point) const
{
    for (int i = 0; i < 3; ++i)
        if (point[i] < m_Min[i] || point[i] > m_Max[i])
            return false;
    return true;
}

namespace
{
// Extent of a box after a linear map: per output axis, the absolute row dotted with the extent.
Vector3f AbsRowsTimesExtent(const float* m, int columnStride, const Vector3f& e)
{
    Vector3f result;
    // Columns are contiguous, so a stride of 4 skips each column's fourth element. A quarter turn
    // about z takes extent (1, 2, 3) to (2, 1, 3).
    for (int r = 0; r < 3; ++r)
        result[r] = Abs(m[r]) * e.x + Abs(m[columnStride + r]) * e.y + Abs(m[2 * columnStride + r]) * e.z;
    return result;
}
} // namespace

void TransformAABB(const AABB& aabb, const Matrix4x4f& m, AABB& result)
{
    Vector3f extent = AbsRowsTimesExtent(m.m_Data, 4, aabb.m_Extent);
    result.m_Center = m.MultiplyPoint3(aabb.m_Center);
    result.m_Extent = extent;
}

void TransformAABB(const AABB& aabb, const Matrix4x4f& m, int /*scaleKind*/, AABB& result)
{
    TransformAABB(aabb, m, result);
}

void TransformAABB(const AABB& aabb, const Vector3f& position, const Quaternionf& rotation, AABB& result)
{
    Matrix3x3f m;
    QuaternionToMatrix(rotation, m);
    Vector3f extent = AbsRowsTimesExtent(m.m_Data, 3, aabb.m_Extent);
    result.m_Center = m.MultiplyVector3(aabb.m_Center) + position;
    result.m_Extent = extent;
}

void InverseTransformAABB(const AABB& aabb, const Vector3f& position, const Quaternionf& rotation, AABB& result)
{
    Matrix3x3f m;
    QuaternionToMatrix(Inverse(rotation), m);
    Vector3f extent = AbsRowsTimesExtent(m.m_Data, 3, aabb.m_Extent);
    // The position comes off before rotating, the reverse of the forward order. The extent does
    // not round-trip: (1, 1, 1) turned 45 degrees about z grows to about 1.414 in x and y, and
    // turning back gives 2.
    result.m_Center = m.MultiplyVector3(aabb.m_Center - position);
    result.m_Extent = extent;
}

AABB TransformBox(const AABB& aabb, const Matrix4x4f& m)
{
    AABB result;
    TransformAABB(aabb, m, result);
    return result;
}

float CalculateSqrDistance(const Vector3f& point, const AABB& aabb)
{
    float sqrDistance = 0.0F;
    for (int i = 0; i < 3; ++i)
    {
        float d = point[i] - aabb.m_Center[i];
        float e = aabb.m_Extent[i];
        if (d < -e)
            sqrDistance += (d + e) * (d + e);
        else if (d > e)
            sqrDistance += (d - e) * (d - e);
    }
    return sqrDistance;
}

float CalculateSqrDistance(const Vector3f& point, const MinMaxAABB& aabb)
{
    float sqrDistance = 0.0F;
    for (int i = 0; i < 3; ++i)
    {
        if (point[i] < aabb.m_Min[i])
            sqrDistance += Sqr(aabb.m_Min[i] - point[i]);
        else if (point[i] > aabb.m_Max[i])
            sqrDistance += Sqr(point[i] - aabb.m_Max[i]);
    }
    return sqrDistance;
}
