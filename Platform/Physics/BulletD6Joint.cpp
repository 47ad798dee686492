// A kit six-degree-of-freedom joint over Bullet's six-degree-of-freedom spring constraint.
#include "Platform/Physics/BulletD6Joint.h"

#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/BulletScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace
{
// The swing about Y is an Euler angle of Bullet's XYZ order: it stays short of a quarter turn.
const float kLargestSwingY = 1.5F;

// Bullet reads the limit pair by its order: equal values lock the axis, low below high is a range,
// and low above high frees it. Indices 0 to 2 are the linear axes, 3 to 5 the angular ones.
void SetMotion(btGeneric6DofSpring2Constraint& six, int index, NxU32 motion, float low, float high)
{
    if (motion == NX_D6JOINT_MOTION_LOCKED)
        six.setLimit(index, 0, 0);
    else if (motion == NX_D6JOINT_MOTION_LIMITED)
        six.setLimit(index, low, high);
    else
        six.setLimit(index, 1, -1); // free
}

// The spring and the motor are switched separately, so one axis can have both. Each switch is
// written even when off, which stops a drive that an earlier call had turned on.
void SetDrive(btGeneric6DofSpring2Constraint& six, int index, const NxJointDriveDesc& drive, float position,
              float velocity)
{
    const bool spring = (drive.driveType & NX_D6JOINT_DRIVE_POSITION) != 0;
    six.enableSpring(index, spring);
    if (spring)
    {
        six.setStiffness(index, drive.spring);
        six.setDamping(index, drive.damping);
        six.setEquilibriumPoint(index, position);
    }
    const bool motor = (drive.driveType & NX_D6JOINT_DRIVE_VELOCITY) != 0;
    six.enableMotor(index, motor);
    if (motor)
    {
        six.setTargetVelocity(index, velocity);
        // A limit near the largest float, about 3.4e38, is passed on as 1e30.
        six.setMaxMotorForce(index, std::min(drive.forceLimit, 1e30F));
    }
}
} // namespace

// The description is copied before Bind runs, so a constraint made during binding is already
// configured from it.
BulletD6Joint::BulletD6Joint(BulletScene& scene, const NxD6JointDesc& desc) : BulletJoint(scene), m_Desc(desc)
{
    Bind(desc);
}

std::unique_ptr<btTypedConstraint> BulletD6Joint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                                 const btTransform& frameA, const btTransform& frameB)
{
    std::unique_ptr<btTypedConstraint> constraint = MakeSixDof(a, b, frameA, frameB);
    // The new constraint is passed explicitly because the joint does not hold it until it has been
    // returned.
    Configure(constraint.get());
    return constraint;
}

