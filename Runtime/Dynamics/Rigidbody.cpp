// Rigidbody: a dynamic kit actor for its game object and the colliders below it.
#include "Runtime/Dynamics/Rigidbody.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxScene.h"
#include "Platform/Physics/NxShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Mirrors a component's settings and transform into a dynamic kit actor, and gives scripts access
// to that actor. Create places the actor in the active or the inactive scene, and a change of
// activation moves it between the two with its body state saved. Stored settings such as mass and
// drag are written to both field and actor, while their getters prefer the actor; velocities and
// other live values exist on the actor alone. Transform changes come in as messages and end in
// TransformChanged. Release detaches the colliders before the actor goes, and can have them
// created again elsewhere.
IMPLEMENT_CLASS_HAS_INIT(Rigidbody)
IMPLEMENT_OBJECT_SERIALIZE(Rigidbody)

namespace
{
const NxU32 kTriggerFlags = NX_TRIGGER_ON_ENTER | NX_TRIGGER_ON_LEAVE | NX_TRIGGER_ON_STAY;
// Wake counter given to the kit whenever this code wakes a body; it delays the moment the body may
// fall asleep again.
const float kWakeCounter = 0.4F;

void OnRigidbodyTransformChanged(void* receiver, int, MessageData& data)
{
    // The cast holds because the handler is registered for the Rigidbody class, so the receiver is
    // one.
    static_cast<Rigidbody*>(receiver)->TransformChanged(data.GetInt());
}

Matrix3x3f RotationMatrix(const Quaternionf& q)
{
    // Borrows the kit pose type for the conversion; the zero position plays no part in the result.
    return NxMat34::FromQuat(q, Vector3f(0, 0, 0)).M;
}
} // namespace

void Rigidbody::InitializeClass()
{
    RegisterMessageHandler(ClassID(Rigidbody), kTransformChanged, &OnRigidbodyTransformChanged, ClassID_int);
}

Rigidbody::Rigidbody(BaseAllocator* allocator, ObjectCreationMode mode)
    : Component(allocator, mode), m_InterpolationNode(this), m_DepthNode(this)
{
    m_Mass = 1.0F;
    m_Drag = 0.0F;
    m_AngularDrag = 0.05F;
    m_UseGravity = true;
    m_IsKinematic = false;
    m_Interpolate = 0;
    m_Constraints = 0;
    m_CollisionDetection = 0;
}

Rigidbody::~Rigidbody()
{
    // The colliders are cleaned up but not created again, since their body is going away.
    Release(false);
    PhysicsManager::RemoveFromDepthBucket(m_DepthNode);
}

template <class TransferFunction> void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(2048);
    transfer.Transfer(m_Mass, "m_Mass", kSettingFlag);
    transfer.Transfer(m_Drag, "m_Drag", kSettingFlag);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", kSettingFlag);
    transfer.Transfer(m_UseGravity, "m_UseGravity", kSettingFlag);
    TRANSFER(m_IsKinematic);
    TRANSFER(m_Interpolate);
    // The fields before this are small, so the stream is aligned again before the wider
    // constraints value. Loading reads in this same order.
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints", kHideInEditorMask);
    TRANSFER(m_CollisionDetection);
}

void Rigidbody::Reset()
{
    Super::Reset();
    // With an actor the defaults go through the setters, so that the kit follows. Without one the
    // fields are enough, because Create reads them.
    if (m_Actor != nullptr)
    {
        SetMass(1.0F);
        SetAngularDrag(0.05F);
        SetDrag(0.0F);
        SetConstraints(0);
        SetIsKinematic(false);
        SetUseGravity(true);
        SetCollisionDetectionMode(0);
    }
    else
    {
        m_Mass = 1.0F;
        m_AngularDrag = 0.05F;
        m_Drag = 0.0F;
        m_Constraints = 0;
        m_IsKinematic = false;
        m_UseGravity = true;
        m_CollisionDetection = 0;
        m_AppliedCollisionDetection = 0;
    }
    m_Interpolate = 0;
}

