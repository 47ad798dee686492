// CharacterJoint: a ball-and-socket joint: the anchor is fixed, the body twists about the primary
// axis between a low and a high limit and swings about the swing axis and the third axis within
// two limits; it also hands a target rotation, a target angular velocity and a rotation drive to
// the kit's angular drives (whose type stays 0: nothing switches them on).
#pragma once

#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/JointDrive.h"
#include "Runtime/Dynamics/SoftJointLimit.h"
#include "Runtime/Math/Quaternion.h"

struct NxD6JointDesc;

class CharacterJoint : public Talmar::Joint
{
    REGISTER_DERIVED_CLASS(CharacterJoint, Joint)
    DECLARE_OBJECT_SERIALIZE(CharacterJoint)
public:
    CharacterJoint(BaseAllocator* allocator, ObjectCreationMode mode);

    // Twist -20 ... 70, swing 1 40, swing 2 0; drive spring 50, damper 5, force 20.
    void Reset() override;
    // Limits clamped: twists to -180 ... 180, swings to 0 ... 180.
    void CheckConsistency() override;
    void SetAxis(const Vector3f& axis) override;
    void SetAnchor(const Vector3f& anchor) override;
    // Twist axis from the axis, normal from the swing axis; refreshes the configuration rotation.
    void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;

    const Vector3f& GetSwingAxis() const { return m_SwingAxis; }
    void SetSwingAxis(const Vector3f& axis);
    const SoftJointLimit& GetLowTwistLimit() const { return m_LowTwistLimit; }
    void SetLowTwistLimit(const SoftJointLimit& limit);
    const SoftJointLimit& GetHighTwistLimit() const { return m_HighTwistLimit; }
    void SetHighTwistLimit(const SoftJointLimit& limit);
    const SoftJointLimit& GetSwing1Limit() const { return m_Swing1Limit; }
    void SetSwing1Limit(const SoftJointLimit& limit);
    const SoftJointLimit& GetSwing2Limit() const { return m_Swing2Limit; }
    void SetSwing2Limit(const SoftJointLimit& limit);
    const Quaternionf& GetTargetRotation() const { return m_TargetRotation; }
    // Only with a kit joint: stored normalised and applied; without one nothing happens.
    void SetTargetRotation(const Quaternionf& rotation);
    const Vector3f& GetTargetAngularVelocity() const { return m_TargetAngularVelocity; }
    void SetTargetAngularVelocity(const Vector3f& velocity);
    const JointDrive& GetRotationDrive() const { return m_RotationDrive; }
    void SetRotationDrive(const JointDrive& drive);

private:
    void FillTwist(NxD6JointDesc& desc) const;
    void FillDrives(NxD6JointDesc& desc) const;
    void SetFrame(int parts);

    bool m_UseRotationDrive = false;
    Quaternionf m_TargetRotation;
    Vector3f m_TargetAngularVelocity;
    Quaternionf m_ConfigurationSpace;
    Vector3f m_SwingAxis;
    JointDrive m_RotationDrive;
    SoftJointLimit m_LowTwistLimit;
    SoftJointLimit m_HighTwistLimit;
    SoftJointLimit m_Swing1Limit;
    SoftJointLimit m_Swing2Limit;
};
