// Collision and ContactPoint: the native record of a touching pair that the contact report queues
// and the collision messages carry.
#pragma once

#include "Runtime/Math/Vector3.h"

#include <vector>

class Collider;
class Rigidbody;

struct ContactPoint
{
    Collider* thisCollider = nullptr;  // null when the kit marks the shape gone
    Collider* otherCollider = nullptr;
    Vector3f point;
    Vector3f normal; // the normal of the patch the point belongs to
};

struct Collision
{
    int flags = 0;       // the kit's pair events: 2 start touch, 4 end touch, 8 touch
    unsigned char flipped = 0; // 1 while a message goes to the second body
    Rigidbody* rigidbodyA = nullptr; // null for a static actor
    Rigidbody* rigidbodyB = nullptr;
    Collider* colliderA = nullptr; // the first shape's collider, null without shapes
    Collider* colliderB = nullptr;
    Vector3f sumNormalForce;
    Vector3f sumFrictionForce;
    Vector3f relativeVelocity; // A's linear velocity minus B's; a static actor counts as 0
    std::vector<ContactPoint> contacts;
};
