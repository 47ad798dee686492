// Kit six-degree-of-freedom joints: each translation and rotation of side 0 relative to side 1
// locked, limited or free, with limits, linear and angular drives and their targets.
#pragma once

#include "Platform/Physics/NxJoint.h"

enum NxD6JointMotion
{
    NX_D6JOINT_MOTION_LOCKED = 0,
    NX_D6JOINT_MOTION_LIMITED = 1,
    NX_D6JOINT_MOTION_FREE = 2,
};

enum NxD6JointFlag
{
    NX_D6JOINT_SLERP_DRIVE = 1, // one spherical drive for the rotations in place of twist and swing
    NX_D6JOINT_GEAR_ENABLED = 2,
};

struct NxD6JointDesc : NxJointDesc
{
    NxD6JointDesc() : NxJointDesc(NX_JOINT_D6) {}
    // Motions 0 ... 2; a limited swing within 0 ... pi (at most pi / 2 while the other swing is
    // free), limited twists within -pi ... pi; the slerp drive only with no rotation locked.
    bool isValid() const override;

    NxU32 xMotion = NX_D6JOINT_MOTION_FREE;
    NxU32 yMotion = NX_D6JOINT_MOTION_FREE;
    NxU32 zMotion = NX_D6JOINT_MOTION_FREE;
    NxU32 swing1Motion = NX_D6JOINT_MOTION_FREE;
    NxU32 swing2Motion = NX_D6JOINT_MOTION_FREE;
    NxU32 twistMotion = NX_D6JOINT_MOTION_FREE;
    NxJointLimitSoftDesc linearLimit;
    NxJointLimitSoftDesc swing1Limit;
    NxJointLimitSoftDesc swing2Limit;
    NxJointLimitSoftPairDesc twistLimit;
    NxJointDriveDesc xDrive, yDrive, zDrive;
    NxJointDriveDesc swingDrive, twistDrive, slerpDrive;
    Vector3f drivePosition{0, 0, 0};
    Quaternionf driveOrientation{0, 0, 0, 1};
    Vector3f driveLinearVelocity{0, 0, 0};
    Vector3f driveAngularVelocity{0, 0, 0};
    NxU32 projectionMode = 0;
    NxReal projectionDistance = 0.1F;
    NxReal projectionAngle = 0.0872F;
    NxReal gearRatio = 1.0F;
    NxU32 flags = 0;
};

class NxD6Joint : public NxJoint
{
public:
    virtual void setDrivePosition(const Vector3f& position) = 0;
    virtual void setDriveOrientation(const Quaternionf& orientation) = 0;
    virtual void setDriveLinearVelocity(const Vector3f& velocity) = 0;
    virtual void setDriveAngularVelocity(const Vector3f& velocity) = 0;
    virtual void saveToDesc(NxD6JointDesc& desc) const = 0;
    // Applies a valid description (actors and frames included); an invalid one is refused.
    virtual void loadFromDesc(const NxD6JointDesc& desc) = 0;
};
