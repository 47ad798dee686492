// ConfigurableJoint: every setting of a kit six-degree-of-freedom joint.
#include "Runtime/Dynamics/ConfigurableJoint.h"

#include "Platform/Physics/NxD6Joint.h"
#include "Platform/Physics/NxScene.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/JointKitRecords.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Keeps the full set of six-degree-of-freedom settings in fields and mirrors them into a kit
// joint. Create and ApplySettings both run FillDescription, so a new kit joint and a live one get
// the same values. The motion, limit, drive and projection setters go through Store, which
// rewrites the whole description; the target setters call the kit joint directly, and axis and
// anchor changes go through SetFrame. A value set while there is no kit joint waits in its field
// for the next Create.
IMPLEMENT_CLASS(ConfigurableJoint)
IMPLEMENT_OBJECT_SERIALIZE(ConfigurableJoint)

namespace
{
// Shared by the constructor and Reset so that both give the same drive: JointDrive's own defaults,
// with the force cap at the kit's largest real so that the cap does not hold a drive back.
JointDrive DefaultDrive()
{
    JointDrive drive;
    drive.maximumForce = NX_MAX_REAL;
    return drive;
}
} // namespace

// The motions, limits, projection settings and switches take their initial values in the class;
// these and Reset must be changed together.
ConfigurableJoint::ConfigurableJoint(BaseAllocator* allocator, ObjectCreationMode mode)
    : Joint(allocator, mode), m_XDrive(DefaultDrive()), m_YDrive(DefaultDrive()), m_ZDrive(DefaultDrive()),
      m_AngularYZDrive(DefaultDrive()), m_AngularXDrive(DefaultDrive()), m_SlerpDrive(DefaultDrive()),
      m_TargetPosition(0, 0, 0), m_TargetRotation(0, 0, 0, 1), m_TargetVelocity(0, 0, 0),
      m_TargetAngularVelocity(0, 0, 0), m_SecondaryAxis(0, 1, 0)
{
}

template <class TransferFunction> void ConfigurableJoint::Transfer(TransferFunction& transfer)
{
    // Joint::Transfer is passed over on purpose: it would transfer the leading and breaking fields
    // back to back, while here this class's own fields stand between them.
    Component::Transfer(transfer);
    TransferLeading(transfer, true, true);
    const TransferMetaFlags kPlain = static_cast<TransferMetaFlags>(0);
    // The order of these calls is the order of the saved fields, so a new field or a swap changes
    // the data layout.
    transfer.Transfer(m_SecondaryAxis, "m_SecondaryAxis", kPlain);
    transfer.Transfer(m_XMotion, "m_XMotion", kPlain);
    transfer.Transfer(m_YMotion, "m_YMotion", kPlain);
    transfer.Transfer(m_ZMotion, "m_ZMotion", kPlain);
    transfer.Transfer(m_AngularXMotion, "m_AngularXMotion", kPlain);
    transfer.Transfer(m_AngularYMotion, "m_AngularYMotion", kPlain);
    transfer.Transfer(m_AngularZMotion, "m_AngularZMotion", kPlain);
    transfer.Transfer(m_LinearLimit, "m_LinearLimit", kPlain);
    transfer.Transfer(m_LowAngularXLimit, "m_LowAngularXLimit", kPlain);
    transfer.Transfer(m_HighAngularXLimit, "m_HighAngularXLimit", kPlain);
    transfer.Transfer(m_AngularYLimit, "m_AngularYLimit", kPlain);
    transfer.Transfer(m_AngularZLimit, "m_AngularZLimit", kPlain);
    transfer.Transfer(m_TargetPosition, "m_TargetPosition", kPlain);
    transfer.Transfer(m_TargetVelocity, "m_TargetVelocity", kPlain);
    transfer.Transfer(m_XDrive, "m_XDrive", kPlain);
    transfer.Transfer(m_YDrive, "m_YDrive", kPlain);
    transfer.Transfer(m_ZDrive, "m_ZDrive", kPlain);
    transfer.Transfer(m_TargetRotation, "m_TargetRotation", kPlain);
    transfer.Transfer(m_TargetAngularVelocity, "m_TargetAngularVelocity", kPlain);
    transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode", kPlain);
    transfer.Transfer(m_AngularXDrive, "m_AngularXDrive", kPlain);
    transfer.Transfer(m_AngularYZDrive, "m_AngularYZDrive", kPlain);
    transfer.Transfer(m_SlerpDrive, "m_SlerpDrive", kPlain);
    transfer.Transfer(m_ProjectionMode, "m_ProjectionMode", kPlain);
    transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance", kPlain);
    transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle", kPlain);
    transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace", kPlain);
    // The single bool before this leaves the stream off its alignment; the breaking fields must
    // start aligned.
    transfer.Align();
    TransferBreaking(transfer);
}

