// Collider: the shape of a game object in the kit scene, static or on a body's actor.
#include "Runtime/Dynamics/Collider.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxCCDSkeleton.h"
#include "Platform/Physics/NxPhysicsSDK.h"
#include "Platform/Physics/NxScene.h"
#include "Platform/Physics/NxShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>

// Makes, places and removes the kit shape of a collider. Loading, enabling and forced recreation
// lead to the type's Create, which ends in FinishCreate: it looks up the nearest active body and
// adds the shape to that body's actor, or makes a static actor for it. Cleanup undoes this.
// m_Shape is the shared state, null while there is no shape; setters then only store their field,
// and the next creation reads it. The shape's userData points back to the collider, and a dynamic
// actor's userData to its Rigidbody.
IMPLEMENT_CLASS_HAS_INIT(Collider)
IMPLEMENT_OBJECT_SERIALIZE(Collider)

namespace
{
// SetIsTrigger switches the same three flags one by one on a live shape, so the two lists have to
// stay alike.
const NxU32 kTriggerFlags = NX_TRIGGER_ON_ENTER | NX_TRIGGER_ON_LEAVE | NX_TRIGGER_ON_STAY;

void OnLayersChanged(void* receiver, int, MessageData&)
{
    Collider& collider = *static_cast<Collider*>(receiver);
    // Without a shape there is nothing to do, as FinishCreate reads the layer afresh.
    if (collider.GetShape() != nullptr)
        collider.GetShape()->setGroup((NxU16)collider.GetGameObject().GetLayer());
}

void OnForceRecreateCollider(void* receiver, int, MessageData&)
{
    Collider& collider = *static_cast<Collider*>(receiver);
    // Unlike Recreate, this also makes a shape where there was none.
    if (collider.IsActive() && collider.GetEnabled())
        collider.Create(nullptr);
}

void OnTransformChanged(void* receiver, int, MessageData& data)
{
    static_cast<Collider*>(receiver)->TransformChanged(data.GetInt());
}

// A skeleton no shape holds goes back to the kit.
void ReleaseSkeleton(NxCCDSkeleton* skeleton)
{
    if (skeleton != nullptr)
        if (NxPhysicsSDK* sdk = GetPhysicsSDK())
            sdk->releaseCCDSkeleton(*skeleton);
}

NxMat34 PoseFrom(const Vector3f& position, const Quaternionf& rotation)
{
    return NxMat34::FromQuat(rotation, position);
}

// The pose of (position, rotation) in the frame of the body transform, scale left out.
NxMat34 RelativePose(const Transform& body, const Vector3f& position, const Quaternionf& rotation)
{
    Vector3f bodyPosition;
    Quaternionf bodyRotation;
    body.GetPositionAndRotation(bodyPosition, bodyRotation);
    // The body's inverse times the world pose: a body at (10, 0, 0) without rotation and a
    // collider at (12, 1, 0) give an offset of (2, 1, 0). World positions already include the
    // parents' scale, so the offset is in world units.
    return PoseFrom(bodyPosition, bodyRotation).InverseRigid() * PoseFrom(position, rotation);
}
} // namespace

void Collider::InitializeClass()
{
    RegisterMessageHandler(ClassID(Collider), kLayersChanged, &OnLayersChanged, 0);
    RegisterMessageHandler(ClassID(Collider), kForceRecreateCollider, &OnForceRecreateCollider, 0);
    // The handler reads the change mask with GetInt, hence the int type here; the other two
    // messages carry no data.
    RegisterMessageHandler(ClassID(Collider), kTransformChanged, &OnTransformChanged, ClassID_int);
}

Collider::Collider(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}

Collider::~Collider()
{
    Collider::Cleanup();
}

void Collider::Reset()
{
    Super::Reset();
    m_Material = nullptr;
    m_IsTrigger = false;
    m_Enabled = true;
}

void Collider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if (!IsActive() || !m_Enabled)
    {
        Cleanup();
        return;
    }
    // Loading writes the fields without the setters. Passing each setter its own field still
    // works, because neither returns early on an equal value.
    if (m_Shape != nullptr)
    {
        SetMaterial(m_Material);
        SetIsTrigger(m_IsTrigger);
    }
    CreateIfNeeded();
}

void Collider::SupportedMessagesDidChange(int mask)
{
    // A dynamic actor belongs to the body and may carry other colliders' shapes, so its group is
    // not set from here.
    if (m_Shape == nullptr || m_Shape->getActor().isDynamic())
        return;
    // Bit 1 wins over bit 2: a mask of 3 gives group 2, a mask of 2 gives group 1, a mask of 4
    // gives group 0.
    m_Shape->getActor().setGroup((mask & 1) != 0 ? 2 : (mask & 2) != 0 ? 1 : 0);
}

