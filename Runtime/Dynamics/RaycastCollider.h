// RaycastCollider: a ray from m_Center down the transform's Y axis over m_Length, kept in the kit as a
// swept capsule of almost no radius. It never changes the mass of the body it sits on.
#pragma once

#include "Runtime/Dynamics/Collider.h"

class RaycastCollider : public Collider
{
    REGISTER_DERIVED_CLASS(RaycastCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(RaycastCollider)
public:
    RaycastCollider(BaseAllocator* allocator, ObjectCreationMode mode);
    ~RaycastCollider() override;

    void Reset() override;
    // Length the bounds' Y extent, centre the bounds' centre (length 1 and the origin without bounds).
    void ResetFromContext() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    float GetLength() const { return m_Length; }
    void SetLength(float length);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // max(0.00001, |world Y scale x length|).
    float GetScaledLength() const;
    // The world pose of the kit capsule: its middle half the length below the centre, its axis down
    // the transform's Y axis.
    NxMat34 GetShapePose() const;

    void Create(Rigidbody* ignoreBody) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(const Transform& collider, const Transform& body, NxMat34& pose) const override;
    void TransformChanged(int mask) override;
    void SyncStaticPose() override;

private:
    Vector3f m_Center;
    float m_Length;
};
