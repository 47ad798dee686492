// A kit distance joint over Bullet: limit rows between the anchors and a spring.
#include "Platform/Physics/BulletDistanceJoint.h"

#include "Platform/Physics/BulletScene.h"

#include <btBulletDynamicsCommon.h>

namespace
{
// Below this distance the anchors have no direction between them: no rows, no spring.
const float kShortest = 1e-6F;

// The distance rows. Along n (from A's anchor to B's), a row's velocity is -(rate of the distance);
// the maximum's row may only pull the bodies together (impulse >= 0), the minimum's only push
// them apart (impulse <= 0). Away from a limit the row's target lets the distance reach the limit
// within the step and no farther.
class DistanceConstraint : public btTypedConstraint
{
public:
    // MAX_CONSTRAINT_TYPE tags this as none of Bullet's built-in constraints. The pivots are in
    // each body's centre-of-mass frame, because Measure transforms them with the centre-of-mass
    // transforms.
    DistanceConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA, const btVector3& pivotB)
        : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b), m_PivotA(pivotA), m_PivotB(pivotB)
    {
    }
    // The pivots are replaced before every step through SetFrames, so a moved centre of mass does
    // not shift the anchors on the actors.
    void SetPivots(const btVector3& pivotA, const btVector3& pivotB)
    {
        m_PivotA = pivotA;
        m_PivotB = pivotB;
    }
    // Each limit has its own switch, and a switched-off limit's value is never read. With both on,
    // two rows are made.
    void SetLimits(bool useMax, float maximum, bool useMin, float minimum)
    {
        m_UseMax = useMax;
        m_Max = maximum;
        m_UseMin = useMin;
        m_Min = minimum;
    }
    // World anchors and their distance.
    float Measure(btVector3& anchorA, btVector3& anchorB) const
    {
        anchorA = m_rbA.getCenterOfMassTransform() * m_PivotA;
        anchorB = m_rbB.getCenterOfMassTransform() * m_PivotB;
        return (anchorB - anchorA).length();
    }

    // The row count given here must match the rows getInfo2 fills, since Bullet lays out its row
    // storage from it. Both methods measure the same transforms against the same shortest
    // distance.
    void getInfo1(btConstraintInfo1* info) override
    {
        btVector3 a, b;
        const bool measurable = Measure(a, b) > kShortest;
        info->m_numConstraintRows = measurable ? (m_UseMax ? 1 : 0) + (m_UseMin ? 1 : 0) : 0;
        info->nub = 6 - info->m_numConstraintRows;
    }
    // Each row's velocity is n dot (velocity of A's anchor minus velocity of B's anchor), and
    // m_constraintError is the value the solver drives it to, within the impulse limits.
    void getInfo2(btConstraintInfo2* info) override
    {
        btVector3 anchorA, anchorB;
        const float distance = Measure(anchorA, anchorB);
        if (distance <= kShortest)
            return;
        const btVector3 n = (anchorB - anchorA) / distance;
        const btVector3 rA = anchorA - m_rbA.getCenterOfMassPosition();
        const btVector3 rB = anchorB - m_rbB.getCenterOfMassPosition();
        // Turns a violated distance into a velocity that removes only the erp share of it in one
        // step. At 60 steps per second and an erp of 0.2 the factor is 12, so an excess of 0.5
        // gives a closing speed of 6, or 0.1 in that step.
        const float correction = info->fps * info->erp;
        int row = 0;
        auto fill = [&](float error, float lower, float upper) {
            // Bullet interleaves the rows with its own data, so a row's values start rowskip
            // scalars after the previous row's.
            const int s = row * info->rowskip;
            // The moment arms turn angular velocity into anchor velocity along n. B's entries are
            // negated below, like its linear axis, because its velocity is subtracted.
            const btVector3 angularA = rA.cross(n);
            const btVector3 angularB = rB.cross(n);
            for (int k = 0; k < 3; ++k)
            {
                info->m_J1linearAxis[s + k] = n[k];
                info->m_J1angularAxis[s + k] = angularA[k];
                info->m_J2linearAxis[s + k] = -n[k];
                info->m_J2angularAxis[s + k] = -angularB[k];
            }
            info->m_constraintError[s] = error;
            info->m_lowerLimit[s] = lower;
            info->m_upperLimit[s] = upper;
            ++row;
        };
        if (m_UseMax)
        {
            const float over = distance - m_Max;
            // Past the maximum, the gentler erp correction pulls back. Short of it, the target is
            // negative: at distance 3 with a maximum of 4 and 60 steps per second it is -60, so
            // the row acts only if the anchors separate faster than 60, which would overshoot 4
            // within the step.
            fill(over > 0 ? over * correction : over * info->fps, 0, SIMD_INFINITY);
        }
        if (m_UseMin)
        {
            const float over = distance - m_Min;
            // The mirror case: below the minimum the target is negative and pushes the anchors
            // apart. Above it the target is positive and only restrains an approach that would
            // pass the minimum within the step.
            fill(over < 0 ? over * correction : over * info->fps, -SIMD_INFINITY, 0);
        }
    }
    // Both are pure virtual in Bullet's base class and so must exist here. Parameters are ignored,
    // and reading one gives 0.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    btVector3 m_PivotA, m_PivotB;
    bool m_UseMax = false, m_UseMin = false;
    float m_Max = 0, m_Min = 0;
};
} // namespace

