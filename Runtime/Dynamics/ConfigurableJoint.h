// ConfigurableJoint: the kit's six-degree-of-freedom joint almost field for field: each translation
// and rotation locked, limited or free, a linear limit, a twist limit pair and two swing limits,
// linear and angular drives (twist and swing, or one spherical drive) towards targets, projection
// settings, and axes that may be given in world space.
#pragma once

#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/JointDrive.h"
#include "Runtime/Dynamics/SoftJointLimit.h"
#include "Runtime/Math/Quaternion.h"

struct NxD6JointDesc;

class ConfigurableJoint : public Talmar::Joint
{
    REGISTER_DERIVED_CLASS(ConfigurableJoint, Joint)
    DECLARE_OBJECT_SERIALIZE(ConfigurableJoint)
public:
    ConfigurableJoint(BaseAllocator* allocator, ObjectCreationMode mode);

    // All motions free, limits 0, drives off with maximum force 3.4028235e38, projection none with
    // distance 0.1 and angle 5, secondary axis (0, 1, 0), targets zero and identity.
    void Reset() override;
    void SetAxis(const Vector3f& axis) override;
    void SetAnchor(const Vector3f& anchor) override;
    // X from the axis, Y from the secondary axis; in world space when so configured.
    void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;

    const Vector3f& GetSecondaryAxis() const { return m_SecondaryAxis; }
    void SetSecondaryAxis(const Vector3f& axis);

    // Motions: 0 locked, 1 limited, 2 free.
    int GetXMotion() const { return m_XMotion; }
    void SetXMotion(int motion);
    int GetYMotion() const { return m_YMotion; }
    void SetYMotion(int motion);
    int GetZMotion() const { return m_ZMotion; }
    void SetZMotion(int motion);
    int GetAngularXMotion() const { return m_AngularXMotion; }
    void SetAngularXMotion(int motion);
    int GetAngularYMotion() const { return m_AngularYMotion; }
    void SetAngularYMotion(int motion);
    int GetAngularZMotion() const { return m_AngularZMotion; }
    void SetAngularZMotion(int motion);

    const SoftJointLimit& GetLinearLimit() const { return m_LinearLimit; }
    void SetLinearLimit(const SoftJointLimit& limit);
    const SoftJointLimit& GetLowAngularXLimit() const { return m_LowAngularXLimit; }
    void SetLowAngularXLimit(const SoftJointLimit& limit);
    const SoftJointLimit& GetHighAngularXLimit() const { return m_HighAngularXLimit; }
    void SetHighAngularXLimit(const SoftJointLimit& limit);
    const SoftJointLimit& GetAngularYLimit() const { return m_AngularYLimit; }
    void SetAngularYLimit(const SoftJointLimit& limit);
    const SoftJointLimit& GetAngularZLimit() const { return m_AngularZLimit; }
    void SetAngularZLimit(const SoftJointLimit& limit);

    const JointDrive& GetXDrive() const { return m_XDrive; }
    void SetXDrive(const JointDrive& drive);
    const JointDrive& GetYDrive() const { return m_YDrive; }
    void SetYDrive(const JointDrive& drive);
    const JointDrive& GetZDrive() const { return m_ZDrive; }
    void SetZDrive(const JointDrive& drive);
    const JointDrive& GetAngularXDrive() const { return m_AngularXDrive; }
    void SetAngularXDrive(const JointDrive& drive);
    const JointDrive& GetAngularYZDrive() const { return m_AngularYZDrive; }
    void SetAngularYZDrive(const JointDrive& drive);
    const JointDrive& GetSlerpDrive() const { return m_SlerpDrive; }
    void SetSlerpDrive(const JointDrive& drive);

    const Vector3f& GetTargetPosition() const { return m_TargetPosition; }
    void SetTargetPosition(const Vector3f& position);
    // Stored and handed on as given (not normalised).
    const Quaternionf& GetTargetRotation() const { return m_TargetRotation; }
    void SetTargetRotation(const Quaternionf& rotation);
    const Vector3f& GetTargetVelocity() const { return m_TargetVelocity; }
    void SetTargetVelocity(const Vector3f& velocity);
    const Vector3f& GetTargetAngularVelocity() const { return m_TargetAngularVelocity; }
    void SetTargetAngularVelocity(const Vector3f& velocity);

    // 0: twist and swing drives; any other value: the spherical drive.
    int GetRotationDriveMode() const { return m_RotationDriveMode; }
    void SetRotationDriveMode(int mode);
    int GetProjectionMode() const { return m_ProjectionMode; }
    void SetProjectionMode(int mode);
    float GetProjectionDistance() const { return m_ProjectionDistance; }
    void SetProjectionDistance(float distance);
    // Degrees.
    float GetProjectionAngle() const { return m_ProjectionAngle; }
    void SetProjectionAngle(float angle);
    bool GetConfiguredInWorldSpace() const { return m_ConfiguredInWorldSpace; }
    // Makes the kit joint anew at once, also on an inactive component.
    void SetConfiguredInWorldSpace(bool worldSpace);

private:
    // Every setting into the description.
    void FillDescription(NxD6JointDesc& desc) const;
    // The settings into a live kit joint that is not broken.
    void ApplySettings();
    template <class T> void Store(T& field, const T& value)
    {
        field = value;
        ApplySettings();
    }
    void SetFrame(int parts);

    int m_XMotion = 2, m_YMotion = 2, m_ZMotion = 2;
    int m_AngularXMotion = 2, m_AngularYMotion = 2, m_AngularZMotion = 2;
    SoftJointLimit m_LinearLimit;
    SoftJointLimit m_LowAngularXLimit;
    SoftJointLimit m_HighAngularXLimit;
    SoftJointLimit m_AngularYLimit;
    SoftJointLimit m_AngularZLimit;
    JointDrive m_XDrive, m_YDrive, m_ZDrive;
    JointDrive m_AngularYZDrive;
    JointDrive m_AngularXDrive;
    JointDrive m_SlerpDrive;
    int m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1F;
    float m_ProjectionAngle = 5.0F;
    int m_RotationDriveMode = 0;
    bool m_ConfiguredInWorldSpace = false;
    Vector3f m_TargetPosition;
    Quaternionf m_TargetRotation;
    Vector3f m_TargetVelocity;
    Vector3f m_TargetAngularVelocity;
    Vector3f m_SecondaryAxis;
};
