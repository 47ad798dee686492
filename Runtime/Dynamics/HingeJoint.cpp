// HingeJoint: a kit revolute joint with limits, spring and motor.
#include "Runtime/Dynamics/HingeJoint.h"

#include "Platform/Physics/NxRevoluteJoint.h"
#include "Runtime/Dynamics/JointKitRecords.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Keeps limits, spring, motor and their three switches in fields and mirrors them into a kit
// revolute joint. Create writes all of them into the description, while the setters store first
// and then update just their part of a live kit joint. Without a kit joint a setter only stores,
// and the next Create picks the value up.
IMPLEMENT_CLASS(HingeJoint)
IMPLEMENT_OBJECT_SERIALIZE(HingeJoint)

HingeJoint::HingeJoint(BaseAllocator* allocator, ObjectCreationMode mode) : Joint(allocator, mode)
{
}

template <class TransferFunction> void HingeJoint::Transfer(TransferFunction& transfer)
{
    // Skips Joint::Transfer, which would put the breaking fields directly after the leading ones
    // instead of at the end.
    Component::Transfer(transfer);
    TransferLeading(transfer, true, true);
    const TransferMetaFlags kPlain = static_cast<TransferMetaFlags>(0);
    transfer.Transfer(m_UseSpring, "m_UseSpring", kPlain);
    // Each lone bool is followed by an alignment step so that the record after it starts aligned;
    // keep the pairs together.
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring", kPlain);
    transfer.Transfer(m_UseMotor, "m_UseMotor", kPlain);
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor", kPlain);
    transfer.Transfer(m_UseLimits, "m_UseLimits", kPlain);
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits", kPlain);
    TransferBreaking(transfer);
}

NxRevoluteJoint* HingeJoint::Kit() const
{
    // The cast holds because Create asks for no other kind of kit joint than a revolute one.
    return static_cast<NxRevoluteJoint*>(m_Joint);
}

void HingeJoint::Create()
{
    CreateKitJointWith<NxRevoluteJoint, NxRevoluteJointDesc>([this](NxRevoluteJointDesc& desc) {
        desc.motor = ToKit(m_Motor);
        desc.limit = ToKit(m_Limits);
        desc.spring = ToKit(m_Spring);
        // The stored switches replace the kit's flags.
        desc.flags = (m_UseMotor ? NX_RJF_MOTOR_ENABLED : 0) | (m_UseLimits ? NX_RJF_LIMIT_ENABLED : 0) |
                     (m_UseSpring ? NX_RJF_SPRING_ENABLED : 0);
    });
}

void HingeJoint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    ChangeKitFrame<NxRevoluteJoint, NxRevoluteJointDesc>(kFrameAxes);
}

void HingeJoint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    ChangeKitFrame<NxRevoluteJoint, NxRevoluteJointDesc>(kFrameAnchors);
}

void HingeJoint::SetLimits(const JointLimits& limits)
{
    m_Limits = limits;
    if (m_Joint == nullptr)
        return;
    Kit()->setLimits(ToKit(m_Limits));
    Kit()->setMotor(ToKit(m_Motor));
}

void HingeJoint::SetSpring(const JointSpring& spring)
{
    m_Spring = spring;
    if (m_Joint != nullptr)
        Kit()->setSpring(ToKit(m_Spring));
}

void HingeJoint::SetMotor(const JointMotor& motor)
{
    m_Motor = motor;
    if (m_Joint != nullptr)
        Kit()->setMotor(ToKit(m_Motor));
}

void HingeJoint::SetKitFlag(unsigned flag, bool on)
{
    if (m_Joint == nullptr)
        return;
    // The switches share one flag word, so it is read, changed by one bit and written back. With
    // motor and limit on, switching the limit off leaves the motor bit set.
    const NxU32 flags = Kit()->getFlags();
    Kit()->setFlags(on ? flags | flag : flags & ~flag);
}

void HingeJoint::SetUseLimits(bool use)
{
    m_UseLimits = use;
    SetKitFlag(NX_RJF_LIMIT_ENABLED, use);
}

void HingeJoint::SetUseMotor(bool use)
{
    m_UseMotor = use;
    SetKitFlag(NX_RJF_MOTOR_ENABLED, use);
}

void HingeJoint::SetUseSpring(bool use)
{
    m_UseSpring = use;
    SetKitFlag(NX_RJF_SPRING_ENABLED, use);
}

float HingeJoint::GetAngle() const
{
    // The kit measures in radians: an angle of 1.5708 is reported as about 90.
    return m_Joint != nullptr ? JointDegrees(Kit()->getAngle()) : 0.0F;
}

float HingeJoint::GetVelocity() const
{
    return m_Joint != nullptr ? JointDegrees(Kit()->getVelocity()) : 0.0F;
}
