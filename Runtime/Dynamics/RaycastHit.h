// RaycastHit: the record of one query hit, laid out like the script side's RaycastHit so that
// vectors of hits can be copied into managed arrays as one block.
#pragma once

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class Collider;

struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    UInt32 faceID = 0;
    float distance = 0.0F;
    Vector2f uv; // barycentric weights of the hit triangle's second and third corner
    Collider* collider = nullptr; // replaced by its managed wrapper on the script side
};

// The texture coordinate of a hit in the UV set (1 asks for the second): a mesh collider's blend of
// its triangle's coordinates, a terrain collider's place in the terrain; (0, 0) for other colliders
// and for none.
Vector2f CalculateRaycastTexCoord(Collider* collider, const Vector2f& uv, const Vector3f& point, UInt32 face, int uvSet);
