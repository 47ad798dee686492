// Internal calls of the managed test host for the physics tests: a physics manager over the real
// kit, a fixed step, and a renderer to put beside a collider.
#include "Tests/Managed/PhysicsTestCalls.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"

// A class ID no engine class uses.
enum
{
    CLASS_PhysicsTestRenderer = 189,
};

// The engine has no drawable renderer a collider's game object could carry yet: this one draws
// nothing and has a unit box.
class PhysicsTestRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(PhysicsTestRenderer, Renderer)
public:
    PhysicsTestRenderer(BaseAllocator* allocator, ObjectCreationMode mode) : Renderer(kRendererMesh, allocator, mode) {}
    void Render(int, const ShaderChannelBinding&) override {}
    void GetLocalAABB(AABB& out) override { out = AABB(Vector3f::zero, Vector3f(0.5F, 0.5F, 0.5F)); }
};

IMPLEMENT_CLASS(PhysicsTestRenderer)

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

// The wrapper of a new test renderer on the game object. The class joins the registry on first use,
// and the scripting host's class table is rebuilt so that its wrappers are managed Renderers.
MonoObject* PhysicsNative_AddTestRenderer(MonoObject* gameObject)
{
    auto* go = ManagedObjectToNative<Talmar::GameObject>(gameObject);
    if (go == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    if (!ObjectIsClassRegistered(CLASS_PhysicsTestRenderer))
    {
        PhysicsTestRenderer::RegisterClass();
        GetMonoManager().RebuildClassIDToScriptingClass(GetMonoManager().GetEngineImage());
    }
    return GetManagedWrapper(AddComponent<PhysicsTestRenderer>(*go));
}
} // namespace

void AddPhysicsTestInternalCalls()
{
    AddInternalCall("TalmarTests.PhysicsNative::StartPhysics", (const void*)&PhysicsNative_StartPhysics);
    AddInternalCall("TalmarTests.PhysicsNative::FixedStep", (const void*)&PhysicsNative_FixedStep);
    AddInternalCall("TalmarTests.PhysicsNative::AddTestRenderer", (const void*)&PhysicsNative_AddTestRenderer);
}
