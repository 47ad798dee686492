// Game object bounds from the renderer or the mesh filter's mesh.
#include "Runtime/Filters/Mesh/Rendering/GameObjectBounds.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"

namespace
{
// Null sends both callers on to the mesh filter, so an inactive object or one with a hidden
// renderer is still measured by its mesh instead of being reported as empty.
Renderer* WorkingRenderer(Talmar::GameObject& gameObject)
{
    Renderer* renderer = static_cast<Renderer*>(gameObject.QueryComponentOfClass(CLASS_Renderer));
    if (renderer == nullptr || !gameObject.IsActive() || !renderer->GetVisible())
        return nullptr;
    return renderer;
}

// Null both without a filter and with a filter that holds no mesh; the callers treat the two
// alike.
Mesh* FilterMesh(Talmar::GameObject& gameObject)
{
    MeshFilter* filter = static_cast<MeshFilter*>(gameObject.QueryComponentOfClass(CLASS_MeshFilter));
    return filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
}
} // namespace

bool CalculateLocalAABB(Talmar::GameObject& gameObject, AABB& out)
{
    if (Renderer* renderer = WorkingRenderer(gameObject))
    {
        renderer->GetLocalAABB(out);
        return true;
    }
    if (Mesh* mesh = FilterMesh(gameObject))
    {
        out = mesh->GetBounds();
        return true;
    }
    out = AABB(Vector3f::zero, Vector3f::zero);
    return false;
}

bool CalculateWorldAABB(Talmar::GameObject& gameObject, AABB& out)
{
    if (Renderer* renderer = WorkingRenderer(gameObject))
    {
        renderer->GetWorldAABB(out);
        return true;
    }
    // The mesh path needs the transform as well: an object with a mesh but no transform fails
    // here, though CalculateLocalAABB still measures it.
    Mesh* mesh = FilterMesh(gameObject);
    Transform* transform = gameObject.QueryComponent<Transform>();
    if (mesh != nullptr && transform != nullptr)
    {
        TransformAABB(mesh->GetBounds(), transform->GetLocalToWorldMatrix(), out);
        return true;
    }
    out = AABB(Vector3f::zero, Vector3f::zero);
    return false;
}

AABB GetWorldAABB(Talmar::GameObject& gameObject)
{
    AABB box;
    // The answer can be dropped because the failure path writes the box too; callers of this form
    // cannot tell that zero box from a measured one.
    CalculateWorldAABB(gameObject, box);
    return box;
}
