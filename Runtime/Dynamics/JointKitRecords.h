// The joint records turned into the physics kit's: degrees become radians here and nowhere else;
// limit pairs given the wrong way round are swapped whole.
#pragma once

#include "Platform/Physics/NxJoint.h"
#include "Runtime/Dynamics/JointDrive.h"
#include "Runtime/Dynamics/JointLimits.h"
#include "Runtime/Dynamics/JointMotor.h"
#include "Runtime/Dynamics/JointSpring.h"
#include "Runtime/Dynamics/SoftJointLimit.h"

// Degrees to radians as x / 360 x 2 pi, and back.
float JointRadians(float degrees);
float JointDegrees(float radians);

NxMotorDesc ToKit(const JointMotor& motor);
NxSpringDesc ToKit(const JointSpring& spring);
NxJointLimitPairDesc ToKit(const JointLimits& limits);
NxJointDriveDesc ToKit(const JointDrive& drive);
NxJointLimitSoftDesc ToKitAngular(const SoftJointLimit& limit);
NxJointLimitSoftDesc ToKitLinear(const SoftJointLimit& limit);
NxJointLimitSoftPairDesc ToKitAngularPair(const SoftJointLimit& low, const SoftJointLimit& high);
