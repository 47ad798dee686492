// BoxCollider: a box shape of m_Size (full edge lengths) at m_Center, scaled by the transform.
#pragma once

#include "Runtime/Dynamics/Collider.h"

class BoxCollider : public Collider
{
    REGISTER_DERIVED_CLASS(BoxCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(BoxCollider)
public:
    BoxCollider(BaseAllocator* allocator, ObjectCreationMode mode);
    ~BoxCollider() override;

    void Reset() override;
    // Fits the box to the game object's local bounds: size twice the extents, centre the centre.
    void ResetFromContext() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    const Vector3f& GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // |scale × size / 2| per axis; a zero scale gives a zero extent.
    Vector3f GetScaledHalfExtents() const;

    void Create(Rigidbody* ignoreBody) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(const Transform& collider, const Transform& body, NxMat34& pose) const override;
    void TransformChanged(int mask) override;
    void SyncStaticPose() override;
    NxCCDSkeleton* MakeCCDSkeleton(float scale) override;

private:
    Vector3f m_Size;
    Vector3f m_Center;
};
