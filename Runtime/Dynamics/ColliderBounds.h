// Where the primitive colliders find their game object's local bounds when they fit themselves to
// it (ResetFromContext): a source installed by the renderers; without one there are no bounds.
#pragma once

#include "Runtime/Geometry/AABB.h"

namespace Talmar
{
class GameObject;
}

// Fills the local bounds of the game object and answers true, or answers false without bounds.
typedef bool (*LocalBoundsSource)(Talmar::GameObject& gameObject, AABB& bounds);
void SetColliderLocalBoundsSource(LocalBoundsSource source);
bool CalculateColliderLocalBounds(Talmar::GameObject* gameObject, AABB& bounds);
