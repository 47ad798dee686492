// HingeJoint: the joint that lets its body turn about one axis through the anchor relative to the
// connected body or the world, with an angle limit pair, a spring towards a rest angle and a motor
// towards a target angular velocity, each switched by its own flag; angle and rate in degrees.
#pragma once

#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/JointLimits.h"
#include "Runtime/Dynamics/JointMotor.h"
#include "Runtime/Dynamics/JointSpring.h"

class NxRevoluteJoint;

class HingeJoint : public Talmar::Joint
{
    REGISTER_DERIVED_CLASS(HingeJoint, Joint)
    DECLARE_OBJECT_SERIALIZE(HingeJoint)
public:
    HingeJoint(BaseAllocator* allocator, ObjectCreationMode mode);

    void SetAxis(const Vector3f& axis) override;
    void SetAnchor(const Vector3f& anchor) override;
    void Create() override;

    JointLimits GetLimits() const { return m_Limits; }
    void SetLimits(const JointLimits& limits);
    JointSpring GetSpring() const { return m_Spring; }
    void SetSpring(const JointSpring& spring);
    JointMotor GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor& motor);
    bool GetUseLimits() const { return m_UseLimits; }
    void SetUseLimits(bool use);
    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use);
    bool GetUseSpring() const { return m_UseSpring; }
    void SetUseSpring(bool use);
    // Degrees and degrees per second; 0 without a kit joint.
    float GetAngle() const;
    float GetVelocity() const;

private:
    NxRevoluteJoint* Kit() const;
    void SetKitFlag(unsigned flag, bool on);

    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    bool m_UseLimits = false;
    bool m_UseMotor = false;
    bool m_UseSpring = false;
};
