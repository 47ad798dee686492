// Kit revolute joints: side 0 turns relative to side 1 about the axis through the anchor, with an
// optional limit pair, spring and motor.
#pragma once

#include "Platform/Physics/NxJoint.h"

enum NxRevoluteJointFlag
{
    NX_RJF_LIMIT_ENABLED = 1,
    NX_RJF_MOTOR_ENABLED = 2,
    NX_RJF_SPRING_ENABLED = 4,
};

// Projection modes (kept for the engine; the layer does not project).
enum NxJointProjectionMode
{
    NX_JPM_NONE = 0,
    NX_JPM_POINT_MINDIST = 1,
    NX_JPM_LINEAR_MINDIST = 2,
};

struct NxRevoluteJointDesc : NxJointDesc
{
    NxRevoluteJointDesc() : NxJointDesc(NX_JOINT_REVOLUTE) {}
    // Bounces and hardnesses 0 ... 1, motor force, spring and damper not negative, projection
    // distance not negative and projection angle at least 0.02 radians.
    bool isValid() const override;
    // The kind's own rules alone.
    bool hasValidSettings() const;

    NxJointLimitPairDesc limit;
    NxMotorDesc motor;
    NxSpringDesc spring;
    NxReal projectionDistance = 1.0F;
    NxReal projectionAngle = 0.0872F;
    NxU32 flags = 0;
    NxU32 projectionMode = NX_JPM_NONE;
};

class NxRevoluteJoint : public NxJoint
{
public:
    virtual void setLimits(const NxJointLimitPairDesc& limits) = 0;
    virtual bool getLimits(NxJointLimitPairDesc& limits) const = 0;
    virtual void setMotor(const NxMotorDesc& motor) = 0;
    virtual bool getMotor(NxMotorDesc& motor) const = 0;
    virtual void setSpring(const NxSpringDesc& spring) = 0;
    virtual bool getSpring(NxSpringDesc& spring) const = 0;
    virtual void setFlags(NxU32 flags) = 0;
    virtual NxU32 getFlags() const = 0;
    // The turn of side 0 relative to side 1 about the axis, radians.
    virtual NxReal getAngle() const = 0;
    // Its rate, radians per second.
    virtual NxReal getVelocity() const = 0;
    virtual void saveToDesc(NxRevoluteJointDesc& desc) const = 0;
    // Applies a valid description (actors and frames included); an invalid one is refused.
    virtual void loadFromDesc(const NxRevoluteJointDesc& desc) = 0;
};
