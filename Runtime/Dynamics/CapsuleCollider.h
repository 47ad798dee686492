// CapsuleCollider: a capsule of m_Radius and m_Height (tip to tip) along the axis m_Direction, at
// m_Center; the Y scale scales its length and the larger of the X and Z scales its radius.
#pragma once

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Math/Vector2.h"


// (kit radius, kit height between the cap centres) of a capsule of the radius and height (tip to
// tip) under the transform's world scale: the Y scale stretches the height, the larger of the X and Z
// scales the radius, both at least 0.00001.
Vector2f ScaledCapsuleDimensions(const Transform* transform, float radius, float height);

class CapsuleCollider : public Collider
{
    REGISTER_DERIVED_CLASS(CapsuleCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(CapsuleCollider)
public:
    CapsuleCollider(BaseAllocator* allocator, ObjectCreationMode mode);
    ~CapsuleCollider() override;

    void Reset() override;
    // Fits the capsule to the game object's local bounds; the direction is left alone.
    void ResetFromContext() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    float GetRadius() const { return m_Radius; }
    // The kit capsule takes the new radius only; its cylinder keeps its length until the height is set.
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    int GetDirection() const { return m_Direction; }
    void SetDirection(int direction);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // (kit radius, kit height): the height is the distance between the cap centres.
    Vector2f GetScaledDimensions() const;
    // The world pose of the kit capsule (its axis is the shape's Y axis).
    NxMat34 GetShapePose() const;

    AABB GetBounds() override;
    void Create(Rigidbody* ignoreBody) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(const Transform& collider, const Transform& body, NxMat34& pose) const override;
    void TransformChanged(int mask) override;
    void SyncStaticPose() override;
    NxCCDSkeleton* MakeCCDSkeleton(float scale) override;

private:
    float m_Radius;
    float m_Height;
    int m_Direction;
    Vector3f m_Center;
};
