// The internal calls of the collider and character-controller script classes, as two runs of the
// physics binding group (the controller's first in the group, the colliders' after the hit's), and
// the conversion of a controller hit into the script's ControllerColliderHit.
#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoTypes.h"

#include <cstddef>

struct InternalCallEntry;

// The native mirror of the managed WheelGroundHit: the wheel's hit with the collider as its wrapper.
struct ManagedWheelGroundHit
{
    Vector3f point;
    Vector3f normal;
    Vector3f forwardDir;
    Vector3f sidewaysDir;
    float force;
    float forwardSlip;
    float sidewaysSlip;
    MonoObject* collider;
};

// CharacterController's calls (17), then WheelCollider's to Collider's (61), each class's members in
// the reverse of their declaration order.
const InternalCallEntry* GetCharacterControllerInternalCalls(size_t& count);
const InternalCallEntry* GetColliderInternalCalls(size_t& count);

// Installs the conversion of controller hits into ControllerColliderHit objects.
void InstallControllerHitConversion();