// ---- Life cycle. ----

void Rigidbody::Create(bool activate)
{
    NxScene* active = GetPhysicsScene();
    NxScene* inactive = GetInactivePhysicsScene();
    if (active == nullptr || inactive == nullptr)
        return;
    // An actor already in the requested scene is kept, so calling this again with the same state
    // changes nothing.
    if (m_Actor != nullptr && m_InActiveScene == activate)
        return;
    NxBodyDesc body;
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        body.solverIterationCount = (NxU32)manager->GetSolverIterationCount();
    if (m_Actor != nullptr)
    {
        // The live body state, velocities included, must be saved before Release, which destroys
        // the actor and clears m_Actor. The fields alone could not restore it.
        m_Actor->saveBodyToDesc(body);
        Release(true);
    }
    else
    {
        // The description carries no shapes from which the kit could work out mass and inertia, so
        // both are given outright. UpdateMassDistribution can replace the unit tensor later.
        body.massSpaceInertia = Vector3f(1, 1, 1);
        body.mass = m_Mass;
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        if (!m_UseGravity)
            body.flags |= NX_BF_DISABLE_GRAVITY;
        if (m_IsKinematic)
            body.flags |= NX_BF_KINEMATIC;
        // The constraints are stored as the kit's own flag bits, so they can be merged without
        // translation.
        body.flags |= (NxU32)m_Constraints;
    }
    NxActorDesc desc;
    desc.body = &body;
    desc.userData = this;
    if (activate)
    {
        m_Actor = active->createActor(desc);
        m_InActiveScene = true;
        // The collision group is a property of the actor, so a newly made one has to be given its
        // group again.
        if (m_Actor != nullptr && GetGameObjectPtr() != nullptr)
            SupportedMessagesDidChange(GetGameObject().GetSupportedMessages());
    }
    else
    {
        m_Actor = inactive->createActor(desc);
        m_InActiveScene = false;
    }
    // Membership of the interpolation list depends on the actor and its scene, and both may just
    // have changed.
    UpdateInterpolationNode();
}

void Rigidbody::CollidersOnActor(std::vector<Collider*>& colliders) const
{
    if (m_Actor == nullptr)
        return;
    NxShape* const* shapes = m_Actor->getShapes();
    // Shapes without user data have no collider behind them and are left out. The results are
    // appended to whatever the vector already holds.
    for (NxU32 i = 0; i < m_Actor->getNbShapes(); ++i)
        if (shapes[i]->userData != nullptr)
            colliders.push_back(static_cast<Collider*>(shapes[i]->userData));
}

void Rigidbody::Release(bool recreateColliders)
{
    if (m_Actor == nullptr)
    {
        PhysicsManager::RemoveFromDepthBucket(m_DepthNode);
        return;
    }
    // The colliders are copied out first, so that the loops below do not walk the actor's shape
    // array while Cleanup changes it. The copy also remembers which ones to create again once the
    // actor is gone.
    std::vector<Collider*> colliders;
    colliders.reserve(m_Actor->getNbShapes());
    CollidersOnActor(colliders);
    for (Collider* collider : colliders)
        collider->Cleanup();
    // An actor has to be released by the scene that created it, and m_InActiveScene records which
    // one that was.
    NxScene* scene = m_InActiveScene ? GetPhysicsScene() : GetInactivePhysicsScene();
    if (scene != nullptr)
        scene->releaseActor(*m_Actor);
    m_Actor = nullptr;
    // Queued contact records hold raw Rigidbody pointers, so the manager is told about this body
    // before it can go away.
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ForgetReports(this);
    // Runs after m_Actor is cleared and names this body as the one to ignore, so the colliders do
    // not attach themselves to it again.
    if (recreateColliders)
        for (Collider* collider : colliders)
            collider->CreateIgnoring(this);
    m_InterpolationNode.RemoveFromList();
    // Marks the requested mode as applied; a later SetCollisionDetectionMode with the same value
    // then returns without recreating colliders.
    m_AppliedCollisionDetection = m_CollisionDetection;
    PhysicsManager::RemoveFromDepthBucket(m_DepthNode);
}