void Collider::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

void Collider::LogColliderError(const char* message) const
{
    ReportLogEntryString(message, 0, __FILE__, __LINE__, kError, GetInstanceID());
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    // One path serves both directions. On disabling, CreateIfNeeded sees the new m_Enabled and
    // makes nothing, so the field must be set before this.
    Cleanup();
    CreateIfNeeded();
}

AABB Collider::GetBounds()
{
    if (m_Shape == nullptr)
    {
        Transform* transform = GetTransformPtr();
        return AABB(transform != nullptr ? transform->GetPosition() : Vector3f::zero, Vector3f::zero);
    }
    Vector3f minimum, maximum;
    m_Shape->getWorldBounds(minimum, maximum);
    // AABB takes centre and half size: corners (0, 0, 0) and (2, 4, 6) give (1, 2, 3) for both.
    return AABB((minimum + maximum) * 0.5F, (maximum - minimum) * 0.5F);
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    // Read while the shape still exists, but released only after it, since the kit does not let go
    // of a skeleton that a shape still uses.
    NxCCDSkeleton* skeleton = m_Shape->getCCDSkeleton();
    NxActor& actor = m_Shape->getActor();
    // The body's actor outlives the shape; a static actor was made for this shape alone and goes
    // with it.
    if (actor.isDynamic())
        actor.releaseShape(*m_Shape);
    else if (NxScene* scene = GetPhysicsScene())
        scene->releaseActor(actor);
    m_Shape = nullptr;
    ReleaseSkeleton(skeleton);
    // Reports the zero step kept for the next fixed step must not name a collider that may be gone
    // by then.
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ForgetReports(this);
}

NxCCDSkeleton* Collider::MakeCCDSkeleton(float)
{
    return nullptr;
}

NxCCDSkeleton* Collider::CreateCCDSkeleton(const Vector3f* vertices, int vertexCount, const UInt32* triangles,
                                           int triangleCount)
{
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    // The description only points at the caller's arrays, so they must stay alive until
    // createCCDSkeleton returns. With no flags set the kit reads 32-bit indices, 12 bytes to a
    // triangle.
    NxSimpleTriangleMesh mesh;
    mesh.numVertices = (NxU32)vertexCount;
    mesh.numTriangles = (NxU32)triangleCount;
    mesh.pointStrideBytes = sizeof(Vector3f);
    mesh.triangleStrideBytes = 3 * sizeof(UInt32);
    mesh.points = vertices;
    mesh.triangles = triangles;
    mesh.flags = 0;
    return sdk->createCCDSkeleton(mesh);
}

void Collider::Recreate()
{
    // Only rebuilds, so a disabled or inactive collider does not gain a shape this way.
    if (m_Shape == nullptr)
        return;
    Cleanup();
    Create(nullptr);
}

bool Collider::ComputeLocalPose(const Transform& collider, const Transform& body, NxMat34& pose) const
{
    // On the body's own object the pose is the identity; going through world space would only add
    // rounding.
    if (&collider == &body)
    {
        pose = NxMat34();
        return true;
    }
    Vector3f position;
    Quaternionf rotation;
    collider.GetPositionAndRotation(position, rotation);
    pose = RelativePose(body, position, rotation);
    // On false, FinishCreate makes no shape and FollowTransform keeps the pose the shape had.
    if (!pose.IsFinite())
    {
        LogColliderError("Invalid parameter because it was infinity or nan.");
        return false;
    }
    return true;
}

bool Collider::ComputeLocalPoseWithCenter(const Transform& collider, const Transform& body, const Vector3f& center,
                                          NxMat34& pose) const
{
    // TransformPoint applies the scale to the centre: (0, 1, 0) under a scale of 2 lies 2 units
    // from the transform's position.
    pose = RelativePose(body, collider.TransformPoint(center), collider.GetRotation());
    if (!pose.IsFinite())
    {
        LogColliderError("Invalid parameter because it was infinity or nan.");
        return false;
    }
    return true;
}

void Collider::TransformChanged(int mask)
{
    if (m_Shape == nullptr || (mask & Transform::kParentingChanged) == 0)
        return;
    // Compares the body that holds the shape with the one it should be on now. Re-parenting below
    // the same body costs no rebuild, while a static collider moved under an active body compares
    // null with that body and is rebuilt.
    if (GetRigidbody() != FindBodyForShape(nullptr))
        Recreate();
}

