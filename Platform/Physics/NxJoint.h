// Kit joints: the description every joint kind shares (two actors, a frame on each side, break
// thresholds), the small records of limits, motors, springs and drives, and the joint interface the
// reports and the engine's joint components use. The kinds have their own headers.
#pragma once

#include "Platform/Physics/NxFoundation.h"
#include "Platform/Physics/NxSpringDesc.h"

class NxActor;
class NxScene;

// The largest finite float: the kit's value for "never breaks".
const NxReal NX_MAX_REAL = 3.4028235e38F;

enum NxJointType
{
    NX_JOINT_REVOLUTE = 1,
    NX_JOINT_DISTANCE = 2,
    NX_JOINT_D6 = 3,
};

enum NxJointState
{
    NX_JS_UNBOUND = 0,    // not in the simulation: an actor it joined was released
    NX_JS_SIMULATING = 1,
    NX_JS_BROKEN = 2,     // a break threshold was passed; no longer in the simulation
};

struct NxMotorDesc
{
    NxReal velTarget = NX_MAX_REAL; // radians per second
    NxReal maxForce = 0.0F;
    bool freeSpin = false;
};

struct NxJointLimitDesc
{
    NxReal value = 0.0F;       // radians (angular limits)
    NxReal restitution = 0.0F; // 0 ... 1
    NxReal hardness = 1.0F;    // 0 ... 1; kept for the engine, the layer's limits are always hard
};

struct NxJointLimitPairDesc
{
    NxJointLimitDesc low;
    NxJointLimitDesc high;
};

struct NxJointLimitSoftDesc
{
    NxReal value = 0.0F;
    NxReal restitution = 0.0F;
    NxReal spring = 0.0F;
    NxReal damping = 0.0F;
};

struct NxJointLimitSoftPairDesc
{
    NxJointLimitSoftDesc low;
    NxJointLimitSoftDesc high;
};

// Drive type bits.
enum NxD6JointDriveType
{
    NX_D6JOINT_DRIVE_POSITION = 1,
    NX_D6JOINT_DRIVE_VELOCITY = 2,
};

struct NxJointDriveDesc
{
    NxU32 driveType = 0;
    NxReal spring = 0.0F;
    NxReal damping = 0.0F;
    NxReal forceLimit = NX_MAX_REAL;
};

// The shared part of every joint description. Side i's frame (anchor, axis, normal) is in actor i's
// frame, or in world space for a side without an actor (the world).
struct NxJointDesc
{
    virtual ~NxJointDesc() = default;

    NxJointType getType() const { return m_Type; }
    // Two different actors, at least one of them a body; unit, orthogonal axes and normals; finite
    // anchors; break thresholds above zero; and the kind's own rules.
    virtual bool isValid() const;

    NxActor* actor[2] = {nullptr, nullptr};
    Vector3f localNormal[2] = {Vector3f(0, 1, 0), Vector3f(0, 1, 0)};
    Vector3f localAxis[2] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1)};
    Vector3f localAnchor[2] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    NxReal maxForce = NX_MAX_REAL;
    NxReal maxTorque = NX_MAX_REAL;
    void* userData = nullptr;

protected:
    explicit NxJointDesc(NxJointType type) : m_Type(type) {}
    NxJointDesc(const NxJointDesc&) = default;
    NxJointDesc& operator=(const NxJointDesc&) = default;

private:
    NxJointType m_Type;
};

class NxJoint
{
public:
    virtual ~NxJoint() = default;
    void* userData = nullptr;

    virtual NxJointType getType() const = 0;
    virtual NxJointState getState() const = 0;
    virtual NxScene& getScene() const = 0;
    // The actors of the two sides (null for the world, and for a side whose actor was released).
    virtual void getActors(NxActor** actor0, NxActor** actor1) const = 0;
    // Thresholds of the force and torque the joint carries; passing one breaks the joint after the
    // step. Refused for negative values and for a broken joint.
    virtual void setBreakable(NxReal maxForce, NxReal maxTorque) = 0;
    virtual void getBreakable(NxReal& maxForce, NxReal& maxTorque) const = 0;
};