void Rigidbody::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    const bool active = IsActive();
    Create(active);
    // Create leaves an existing actor alone when its scene is already right, so freshly loaded
    // fields would not reach it. Passing each field through its own setter pushes the values into
    // the kit.
    if ((mode & 1) == 0)
    {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        SetCollisionDetectionMode(m_CollisionDetection);
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationNode();
    if (active)
        SyncPoseFromTransform();
    if (!m_IsKinematic)
        m_MovedByTransform = false;
    // An activated body, and one added by code to an active game object, takes over the colliders
    // already made static below it: without them it would fall through everything.
    if ((mode & kActivateAwakeFromLoad) != 0 || ((mode & kInstantiateOrCreateFromCodeAwakeFromLoad) != 0 && active))
        if (Transform* transform = GetTransformPtr())
        {
            MessageData data;
            transform->BroadcastMessageAny(kForceRecreateCollider, data);
        }
    // Leaves the old bucket before entering one again, because the depth is counted anew from the
    // present parents.
    PhysicsManager::RemoveFromDepthBucket(m_DepthNode);
    if (m_Actor != nullptr && m_InActiveScene)
        EnterDepthBucket();
}

void Rigidbody::EnterDepthBucket()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    Transform* transform = GetTransformPtr();
    if (manager == nullptr || transform == nullptr)
        return;
    // Counts the ancestors: a root gives 0, a child of a root 1 and a grandchild 2.
    int depth = 0;
    for (Transform* parent = transform->GetParent(); parent != nullptr; parent = parent->GetParent())
        ++depth;
    manager->AddToDepthBucket(m_DepthNode, depth);
}

void Rigidbody::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Deactivation moves the actor to the inactive scene and keeps its state for a later
    // activation. When the whole game object is being destroyed the move would be wasted, as the
    // destructor releases the actor anyway.
    if (operation != kWillDestroyGameObjectDeactivate)
        Create(false);
    PhysicsManager::RemoveFromDepthBucket(m_DepthNode);
}

void Rigidbody::SupportedMessagesDidChange(int mask)
{
    // The lowest bit wins over the second: masks 1 and 3 both give group 2, mask 2 gives group 1,
    // and a mask with neither bit gives group 0.
    if (m_Actor != nullptr)
        m_Actor->setGroup((mask & 1) != 0 ? 2 : (mask & 2) != 0 ? 1 : 0);
}

void Rigidbody::UpdateInterpolationNode()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // A body is listed only while interpolation is asked for and its actor is in the active scene.
    // In every other case the node is taken out below, so this can be called after any change to
    // those conditions.
    if (m_Interpolate != 0 && m_Actor != nullptr && m_InActiveScene && manager != nullptr)
    {
        if (!m_InterpolationNode.IsInList())
        {
            // The state starts afresh only on entering the list; a body already in it keeps its
            // history.
            m_InterpolationState = Interpolation();
            manager->GetInterpolationList().push_back(m_InterpolationNode);
        }
        return;
    }
    m_InterpolationNode.RemoveFromList();
}

// ---- Poses. ----

