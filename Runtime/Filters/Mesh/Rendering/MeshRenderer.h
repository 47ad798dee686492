// MeshRenderer (class 23): the renderer component that draws its mesh, one sub-mesh per material slot.
// It hears the mesh's changes through the mesh's user list, draws a private re-baked copy of the mesh
// under non-uniform scale, carries an optional block of per-renderer shader values, and draws runs of
// queued objects as one draw call: statically batched objects through one index list over their
// combined mesh, small dynamic objects transformed into the device's dynamic vertex buffer.
#pragma once

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Utilities/LinkedList.h"

#include <memory>

class Mesh;
class MaterialPropertyBlock;
struct BatchEntry;

class MeshRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(MeshRenderer, Renderer)
public:
    MeshRenderer(BaseAllocator* allocator, ObjectCreationMode mode);
    // Frees the property block, destroys the scaled copy and leaves the mesh's users.
    ~MeshRenderer() override;

    static void InitializeClass();
    static void CleanupClass();

    // ---- Object and component slots.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // ---- The mesh.
    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Resolves the mesh reference; a new mesh moves the renderer to the new mesh's users.
    void UpdateCachedMesh();
    // The shared mesh, or the scaled copy under non-uniform scale (re-baked when the scale moved by
    // 0.00001 or the mesh changed); null without a mesh.
    Mesh* GetMeshUsedForRendering();
    // The renderer's own shader values, made empty on first request.
    MaterialPropertyBlock& GetPropertyBlock();
    bool HasScaledMesh() const { return m_ScaledMesh != nullptr; }
    Mesh* GetScaledMesh() const;

    // ---- BaseRenderer operations.
    void Render(int subsetIndex, const ShaderChannelBinding& channels) override;
    // Writes the property block into the slot's material for this renderer's draw; the values the
    // material held come back after the draw (or before the next renderer applies its own).
    bool ApplyCustomProperties(int materialIndex) override;
    // The shared mesh's bounds, or for a statically batched renderer those of its own sub-meshes.
    void GetLocalAABB(AABB& out) override;
    // The combined mesh's instance ID for a statically batched renderer, else 0.
    int GetStaticBatchIndex() const override;
    // A statically batched renderer never re-bakes its mesh: it draws the combined mesh through the
    // full matrix unless it kept a scaled copy from before.
    bool BakesNonUniformScale() const override { return GetSubsetIndices().empty() || m_ScaledMesh != nullptr; }

    // Draws two or more queued entries with one pass's bindings: static runs through one index list,
    // small dynamic objects through the dynamic vertex buffer, the rest one by one.
    static void RenderMultiple(const BatchEntry* entries, int count, const ShaderChannelBinding& channels);

    // ---- Message handlers.
    void OnTransformChanged(int mask);
    void OnMeshModified();
    void OnMeshDeleted() { m_CachedMesh = nullptr; }

private:
    struct ScaledMeshData;
    void DestroyScaledMesh();

    ListNode<Object> m_MeshNode;
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_Mesh;
    MaterialPropertyBlock* m_CustomProperties = nullptr;
    std::unique_ptr<ScaledMeshData> m_ScaledMesh;
    bool m_ScaledMeshDirty = true;
    bool m_MeshWasModified = false;
};
