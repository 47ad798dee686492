// A kit six-degree-of-freedom joint over Bullet's six-degree-of-freedom spring constraint: motions
// as limits (locked, a range, free), drives as Bullet's springs (position) and motors (velocity).
// Soft limits act as hard ones, the slerp drive is the three angular drives with the slerp
// drive's settings, and projection is kept but not done.
#pragma once

#include "Platform/Physics/BulletJoint.h"
#include "Platform/Physics/NxD6Joint.h"

class BulletD6Joint : public NxD6Joint, public BulletJoint
{
public:
    BulletD6Joint(BulletScene& scene, const NxD6JointDesc& desc);

    BULLET_JOINT_COMMON(NX_JOINT_D6)
    void setDrivePosition(const Vector3f& position) override;
    void setDriveOrientation(const Quaternionf& orientation) override;
    void setDriveLinearVelocity(const Vector3f& velocity) override;
    void setDriveAngularVelocity(const Vector3f& velocity) override;
    void saveToDesc(NxD6JointDesc& desc) const override;
    void loadFromDesc(const NxD6JointDesc& desc) override;

private:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) override;
    void SetFrames(btTypedConstraint& constraint, const btTransform& frameA, const btTransform& frameB) override
    {
        SetSixDofFrames(constraint, frameA, frameB);
    }
    void Configure(btTypedConstraint* constraint = nullptr);

    NxD6JointDesc m_Desc;
};