void Rigidbody::SyncPoseFromTransform()
{
    Transform* transform = GetTransformPtr();
    if (m_Actor == nullptr || transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    const NxMat34 pose = NxMat34::FromQuat(rotation, position);
    m_Actor->setGlobalPose(pose);
    if (GetIsKinematic())
    {
        // A kinematic body also has a move target. Setting it to the same pose keeps an earlier
        // target from pulling the body away from where it was just placed.
        m_Actor->moveGlobalPose(pose);
        m_MovedByTransform = true;
    }
}

void Rigidbody::TransformChanged(int mask)
{
    if (m_Actor == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    const bool kinematic = GetIsKinematic();
    // While the manager has transform messages switched off, an awake dynamic body ignores
    // transform changes. Kinematic and sleeping bodies still follow.
    if (manager != nullptr && !manager->GetTransformMessagesEnabled() && !kinematic && !m_Actor->isSleeping())
        return;
    const int both = Transform::kPositionChanged | Transform::kRotationChanged;
    PoseChange change = kPoseNone;
    // A scale change counts as a full pose change even when it comes alone. Otherwise just the
    // part that changed is written, so a pure move does not overwrite the actor's rotation, nor a
    // pure turn its position.
    if ((mask & both) == both || (mask & Transform::kScaleChanged) != 0)
        change = kPoseBoth;
    else if ((mask & Transform::kRotationChanged) != 0)
        change = kPoseRotation;
    else if ((mask & Transform::kPositionChanged) != 0)
        change = kPosePosition;
    if (change == kPoseNone)
        return;
    Vector3f position;
    Quaternionf rotation;
    GetTransformPtr()->GetPositionAndRotation(position, rotation);
    // A kinematic body moved with the kAnimatePhysics bit is not teleported. It receives only the
    // move target below, so the kit carries it there during the step instead of making it jump.
    const bool teleport = !kinematic || (mask & Transform::kAnimatePhysics) == 0;
    if (teleport)
    {
        if (change == kPoseBoth)
            m_Actor->setGlobalPose(NxMat34::FromQuat(rotation, position));
        else if (change == kPoseRotation)
            m_Actor->setGlobalOrientationQuat(rotation);
        else
            m_Actor->setGlobalPosition(position);
    }
    // A kinematic body gets a target in either case and is marked as moved by its transform. For a
    // dynamic body the change was a jump, so interpolation is told to skip it rather than blend
    // across the gap.
    if (kinematic)
    {
        if (change == kPoseBoth)
            m_Actor->moveGlobalPose(NxMat34::FromQuat(rotation, position));
        else if (change == kPoseRotation)
            m_Actor->moveGlobalOrientationQuat(rotation);
        else
            m_Actor->moveGlobalPosition(position);
        m_MovedByTransform = true;
    }
    else
        m_InterpolationState.skip = true;
}

void Rigidbody::UpdateMassDistribution()
{
    // Once the centre of mass or the inertia has been set by hand, automatic distribution is off
    // and this must not overwrite those values.
    if (m_Actor == nullptr || !m_AutomaticMassDistribution)
        return;
    NxShape* const* shapes = m_Actor->getShapes();
    for (NxU32 i = 0; i < m_Actor->getNbShapes(); ++i)
    {
        const Collider* collider = static_cast<const Collider*>(shapes[i]->userData);
        const bool raycastCollider = collider != nullptr && collider->GetClassID() == CLASS_RaycastCollider;
        // Triggers and raycast colliders do not count as mass. The first other shape found settles
        // the matter, because the kit then goes over the actor's shapes by itself.
        if ((shapes[i]->getFlags() & kTriggerFlags) == 0 && !raycastCollider)
        {
            // A density of zero with a non-zero mass asks the kit to spread that total over the
            // shapes; SetDensity uses the opposite pair.
            m_Actor->updateMassFromShapes(0.0F, m_Mass);
            return;
        }
    }
    // With no shape to derive a distribution from, the body acts as a point at its own origin with
    // unit inertia.
    m_Actor->setMass(m_Mass);
    m_Actor->setCMassOffsetLocalPosition(Vector3f(0, 0, 0));
    m_Actor->setMassSpaceInertiaTensor(Vector3f(1, 1, 1));
}

// ---- Properties. ----

float Rigidbody::GetMass() const
{
    return m_Actor != nullptr ? m_Actor->getMass() : m_Mass;
}

void Rigidbody::SetMass(float mass)
{
    m_Mass = mass;
    if (m_Actor == nullptr)
        return;
    // New mass normally means new inertia too. With a distribution set by hand only the mass
    // changes, and the chosen centre and tensor survive.
    if (m_AutomaticMassDistribution)
        UpdateMassDistribution();
    else
        m_Actor->setMass(mass);
}

float Rigidbody::GetDrag() const
{
    return m_Actor != nullptr ? m_Actor->getLinearDamping() : m_Drag;
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->setLinearDamping(drag);
}

float Rigidbody::GetAngularDrag() const
{
    return m_Actor != nullptr ? m_Actor->getAngularDamping() : m_AngularDrag;
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->setAngularDamping(drag);
}

bool Rigidbody::GetUseGravity() const
{
    // The kit's flag has the opposite sense, as it disables gravity, hence the negation.
    return m_Actor != nullptr ? !m_Actor->readBodyFlag(NX_BF_DISABLE_GRAVITY) : m_UseGravity;
}

void Rigidbody::SetUseGravity(bool use)
{
    if (m_Actor != nullptr)
    {
        if (use)
        {
            m_Actor->clearBodyFlag(NX_BF_DISABLE_GRAVITY);
            // A sleeping body is not simulated and would stay hanging in the air after gravity
            // came back, so it is woken. Switching gravity off needs no such step.
            m_Actor->wakeUp(kWakeCounter);
        }
        else
            m_Actor->raiseBodyFlag(NX_BF_DISABLE_GRAVITY);
    }
    m_UseGravity = use;
}

bool Rigidbody::GetIsKinematic() const
{
    return m_Actor != nullptr ? m_Actor->readBodyFlag(NX_BF_KINEMATIC) : m_IsKinematic;
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (m_Actor != nullptr)
    {
        if (kinematic)
            m_Actor->raiseBodyFlag(NX_BF_KINEMATIC);
        else
            m_Actor->clearBodyFlag(NX_BF_KINEMATIC);
    }
    m_IsKinematic = kinematic;
    UpdateInterpolationNode();
    m_MovedByTransform = false;
}

int Rigidbody::GetConstraints() const
{
    if (m_Actor == nullptr)
        return m_Constraints;
    int constraints = 0;
    // Walks the flags by doubling, which relies on the kit's six freeze flags being neighbouring
    // bits from position X to rotation Z.
    for (int bit = NX_BF_FROZEN_POS_X; bit <= NX_BF_FROZEN_ROT_Z; bit <<= 1)
        if (m_Actor->readBodyFlag((NxBodyFlag)bit))
            constraints |= bit;
    return constraints;
}

void Rigidbody::SetConstraints(int constraints)
{
    // Bits outside the freeze flags are dropped, so a caller cannot switch other body flags, such
    // as the kinematic one, through this method.
    constraints &= NX_BF_FROZEN;
    if (m_Actor != nullptr)
    {
        // Raising flags only adds to those already set, so the old constraints are cleared first.
        m_Actor->clearBodyFlag(NX_BF_FROZEN);
        if (constraints != 0)
            m_Actor->raiseBodyFlag((NxBodyFlag)constraints);
    }
    m_Constraints = constraints;
}

bool Rigidbody::GetFreezeRotation() const
{
    const int rotation = NX_BF_FROZEN_ROT_X | NX_BF_FROZEN_ROT_Y | NX_BF_FROZEN_ROT_Z;
    // True only when all three rotation axes are frozen; one or two of them do not count.
    return (GetConstraints() & rotation) == rotation;
}

void Rigidbody::SetFreezeRotation(bool freeze)
{
    // 112 is 16 + 32 + 64, the three rotation flags, and 143 is 255 with those bits removed. With
    // constraints 2, freezing gives 114, and unfreezing 114 gives 2 again, so position constraints
    // are kept.
    SetConstraints(freeze ? (GetConstraints() | 112) : (GetConstraints() & 143));
}

void Rigidbody::SetCollisionDetectionMode(int mode)
{
    // Compared with the applied mode instead of m_CollisionDetection, because loading writes that
    // field directly and AwakeAfterLoad then passes the same value in here.
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = mode;
    m_AppliedCollisionDetection = mode;
    // Works on a copy, since recreating a collider alters the actor's shapes. Without an actor the
    // list is empty and only the mode is remembered.
    std::vector<Collider*> colliders;
    CollidersOnActor(colliders);
    for (Collider* collider : colliders)
        collider->Recreate();
}

void Rigidbody::SetInterpolation(int interpolation)
{
    m_Interpolate = (UInt8)interpolation;
    UpdateInterpolationNode();
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? m_Actor->getLinearVelocity() : Vector3f(0, 0, 0);
}

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setLinearVelocity(velocity);
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? m_Actor->getAngularVelocity() : Vector3f(0, 0, 0);
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setAngularVelocity(velocity);
}

bool Rigidbody::GetDetectCollisions() const
{
    // Collisions count as enabled when there is no actor. No field backs this setting, so
    // SetDetectCollisions has no effect until an actor exists.
    return m_Actor == nullptr || !m_Actor->readActorFlag(NX_AF_DISABLE_COLLISION);
}

void Rigidbody::SetDetectCollisions(bool detect)
{
    if (m_Actor == nullptr)
        return;
    if (detect)
        m_Actor->clearActorFlag(NX_AF_DISABLE_COLLISION);
    else
        m_Actor->raiseActorFlag(NX_AF_DISABLE_COLLISION);
}

Vector3f Rigidbody::GetCenterOfMass() const
{
    return m_Actor != nullptr ? m_Actor->getCMassLocalPosition() : Vector3f(0, 0, 0);
}

void Rigidbody::SetCenterOfMass(const Vector3f& centre)
{
    if (m_Actor != nullptr)
        m_Actor->setCMassOffsetLocalPosition(centre);
    // From here on UpdateMassDistribution returns early, so later mass or shape changes do not
    // overwrite the chosen centre.
    m_AutomaticMassDistribution = false;
}

Vector3f Rigidbody::GetInertiaTensor() const
{
    return m_Actor != nullptr ? m_Actor->getMassSpaceInertiaTensor() : Vector3f(0, 0, 0);
}

void Rigidbody::SetInertiaTensor(const Vector3f& inertia)
{
    if (m_Actor != nullptr)
        m_Actor->setMassSpaceInertiaTensor(inertia);
    m_AutomaticMassDistribution = false;
}

Vector3f Rigidbody::GetWorldCenterOfMass() const
{
    return m_Actor != nullptr ? m_Actor->getCMassGlobalPosition() : Vector3f(0, 0, 0);
}

Vector3f Rigidbody::GetPosition() const
{
    return m_Actor != nullptr ? m_Actor->getGlobalPosition() : Vector3f(0, 0, 0);
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (!GetIsKinematic())
    {
        // A direct placement is a jump, and interpolation must not smear it over the frames in
        // between.
        m_InterpolationState.skip = true;
        m_Actor->setGlobalPosition(position);
        return;
    }
    m_Actor->setGlobalPosition(position);
    // Pose and target are both set, so the kinematic body arrives at once and has nowhere left to
    // travel. The flag is cleared because the pose came from this call and not from the transform.
    m_Actor->moveGlobalPosition(position);
    m_MovedByTransform = false;
}

Quaternionf Rigidbody::GetRotation() const
{
    return m_Actor != nullptr ? m_Actor->getGlobalOrientationQuat() : Quaternionf(0, 0, 0, 1);
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (!GetIsKinematic())
    {
        m_InterpolationState.skip = true;
        m_Actor->setGlobalOrientationQuat(rotation);
        return;
    }
    m_Actor->setGlobalOrientationQuat(rotation);
    // As in SetPosition, the target follows the pose so that the body does not turn back towards
    // an older one.
    m_Actor->moveGlobalOrientationQuat(rotation);
    m_MovedByTransform = false;
}

// ---- Actions. ----

void Rigidbody::MovePosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    // Unlike SetPosition, a kinematic body gets only a target here and travels to it during the
    // step. A dynamic body is placed at once, but without the request to skip interpolation.
    if (GetIsKinematic())
    {
        m_Actor->moveGlobalPosition(position);
        m_MovedByTransform = false;
    }
    else
        m_Actor->setGlobalPosition(position);
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (GetIsKinematic())
    {
        m_Actor->moveGlobalOrientation(RotationMatrix(rotation));
        m_MovedByTransform = false;
    }
    else
        m_Actor->setGlobalOrientation(RotationMatrix(rotation));
}

