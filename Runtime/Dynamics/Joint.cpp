// Talmar::Joint: the shared fields, frame and kit-joint life cycle of the joint components.
#include "Runtime/Dynamics/Joint.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxJoint.h"
#include "Platform/Physics/NxScene.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/ColliderBounds.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <limits>

// Holds what the joint components share: anchor, axis, breaking thresholds, connected body and the
// kit joint's life cycle. A derived class fills a kit description, SetupJointDesc adds thresholds,
// actors and local frames, and CreateKitJoint hands the result to the scene. Waking an active
// component or changing its connected body runs Create; deactivation and destruction run Cleanup.
// m_Joint is null whenever no kit joint exists, and the methods test it before use.
IMPLEMENT_CLASS(Joint)
IMPLEMENT_OBJECT_SERIALIZE(Joint)

namespace
{
// The kit's value for an unbreakable joint.
float KitThreshold(float value)
{
    // Components store infinity for unbreakable, the kit expects its largest real; finite values
    // pass unchanged.
    return value == std::numeric_limits<float>::infinity() ? NX_MAX_REAL : value;
}
} // namespace

Joint::Joint(BaseAllocator* allocator, ObjectCreationMode mode)
    : Component(allocator, mode), m_Anchor(0, 0, 0), m_Axis(1, 0, 0),
      m_BreakForce(std::numeric_limits<float>::infinity()), m_BreakTorque(std::numeric_limits<float>::infinity())
{
}

Joint::~Joint()
{
    // The kit joint's user data points at this object, so it must not outlive it.
    Cleanup();
}

template <class TransferFunction> void Joint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferLeading(transfer, true, true);
    TransferBreaking(transfer);
}

void Joint::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if (IsActive())
        Create();
    else
        Cleanup();
}

void Joint::CheckConsistency()
{
    Super::CheckConsistency();
    Rigidbody* own = QueryComponent<Rigidbody>();
    // A joint cannot tie a body to itself, so such a reference is cleared.
    if (GetConnectedBody() == own)
        m_ConnectedBody = PPtr<Rigidbody>();
}

void Joint::Reset()
{
    Super::Reset();
    AABB bounds;
    // Puts the anchor at the top middle of the bounds: centre y 0.5 and extent y 0.5 give (0, 1,
    // 0). X and Z stay 0 even for off-centre bounds.
    if (GetGameObjectPtr() != nullptr && CalculateColliderLocalBounds(GetGameObjectPtr(), bounds))
        m_Anchor = Vector3f(0, bounds.GetCenter().y + bounds.GetExtent().y, 0);
    else
        m_Anchor = Vector3f(0, 0, 0);
    m_Axis = Vector3f(1, 0, 0);
}

void Joint::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

Rigidbody* Joint::GetConnectedBody() const
{
    return m_ConnectedBody;
}

void Joint::SetConnectedBody(PPtr<Rigidbody> body)
{
    if (m_ConnectedBody.GetInstanceID() != body.GetInstanceID())
        m_ConnectedBody = body;
    // Create also runs for an unchanged body; SetupJointDesc compares the actors and releases the
    // old kit joint only if one differs.
    if (IsActive())
        Create();
}

Rigidbody* Joint::ActiveConnectedBody() const
{
    Rigidbody* body = GetConnectedBody();
    return body != nullptr && body->IsActive() ? body : nullptr;
}

void Joint::SetBreakForce(float force)
{
    m_BreakForce = force;
    // The kit call takes both thresholds at once, so the unchanged one is sent along.
    if (m_Joint != nullptr)
        m_Joint->setBreakable(KitThreshold(m_BreakForce), KitThreshold(m_BreakTorque));
}

void Joint::SetBreakTorque(float torque)
{
    m_BreakTorque = torque;
    if (m_Joint != nullptr)
        m_Joint->setBreakable(KitThreshold(m_BreakForce), KitThreshold(m_BreakTorque));
}

void Joint::Cleanup()
{
    if (m_Joint == nullptr)
        return;
    // Without a scene there is nothing to release the joint from, and just the pointer is dropped.
    if (NxScene* scene = GetPhysicsScene())
        scene->releaseJoint(*m_Joint);
    m_Joint = nullptr;
}

