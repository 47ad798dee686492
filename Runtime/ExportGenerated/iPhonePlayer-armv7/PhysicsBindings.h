// Registration of the physics group: for now the conversion of native collision records into the
// managed Collision that script collision messages carry (the members of the physics script
// classes join this group with their script interfaces).
#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoTypes.h"

// The native mirror of the managed ContactPoint, which native code writes into arrays directly.
struct ManagedContactPoint
{
    Vector3f point;
    Vector3f normal;
    MonoObject* thisCollider;
    MonoObject* otherCollider;
};

// A new managed Collision for the side the record's flipped flag names: the other side's body,
// collider and relative velocity, and the contacts as that side sees them.
MonoObject* ConvertCollisionToManaged(void* collisionRecord);

// Installs the conversion in the scripting host (once).
void RegisterPhysicsInternalCalls();
