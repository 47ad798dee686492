// MeshCollider: a collision shape made from a Mesh asset, either its convex hull or its exact triangles.
// An unscaled collider uses the mesh's shared kit mesh; a scaled one (or one on a mesh whose shared
// kit meshes are out of date) cooks a private kit mesh with the scale baked in and releases it with
// its shape.
#pragma once

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Utilities/LinkedList.h"

class Mesh;

class MeshCollider : public Collider
{
    REGISTER_DERIVED_CLASS(MeshCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(MeshCollider)
public:
    MeshCollider(BaseAllocator* allocator, ObjectCreationMode mode);
    // Runs its own clean-up, so a private kit mesh goes back to the kit, and leaves the mesh's users.
    ~MeshCollider() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // The mesh's instance ID (0 for none); a new one builds the shape when the component is active.
    void SetSharedMesh(int meshInstanceID);
    Mesh* GetSharedMesh() const;
    int GetSharedMeshInstanceID() const { return m_Mesh.GetInstanceID(); }
    void SetConvex(bool convex);
    bool GetConvex() const { return m_Convex; }
    void SetSmoothSphereCollisions(bool smooth);
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    // Whether the shape is built on the mesh's shared kit mesh (false: on a private one, or no shape).
    bool UsesSharedKitMesh() const { return m_Shape != nullptr && m_Shared; }

    // The barycentric blend of the hit triangle's texture coordinates: the second set when asked
    // for (uvSet 1) and the mesh has one, else the first; (0, 0) without a mesh, the triangle or
    // texture coordinates.
    Vector2f GetRaycastTexCoord(const Vector2f& barycentric, const Vector3f& point, int faceIndex,
                                int uvSet) const override;

    void Create(Rigidbody* ignoreBody) override;
    void ScaleChanged() override;
    void Cleanup() override;
    // The shape moves to another body on the same kit mesh: no cooking.
    void Recreate() override;
    void TransformChanged(int mask) override;

private:
    // The shape on the kit mesh (a convex or a triangle mesh, as m_Convex says); nothing without one.
    void CreateShape(void* kitMesh, Rigidbody* ignoreBody);
    // The kit mesh the shape is built on (null without a shape).
    void* ShapeKitMesh() const;

    bool m_SmoothSphereCollisions = false;
    bool m_Convex = false;
    PPtr<Mesh> m_Mesh;
    bool m_Shared = false;
    int m_MeshInUse = 0;
    ListNode<Object> m_MeshNode{this};
};