void Collider::PrimitiveTransformChanged(int mask)
{
    // May rebuild the shape, and a failed rebuild leaves none, so m_Shape is tested again before
    // FollowTransform uses it.
    Collider::TransformChanged(mask);
    if (m_Shape == nullptr)
        return;
    // A shape on its body's own game object sits in the body at its centre, wherever the body is:
    // a move or a turn leaves its pose in the body (and the body's mass) as they are. Working the
    // pose out again from the two world poses would only add rounding, and a changed pose refreshes
    // the body's broadphase box, at every move of a walking crowd.
    const int ownPoseChanges = Transform::kScaleChanged | Transform::kParentingChanged | kOwnChange;
    if ((mask & ownPoseChanges) == 0)
        if (const Rigidbody* body = GetRigidbody(); body != nullptr && body->GetGameObjectPtr() == GetGameObjectPtr())
            return;
    // On a body the body's mass follows.
    if (Rigidbody* body = FollowTransform())
        if (body->GetGameObjectPtr() != GetGameObjectPtr() || (mask & (Transform::kScaleChanged | kOwnChange)) != 0)
            NotifyBodyShapeChanged();
    if ((mask & Transform::kScaleChanged) != 0)
        ScaleChanged();
}

Rigidbody* Collider::FollowTransform()
{
    Rigidbody* body = GetRigidbody();
    // GetRigidbody also answers null without a shape, and SyncStaticPose uses m_Shape unchecked,
    // so callers must make sure there is one.
    if (body == nullptr)
    {
        SyncStaticPose();
        return nullptr;
    }
    NxMat34 pose;
    // ComputeLocalPose is virtual, so a type can bring its own offset into the pose.
    if (body->GetTransformPtr() != nullptr && ComputeLocalPose(*GetTransformPtr(), *body->GetTransformPtr(), pose))
        m_Shape->setLocalPose(pose);
    return body;
}

bool Collider::PoseInBody(const Transform& body, const NxMat34& shapePose, NxMat34& pose) const
{
    Vector3f bodyPosition;
    Quaternionf bodyRotation;
    body.GetPositionAndRotation(bodyPosition, bodyRotation);
    // Like RelativePose, but starting from a finished world pose, for shapes whose pose is not
    // simply that of the transform.
    pose = PoseFrom(bodyPosition, bodyRotation).InverseRigid() * shapePose;
    if (!pose.IsFinite())
    {
        LogColliderError("Invalid parameter because it was infinity or nan.");
        return false;
    }
    return true;
}

void Collider::SyncStaticPose()
{
    Vector3f position;
    Quaternionf rotation;
    GetTransformPtr()->GetPositionAndRotation(position, rotation);
    m_Shape->setGlobalPose(PoseFrom(position, rotation));
}

void Collider::SyncStaticPoseWithCenter(const Vector3f& center)
{
    const Transform& transform = *GetTransformPtr();
    m_Shape->setGlobalPose(PoseFrom(transform.TransformPoint(center), transform.GetRotation()));
}

