// Game object bounds: a game object measured by its renderer when it has a working one (active, its
// visible flag set), else by its mesh filter's mesh; the colliders fit themselves with the local form.
#pragma once

#include "Runtime/Geometry/AABB.h"

namespace Talmar
{
class GameObject;
}

// Bounds in the game object's own space; false (and a zero box) when there is nothing to measure.
bool CalculateLocalAABB(Talmar::GameObject& gameObject, AABB& out);
// Bounds in world space, the same way.
bool CalculateWorldAABB(Talmar::GameObject& gameObject, AABB& out);
// CalculateWorldAABB's box, whatever its answer.
AABB GetWorldAABB(Talmar::GameObject& gameObject);