void ConfigurableJoint::Reset()
{
    // The base class picks the anchor and the main axis; the rest is set here. Only fields change
    // below, with no call to the kit joint.
    Super::Reset();
    // 2 is free, so after a reset the joint holds nothing until a motion is locked or limited.
    m_XMotion = m_YMotion = m_ZMotion = 2;
    m_AngularXMotion = m_AngularYMotion = m_AngularZMotion = 2;
    m_LinearLimit = m_LowAngularXLimit = m_HighAngularXLimit = m_AngularYLimit = m_AngularZLimit = SoftJointLimit();
    m_XDrive = m_YDrive = m_ZDrive = m_AngularYZDrive = m_AngularXDrive = m_SlerpDrive = DefaultDrive();
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1F;
    m_ProjectionAngle = 5.0F;
    m_RotationDriveMode = 0;
    m_ConfiguredInWorldSpace = false;
    m_TargetPosition = m_TargetVelocity = m_TargetAngularVelocity = Vector3f(0, 0, 0);
    m_TargetRotation = Quaternionf(0, 0, 0, 1);
    m_SecondaryAxis = Vector3f(0, 1, 0);
}

// Takes the normal from the secondary axis, where the base class derives it from the anchor.
// SetupLocalFrames calls this and converts the result for each body. World space applies to the
// two directions only: the anchor is read in the game object's space in either case.
void ConfigurableJoint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    const Transform& transform = *GetTransformPtr();
    // A main axis too short to give a direction falls back to X. The test is on the squared
    // length, so the limit is a length of about 0.0032: (0.003, 0, 0) squares to 0.000009 and is
    // replaced.
    Vector3f a = m_Axis;
    if (SqrMagnitude(a) < 0.00001F)
        a = Vector3f(1, 0, 0);
    Vector3f s = m_SecondaryAxis;
    // The main axis keeps its direction and the secondary one is bent square to it: (1, 0, 0) with
    // (1, 1, 0) gives (1, 0, 0) and (0, 1, 0).
    OrthoNormalize(&a, &s);
    anchor = transform.TransformPoint(m_Anchor);
    axis = m_ConfiguredInWorldSpace ? a : transform.TransformDirection(a);
    normal = m_ConfiguredInWorldSpace ? s : transform.TransformDirection(s);
}

// Leaves out the actors, local frames and breaking thresholds, which SetupJointDesc supplies. That
// lets it run over a live joint's description without moving the attachment.
void ConfigurableJoint::FillDescription(NxD6JointDesc& desc) const
{
    desc.xMotion = (NxU32)m_XMotion;
    desc.yMotion = (NxU32)m_YMotion;
    desc.zMotion = (NxU32)m_ZMotion;
    // The kit names rotations by role: twist is about the joint's X axis, swing1 is Y and swing2
    // is Z.
    desc.twistMotion = (NxU32)m_AngularXMotion;
    desc.swing1Motion = (NxU32)m_AngularYMotion;
    desc.swing2Motion = (NxU32)m_AngularZMotion;
    desc.linearLimit = ToKitLinear(m_LinearLimit);
    desc.swing1Limit = ToKitAngular(m_AngularYLimit);
    desc.swing2Limit = ToKitAngular(m_AngularZLimit);
    // Only the twist has separate low and high limits; each swing takes a single one.
    desc.twistLimit = ToKitAngularPair(m_LowAngularXLimit, m_HighAngularXLimit);
    desc.xDrive = ToKit(m_XDrive);
    desc.yDrive = ToKit(m_YDrive);
    desc.zDrive = ToKit(m_ZDrive);
    // One drive serves both swing axes, so Y and Z cannot be driven with different strengths.
    desc.swingDrive = ToKit(m_AngularYZDrive);
    desc.twistDrive = ToKit(m_AngularXDrive);
    desc.slerpDrive = ToKit(m_SlerpDrive);
    desc.projectionMode = (NxU32)m_ProjectionMode;
    desc.projectionDistance = m_ProjectionDistance;
    // Stored in degrees, handed over in radians: the default 5 becomes about 0.087.
    desc.projectionAngle = JointRadians(m_ProjectionAngle);
    // The flags are assigned, not merged, so going back to mode 0 also clears the spherical drive
    // on a live joint.
    desc.flags = m_RotationDriveMode != 0 ? NX_D6JOINT_SLERP_DRIVE : 0;
    desc.drivePosition = m_TargetPosition;
    desc.driveOrientation = m_TargetRotation;
    desc.driveLinearVelocity = m_TargetVelocity;
    desc.driveAngularVelocity = m_TargetAngularVelocity;
}

void ConfigurableJoint::ApplySettings()
{
    // A broken joint is left alone here; its new settings stay in the fields until Create replaces
    // it.
    if (m_Joint == nullptr || m_Joint->getState() == NX_JS_BROKEN)
        return;
    ChangeKitJoint<NxD6Joint, NxD6JointDesc>([this](NxD6JointDesc& desc) { FillDescription(desc); });
}