void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    // Kinematic bodies ignore forces, so the call is dropped for them. The last argument wakes a
    // sleeping body, which would otherwise not react; the other force and torque methods follow
    // the same pattern.
    if (m_Actor != nullptr && !GetIsKinematic())
        m_Actor->addForce(force, (NxForceMode)mode, true);
}

void Rigidbody::AddRelativeForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && !GetIsKinematic())
        m_Actor->addLocalForce(force, (NxForceMode)mode, true);
}

void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !GetIsKinematic())
        m_Actor->addTorque(torque, (NxForceMode)mode, true);
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !GetIsKinematic())
        m_Actor->addLocalTorque(torque, (NxForceMode)mode, true);
}

void Rigidbody::AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode)
{
    // A force applied away from the centre of mass also turns the body.
    if (m_Actor != nullptr && !GetIsKinematic())
        m_Actor->addForceAtPos(force, position, (NxForceMode)mode, true);
}

Vector3f Rigidbody::ClosestPointOnBounds(const Vector3f& point, float& squaredDistance) const
{
    if (m_Actor == nullptr || m_Actor->getNbShapes() == 0)
    {
        // Without shapes the centre of mass stands in for the bounds. Without an actor that is the
        // world origin, as GetWorldCenterOfMass returns zero.
        const Vector3f centre = GetWorldCenterOfMass();
        squaredDistance = SqrMagnitude(centre - point);
        return centre;
    }
    squaredDistance = std::numeric_limits<float>::infinity();
    Vector3f best = point;
    NxShape* const* shapes = m_Actor->getShapes();
    for (NxU32 i = 0; i < m_Actor->getNbShapes(); ++i)
    {
        Vector3f minimum, maximum;
        shapes[i]->getWorldBounds(minimum, maximum);
        // Clamping each axis gives the nearest point of the world-aligned box. For a box from -1
        // to 1 on each axis, (5, 0, 0) becomes (1, 0, 0) at squared distance 16; a point inside
        // stays where it is, at distance 0.
        const Vector3f closest(std::clamp(point.x, minimum.x, maximum.x), std::clamp(point.y, minimum.y, maximum.y),
                               std::clamp(point.z, minimum.z, maximum.z));
        const float distance = SqrMagnitude(closest - point);
        if (distance < squaredDistance)
        {
            squaredDistance = distance;
            best = closest;
        }
    }
    return best;
}

