// Registration of the physics group: the conversion of native collision records into the managed
// Collision that script collision messages carry, and the internal calls of the physics script
// classes (the collider, controller and joint classes join with their script interfaces).
#pragma once

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoTypes.h"

#include <cstddef>

// The native mirror of the managed ContactPoint, which native code writes into arrays directly.
struct ManagedContactPoint
{
    Vector3f point;
    Vector3f normal;
    MonoObject* thisCollider;
    MonoObject* otherCollider;
};

// The native mirror of the managed RaycastHit: the native hit record with the collider as its
// managed wrapper.
struct ManagedRaycastHit
{
    Vector3f point;
    Vector3f normal;
    UInt32 faceID;
    float distance;
    Vector2f uv;
    MonoObject* collider;
};

struct InternalCallEntry;
// The group's internal calls in registration order.
const InternalCallEntry* GetPhysicsInternalCalls(size_t& count);

// A new managed Collision for the side the record's flipped flag names: the other side's body,
// collider and relative velocity, and the contacts as that side sees them.
MonoObject* ConvertCollisionToManaged(void* collisionRecord);

// Installs the conversion in the scripting host and adds the group's internal calls (once).
void RegisterPhysicsInternalCalls();
