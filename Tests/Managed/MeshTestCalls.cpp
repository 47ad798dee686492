// Internal calls of the managed test host for the mesh tests: the built-in resources of the sample
// bundle, and what a game object's mesh filter, renderer and collider hold (the managed mesh classes
// have no members of their own yet).
#include "Tests/Managed/MeshTestCalls.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/Rendering/MeshRenderer.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

#include <memory>
#include <string>

namespace
{
// The sample bundle's "talmar default resources" becomes the built-in resource file, read through a
// persistent manager of the host's own when none runs; a recording device stands in for the GL one
// that its shaders, materials and meshes set themselves up on.
bool MeshNative_UseDefaultResources()
{
    static std::unique_ptr<PersistentManager> manager;
    if (GetPersistentManagerPtr() == nullptr)
        manager = std::make_unique<PathNamePersistentManager>(0, 2);
    if (GetGfxDevicePtr() == nullptr)
        SetGfxDevice(std::make_unique<GfxDeviceRecording>());
    GetPersistentManager().SetPathRemap(kDefaultResourcesPathName, TALMAR_DEFAULT_RESOURCES_FILE);
    GetBuiltinResourceManager().Clear();
    return GetBuiltinResourceManager().InitializeResources();
}

// "mesh <name> (<vertices> vertices), material <name>, collider <class>": what the game object's
// filter, renderer and collider hold ("none" for a missing part).
MonoString* MeshNative_Describe(MonoObject* wrapper)
{
    Talmar::GameObject* go = ManagedObjectToNative<Talmar::GameObject>(wrapper);
    if (go == nullptr)
        return NewManagedString("no game object");
    std::string text = "mesh ";
    MeshFilter* filter = go->QueryComponent<MeshFilter>();
    Mesh* mesh = filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
    text += mesh != nullptr ? FormatString("%s (%d vertices)", mesh->GetName(), mesh->GetVertexCount()) : "none";
    MeshRenderer* renderer = go->QueryComponent<MeshRenderer>();
    text += ", renderer mesh ";
    Mesh* drawn = renderer != nullptr ? static_cast<Mesh*>(renderer->GetSharedMesh()) : nullptr;
    text += drawn != nullptr ? drawn->GetName() : "none";
    text += ", material ";
    Talmar::Material* material =
        renderer != nullptr && renderer->GetMaterialCount() > 0 ? static_cast<Talmar::Material*>(renderer->GetMaterial(0))
                                                                : nullptr;
    text += material != nullptr ? material->GetName() : "none";
    text += ", collider ";
    Talmar::Component* collider = go->QueryComponentOfClass(CLASS_Collider);
    text += collider != nullptr ? collider->GetClassName() : "none";
    return NewManagedString(text.c_str());
}
} // namespace

void AddMeshTestInternalCalls()
{
    AddInternalCall("TalmarTests.MeshNative::UseDefaultResources", (const void*)&MeshNative_UseDefaultResources);
    AddInternalCall("TalmarTests.MeshNative::Describe", (const void*)&MeshNative_Describe);
}
