// CreatePrimitive: the shape's name, built-in mesh and collider class, then the components in order.
#include "Runtime/Filters/Mesh/Rendering/CreatePrimitive.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/Rendering/MeshRenderer.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"

namespace
{
struct PrimitiveKind
{
    const char* name;
    const char* meshName;
    int colliderClassID;
};

const PrimitiveKind kPrimitives[] = {
    {"Sphere", "New-Sphere.fbx", CLASS_SphereCollider},
    {"Capsule", "New-Capsule.fbx", CLASS_CapsuleCollider},
    {"Cylinder", "New-Cylinder.fbx", CLASS_CapsuleCollider},
    {"Cube", "Cube.fbx", CLASS_BoxCollider},
    {"Plane", "New-Plane.fbx", CLASS_MeshCollider},
};
} // namespace

Talmar::GameObject* CreatePrimitive(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(sizeof(kPrimitives) / sizeof(kPrimitives[0])))
        return nullptr;
    const PrimitiveKind& primitive = kPrimitives[kind];
    Talmar::GameObject& go = CreateGameObject(primitive.name, "Transform", nullptr);
    const int goID = go.GetInstanceID();

    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    Mesh* mesh = resources.GetResource<Mesh>(primitive.meshName);
    if (MeshFilter* filter = AddComponent<MeshFilter>(go))
        filter->SetInstantiatedMesh(mesh);

    // The collider fits itself to the filter's mesh: a box, sphere or capsule to its bounds, a mesh
    // collider takes the mesh itself (its Reset, run again now that it is on the game object).
    if (Talmar::Component* collider = AddComponentToGameObject(go, primitive.colliderClassID, nullptr, nullptr))
    {
        collider->Reset();
        collider->ResetFromContext();
    }
    if (Object::IDToPointer(goID) == nullptr)
        return nullptr;

    if (MeshRenderer* renderer = AddComponent<MeshRenderer>(go))
    {
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(resources.GetResource<Talmar::Material>("Default-Diffuse.mat"), 0);
    }
    return dynamic_pptr_cast<Talmar::GameObject>(Object::IDToPointer(goID));
}
