// IntermediateRenderer: a renderer for one frame that is no component: one sub-mesh of a mesh with one
// material at a world matrix, queued by scripts (Graphics.DrawMesh) and by the terrain on a camera's
// list or the scene's shared list, culled and drawn like any renderer, then deleted with the list.
#pragma once

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"

#include <cstddef>
#include <memory>

class MaterialPropertyBlock;

class IntermediateRenderer : public BaseRenderer, public MeshIntermediateUser
{
public:
    // A layer outside 0..31 is stored as 0; a sub-mesh index outside the mesh's sub-meshes as 0. The
    // mesh may be null (nothing is drawn, the bounds are empty).
    IntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const PPtr<Talmar::Material>& material, int layer,
                         bool castShadows, bool receiveShadows, int subMeshIndex);
    // Leaves the mesh's users.
    ~IntermediateRenderer() override;

    // Instances live in the "IntermediateRenderer" pool (64 KB blocks).
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);
    static int GetPoolAllocationCount();

    // Copies the block's values; they are applied to the material while this renderer draws.
    void SetCustomProperties(const MaterialPropertyBlock& block);
    bool HasCustomProperties() const { return m_CustomProperties != nullptr; }

    // ---- BaseRenderer.
    // Draws its own sub-mesh (the subset argument is not used).
    void Render(int subsetIndex, const ShaderChannelBinding& channels) override;
    bool ApplyCustomProperties(int materialIndex) override;
    void GetWorldPositionAndRotation(Vector3f& position, Quaternionf& rotation) const override;
    void GetWorldMatrixAndUnscaled(Matrix4x4f& world, Matrix4x4f& unscaled) const override;
    void GetWorldMatrix(Matrix4x4f& out) const override { out = m_Matrix; }
    void GetWorldAABB(AABB& out) override;
    void GetLocalAABB(AABB& out) override;
    void UpdateTransformInfo(TransformInfo& info, int flags) override;
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Talmar::Material> GetMaterial(int) const override { return m_Material; }
    UInt32 GetLayerMask() const { return 1u << m_Layer; }

    Mesh* GetMesh() const { return m_Mesh; }
    int GetSubMeshIndex() const { return m_SubMeshIndex; }
    const TransformInfo& GetTransformInfo() const { return m_TransformInfo; }

    // ---- MeshIntermediateUser.
    void OnMeshDestroyed() override;

private:
    void RestoreCustomProperties();

    Matrix4x4f m_Matrix;
    Mesh* m_Mesh;
    PPtr<Talmar::Material> m_Material;
    int m_Layer;
    int m_SubMeshIndex;
    TransformInfo m_TransformInfo;
    std::unique_ptr<MaterialPropertyBlock> m_CustomProperties;
    // What the material held before the block was applied, put back after the draw.
    std::unique_ptr<MaterialPropertyBlock> m_SavedProperties;
    Talmar::Material* m_AppliedTo = nullptr;
};
