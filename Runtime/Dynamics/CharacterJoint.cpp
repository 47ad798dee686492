// CharacterJoint: a kit six-degree-of-freedom joint with the translations locked and the three
// rotations limited.
#include "Runtime/Dynamics/CharacterJoint.h"

#include "Platform/Physics/NxD6Joint.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/JointKitRecords.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>

// Keeps the joint's settings in its fields and copies them into the kit joint. Create fills a
// whole description from the fields, while the limit, axis, anchor and drive setters store the new
// value and then edit just their part of the description through ChangeKitJoint. The two targets
// skip the description once a joint exists and go straight to the kit joint. CalculateGlobalFrame
// leaves the joint frame's rotation in m_ConfigurationSpace, and SetTargetRotation reads it to
// express its target, so the frame has to be worked out first.
IMPLEMENT_CLASS(CharacterJoint)
IMPLEMENT_OBJECT_SERIALIZE(CharacterJoint)

namespace
{
// The kit applies a swing or twist limit only while that motion is LIMITED, so each lambda that
// edits the description calls this as well.
void LimitAngularMotions(NxD6JointDesc& desc)
{
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = NX_D6JOINT_MOTION_LIMITED;
}
} // namespace

CharacterJoint::CharacterJoint(BaseAllocator* allocator, ObjectCreationMode mode)
    : Joint(allocator, mode), m_TargetRotation(0, 0, 0, 1), m_TargetAngularVelocity(0, 0, 0),
      m_ConfigurationSpace(0, 0, 0, 1), m_SwingAxis(0, 1, 0)
{
}

template <class TransferFunction> void CharacterJoint::Transfer(TransferFunction& transfer)
{
    // Goes to Component directly because the shared joint fields are split around this class's
    // own: TransferLeading before them, TransferBreaking after. The order is the stored layout,
    // and data read by position would land in the wrong fields if a line moved.
    Component::Transfer(transfer);
    TransferLeading(transfer, true, true);
    const TransferMetaFlags kPlain = static_cast<TransferMetaFlags>(0);
    transfer.Transfer(m_SwingAxis, "m_SwingAxis", kPlain);
    transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit", kPlain);
    transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit", kPlain);
    transfer.Transfer(m_Swing1Limit, "m_Swing1Limit", kPlain);
    transfer.Transfer(m_Swing2Limit, "m_Swing2Limit", kPlain);
    TransferBreaking(transfer);
}

void CharacterJoint::Reset()
{
    Super::Reset();
    m_LowTwistLimit = SoftJointLimit();
    m_LowTwistLimit.limit = -20.0F;
    m_HighTwistLimit = SoftJointLimit();
    m_HighTwistLimit.limit = 70.0F;
    m_Swing1Limit = SoftJointLimit();
    m_Swing1Limit.limit = 40.0F;
    m_Swing2Limit = SoftJointLimit();
    m_RotationDrive.positionSpring = 50.0F;
    m_RotationDrive.positionDamper = 5.0F;
    m_RotationDrive.maximumForce = 20.0F;
}

void CharacterJoint::CheckConsistency()
{
    Super::CheckConsistency();
    // A twist limit is a signed angle, but a swing limit opens equally to both sides, so its range
    // starts at 0: a twist of -200 becomes -180, a swing of -10 becomes 0.
    m_LowTwistLimit.limit = std::clamp(m_LowTwistLimit.limit, -180.0F, 180.0F);
    m_HighTwistLimit.limit = std::clamp(m_HighTwistLimit.limit, -180.0F, 180.0F);
    m_Swing1Limit.limit = std::clamp(m_Swing1Limit.limit, 0.0F, 180.0F);
    m_Swing2Limit.limit = std::clamp(m_Swing2Limit.limit, 0.0F, 180.0F);
}

void CharacterJoint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    const Transform& transform = *GetTransformPtr();
    Vector3f a = m_Axis;
    // An axis shorter than about 0.003 has no usable direction, so X stands in for it.
    if (SqrMagnitude(a) < 0.00001F)
        a = Vector3f(1, 0, 0);
    Vector3f s = m_SwingAxis;
    // The twist axis goes first and keeps its direction; the swing axis is bent until it is
    // perpendicular. The cross product below needs both as perpendicular unit vectors.
    OrthoNormalize(&a, &s);
    anchor = transform.TransformPoint(m_Anchor);
    axis = transform.TransformDirection(a);
    normal = transform.TransformDirection(s);
    const Vector3f c = Cross(axis, normal);
    // Rows axis, normal, c: carries the joint frame onto X, Y, Z.
    Matrix3x3f m;
    // As columns these would give the opposite rotation. With axis (0, 1, 0) and normal (-1, 0,
    // 0), c is (0, 0, 1), and the first row takes the axis to (1, 0, 0).
    const Vector3f rows[3] = {axis, normal, c};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m.Get(row, column) = rows[row][column];
    Quaternionf q;
    MatrixToQuaternion(m, q);
    // Uses the transform's rotation at this moment; later turns leave the value as it is until the
    // frame is calculated again.
    m_ConfigurationSpace = q * Inverse(transform.GetRotation());
}