bool Joint::IsSimulating() const
{
    return m_Joint != nullptr && m_Joint->getState() == NX_JS_SIMULATING;
}

void Joint::CreateKitJoint(const NxJointDesc& desc)
{
    if (NxScene* scene = GetPhysicsScene())
        m_Joint = scene->createJoint(desc);
}

void Joint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    const Transform& transform = *GetTransformPtr();
    Vector3f a = m_Axis;
    if (SqrMagnitude(a) < 0.00001F)
        a = Vector3f(1, 0, 0);
    anchor = transform.TransformPoint(m_Anchor);
    // The normal is square to both the axis and the line to the anchor: anchor (0, 1, 0) with axis
    // (1, 0, 0) gives (0, 0, 1). A zero anchor gives a zero vector, and OrthoNormalize decides the
    // direction.
    Vector3f n = Cross(-m_Anchor, a);
    OrthoNormalize(&a, &n);
    axis = transform.TransformDirection(a);
    normal = transform.TransformDirection(n);
}

void Joint::SetupLocalFrames(NxJointDesc& desc, int parts)
{
    Vector3f anchor, axis, normal;
    CalculateGlobalFrame(anchor, axis, normal);
    // A connected body whose game object is inactive has no actor in the active scene: that side
    // is the world, and its frame is the global one.
    Rigidbody* connected = ActiveConnectedBody();
    const Transform* transforms[2] = {GetTransformPtr(),
                                      connected != nullptr ? connected->GetTransformPtr() : nullptr};
    // Side 0 is this joint's own body, side 1 the connected one or the world.
    for (int side = 0; side < 2; ++side)
    {
        const Transform* t = transforms[side];
        // With an unrotated, unscaled body at (0, 2, 0), a global anchor of (0, 3, 0) becomes (0,
        // 1, 0).
        if ((parts & kFrameAnchors) != 0)
            desc.localAnchor[side] = t != nullptr ? t->InverseTransformDirection(anchor - t->GetPosition()) : anchor;
        if ((parts & kFrameAxes) != 0)
        {
            desc.localNormal[side] = t != nullptr ? t->InverseTransformDirection(normal) : normal;
            desc.localAxis[side] = t != nullptr ? t->InverseTransformDirection(axis) : axis;
        }
    }
}

// Completes the description and answers whether a kit joint may be made from it. It can release
// the current kit joint on the way, so callers must read m_Joint again afterwards.
bool Joint::SetupJointDesc(NxJointDesc& desc)
{
    desc.maxForce = KitThreshold(m_BreakForce);
    desc.maxTorque = KitThreshold(m_BreakTorque);
    // The cast fixes the pointer type behind the untyped user data; a reader must cast back to
    // Object first.
    desc.userData = static_cast<Object*>(this);

    if (GetGameObjectPtr() == nullptr)
        return false;
    Rigidbody* own = QueryComponent<Rigidbody>();
    if (own == nullptr)
    {
        ErrorStringObject(FormatString("The joint on the game object \"%s\" needs a Rigidbody on that game object; "
                                       "it is not simulated.",
                                       GetGameObject().GetName())
                              .c_str(),
                          this);
        Cleanup();
        return false;
    }
    // The body must have its actor, at the transform's current pose, before the actor is compared
    // and the frames are taken.
    own->Create(true);
    own->SyncPoseFromTransform();
    bool changed = false;
    if (desc.actor[0] != own->GetActor())
    {
        desc.actor[0] = own->GetActor();
        changed = true;
    }
    NxActor* second = nullptr;
    if (Rigidbody* connected = ActiveConnectedBody())
    {
        connected->Create(true);
        connected->SyncPoseFromTransform();
        second = connected->GetActor();
    }
    if (desc.actor[1] != second)
    {
        desc.actor[1] = second;
        changed = true;
    }
    // A kit joint between other actors is of no use; releasing it also makes the test below take
    // new frames.
    if (changed)
        Cleanup();
    // A live joint keeps its frames, otherwise each pass would accept the bodies' current offset
    // as the new rest pose.
    if (!m_DidSetupFrame || m_Joint == nullptr)
    {
        SetupLocalFrames(desc, kFrameAxes | kFrameAnchors);
        m_DidSetupFrame = true;
    }
    // A null second actor means the world and is allowed; the first one is required.
    return desc.actor[0] != nullptr;
}
