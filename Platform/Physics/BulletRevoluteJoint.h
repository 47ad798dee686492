// A kit revolute joint over Bullet: a six-degree-of-freedom constraint with the translations and
// the two turns about the normal and its cross axis locked; the turn about the axis carries the
// limit pair, the spring and the motor.
#pragma once

#include "Platform/Physics/BulletJoint.h"
#include "Platform/Physics/NxRevoluteJoint.h"

class BulletRevoluteJoint : public NxRevoluteJoint, public BulletJoint
{
public:
    BulletRevoluteJoint(BulletScene& scene, const NxRevoluteJointDesc& desc);

    BULLET_JOINT_COMMON(NX_JOINT_REVOLUTE)
    void setLimits(const NxJointLimitPairDesc& limits) override;
    bool getLimits(NxJointLimitPairDesc& limits) const override;
    void setMotor(const NxMotorDesc& motor) override;
    bool getMotor(NxMotorDesc& motor) const override;
    void setSpring(const NxSpringDesc& spring) override;
    bool getSpring(NxSpringDesc& spring) const override;
    void setFlags(NxU32 flags) override;
    NxU32 getFlags() const override { return m_Desc.flags; }
    NxReal getAngle() const override;
    NxReal getVelocity() const override;
    void saveToDesc(NxRevoluteJointDesc& desc) const override;
    void loadFromDesc(const NxRevoluteJointDesc& desc) override;

private:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) override;
    void SetFrames(btTypedConstraint& constraint, const btTransform& frameA, const btTransform& frameB) override
    {
        SetSixDofFrames(constraint, frameA, frameB);
    }
    // A turn that the solver left past a limit is taken back to it (see the definition).
    void AfterStep(btTypedConstraint& constraint) override;
    // The description's limit, spring and motor on the constraint (the live one when none is given).
    void Configure(btTypedConstraint* constraint = nullptr);
    // A setter's value passes the kind's rules (else it is reported and refused).
    bool Accepts(const NxRevoluteJointDesc& changed, const char* call);

    NxRevoluteJointDesc m_Desc;
};