// m_Desc must be filled before Bind, because Bind calls MakeConstraint, which takes the limits
// from it. Bind is called here and not in BulletJoint's constructor because the virtual calls
// reach this class only once its bases are built.
BulletDistanceJoint::BulletDistanceJoint(BulletScene& scene, const NxDistanceJointDesc& desc)
    : BulletJoint(scene), m_Desc(desc)
{
    Bind(desc);
}

// Only the frames' origins matter: a distance has no axis, so their rotations are dropped.
std::unique_ptr<btTypedConstraint> BulletDistanceJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                                       const btTransform& frameA,
                                                                       const btTransform& frameB)
{
    auto constraint = std::make_unique<DistanceConstraint>(a, b, frameA.getOrigin(), frameB.getOrigin());
    constraint->SetLimits((m_Desc.flags & NX_DJF_MAX_DISTANCE_ENABLED) != 0, m_Desc.maxDistance,
                          (m_Desc.flags & NX_DJF_MIN_DISTANCE_ENABLED) != 0, m_Desc.minDistance);
    return constraint;
}

// The cast holds because the constraint handed in is the one MakeConstraint made.
void BulletDistanceJoint::SetFrames(btTypedConstraint& constraint, const btTransform& frameA, const btTransform& frameB)
{
    static_cast<DistanceConstraint&>(constraint).SetPivots(frameA.getOrigin(), frameB.getOrigin());
}

// Runs after SetFrames in the same PrepareStep, so Measure sees this step's pivots. The spring
// acts through impulses on the bodies, not through a row, and therefore works with both limits
// switched off.
void BulletDistanceJoint::BeforeStep(btTypedConstraint& constraint, float timeStep)
{
    if ((m_Desc.flags & NX_DJF_SPRING_ENABLED) == 0 || (m_Desc.spring.spring <= 0 && m_Desc.spring.damper <= 0))
        return;
    btRigidBody& a = constraint.getRigidBodyA();
    btRigidBody& b = constraint.getRigidBodyB();
    // Sleeping bodies stay asleep: the spring is at rest with them.
    if (!a.isActive() && !b.isActive())
        return;
    btVector3 anchorA, anchorB;
    const float distance = static_cast<DistanceConstraint&>(constraint).Measure(anchorA, anchorB);
    if (distance <= kShortest)
        return;
    const btVector3 n = (anchorB - anchorA) / distance;
    const btVector3 rA = anchorA - a.getCenterOfMassPosition();
    const btVector3 rB = anchorB - b.getCenterOfMassPosition();
    // The speed at which the anchors separate, spin included; positive while the distance grows,
    // so the damper then pulls them together.
    const float rate = (b.getVelocityInLocalPoint(rB) - a.getVelocityInLocalPoint(rA)).dot(n);
    // Positive: the anchors are pulled together.
    const float force = m_Desc.spring.spring * (distance - m_Desc.spring.targetValue) + m_Desc.spring.damper * rate;
    // With a spring of 100, a target of 2, a distance of 3 and no damper, the force is 100; over a
    // step of 0.01 A receives an impulse of 1 towards B and B the opposite.
    const btVector3 impulse = n * (force * timeStep);
    if (!a.isStaticOrKinematicObject())
        a.applyImpulse(impulse, rA);
    if (!b.isStaticOrKinematicObject())
        b.applyImpulse(-impulse, rB);
}

// The copy comes first so that SaveCommon can overwrite the shared part with the joint's current
// values, such as thresholds changed through setBreakable after loading.
void BulletDistanceJoint::saveToDesc(NxDistanceJointDesc& desc) const
{
    desc = m_Desc;
    SaveCommon(desc);
}

void BulletDistanceJoint::loadFromDesc(const NxDistanceJointDesc& desc)
{
    if (!CanLoad(desc, "NxDistanceJoint::loadFromDesc"))
    {
        // A simulating joint keeps its old settings when a load is turned down, so they go on
        // matching its constraint. A joint that is broken or unbound has no constraint and just
        // stores the description for saveToDesc.
        if (State() != NX_JS_SIMULATING)
            m_Desc = desc;
        return;
    }
    // Has to precede Reload, which builds the new constraint from m_Desc.
    m_Desc = desc;
    Reload(desc);
}