void CharacterJoint::FillTwist(NxD6JointDesc& desc) const
{
    // The kit takes both twist limits as one pair, so either twist setter refills both.
    desc.twistLimit = ToKitAngularPair(m_LowTwistLimit, m_HighTwistLimit);
}

void CharacterJoint::FillDrives(NxD6JointDesc& desc) const
{
    NxJointDriveDesc drive;
    drive.driveType = m_UseRotationDrive ? 1 : 0;
    drive.spring = m_RotationDrive.positionSpring;
    drive.damping = m_RotationDrive.positionDamper;
    drive.forceLimit = m_RotationDrive.maximumForce;
    // With the slerp flag that Create sets, the kit uses slerpDrive in place of the swing and
    // twist drives; all three get the same values.
    desc.swingDrive = desc.twistDrive = desc.slerpDrive = drive;
}

void CharacterJoint::Create()
{
    CreateKitJointWith<NxD6Joint, NxD6JointDesc>([this](NxD6JointDesc& desc) {
        desc.xMotion = desc.yMotion = desc.zMotion = NX_D6JOINT_MOTION_LOCKED;
        FillTwist(desc);
        desc.swing1Limit = ToKitAngular(m_Swing1Limit);
        desc.swing2Limit = ToKitAngular(m_Swing2Limit);
        LimitAngularMotions(desc);
        desc.flags = NX_D6JOINT_SLERP_DRIVE;
        FillDrives(desc);
        // Carries over a velocity that was set while there was no kit joint.
        desc.driveAngularVelocity = m_TargetAngularVelocity;
    });
    // Has to follow the creation, since SetTargetRotation does nothing without a joint. The
    // current rotation replaces any earlier target.
    if (Transform* transform = GetTransformPtr())
        SetTargetRotation(transform->GetRotation());
}

void CharacterJoint::SetFrame(int parts)
{
    // While inactive, the new axis or anchor simply waits in its field.
    if (!IsActive())
        return;
    ChangeKitJoint<NxD6Joint, NxD6JointDesc>([this, parts](NxD6JointDesc& desc) {
        LimitAngularMotions(desc);
        SetupLocalFrames(desc, parts);
    });
}

void CharacterJoint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    SetFrame(kFrameAxes);
}

void CharacterJoint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    SetFrame(kFrameAnchors);
}

void CharacterJoint::SetSwingAxis(const Vector3f& axis)
{
    m_SwingAxis = axis;
    SetFrame(kFrameAxes);
}

void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& limit)
{
    m_LowTwistLimit = limit;
    ChangeKitJoint<NxD6Joint, NxD6JointDesc>([this](NxD6JointDesc& desc) {
        LimitAngularMotions(desc);
        FillTwist(desc);
    });
}

void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& limit)
{
    m_HighTwistLimit = limit;
    ChangeKitJoint<NxD6Joint, NxD6JointDesc>([this](NxD6JointDesc& desc) {
        LimitAngularMotions(desc);
        FillTwist(desc);
    });
}

void CharacterJoint::SetSwing1Limit(const SoftJointLimit& limit)
{
    m_Swing1Limit = limit;
    ChangeKitJoint<NxD6Joint, NxD6JointDesc>([this](NxD6JointDesc& desc) {
        LimitAngularMotions(desc);
        desc.swing1Limit = ToKitAngular(m_Swing1Limit);
    });
}

void CharacterJoint::SetSwing2Limit(const SoftJointLimit& limit)
{
    m_Swing2Limit = limit;
    ChangeKitJoint<NxD6Joint, NxD6JointDesc>([this](NxD6JointDesc& desc) {
        LimitAngularMotions(desc);
        desc.swing2Limit = ToKitAngular(m_Swing2Limit);
    });
}

void CharacterJoint::SetRotationDrive(const JointDrive& drive)
{
    m_RotationDrive = drive;
    ChangeKitJoint<NxD6Joint, NxD6JointDesc>([this](NxD6JointDesc& desc) {
        LimitAngularMotions(desc);
        FillDrives(desc);
    });
}

void CharacterJoint::SetTargetAngularVelocity(const Vector3f& velocity)
{
    m_TargetAngularVelocity = velocity;
    if (m_Joint != nullptr)
        static_cast<NxD6Joint*>(m_Joint)->setDriveAngularVelocity(velocity);
}

void CharacterJoint::SetTargetRotation(const Quaternionf& rotation)
{
    if (m_Joint == nullptr)
        return;
    m_TargetRotation = NormalizeSafe(rotation);
    const Quaternionf& c = m_ConfigurationSpace;
    // Wrapping in c and its inverse expresses the turn in the joint's frame, and the kit gets the
    // target inverted. With c as identity, a target of 30 degrees about X is handed over as -30
    // degrees about X; an identity target stays identity whatever c is.
    static_cast<NxD6Joint*>(m_Joint)->setDriveOrientation(c * Inverse(m_TargetRotation) * Inverse(c));
}
