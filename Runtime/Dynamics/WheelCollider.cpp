// WheelCollider: the kit wheel shape of a vehicle body.
#include "Runtime/Dynamics/WheelCollider.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxWheelShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/ColliderBounds.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/WheelGroundHit.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

// Drives a kit wheel shape from stored settings and reads its motion and ground contact back.
// Create needs a body and fills a wheel description from the fields; later the setters store a
// value, pass it to the shape and wake the body so that the change takes effect. Radius and
// suspension travel are scaled by the transform's Y scale on the way to the kit. Motor torque,
// brake torque and steering are not stored here but live in the shape, so they can only be set
// once it exists.
IMPLEMENT_CLASS(WheelCollider)
IMPLEMENT_OBJECT_SERIALIZE(WheelCollider)

namespace
{
// Lower bound for the scaled radius, the scaled travel and the mass; the mass is inverted for the
// kit, so it must not be zero there.
const float kMinimum = 0.00001F;
const float kPi = 3.14159265358979F;
// The float just below 0.4.
const float kWakeCounter = 0.39999998F;

// Converts a stored curve for the kit. The forward curve becomes the longitudinal function and the
// sideways curve the lateral one.
NxTireFunctionDesc TireFunction(const WheelFrictionCurve& curve)
{
    NxTireFunctionDesc desc;
    desc.extremumSlip = curve.extremumSlip;
    desc.extremumValue = curve.extremumValue;
    desc.asymptoteSlip = curve.asymptoteSlip;
    desc.asymptoteValue = curve.asymptoteValue;
    desc.stiffnessFactor = curve.stiffnessFactor;
    return desc;
}

NxSpringDesc Suspension(const JointSpring& spring)
{
    NxSpringDesc desc;
    desc.spring = spring.spring;
    desc.damper = spring.damper;
    // The spring's target position is the kit's target value; the other two fields keep their
    // names.
    desc.targetValue = spring.targetPosition;
    return desc;
}

// What a freshly made wheel holds until Reset sets the defaults.
WheelFrictionCurve ConstructedCurve()
{
    WheelFrictionCurve curve;
    curve.extremumSlip = 1.0F;
    curve.extremumValue = 0.02F;
    curve.asymptoteSlip = 2.0F;
    curve.asymptoteValue = 0.01F;
    curve.stiffnessFactor = 1000000.0F;
    return curve;
}
} // namespace

WheelCollider::WheelCollider(BaseAllocator* allocator, ObjectCreationMode mode)
    : Collider(allocator, mode), m_Center(0, 0, 0), m_Radius(1.0F), m_SuspensionDistance(0.1F), m_Mass(1.0F),
      m_ForwardFriction(ConstructedCurve()), m_SidewaysFriction(ConstructedCurve())
{
    m_SuspensionSpring.spring = 1.0F;
}

WheelCollider::~WheelCollider()
{
    Cleanup();
}

template <class TransferFunction> void WheelCollider::Transfer(TransferFunction& transfer)
{
    // The component's fields only: a wheel has no material, is never a trigger and is always enabled.
    Collider::Super::Transfer(transfer);
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    TRANSFER(m_Center);
    transfer.Transfer(m_Radius, "m_Radius", kSettingFlag);
    transfer.Transfer(m_SuspensionDistance, "m_SuspensionDistance", kSettingFlag);
    transfer.Transfer(m_SuspensionSpring, "m_SuspensionSpring", kSettingFlag);
    transfer.Transfer(m_Mass, "m_Mass", kSettingFlag);
    TRANSFER(m_ForwardFriction);
    TRANSFER(m_SidewaysFriction);
}

void WheelCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Radius = 1.0F;
    m_SuspensionDistance = 0.1F;
    m_SuspensionSpring = JointSpring();
    m_SuspensionSpring.spring = 1.0F;
    m_Mass = 1.0F;
    m_ForwardFriction = WheelFrictionCurve();
    m_SidewaysFriction = WheelFrictionCurve();
}

void WheelCollider::ResetFromContext()
{
    AABB bounds;
    if (CalculateColliderLocalBounds(GetGameObjectPtr(), bounds))
    {
        SetCenter(bounds.m_Center);
        // The extent is half the height, so a mesh 0.8 high gives radius 0.4 and travel 0.04. The
        // spring and the mass are left as they are.
        SetRadius(bounds.m_Extent.y);
        SetSuspensionDistance(0.1F * bounds.m_Extent.y);
    }
    else
    {
        SetCenter(Vector3f(0, 0, 0));
        SetRadius(1.0F);
        SetSuspensionDistance(0.1F);
    }
    SetForwardFriction(WheelFrictionCurve());
    SetSidewaysFriction(WheelFrictionCurve());
}

void WheelCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // The shape is written to directly because most setters return early when given the value
    // already stored: SetRadius(m_Radius) would never reach the kit. SetMass has no such early
    // return, so it can be called as it is.
    if (m_Shape != nullptr)
    {
        // The stored values as they stand, in the setters' order.
        TransformChanged(Transform::kPositionChanged | Transform::kRotationChanged);
        m_Shape->isWheel()->setRadius(GetScaledRadius());
        m_Shape->isWheel()->setSuspensionTravel(GetScaledSuspensionDistance());
        m_Shape->isWheel()->setSuspension(Suspension(m_SuspensionSpring));
        m_Shape->isWheel()->setLongitudalTireForceFunction(TireFunction(m_ForwardFriction));
        m_Shape->isWheel()->setLateralTireForceFunction(TireFunction(m_SidewaysFriction));
        SetMass(m_Mass);
    }
    Super::AwakeAfterLoad(mode);
}

void WheelCollider::WakeBody() const
{
    // Does nothing without a shape or when the shape's actor is not dynamic, so setters can call
    // it without testing the actor themselves.
    if (m_Shape != nullptr && m_Shape->getActor().isDynamic())
        m_Shape->getActor().wakeUp(kWakeCounter);
}

void WheelCollider::SetCenter(const Vector3f& center)
{
    // An unchanged value returns before the shape is touched, so repeating it does not keep a
    // resting body awake. The radius, travel, spring and friction setters follow the same rule.
    if (center == m_Center)
        return;
    m_Center = center;
    // TransformChanged places the shape again and wakes the body, so no separate WakeBody is
    // needed.
    if (m_Shape != nullptr)
        TransformChanged(Transform::kPositionChanged | Transform::kRotationChanged);
}

void WheelCollider::SetRadius(float radius)
{
    if (radius == m_Radius)
        return;
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->isWheel()->setRadius(GetScaledRadius());
    WakeBody();
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    if (distance == m_SuspensionDistance)
        return;
    m_SuspensionDistance = distance;
    if (m_Shape == nullptr)
        return;
    m_Shape->isWheel()->setSuspensionTravel(GetScaledSuspensionDistance());
    WakeBody();
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring)
{
    if (spring == m_SuspensionSpring)
        return;
    m_SuspensionSpring = spring;
    if (m_Shape == nullptr)
        return;
    m_Shape->isWheel()->setSuspension(Suspension(m_SuspensionSpring));
    WakeBody();
}

void WheelCollider::SetMass(float mass)
{
    // The same stored value still reaches the shape (and wakes the body).
    if (mass != m_Mass)
        m_Mass = std::max(mass, kMinimum);
    if (m_Shape == nullptr)
        return;
    // The kit takes the inverse: a mass of 20 is passed as 0.05.
    m_Shape->isWheel()->setInverseWheelMass(1.0F / m_Mass);
    WakeBody();
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    if (curve == m_ForwardFriction)
        return;
    m_ForwardFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->isWheel()->setLongitudalTireForceFunction(TireFunction(curve));
    WakeBody();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    if (curve == m_SidewaysFriction)
        return;
    m_SidewaysFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->isWheel()->setLateralTireForceFunction(TireFunction(curve));
    WakeBody();
}

void WheelCollider::SetMotorTorque(float torque)
{
    if (m_Shape == nullptr)
        return;
    // There is no test for an equal value, so each call wakes the body, even one that repeats the
    // same torque. Brake torque and steering work the same way.
    m_Shape->isWheel()->setMotorTorque(torque);
    WakeBody();
}

float WheelCollider::GetMotorTorque() const
{
    return m_Shape != nullptr ? m_Shape->isWheel()->getMotorTorque() : 0.0F;
}

void WheelCollider::SetBrakeTorque(float torque)
{
    if (m_Shape == nullptr)
        return;
    m_Shape->isWheel()->setBrakeTorque(torque);
    WakeBody();
}

float WheelCollider::GetBrakeTorque() const
{
    return m_Shape != nullptr ? m_Shape->isWheel()->getBrakeTorque() : 0.0F;
}

void WheelCollider::SetSteerAngle(float degrees)
{
    if (m_Shape == nullptr)
        return;
    // The kit works in radians: 90 degrees is passed as about 1.571.
    m_Shape->isWheel()->setSteerAngle(degrees / 360.0F * 2.0F * kPi);
    WakeBody();
}

float WheelCollider::GetSteerAngle() const
{
    // The reverse of SetSteerAngle: 1.571 radians comes back as about 90 degrees.
    return m_Shape != nullptr ? m_Shape->isWheel()->getSteerAngle() * 0.5F / kPi * 360.0F : 0.0F;
}

