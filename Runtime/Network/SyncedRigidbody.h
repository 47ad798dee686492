// SyncedRigidbody: what the state synchronisation of a network view needs of an observed rigid
// body (its world pose and velocities). The physics module implements it over its Rigidbody and
// installs the access function; until then rigid bodies are not synchronised.
#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class Object;

class SyncedRigidbody
{
public:
    virtual ~SyncedRigidbody() = default;
    virtual Vector3f GetPosition() const = 0;
    virtual Quaternionf GetRotation() const = 0;
    virtual Vector3f GetVelocity() const = 0;
    virtual Vector3f GetAngularVelocity() const = 0;
    // Each applies the value to the physics body.
    virtual void SetPosition(const Vector3f& position) = 0;
    virtual void SetRotation(const Quaternionf& rotation) = 0;
    virtual void SetVelocity(const Vector3f& velocity) = 0;
    virtual void SetAngularVelocity(const Vector3f& velocity) = 0;
};

// The rigid body behind an engine object of the Rigidbody class; null when it has none.
typedef SyncedRigidbody* (*SyncedRigidbodyAccess)(Object& rigidbody);
void SetSyncedRigidbodyAccess(SyncedRigidbodyAccess access);
SyncedRigidbodyAccess GetSyncedRigidbodyAccess();
