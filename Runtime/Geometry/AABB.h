// Axis-aligned boxes: AABB (centre and extent) and MinMaxAABB (two corners), with the transforms
// that carry a box through a matrix or a rotation and position.
#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Quaternion.h"

class Matrix4x4f;
class MinMaxAABB;

class AABB
{
public:
    Vector3f m_Center;
    Vector3f m_Extent;

    DECLARE_SERIALIZE_NO_PPTR(AABB)

    AABB() : m_Center(Vector3f::zero), m_Extent(Vector3f::zero) {}
    AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}
    explicit AABB(const MinMaxAABB& minMax) { FromMinMax(minMax); }

    Vector3f& GetCenter() { return m_Center; }
    const Vector3f& GetCenter() const { return m_Center; }
    Vector3f& GetExtent() { return m_Extent; }
    const Vector3f& GetExtent() const { return m_Extent; }
    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }
    void SetCenterAndExtent(const Vector3f& center, const Vector3f& extent)
    {
        m_Center = center;
        m_Extent = extent;
    }

    // centre = (max + min) * 0.5, extent = (max - min) * 0.5.
    void FromMinMax(const MinMaxAABB& minMax);
    void FromMinMax(const Vector3f& min, const Vector3f& max)
    {
        m_Center = (max + min) * 0.5F;
        m_Extent = (max - min) * 0.5F;
    }

    // Grows the box to include the point.
    void Encapsulate(const Vector3f& point);
    void Expand(float amount) { m_Extent += Vector3f(amount, amount, amount); }
    // Closed test: min <= p <= max on every axis (a NaN coordinate counts as inside).
    bool IsInside(const Vector3f& point) const;
    bool IsFinite() const { return ::IsFinite(m_Center) && ::IsFinite(m_Extent); }

    bool operator==(const AABB& b) const { return m_Center == b.m_Center && m_Extent == b.m_Extent; }
    bool operator!=(const AABB& b) const { return !(*this == b); }

    static const AABB zero;
};

inline const AABB AABB::zero(Vector3f::zero, Vector3f::zero);

template <class TransferFunction> void AABB::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Center);
    TRANSFER(m_Extent);
}

class MinMaxAABB
{
public:
    Vector3f m_Min;
    Vector3f m_Max;

    DECLARE_SERIALIZE_NO_PPTR(MinMaxAABB)

    // Empty.
    MinMaxAABB() { MakeEmpty(); }
    MinMaxAABB(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}
    explicit MinMaxAABB(const AABB& aabb) : m_Min(aabb.GetMin()), m_Max(aabb.GetMax()) {}

    // Minimum +infinity and maximum -infinity on every axis.
    void MakeEmpty()
    {
        m_Min = Vector3f::infinityVec;
        m_Max = -Vector3f::infinityVec;
    }
    void Init() { MakeEmpty(); }
    // False when the minimum is exactly +infinity on all axes or the maximum exactly -infinity on all axes.
    bool IsNonEmpty() const { return !(m_Min == Vector3f::infinityVec || m_Max == -Vector3f::infinityVec); }

    // Per axis PerAxisMin / PerAxisMax with the point.
    void Encapsulate(const Vector3f& point)
    {
        m_Min = PerAxisMin(m_Min, point);
        m_Max = PerAxisMax(m_Max, point);
    }
    // Encapsulates centre + extent, then centre - extent.
    void Encapsulate(const AABB& aabb)
    {
        Encapsulate(aabb.m_Center + aabb.m_Extent);
        Encapsulate(aabb.m_Center - aabb.m_Extent);
    }
    void Encapsulate(const MinMaxAABB& other)
    {
        m_Min = PerAxisMin(m_Min, other.m_Min);
        m_Max = PerAxisMax(m_Max, other.m_Max);
    }

    const Vector3f& GetMin() const { return m_Min; }
    const Vector3f& GetMax() const { return m_Max; }
    Vector3f GetCenter() const { return (m_Max + m_Min) * 0.5F; }
    Vector3f GetExtent() const { return (m_Max - m_Min) * 0.5F; }
    Vector3f GetSize() const { return m_Max - m_Min; }
    bool IsInside(const Vector3f& point) const;
};

template <class TransferFunction> void MinMaxAABB::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Min);
    TRANSFER(m_Max);
}

inline void AABB::FromMinMax(const MinMaxAABB& minMax) { FromMinMax(minMax.m_Min, minMax.m_Max); }

// The box carried by a matrix: the centre by the full matrix, the extent by the absolute values of its 3x3 part.
void TransformAABB(const AABB& aabb, const Matrix4x4f& m, AABB& result);
// The same for callers that hold the matrix's scale kind; the kind does not change the result.
void TransformAABB(const AABB& aabb, const Matrix4x4f& m, int scaleKind, AABB& result);
// The box carried by a rotation and then a position.
void TransformAABB(const AABB& aabb, const Vector3f& position, const Quaternionf& rotation, AABB& result);
// The inverse: centre moved back by the position and rotated by the inverse rotation, the extent by
// the absolute inverse rotation.
void InverseTransformAABB(const AABB& aabb, const Vector3f& position, const Quaternionf& rotation, AABB& result);
// The world box of a local box (same as TransformAABB).
AABB TransformBox(const AABB& aabb, const Matrix4x4f& m);
// Squared distance from the point to the box, 0 inside.
float CalculateSqrDistance(const Vector3f& point, const AABB& aabb);
float CalculateSqrDistance(const Vector3f& point, const MinMaxAABB& aabb);
