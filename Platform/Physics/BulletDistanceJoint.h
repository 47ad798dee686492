// A kit distance joint over Bullet: a constraint of its own with one-sided rows that keep the
// anchors' distance at most the maximum and at least the minimum, and a spring (with its damper)
// pulling the distance towards the spring's target, applied as impulses before each step.
#pragma once

#include "Platform/Physics/BulletJoint.h"
#include "Platform/Physics/NxDistanceJoint.h"

class BulletDistanceJoint : public NxDistanceJoint, public BulletJoint
{
public:
    BulletDistanceJoint(BulletScene& scene, const NxDistanceJointDesc& desc);

    BULLET_JOINT_COMMON(NX_JOINT_DISTANCE)
    void saveToDesc(NxDistanceJointDesc& desc) const override;
    void loadFromDesc(const NxDistanceJointDesc& desc) override;

private:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) override;
    void SetFrames(btTypedConstraint& constraint, const btTransform& frameA, const btTransform& frameB) override;
    void BeforeStep(btTypedConstraint& constraint, float timeStep) override;

    NxDistanceJointDesc m_Desc;
};
