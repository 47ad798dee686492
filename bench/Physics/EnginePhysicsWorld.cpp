// The engine world of the physics benchmarks.
#include "bench/Physics/EnginePhysicsWorld.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"

// Puts a PhysicsManager of its own in the manager slot for each world's lifetime; Add records the
// objects it creates so that the destructor can destroy them.
EnginePhysicsWorld::EnginePhysicsWorld()
{
    // The initialiser of a function-local static runs once per process, so later worlds skip the
    // engine start.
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
    // The objects go while the manager is still in its slot; the slot is then cleared before the
    // manager itself is destroyed.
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

void EnginePhysicsWorld::PlaceAtRest(Transform& transform, const Vector3f& position)
{
    transform.SetPositionAndRotation(position, Quaternionf(0, 0, 0, 1));
    // Precondition: the transform's object carries a Rigidbody.
    Rigidbody* body = transform.QueryComponent<Rigidbody>();
    body->SetVelocity(Vector3f(0, 0, 0));
    body->SetAngularVelocity(Vector3f(0, 0, 0));
    body->WakeUp();
}
