// The engine side of the physics benchmarks: the engine started once without graphics, the physics
// kit loaded, and a physics manager of the world's own in the manager slot while the world lives.
#pragma once

#include "Runtime/Math/Vector3.h"

#include <vector>

namespace Talmar
{
class GameObject;
}
class PhysicsManager;
class Transform;

struct EnginePhysicsWorld
{
    PhysicsManager* manager = nullptr;
    std::vector<Talmar::GameObject*> objects; // destroyed with the world, in the order added

    EnginePhysicsWorld();
    ~EnginePhysicsWorld();

    // A new active game object with a transform at the position, destroyed with the world.
    Talmar::GameObject& Add(const char* name, const Vector3f& position);

    // Back at the position, unturned, with its rigid body at rest and awake (a teleport through the
    // transform, as a script would do it).
    static void PlaceAtRest(Transform& transform, const Vector3f& position);
};