// Writes the whole stored description onto the given constraint, or onto the joint's current one
// when given null. With neither, the values just wait in m_Desc for the next MakeConstraint. The
// cast relies on the constraint coming from MakeSixDof.
void BulletD6Joint::Configure(btTypedConstraint* constraint)
{
    if (constraint == nullptr)
        constraint = Constraint();
    if (constraint == nullptr)
        return;
    btGeneric6DofSpring2Constraint& six = static_cast<btGeneric6DofSpring2Constraint&>(*constraint);
    // The linear limit is a distance: here a box of that half-size about side 1's anchor.
    const float reach = m_Desc.linearLimit.value;
    const NxU32 linear[3] = {m_Desc.xMotion, m_Desc.yMotion, m_Desc.zMotion};
    // Each axis is limited on its own: with a reach of 2, a body free to move on all three limited
    // axes can get about 3.46 away at a corner of the box.
    for (int i = 0; i < 3; ++i)
    {
        SetMotion(six, i, linear[i], -reach, reach);
        six.setBounce(i, m_Desc.linearLimit.restitution);
    }
    // Bullet counts the turns the other way round from the kit.
    SetMotion(six, 3, m_Desc.twistMotion, -m_Desc.twistLimit.high.value, -m_Desc.twistLimit.low.value);
    // Bullet has one bounce value per axis while the twist has one for each end, so the greater is
    // used.
    six.setBounce(3, std::max(m_Desc.twistLimit.low.restitution, m_Desc.twistLimit.high.restitution));
    // A quarter turn is about 1.571, so a limit of 2 becomes 1.5. The cap matters only when this
    // swing is limited.
    const float swing1 = std::min(m_Desc.swing1Limit.value, kLargestSwingY);
    SetMotion(six, 4, m_Desc.swing1Motion, -swing1, swing1);
    six.setBounce(4, m_Desc.swing1Limit.restitution);
    SetMotion(six, 5, m_Desc.swing2Motion, -m_Desc.swing2Limit.value, m_Desc.swing2Limit.value);
    six.setBounce(5, m_Desc.swing2Limit.restitution);

    const NxJointDriveDesc* linearDrives[3] = {&m_Desc.xDrive, &m_Desc.yDrive, &m_Desc.zDrive};
    for (int i = 0; i < 3; ++i)
        SetDrive(six, i, *linearDrives[i], m_Desc.drivePosition[i], m_Desc.driveLinearVelocity[i]);
    // The target orientation as a turn about each axis (its rotation vector).
    Quaternionf q = m_Desc.driveOrientation;
    // The orientation may have any length, so it is normalised here; one of almost zero length
    // leaves the target at no turn.
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    Vector3f turn(0, 0, 0);
    if (length > 1e-5F)
    {
        q = Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
        // q and -q are the same rotation; a w of zero or more picks the turn of at most half a
        // circle.
        if (q.w < 0)
            q = Quaternionf(-q.x, -q.y, -q.z, -q.w);
        // This is the sine of half the angle. For a quarter turn about X, q.x and q.w are 0.7071,
        // s is 0.7071 and the turn becomes (1.571, 0, 0). The clamps keep rounding from giving the
        // root or acos a value outside its range.
        const float s = std::sqrt(std::max(0.0F, 1.0F - q.w * q.w));
        if (s > 1e-6F)
            turn = Vector3f(q.x, q.y, q.z) * (2.0F * std::acos(std::min(1.0F, q.w)) / s);
    }
    const bool slerp = (m_Desc.flags & NX_D6JOINT_SLERP_DRIVE) != 0;
    const NxJointDriveDesc* angularDrives[3] = {slerp ? &m_Desc.slerpDrive : &m_Desc.twistDrive,
                                                slerp ? &m_Desc.slerpDrive : &m_Desc.swingDrive,
                                                slerp ? &m_Desc.slerpDrive : &m_Desc.swingDrive};
    // Target and velocity are negated to match the reversed twist limits above: a turn of 1.571
    // about X becomes an equilibrium of -1.571.
    for (int i = 0; i < 3; ++i)
        SetDrive(six, 3 + i, *angularDrives[i], -turn[i], -m_Desc.driveAngularVelocity[i]);
    // A sleeping body would not react to the new limits or drives, so the dynamic ones are woken.
    for (btRigidBody* body : {&six.getRigidBodyA(), &six.getRigidBodyB()})
        if (!body->isStaticOrKinematicObject())
            body->activate(true);
}

// A refused value leaves the previous target in force. An accepted one reapplies the whole
// description, which also wakes the bodies.
void BulletD6Joint::setDrivePosition(const Vector3f& position)
{
    if (!NxIsFinite(position))
    {
        m_Scene.Report(NXE_INVALID_PARAMETER, "NxD6Joint::setDrivePosition: the value is not finite");
        return;
    }
    m_Desc.drivePosition = position;
    Configure();
}

void BulletD6Joint::setDriveOrientation(const Quaternionf& orientation)
{
    if (!NxIsFinite(orientation.x) || !NxIsFinite(orientation.y) || !NxIsFinite(orientation.z) ||
        !NxIsFinite(orientation.w))
    {
        m_Scene.Report(NXE_INVALID_PARAMETER, "NxD6Joint::setDriveOrientation: the value is not finite");
        return;
    }
    m_Desc.driveOrientation = orientation;
    Configure();
}

// The velocity is stored in any case but acts only on axes whose drive has the velocity flag.
void BulletD6Joint::setDriveLinearVelocity(const Vector3f& velocity)
{
    if (!NxIsFinite(velocity))
    {
        m_Scene.Report(NXE_INVALID_PARAMETER, "NxD6Joint::setDriveLinearVelocity: the value is not finite");
        return;
    }
    m_Desc.driveLinearVelocity = velocity;
    Configure();
}

void BulletD6Joint::setDriveAngularVelocity(const Vector3f& velocity)
{
    if (!NxIsFinite(velocity))
    {
        m_Scene.Report(NXE_INVALID_PARAMETER, "NxD6Joint::setDriveAngularVelocity: the value is not finite");
        return;
    }
    m_Desc.driveAngularVelocity = velocity;
    Configure();
}

// SaveCommon comes second, so what it writes replaces the stored copy's values.
void BulletD6Joint::saveToDesc(NxD6JointDesc& desc) const
{
    desc = m_Desc;
    SaveCommon(desc);
}

void BulletD6Joint::loadFromDesc(const NxD6JointDesc& desc)
{
    if (!CanLoad(desc, "NxD6Joint::loadFromDesc"))
    {
        // A refused description is still kept when the joint is not simulating, but no constraint
        // is touched.
        if (State() != NX_JS_SIMULATING)
            m_Desc = desc;
        return;
    }
    // Stored before Reload, so that any configuring done there reads the new values.
    m_Desc = desc;
    Reload(desc);
}