// Ends with a working kit joint where the bodies allow it, also after a break.
void ConfigurableJoint::Create()
{
    CreateKitJointWith<NxD6Joint, NxD6JointDesc>([this](NxD6JointDesc& desc) { FillDescription(desc); });
    // A kit joint that broke takes no description: it is replaced.
    if (m_Joint != nullptr && m_Joint->getState() == NX_JS_BROKEN)
    {
        // The old description is saved before the release because the kit joint is gone
        // afterwards; it carries over whatever FillDescription does not write.
        NxD6JointDesc desc;
        static_cast<NxD6Joint*>(m_Joint)->saveToDesc(desc);
        // Must come before SetupJointDesc: with m_Joint null, that method works out the local
        // frames afresh instead of keeping the saved ones.
        Cleanup();
        FillDescription(desc);
        if (SetupJointDesc(desc))
            CreateKitJoint(desc);
    }
}

// The parts mask limits the change to anchors or axes, so moving one does not re-take the other
// from the current poses.
void ConfigurableJoint::SetFrame(int parts)
{
    ChangeKitFrame<NxD6Joint, NxD6JointDesc>(parts);
}

void ConfigurableJoint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    SetFrame(kFrameAxes);
}

void ConfigurableJoint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    SetFrame(kFrameAnchors);
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis)
{
    m_SecondaryAxis = axis;
    SetFrame(kFrameAxes);
}

// This setter and those after it store the value as given, without a range check, and then send
// every setting again through ApplySettings.
void ConfigurableJoint::SetXMotion(int motion) { Store(m_XMotion, motion); }
void ConfigurableJoint::SetYMotion(int motion) { Store(m_YMotion, motion); }
void ConfigurableJoint::SetZMotion(int motion) { Store(m_ZMotion, motion); }
void ConfigurableJoint::SetAngularXMotion(int motion) { Store(m_AngularXMotion, motion); }
void ConfigurableJoint::SetAngularYMotion(int motion) { Store(m_AngularYMotion, motion); }
void ConfigurableJoint::SetAngularZMotion(int motion) { Store(m_AngularZMotion, motion); }
void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& limit) { Store(m_LinearLimit, limit); }
void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& limit) { Store(m_LowAngularXLimit, limit); }
void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& limit) { Store(m_HighAngularXLimit, limit); }
void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& limit) { Store(m_AngularYLimit, limit); }
void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& limit) { Store(m_AngularZLimit, limit); }
void ConfigurableJoint::SetXDrive(const JointDrive& drive) { Store(m_XDrive, drive); }
void ConfigurableJoint::SetYDrive(const JointDrive& drive) { Store(m_YDrive, drive); }
void ConfigurableJoint::SetZDrive(const JointDrive& drive) { Store(m_ZDrive, drive); }
void ConfigurableJoint::SetAngularXDrive(const JointDrive& drive) { Store(m_AngularXDrive, drive); }
void ConfigurableJoint::SetAngularYZDrive(const JointDrive& drive) { Store(m_AngularYZDrive, drive); }
void ConfigurableJoint::SetSlerpDrive(const JointDrive& drive) { Store(m_SlerpDrive, drive); }
void ConfigurableJoint::SetRotationDriveMode(int mode) { Store(m_RotationDriveMode, mode); }
void ConfigurableJoint::SetProjectionMode(int mode) { Store(m_ProjectionMode, mode); }
void ConfigurableJoint::SetProjectionDistance(float distance) { Store(m_ProjectionDistance, distance); }
void ConfigurableJoint::SetProjectionAngle(float angle) { Store(m_ProjectionAngle, angle); }

// Targets may change often, so this setter and the three below pass on just the one value rather
// than rebuild the description. Create sends the stored value to a later kit joint.
void ConfigurableJoint::SetTargetPosition(const Vector3f& position)
{
    m_TargetPosition = position;
    if (m_Joint != nullptr)
        static_cast<NxD6Joint*>(m_Joint)->setDrivePosition(position);
}

void ConfigurableJoint::SetTargetRotation(const Quaternionf& rotation)
{
    m_TargetRotation = rotation;
    if (m_Joint != nullptr)
        static_cast<NxD6Joint*>(m_Joint)->setDriveOrientation(rotation);
}

void ConfigurableJoint::SetTargetVelocity(const Vector3f& velocity)
{
    m_TargetVelocity = velocity;
    if (m_Joint != nullptr)
        static_cast<NxD6Joint*>(m_Joint)->setDriveLinearVelocity(velocity);
}

void ConfigurableJoint::SetTargetAngularVelocity(const Vector3f& velocity)
{
    m_TargetAngularVelocity = velocity;
    if (m_Joint != nullptr)
        static_cast<NxD6Joint*>(m_Joint)->setDriveAngularVelocity(velocity);
}

void ConfigurableJoint::SetConfiguredInWorldSpace(bool worldSpace)
{
    m_ConfiguredInWorldSpace = worldSpace;
    // Releasing first is what makes the switch take effect: SetupJointDesc would keep the existing
    // frames while a kit joint is alive and its actors are unchanged.
    Cleanup();
    Create();
}
