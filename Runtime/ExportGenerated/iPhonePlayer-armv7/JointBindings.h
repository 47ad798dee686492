// The internal calls of the joint script classes, one run of the physics binding group
// (ConfigurableJoint, CharacterJoint, SpringJoint, HingeJoint, Joint, each class's members in the
// reverse of their declaration order), and the script form of the motor record.
#pragma once

#include <cstdint>

#include <cstddef>

struct InternalCallEntry;

// The managed JointMotor: the native record with free spin in a 16-bit slot whose low byte is the
// switch.
struct ManagedJointMotor
{
    float targetVelocity;
    float force;
    std::uint16_t freeSpin;
};

const InternalCallEntry* GetJointInternalCalls(size_t& count);