void Rigidbody::AddExplosionForce(float force, const Vector3f& centre, float radius, float upwardsModifier, int mode)
{
    // Lowering the origin of the push by the modifier tilts the force upwards without changing its
    // strength.
    const Vector3f lowered(centre.x, centre.y - upwardsModifier, centre.z);
    float squaredDistance = 0.0F;
    Vector3f point = ClosestPointOnBounds(centre, squaredDistance);
    if (upwardsModifier != 0.0F)
    {
        float ignored = 0.0F;
        // The point of attack is found again from the lowered origin, but its distance is thrown
        // away: the falloff still depends on the real centre.
        point = ClosestPointOnBounds(lowered, ignored);
    }
    // Linear falloff: with radius 10, a distance of 4 leaves 0.6 of the force, and 10 or more
    // leaves none. A radius of practically zero means full force at any distance, which also
    // avoids dividing by zero.
    const float falloff = radius > 1e-5F ? 1.0F - std::clamp(std::sqrt(squaredDistance) / radius, 0.0F, 1.0F) : 1.0F;
    Vector3f direction = point - lowered;
    const float length = Magnitude(direction);
    // With the centre at the origin, a modifier of 3 and the nearest point at (4, 0, 0), the
    // difference is (4, 3, 0) and the direction (0.8, 0.6, 0). If the lowered origin lies inside
    // the bounds there is no direction to take, so the push goes straight up.
    direction = length > 1e-5F ? direction / length : Vector3f(0, 1, 0);
    AddForceAtPosition(direction * (force * falloff), point, mode);
}

