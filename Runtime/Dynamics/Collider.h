// Collider: the abstract component that gives its game object one kit shape, either on the actor of
// the nearest active body above it or on a static actor of its own, and keeps the shape's trigger
// flags, material, collision group and pose in step with the component and its transform.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Vector2.h"

class NxCCDSkeleton;
class NxShape;
struct NxShapeDesc;
struct NxMat34;
class Ray;
class Rigidbody;
struct RaycastHit;
class Transform;

class Collider : public Talmar::Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Collider, Component)
    DECLARE_OBJECT_SERIALIZE(Collider)
public:
    Collider(BaseAllocator* allocator, ObjectCreationMode mode);
    // Each collider type's destructor runs Cleanup itself, so its own clean-up runs too; this one
    // catches what is left.
    ~Collider() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    // Without an active game object or when disabled: no shape. Otherwise the material and trigger
    // are reapplied to an existing shape and a missing one is made.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The actor group of the collider's own static actor from the game object's message mask.
    void SupportedMessagesDidChange(int mask) override;
    void Deactivate(DeactivateOperation operation) override;

    bool GetEnabled() const { return m_Enabled; }
    virtual void SetEnabled(bool enabled);

    // The world box of the shape; without a shape the transform's position with zero extents.
    virtual AABB GetBounds();

    // The texture coordinate of a ray hit on this collider (the hit triangle's barycentric u and v,
    // the point, the face index, the UV set); (0, 0) for a collider without a texture space.
    virtual Vector2f GetRaycastTexCoord(const Vector2f& barycentric, const Vector3f& point, int faceIndex,
                                        int uvSet) const
    {
        (void)barycentric, (void)point, (void)faceIndex, (void)uvSet;
        return Vector2f(0.0F, 0.0F);
    }

    // Releases an existing shape, fills the type's description and calls FinishCreate.
    virtual void Create(Rigidbody* ignoreBody) = 0;
    // Resizes the shape for the transform's new scale.
    virtual void ScaleChanged() = 0;
    // Releases the shape (and the static actor); nothing without a shape.
    virtual void Cleanup();
    virtual void Recreate();
    // The shape's pose in the body's frame (scale left out); false, after an error, when not finite.
    virtual bool ComputeLocalPose(const Transform& collider, const Transform& body, NxMat34& pose) const;
    // Re-parenting may move the shape to another body or make it static.
    virtual void TransformChanged(int mask);
    virtual void SyncStaticPose();
    // The continuous-collision skeleton, in the collider's local frame from the unscaled fields
    // shrunk by the scale factor; none here.
    virtual NxCCDSkeleton* MakeCCDSkeleton(float scale);

    void FinishCreate(NxShapeDesc& desc, bool applyMaterial, Rigidbody* ignoreBody);
    void CreateIfNeeded();
    void CreateIgnoring(Rigidbody* body);
    // The nearest active body on this game object or above it that is not the ignored one.
    Rigidbody* FindBodyForShape(Rigidbody* ignoreBody) const;
    // The body whose actor holds the shape; null for a static collider or without a shape.
    Rigidbody* GetRigidbody() const;

    PhysicMaterial* GetMaterial() const { return m_Material; }
    void SetMaterial(PhysicMaterial* material);
    int GetMaterialIndex() const;
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    void NotifyBodyShapeChanged();

    NxShape* GetShape() const { return m_Shape; }

    // The ray against this collider alone; false without a shape.
    bool Raycast(const Ray& ray, float distance, RaycastHit& hit) const;
    // The closest point of the shape's world box (the transform's position without a shape) and
    // its squared distance.
    Vector3f ClosestPointOnBounds(const Vector3f& point, float& squaredDistance) const;

protected:
    bool ComputeLocalPoseWithCenter(const Transform& collider, const Transform& body, const Vector3f& center,
                                    NxMat34& pose) const;
    void SyncStaticPoseWithCenter(const Vector3f& center);
    // The common part of the primitive colliders' transform change: local pose or static pose, the
    // body's mass update, then the scale.
    void PrimitiveTransformChanged(int mask);
    // The shape follows the transform: its pose in the body it sits on, or its static pose. Answers
    // the body (null for a static collider).
    Rigidbody* FollowTransform();
    // The world pose of the shape in the frame of the body transform (scale left out); false, after
    // an error, when not finite.
    bool PoseInBody(const Transform& body, const NxMat34& shapePose, NxMat34& pose) const;

    // Hands the triangles (three indices each) to the kit as a skeleton; null without the kit.
    static NxCCDSkeleton* CreateCCDSkeleton(const Vector3f* vertices, int vertexCount, const UInt32* triangles,
                                            int triangleCount);

    // An error with this collider as the context object.
    void LogColliderError(const char* message) const;

    // Set by the setters of the types on their own change (centre, direction): forces the body update.
    static const int kOwnChange = 1 << 31;

    PPtr<PhysicMaterial> m_Material;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
    NxShape* m_Shape = nullptr;
};

template <class TransferFunction> void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(2048);
    transfer.Transfer(m_Material, "m_Material", kSettingFlag);
    transfer.Transfer(m_IsTrigger, "m_IsTrigger", kSettingFlag);
    transfer.Transfer(m_Enabled, "m_Enabled", static_cast<TransferMetaFlags>(257));
    transfer.Align();
}
