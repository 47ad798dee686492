// A kit revolute joint over Bullet's six-degree-of-freedom constraint.
#include "Platform/Physics/BulletRevoluteJoint.h"

#include "Platform/Physics/BulletScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>

namespace
{
// Bullet's index of the turn about the frame's X axis. Bullet counts that turn the other way round
// from the kit (side 0 relative to side 1): angles, targets and ranges change sign on the way.
const int kTwist = 3;
} // namespace

BulletRevoluteJoint::BulletRevoluteJoint(BulletScene& scene, const NxRevoluteJointDesc& desc)
    : BulletJoint(scene), m_Desc(desc)
{
    Bind(desc);
}

std::unique_ptr<btTypedConstraint> BulletRevoluteJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                                       const btTransform& frameA,
                                                                       const btTransform& frameB)
{
    std::unique_ptr<btTypedConstraint> constraint = MakeSixDof(a, b, frameA, frameB);
    btGeneric6DofSpring2Constraint& six = static_cast<btGeneric6DofSpring2Constraint&>(*constraint);
    for (int i = 0; i < 3; ++i)
        six.setLimit(i, 0, 0);
    six.setLimit(4, 0, 0);
    six.setLimit(5, 0, 0);
    Configure(constraint.get());
    return constraint;
}

void BulletRevoluteJoint::Configure(btTypedConstraint* constraint)
{
    if (constraint == nullptr)
        constraint = Constraint();
    if (constraint == nullptr)
        return;
    btGeneric6DofSpring2Constraint& six = static_cast<btGeneric6DofSpring2Constraint&>(*constraint);
    if ((m_Desc.flags & NX_RJF_LIMIT_ENABLED) != 0)
    {
        six.setLimit(kTwist, -m_Desc.limit.high.value, -m_Desc.limit.low.value);
        // One bounce per axis in Bullet: the livelier of the two stops.
        six.setBounce(kTwist, std::max(m_Desc.limit.low.restitution, m_Desc.limit.high.restitution));
    }
    else
        six.setLimit(kTwist, 1, -1); // free
    const bool spring = (m_Desc.flags & NX_RJF_SPRING_ENABLED) != 0;
    six.enableSpring(kTwist, spring);
    if (spring)
    {
        six.setStiffness(kTwist, m_Desc.spring.spring);
        six.setDamping(kTwist, m_Desc.spring.damper);
        six.setEquilibriumPoint(kTwist, -m_Desc.spring.targetValue);
    }
    const bool motor = (m_Desc.flags & NX_RJF_MOTOR_ENABLED) != 0;
    six.enableMotor(kTwist, motor);
    if (motor)
    {
        six.setTargetVelocity(kTwist, -std::clamp(m_Desc.motor.velTarget, -1e6F, 1e6F));
        six.setMaxMotorForce(kTwist, std::min(m_Desc.motor.maxForce, 1e30F));
    }
    for (int side = 0; side < 2; ++side)
    {
        btRigidBody& body = side == 0 ? six.getRigidBodyA() : six.getRigidBodyB();
        if (!body.isStaticOrKinematicObject())
            body.activate(true);
    }
}

namespace
{
// The inverse of the body's moment of inertia about the axis through the pivot (its own about its
// centre plus the mass's about the pivot); 0 for a body that does not move.
btScalar InversePivotInertia(const btRigidBody& body, const btVector3& axis, const btVector3& pivot)
{
    if (body.getInvMass() == btScalar(0))
        return 0;
    const btVector3 arm = body.getCenterOfMassPosition() - pivot;
    const btVector3 across = arm - axis * arm.dot(axis);
    const btVector3 inverseAxis = body.getInvInertiaTensorWorld() * axis;
    const btScalar own = inverseAxis.dot(axis) > SIMD_EPSILON ? 1 / inverseAxis.dot(axis) : 0;
    const btScalar total = own + across.length2() / body.getInvMass();
    return total > SIMD_EPSILON ? 1 / total : 0;
}

// Turns the body by angle about the axis through the pivot and adds the turn rate to its motion.
void TurnAboutPivot(btRigidBody& body, const btVector3& axis, const btVector3& pivot, btScalar angle, btScalar rate)
{
    if (body.getInvMass() == btScalar(0))
        return; // the world, a static or a kinematic body: the other side takes the whole turn
    const btMatrix3x3 turn(btQuaternion(axis, angle));
    const btTransform& pose = body.getCenterOfMassTransform();
    const btVector3 centre = pivot + turn * (pose.getOrigin() - pivot);
    body.setCenterOfMassTransform(btTransform(turn * pose.getBasis(), centre));
    if (rate != btScalar(0))
    {
        body.setAngularVelocity(body.getAngularVelocity() + axis * rate);
        body.setLinearVelocity(body.getLinearVelocity() + (axis * rate).cross(centre - pivot));
    }
}
} // namespace