void Rigidbody::SetDensity(float density)
{
    // A total mass of zero makes the kit derive the mass from the density. m_Mass keeps its old
    // value, so GetMass and the field differ afterwards, and a later automatic update returns to
    // m_Mass.
    if (m_Actor != nullptr)
        m_Actor->updateMassFromShapes(density, 0.0F);
}

bool Rigidbody::IsSleeping() const
{
    return m_Actor != nullptr && m_Actor->isSleeping();
}

void Rigidbody::Sleep()
{
    if (m_Actor != nullptr)
        m_Actor->putToSleep();
}

void Rigidbody::WakeUp()
{
    if (m_Actor != nullptr)
        m_Actor->wakeUp(kWakeCounter);
}

Quaternionf Rigidbody::GetInertiaTensorRotation() const
{
    if (m_Actor == nullptr)
        return Quaternionf(0, 0, 0, 1);
    NxMat34 pose;
    // Only the rotation part of the pose is filled in, as it alone feeds the quaternion.
    pose.M = m_Actor->getCMassLocalOrientation();
    return pose.GetQuat();
}

void Rigidbody::SetInertiaTensorRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    m_Actor->setCMassOffsetLocalOrientation(NxMat34::FromQuat(rotation, Vector3f(0, 0, 0)).M);
    // Reached only with an actor. SetCenterOfMass and SetInertiaTensor differ here: they turn
    // automatic distribution off even without one.
    m_AutomaticMassDistribution = false;
}

