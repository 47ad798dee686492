// SphereCollider: a sphere shape of m_Radius at m_Center, scaled by the transform's largest axis.
#pragma once

#include "Runtime/Dynamics/Collider.h"

class SphereCollider : public Collider
{
    REGISTER_DERIVED_CLASS(SphereCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(SphereCollider)
public:
    SphereCollider(BaseAllocator* allocator, ObjectCreationMode mode);
    ~SphereCollider() override;

    void Reset() override;
    // Fits the sphere to the game object's local bounds: radius the largest extent.
    void ResetFromContext() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // max(0.00001, |radius × the largest absolute scale|).
    float GetScaledRadius() const;

    // From the component (valid without a shape): the centre's world point and the scaled radius.
    AABB GetBounds() override;
    void Create(Rigidbody* ignoreBody) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(const Transform& collider, const Transform& body, NxMat34& pose) const override;
    void TransformChanged(int mask) override;
    void SyncStaticPose() override;
    NxCCDSkeleton* MakeCCDSkeleton(float scale) override;

private:
    float m_Radius;
    Vector3f m_Center;
};
