// The validity rules of the joint descriptions.
#include "Platform/Physics/NxD6Joint.h"
#include "Platform/Physics/NxDistanceJoint.h"
#include "Platform/Physics/NxRevoluteJoint.h"

#include "Platform/Physics/NxActor.h"

#include <cmath>

namespace
{
// Each joint description first passes the rules common to all joints (actors, frames, greatest
// force and torque) and then those of its own settings, stopping at the first one broken. The
// common check calls into the actors, so their pointers must be null or point to live actors. The
// checks change and report nothing; they only answer true or false.
const float kPi = 3.14159265F;

bool Unit(NxReal value)
{
    // NaN fails both comparisons, so no separate finite test is needed.
    return value >= 0.0F && value <= 1.0F;
}

// Finite and not negative (Bullet's solver takes no infinite spring).
bool Strength(NxReal value)
{
    return NxIsFinite(value) && value >= 0.0F;
}

// The sign of the value is left to the caller, because a twist limit may be negative while linear
// and swing limits may not.
bool SoftLimitValid(const NxJointLimitSoftDesc& limit)
{
    return NxIsFinite(limit.value) && Unit(limit.restitution) && Strength(limit.spring) && Strength(limit.damping);
}

// A force limit may be infinite: the layer caps it.
bool DriveValid(const NxJointDriveDesc& drive)
{
    // NaN fails the force limit's comparison and infinity passes it.
    return drive.driveType <= 3 && Strength(drive.spring) && Strength(drive.damping) && drive.forceLimit >= 0.0F;
}
} // namespace

bool NxJointDesc::isValid() const
{
    // Refuses an actor joined to itself and also two null actors.
    if (actor[0] == actor[1])
        return false;
    const bool body0 = actor[0] != nullptr && actor[0]->isDynamic();
    const bool body1 = actor[1] != nullptr && actor[1]->isDynamic();
    // One side may be null or not dynamic, but a joint with no dynamic side could move nothing.
    if (!body0 && !body1)
        return false;
    if (actor[0] != nullptr && actor[1] != nullptr && &actor[0]->getScene() != &actor[1]->getScene())
        return false;
    for (int i = 0; i < 2; ++i)
    {
        if (!NxIsFinite(localAnchor[i]) || !NxIsFinite(localAxis[i]) || !NxIsFinite(localNormal[i]))
            return false;
        // The vectors need not have unit length, only a usable direction: the squared bound
        // refuses lengths below 0.001.
        if (SqrMagnitude(localAxis[i]) < 1e-6F || SqrMagnitude(localNormal[i]) < 1e-6F)
            return false;
    }
    return maxForce > 0.0F && maxTorque > 0.0F && !std::isnan(maxForce) && !std::isnan(maxTorque);
}

bool NxRevoluteJointDesc::isValid() const
{
    return NxJointDesc::isValid() && hasValidSettings();
}

bool NxRevoluteJointDesc::hasValidSettings() const
{
    for (const NxJointLimitDesc* l : {&limit.low, &limit.high})
        if (!NxIsFinite(l->value) || !Unit(l->restitution) || !Unit(l->hardness))
            return false;
    // The motor's target velocity may be infinite but not NaN, while the spring's target must be
    // finite.
    return motor.maxForce >= 0.0F && !std::isnan(motor.velTarget) && Strength(spring.spring) && Strength(spring.damper) &&
           NxIsFinite(spring.targetValue) && projectionDistance >= 0.0F && projectionAngle >= 0.02F;
}

bool NxDistanceJointDesc::isValid() const
{
    if (!NxJointDesc::isValid())
        return false;
    // The negated comparisons are true for NaN as well, so it is refused along with negative
    // distances.
    if (!(minDistance >= 0.0F) || !(maxDistance >= 0.0F) || !NxIsFinite(minDistance) || !NxIsFinite(maxDistance))
        return false;
    const NxU32 both = NX_DJF_MIN_DISTANCE_ENABLED | NX_DJF_MAX_DISTANCE_ENABLED;
    // The order matters only when both bits are set: minimum 5 with maximum 0 passes while only
    // the minimum is enabled.
    if ((flags & both) == both && minDistance > maxDistance)
        return false;
    return Strength(spring.spring) && Strength(spring.damper) && NxIsFinite(spring.targetValue);
}

bool NxD6JointDesc::isValid() const
{
    if (!NxJointDesc::isValid())
        return false;
    for (NxU32 motion : {xMotion, yMotion, zMotion, swing1Motion, swing2Motion, twistMotion})
        if (motion > NX_D6JOINT_MOTION_FREE)
            return false;
    // All limits and drives are checked, even those that the chosen motions leave unused.
    for (const NxJointLimitSoftDesc* l : {&linearLimit, &swing1Limit, &swing2Limit, &twistLimit.low, &twistLimit.high})
        if (!SoftLimitValid(*l))
            return false;
    for (const NxJointDriveDesc* d : {&xDrive, &yDrive, &zDrive, &swingDrive, &twistDrive, &slerpDrive})
        if (!DriveValid(*d))
            return false;
    if (linearLimit.value < 0.0F)
        return false;
    const auto swingValid = [](NxU32 motion, const NxJointLimitSoftDesc& limit, NxU32 otherMotion) {
        if (motion != NX_D6JOINT_MOTION_LIMITED)
            return true;
        // A limit of 2.0 is refused while the other swing is free (at most about 1.571) but passes
        // when it is locked or limited (about 3.142). The small margin lets a pi rounded in float
        // through.
        const float most = otherMotion == NX_D6JOINT_MOTION_FREE ? kPi * 0.5F : kPi;
        return limit.value >= 0.0F && limit.value <= most + 1e-5F;
    };
    if (!swingValid(swing1Motion, swing1Limit, swing2Motion) || !swingValid(swing2Motion, swing2Limit, swing1Motion))
        return false;
    if (twistMotion == NX_D6JOINT_MOTION_LIMITED)
        for (const NxJointLimitSoftDesc* l : {&twistLimit.low, &twistLimit.high})
            if (l->value < -kPi - 1e-5F || l->value > kPi + 1e-5F)
                return false;
    if ((flags & NX_D6JOINT_SLERP_DRIVE) != 0 &&
        (swing1Motion == NX_D6JOINT_MOTION_LOCKED || swing2Motion == NX_D6JOINT_MOTION_LOCKED ||
         twistMotion == NX_D6JOINT_MOTION_LOCKED))
        return false;
    // Only finite components are asked for; the length of the quaternion is not tested.
    const Quaternionf& q = driveOrientation;
    if (!NxIsFinite(q.x) || !NxIsFinite(q.y) || !NxIsFinite(q.z) || !NxIsFinite(q.w))
        return false;
    return NxIsFinite(drivePosition) && NxIsFinite(driveLinearVelocity) && NxIsFinite(driveAngularVelocity) &&
           projectionDistance >= 0.0F && projectionAngle >= 0.0F;
}
