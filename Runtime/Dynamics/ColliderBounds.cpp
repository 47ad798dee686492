// The local-bounds source of the primitive colliders' fitting.
#include "Runtime/Dynamics/ColliderBounds.h"

namespace
{
LocalBoundsSource gBoundsSource = nullptr;
}

void SetColliderLocalBoundsSource(LocalBoundsSource source)
{
    gBoundsSource = source;
}

bool CalculateColliderLocalBounds(Talmar::GameObject* gameObject, AABB& bounds)
{
    return gameObject != nullptr && gBoundsSource != nullptr && gBoundsSource(*gameObject, bounds);
}
