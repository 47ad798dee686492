// The joint records turned into the physics kit's.
#include "Runtime/Dynamics/JointKitRecords.h"

#include <utility>

namespace
{
const float kTwoPi = 6.2831853071795864F;
}

// Dividing first makes a fraction of a turn: 90 becomes 0.25, then about 1.5708 radians.
float JointRadians(float degrees)
{
    return degrees / 360.0F * kTwoPi;
}

float JointDegrees(float radians)
{
    // The two halves cancel, leaving radians over two pi: pi gives 0.5 of a turn, then 180
    // degrees.
    return radians * 0.5F / (kTwoPi * 0.5F) * 360.0F;
}

NxMotorDesc ToKit(const JointMotor& motor)
{
    NxMotorDesc desc;
    desc.velTarget = JointRadians(motor.targetVelocity);
    desc.maxForce = motor.force;
    // Any nonzero value counts as on.
    desc.freeSpin = motor.freeSpin != 0;
    return desc;
}

NxSpringDesc ToKit(const JointSpring& spring)
{
    NxSpringDesc desc;
    desc.spring = spring.spring;
    desc.damper = spring.damper;
    // Only the rest position is an angle; strength and damping pass through unscaled.
    desc.targetValue = JointRadians(spring.targetPosition);
    return desc;
}

NxJointLimitPairDesc ToKit(const JointLimits& limits)
{
    NxJointLimitPairDesc desc;
    desc.low = {JointRadians(limits.min), limits.minBounce, limits.minHardness};
    desc.high = {JointRadians(limits.max), limits.maxBounce, limits.maxHardness};
    // Each stop keeps its own bounce and hardness: min 30 with bounce 0.2 and max -10 give a low
    // stop of -10 and a high stop of 30 that still bounces 0.2.
    if (desc.low.value > desc.high.value)
        std::swap(desc.low, desc.high);
    return desc;
}

NxJointDriveDesc ToKit(const JointDrive& drive)
{
    NxJointDriveDesc desc;
    // The mode bits carry over unchanged, so 3 asks for both position and velocity.
    desc.driveType = (NxU32)drive.mode;
    desc.spring = drive.positionSpring;
    desc.damping = drive.positionDamper;
    desc.forceLimit = drive.maximumForce;
    return desc;
}

NxJointLimitSoftDesc ToKitLinear(const SoftJointLimit& limit)
{
    NxJointLimitSoftDesc desc;
    desc.value = limit.limit;
    desc.restitution = limit.bounciness;
    desc.spring = limit.spring;
    desc.damping = limit.damper;
    return desc;
}

NxJointLimitSoftDesc ToKitAngular(const SoftJointLimit& limit)
{
    // The linear form supplies restitution, spring and damping; its value is still in degrees and
    // must be overwritten.
    NxJointLimitSoftDesc desc = ToKitLinear(limit);
    desc.value = JointRadians(limit.limit);
    return desc;
}

NxJointLimitSoftPairDesc ToKitAngularPair(const SoftJointLimit& low, const SoftJointLimit& high)
{
    NxJointLimitSoftPairDesc desc;
    desc.low = ToKitAngular(low);
    desc.high = ToKitAngular(high);
    if (desc.low.value > desc.high.value)
        std::swap(desc.low, desc.high);
    return desc;
}