// The solver meets an angle stop through the turn about the bodies' centres only, while the body's
// swing about the pivot carries its mass's moment too: a light body on a long arm that falls onto a
// stop (a ball 2 m out weighs 160 times its own moment there) would go on tens of degrees past it
// and come back slowly. After the step the turn past the stop is taken back, shared between the two
// bodies by their moments about the pivot, and the turn rate that still drives it outwards is
// removed, so the joint rests at its limit as the kit's stops promise. A rate back inwards (a
// bounce) is left as the solver gave it.
void BulletRevoluteJoint::AfterStep(btTypedConstraint& constraint)
{
    if ((m_Desc.flags & NX_RJF_LIMIT_ENABLED) == 0)
        return;
    btGeneric6DofSpring2Constraint& six = static_cast<btGeneric6DofSpring2Constraint&>(constraint);
    six.calculateTransforms();
    // Bullet's angle of side 0 (body B) from side 1 (body A), and its range.
    const btScalar angle = six.getAngle(0);
    const btScalar low = -m_Desc.limit.high.value, high = -m_Desc.limit.low.value;
    const btScalar past = angle > high ? angle - high : (angle < low ? angle - low : btScalar(0));
    if (past == btScalar(0))
        return;
    btRigidBody& a = six.getRigidBodyA();
    btRigidBody& b = six.getRigidBodyB();
    const btVector3 axis = six.getCalculatedTransformA().getBasis().getColumn(0);
    const btVector3 pivotA = six.getCalculatedTransformA().getOrigin();
    const btVector3 pivotB = six.getCalculatedTransformB().getOrigin();
    const btScalar weightA = InversePivotInertia(a, axis, pivotA), weightB = InversePivotInertia(b, axis, pivotB);
    const btScalar weights = weightA + weightB;
    if (weights <= SIMD_EPSILON)
        return;
    // Turning B forwards about the axis lessens Bullet's angle; turning A forwards adds to it.
    const btScalar rate = (b.getAngularVelocity() - a.getAngularVelocity()).dot(axis);
    const btScalar outward = -rate * past > 0 ? rate : btScalar(0);
    TurnAboutPivot(b, axis, pivotB, past * weightB / weights, -outward * weightB / weights);
    TurnAboutPivot(a, axis, pivotA, -past * weightA / weights, outward * weightA / weights);
}

bool BulletRevoluteJoint::Accepts(const NxRevoluteJointDesc& changed, const char* call)
{
    // The shared part is the live joint's own: only the kind's values are judged.
    if (changed.hasValidSettings())
        return true;
    m_Scene.Report(NXE_INVALID_PARAMETER, (std::string(call) + ": the value is not valid").c_str());
    return false;
}

void BulletRevoluteJoint::setLimits(const NxJointLimitPairDesc& limits)
{
    NxRevoluteJointDesc changed = m_Desc;
    changed.limit = limits;
    if (!Accepts(changed, "NxRevoluteJoint::setLimits"))
        return;
    m_Desc.limit = limits;
    Configure();
}

bool BulletRevoluteJoint::getLimits(NxJointLimitPairDesc& limits) const
{
    limits = m_Desc.limit;
    return (m_Desc.flags & NX_RJF_LIMIT_ENABLED) != 0;
}

void BulletRevoluteJoint::setMotor(const NxMotorDesc& motor)
{
    NxRevoluteJointDesc changed = m_Desc;
    changed.motor = motor;
    if (!Accepts(changed, "NxRevoluteJoint::setMotor"))
        return;
    m_Desc.motor = motor;
    Configure();
}

bool BulletRevoluteJoint::getMotor(NxMotorDesc& motor) const
{
    motor = m_Desc.motor;
    return (m_Desc.flags & NX_RJF_MOTOR_ENABLED) != 0;
}

void BulletRevoluteJoint::setSpring(const NxSpringDesc& spring)
{
    NxRevoluteJointDesc changed = m_Desc;
    changed.spring = spring;
    if (!Accepts(changed, "NxRevoluteJoint::setSpring"))
        return;
    m_Desc.spring = spring;
    Configure();
}

bool BulletRevoluteJoint::getSpring(NxSpringDesc& spring) const
{
    spring = m_Desc.spring;
    return (m_Desc.flags & NX_RJF_SPRING_ENABLED) != 0;
}

void BulletRevoluteJoint::setFlags(NxU32 flags)
{
    m_Desc.flags = flags;
    Configure();
}

NxReal BulletRevoluteJoint::getAngle() const
{
    btTypedConstraint* constraint = Constraint();
    if (constraint == nullptr)
        return 0.0F;
    btGeneric6DofSpring2Constraint& six = static_cast<btGeneric6DofSpring2Constraint&>(*constraint);
    six.calculateTransforms();
    return -six.getAngle(0);
}

NxReal BulletRevoluteJoint::getVelocity() const
{
    btTypedConstraint* constraint = Constraint();
    if (constraint == nullptr)
        return 0.0F;
    btGeneric6DofSpring2Constraint& six = static_cast<btGeneric6DofSpring2Constraint&>(*constraint);
    six.calculateTransforms();
    const btVector3 axis = six.getCalculatedTransformA().getBasis().getColumn(0);
    return (six.getRigidBodyB().getAngularVelocity() - six.getRigidBodyA().getAngularVelocity()).dot(axis);
}

void BulletRevoluteJoint::saveToDesc(NxRevoluteJointDesc& desc) const
{
    desc = m_Desc;
    SaveCommon(desc);
}

void BulletRevoluteJoint::loadFromDesc(const NxRevoluteJointDesc& desc)
{
    if (!CanLoad(desc, "NxRevoluteJoint::loadFromDesc"))
    {
        if (State() != NX_JS_SIMULATING)
            m_Desc = desc;
        return;
    }
    m_Desc = desc;
    Reload(desc);
}
