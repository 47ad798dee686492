// Internal calls of the managed test host for the physics tests: a physics manager over the real
// kit, a fixed step, and the immediate destruction of an object behind its wrapper.
#include "Tests/Managed/PhysicsTestCalls.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Mono/MonoInternalCalls.h"

namespace
{
// A fresh physics manager (gravity (0, -9.81, 0)) on an empty active scene.
void PhysicsNative_StartPhysics()
{
    if (GetPhysicsSDK() == nullptr)
        InitializePhysics();
    if (GetPhysicsManagerPtr() == nullptr)
    {
        PhysicsManager* manager = NewObject<PhysicsManager>();
        ResetAndAwake(*manager);
        SetManagerInContext(ManagerContext::kPhysicsManager, manager);
    }
    GetPhysicsManager().SetGravity(Vector3f(0, -9.81F, 0));
    GetPhysicsManager().SetRaycastsHitTriggers(true);
}

void PhysicsNative_FixedStep()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->FixedUpdate();
}
} // namespace

void AddPhysicsTestInternalCalls()
{
    AddInternalCall("TalmarTests.PhysicsNative::StartPhysics", (const void*)&PhysicsNative_StartPhysics);
    AddInternalCall("TalmarTests.PhysicsNative::FixedStep", (const void*)&PhysicsNative_FixedStep);
}