// Takes a description with the type's geometry and adds what all types share: trigger flags, back
// pointer, material, group and the actor. The caller has already released any old shape; each
// early return leaves m_Shape null.
void Collider::FinishCreate(NxShapeDesc& desc, bool applyMaterial, Rigidbody* ignoreBody)
{
    NxScene* scene = GetPhysicsScene();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (scene == nullptr || GetTransformPtr() == nullptr)
        return;
    if (m_IsTrigger)
    {
        desc.shapeFlags |= kTriggerFlags;
        if (manager != nullptr && !manager->GetRaycastsHitTriggers())
            desc.shapeFlags |= NX_SF_DISABLE_RAYCASTING;
    }
    Rigidbody* body = FindBodyForShape(ignoreBody);
    desc.userData = this;
    if (applyMaterial)
        desc.materialIndex = (NxU16)GetMaterialIndex();
    desc.group = (NxU16)GetGameObject().GetLayer();
    // Tested before the body's actor or a skeleton is made, so this return has nothing to give
    // back.
    if (!desc.isValid())
    {
        LogColliderError("This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.");
        return;
    }
    if (body != nullptr)
    {
        // Mode 0 needs no skeleton; the other modes get one at half size, and mode 2 also collides
        // continuously with other dynamic shapes.
        if (body->GetCollisionDetectionMode() != 0)
        {
            if (body->GetCollisionDetectionMode() == 2)
                desc.shapeFlags |= NX_SF_DYNAMIC_DYNAMIC_CCD;
            desc.ccdSkeleton = MakeCCDSkeleton(0.5F);
        }
        // The body may not have its actor yet, so this comes before GetActor.
        body->Create(true);
        NxActor* actor = body->GetActor();
        if (actor == nullptr)
        {
            // Until a shape holds the skeleton, it has to be given back by hand on each way out.
            ReleaseSkeleton(desc.ccdSkeleton);
            LogColliderError("Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?");
            return;
        }
        NxMat34 pose;
        if (ComputeLocalPose(*GetTransformPtr(), *body->GetTransformPtr(), pose))
        {
            desc.localPose = pose;
            m_Shape = actor->createShape(desc);
        }
        // Covers both a pose that was not finite and a shape the kit refused.
        if (m_Shape == nullptr)
            ReleaseSkeleton(desc.ccdSkeleton);
        // Triggers and ray colliders leave the body's mass distribution alone.
        if (m_Shape == nullptr || m_IsTrigger || GetClassID() == CLASS_RaycastCollider)
            return;
        // Density 0 tells the kit to keep the given total: a body of mass 5 still weighs 5, with
        // its centre of mass and inertia worked out again from the shapes.
        actor->updateMassFromShapes(0.0F, actor->getMass());
        return;
    }
    // An actor description without a body makes a static actor.
    NxActorDesc actorDesc;
    actorDesc.shapes.push_back(&desc);
    NxActor* actor = scene->createActor(actorDesc);
    if (actor == nullptr || actor->getNbShapes() == 0)
    {
        // An actor that came back without shapes would otherwise stay in the scene with no owner.
        if (actor != nullptr)
            scene->releaseActor(*actor);
        LogColliderError("Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?");
        return;
    }
    m_Shape = actor->getShapes()[0];
    // The actor was made at the default pose. This is virtual and works on m_Shape, so it comes
    // after the assignment.
    SyncStaticPose();
    SupportedMessagesDidChange(GetGameObject().GetSupportedMessages());
}

void Collider::CreateIfNeeded()
{
    if (m_Shape == nullptr && IsActive() && m_Enabled)
        Create(nullptr);
}

void Collider::CreateIgnoring(Rigidbody* body)
{
    // Does not ask for a missing shape as CreateIfNeeded does: an existing one may sit on the
    // ignored body and has to be made anew elsewhere.
    if (IsActive() && m_Enabled)
        Create(body);
}

Rigidbody* Collider::FindBodyForShape(Rigidbody* ignoreBody) const
{
    for (const Transform* transform = GetTransformPtr(); transform != nullptr; transform = transform->GetParent())
    {
        GameObject* go = transform->GetGameObjectPtr();
        Rigidbody* body = go != nullptr ? go->QueryComponent<Rigidbody>() : nullptr;
        // An inactive or ignored body does not end the search: with the ignored body on this
        // object and an active one on the grandparent, the grandparent's is the answer.
        if (body != nullptr && body->IsActive() && body != ignoreBody)
            return body;
    }
    return nullptr;
}

Rigidbody* Collider::GetRigidbody() const
{
    // The cast below holds for dynamic actors only; FinishCreate sets no userData on a static
    // actor.
    if (m_Shape == nullptr || !m_Shape->getActor().isDynamic())
        return nullptr;
    return static_cast<Rigidbody*>(m_Shape->getActor().userData);
}

void Collider::SetMaterial(PhysicMaterial* material)
{
    m_Material = material;
    if (m_Shape != nullptr)
        m_Shape->setMaterial((NxU16)GetMaterialIndex());
}

int Collider::GetMaterialIndex() const
{
    PhysicMaterial* material = m_Material;
    // Index 0 is the kit's default material. Without this fallback a negative index such as -1
    // would turn into 65535 in the callers' 16-bit cast.
    return material != nullptr && material->GetMaterialIndex() >= 0 ? material->GetMaterialIndex() : 0;
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // Without a manager triggers can be hit by rays, as in FinishCreate.
    const bool raycastsHitTriggers = manager == nullptr || manager->GetRaycastsHitTriggers();
    for (NxShapeFlag flag : {NX_TRIGGER_ON_ENTER, NX_TRIGGER_ON_LEAVE, NX_TRIGGER_ON_STAY})
        m_Shape->setFlag(flag, trigger);
    // Also clears the flag when the collider stops being a trigger, so rays find it again.
    m_Shape->setFlag(NX_SF_DISABLE_RAYCASTING, trigger && !raycastsHitTriggers);
    NotifyBodyShapeChanged();
}

void Collider::NotifyBodyShapeChanged()
{
    // A static collider, or one without a shape, has no body to update.
    if (Rigidbody* body = GetRigidbody())
        body->UpdateMassDistribution();
}
