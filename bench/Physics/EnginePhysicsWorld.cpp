// The engine world of the physics benchmarks.
#include "bench/Physics/EnginePhysicsWorld.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"

EnginePhysicsWorld::EnginePhysicsWorld()
{
    static const bool engine = [] {
        InitializeEngineNoGraphics();
        return true;
    }();
    (void)engine;
    if (GetPhysicsSDK() == nullptr)
        InitializePhysics();
    manager = NewObject<PhysicsManager>();
    SetManagerInContext(ManagerContext::kPhysicsManager, manager);
}

EnginePhysicsWorld::~EnginePhysicsWorld()
{
    for (Talmar::GameObject* object : objects)
        DestroyObjectImmediate(object);
    SetManagerInContext(ManagerContext::kPhysicsManager, nullptr);
    DestroyObject(manager);
}

Talmar::GameObject& EnginePhysicsWorld::Add(const char* name, const Vector3f& position)
{
    Talmar::GameObject& object = CreateGameObject(name, "Transform", nullptr);
    object.GetTransformPtr()->SetPosition(position);
    objects.push_back(&object);
    return object;
}