float Rigidbody::GetMaxAngularVelocity() const
{
    return m_Actor != nullptr ? m_Actor->getMaxAngularVelocity() : 0.0F;
}

void Rigidbody::SetMaxAngularVelocity(float velocity)
{
    // This limit has no field in the component, so a value set before the actor exists is lost.
    // The same goes for the iteration count and the sleep velocities below.
    if (m_Actor != nullptr)
        m_Actor->setMaxAngularVelocity(velocity);
}

int Rigidbody::GetSolverIterationCount() const
{
    return m_Actor != nullptr ? (int)m_Actor->getSolverIterationCount() : 0;
}

void Rigidbody::SetSolverIterationCount(int count)
{
    // Raised to at least 1 before the cast; a negative count would otherwise turn into a huge
    // unsigned number.
    if (m_Actor != nullptr)
        m_Actor->setSolverIterationCount((NxU32)std::max(1, count));
}

float Rigidbody::GetSleepVelocity() const
{
    return m_Actor != nullptr ? m_Actor->getSleepLinearVelocity() : 0.0F;
}

void Rigidbody::SetSleepVelocity(float velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setSleepLinearVelocity(velocity);
}

float Rigidbody::GetSleepAngularVelocity() const
{
    return m_Actor != nullptr ? m_Actor->getSleepAngularVelocity() : 0.0F;
}

void Rigidbody::SetSleepAngularVelocity(float velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setSleepAngularVelocity(velocity);
}

Vector3f Rigidbody::GetPointVelocity(const Vector3f& worldPoint) const
{
    // The result includes the share that comes from rotation, so it differs from GetVelocity when
    // a spinning body is asked about a point off its axis.
    return m_Actor != nullptr ? m_Actor->getPointVelocity(worldPoint) : Vector3f(0, 0, 0);
}

Vector3f Rigidbody::GetRelativePointVelocity(const Vector3f& localPoint) const
{
    // The same question for a point given in the body's own space.
    return m_Actor != nullptr ? m_Actor->getLocalPointVelocity(localPoint) : Vector3f(0, 0, 0);
}