float WheelCollider::GetRpm() const
{
    // Axle speed is in radians per second. Dividing by a full turn and multiplying by 60 makes 10
    // into about 95.5 turns per minute.
    return m_Shape != nullptr ? m_Shape->isWheel()->getAxleSpeed() / (2.0F * kPi) * 60.0F : 0.0F;
}

bool WheelCollider::IsGrounded() const
{
    NxWheelContactData contact;
    // Only the returned shape matters here: null means that the wheel touches nothing. The contact
    // data is filled in because the call needs it, then dropped.
    return m_Shape != nullptr && m_Shape->isWheel()->getContact(contact) != nullptr;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const
{
    if (m_Shape == nullptr)
        return false;
    NxWheelContactData contact;
    NxShape* ground = m_Shape->isWheel()->getContact(contact);
    // Both tests come before the first write to hit, so a caller must check the result before
    // reading the fields.
    if (ground == nullptr)
        return false;
    hit.point = contact.contactPoint;
    hit.normal = contact.contactNormal;
    hit.forwardDir = contact.longitudalDirection;
    hit.sidewaysDir = contact.lateralDirection;
    hit.force = contact.contactForce;
    hit.forwardSlip = contact.longitudalSlip;
    hit.sidewaysSlip = contact.lateralSlip;
    // The cast relies on the userData of the touched shape holding a Collider pointer.
    hit.collider = static_cast<Collider*>(ground->userData);
    return true;
}

float WheelCollider::GetScaledRadius() const
{
    const Transform* transform = GetTransformPtr();
    const float scale = transform != nullptr ? transform->GetLossyScale().y : 1.0F;
    // Radius 0.5 under scale (2, -3, 1) gives 1.5, as X and Z are ignored and the sign is dropped.
    // Without a transform the scale counts as 1.
    return std::max(kMinimum, std::fabs(scale * m_Radius));
}

float WheelCollider::GetScaledSuspensionDistance() const
{
    const Transform* transform = GetTransformPtr();
    const float scale = transform != nullptr ? transform->GetLossyScale().y : 1.0F;
    return std::max(kMinimum, std::fabs(scale * m_SuspensionDistance));
}

void WheelCollider::Create(Rigidbody* ignoreBody)
{
    // An earlier shape goes first, so the early returns below leave the wheel without a shape
    // instead of with an outdated one.
    if (m_Shape != nullptr)
        Cleanup();
    if (GetTransformPtr() == nullptr)
        return;
    NxWheelShapeDesc desc;
    desc.radius = GetScaledRadius();
    desc.suspensionTravel = GetScaledSuspensionDistance();
    desc.suspension = Suspension(m_SuspensionSpring);
    // Loading stores the mass without a lower bound, so it is applied here: a stored 0 gives
    // 100000 instead of a division by zero.
    desc.inverseWheelMass = 1.0F / std::max(m_Mass, kMinimum);
    desc.wheelFlags = 6;
    desc.materialIndex = 2;
    desc.longitudalTireForceFunction = TireFunction(m_ForwardFriction);
    desc.lateralTireForceFunction = TireFunction(m_SidewaysFriction);
    // Cleared before FinishCreate, since a wheel is never a trigger.
    m_IsTrigger = false;
    // The body is looked for before anything is made. The same ignoreBody goes to FinishCreate, so
    // both steps leave out the same body.
    if (FindBodyForShape(ignoreBody) == nullptr)
    {
        LogColliderError("WheelCollider requires an attached Rigidbody to function.");
        return;
    }
    // The wheel keeps material 2, the scene's material without friction: its own material is not used.
    FinishCreate(desc, false, ignoreBody);
}

void WheelCollider::ScaleChanged()
{
    // A scale change can arrive while the wheel has no shape, for example when no body was found.
    // The next Create reads the scale afresh.
    if (m_Shape == nullptr)
        return;
    m_Shape->isWheel()->setRadius(GetScaledRadius());
    m_Shape->isWheel()->setSuspensionTravel(GetScaledSuspensionDistance());
    WakeBody();
}

bool WheelCollider::ComputeLocalPose(const Transform& collider, const Transform& body, NxMat34& pose) const
{
    return ComputeLocalPoseWithCenter(collider, body, m_Center, pose);
}

void WheelCollider::TransformChanged(int mask)
{
    // A parent change may move the wheel to another body (the base's one test); a wheel never asks
    // the body to recompute its mass.
    Collider::TransformChanged(mask);
    // Tested after the base call, because a move to another body may have left a different shape
    // or none.
    if (m_Shape == nullptr)
        return;
    FollowTransform();
    // The pose alone does not carry the size, so a scale change must also send the radius and
    // travel again.
    if ((mask & Transform::kScaleChanged) != 0)
        ScaleChanged();
    WakeBody();
}

void WheelCollider::SyncStaticPose()
{
    SyncStaticPoseWithCenter(m_Center);
}
