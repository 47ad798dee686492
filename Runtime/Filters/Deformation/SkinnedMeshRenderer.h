// SkinnedMeshRenderer (class 137): the renderer that draws a mesh whose vertices follow bone
// transforms. It owns a streaming vertex buffer that the skinning pass writes once per rendered frame
// (one job per renderer on the job scheduler), keeps the bounds of the deformed mesh in its own local
// space, and deforms at once on the main thread when it is needed before the pass (bounds asked for,
// visible since culling, a vertex channel the buffer lacks).
#pragma once

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Utilities/LinkedList.h"

#include <vector>

class JobScheduler;
class Mesh;
class VBO;
struct SkinMeshInfo;

class SkinnedMeshRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(SkinnedMeshRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE(SkinnedMeshRenderer)
public:
    SkinnedMeshRenderer(BaseAllocator* allocator, ObjectCreationMode mode);
    // Deletes the vertex buffer and leaves the mesh's users and the skinning list.
    ~SkinnedMeshRenderer() override;

    static void InitializeClass();
    static void CleanupClass();

    // ---- Object and component slots.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateRenderer() override;

    // ---- BaseRenderer operations (the world bounds are Renderer's, over these local ones).
    // Deforms at once for the bounds when they are dirty.
    void GetLocalAABB(AABB& out) override;
    void UpdateTransformInfo(TransformInfo& info, int flags) override;
    void Render(int subsetIndex, const ShaderChannelBinding& channels) override;

    // ---- What scripts set and read.
    Mesh* GetMesh() const;
    void SetMesh(Mesh* mesh);
    const std::vector<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetBones(const std::vector<int>& instanceIDs);
    int GetQuality() const { return m_Quality; }
    // Snapped to 0, 1, 2 or 4 (3 gives 2, above 4 gives 4, below 0 gives 0): no kernel runs for any
    // other count.
    void SetQuality(int quality);
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update);
    // Stores the bounds and clears their dirty mark (no bounds-changed notice).
    void SetLocalAABB(const AABB& bounds);
    const AABB& GetStoredAABB() const { return m_AABB; }
    bool IsAABBDirty() const { return m_DirtyAABB; }

    // m_Quality, or the current quality level's blend weights for 0.
    int GetBonesPerVertex() const;
    // Position and first texture coordinate, as far as the mesh has them: the channels wanted when
    // only the bounds are needed.
    static int GetBoundsChannels(Mesh* mesh);

    // ---- The skinning pass.
    // The player's step before the cameras: RunSkinJobs then FinishSkinJobs.
    static void UpdateAllSkinnedMeshes();
    static void RunSkinJobs(bool skip);
    static void FinishSkinJobs(bool skip);
    // The scheduler the pass runs its jobs on; null returns to the program's one.
    static void SetSkinningJobScheduler(JobScheduler* scheduler);
    // Fills the record for a deformation with the channels; false when there is nothing to deform.
    bool PrepareSkin(int channels, SkinMeshInfo& out);
    // Gives the written vertices back to the device and publishes the bounds.
    void FinishSkin(SkinMeshInfo& info);
    // PrepareSkin, SkinMesh on this thread, FinishSkin.
    void SkinImmediate(int channels);
    void UpdateSkinListMembership(bool active);
    void UpdateCachedMesh();
    bool IsOnSkinList() const { return m_SkinNode.IsInList(); }

    VBO* GetVBO() const { return m_VBO; }
    int GetChannelsInVBO() const { return m_ChannelsInVBO; }
    bool NeedsSkinOnRender() const { return m_NeedsSkinOnRender; }

    // ---- Message handlers.
    void OnBecameVisible();
    void OnBecameInvisible();
    void OnMeshModified() { m_MeshChanged = true; }
    void OnMeshDeleted() { m_CachedMesh = nullptr; }

private:
    // The renderer's own streaming buffer, made once a device exists.
    void CreateStreamVBO();

    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh = nullptr;
    std::vector<PPtr<Transform>> m_Bones;
    AABB m_AABB;
    int m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    bool m_DirtyAABB = true;
    bool m_SeenByCamera = false;
    VBO* m_VBO = nullptr;
    std::vector<unsigned char> m_SourceVertices;
    int m_SourceStride = 0;
    int m_ChannelsInVBO = 0;
    int m_MissingChannels = 0;
    bool m_MeshChanged = false;
    bool m_NeedsSkinOnRender = false;
    ListNode<Object> m_MeshNode;
    ListNode<SkinnedMeshRenderer> m_SkinNode;
};

template <class TransferFunction> void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    const TransferMetaFlags kSetting = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_Quality, "m_Quality", kSetting);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", kSetting);
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", kHideInEditorMask);
    transfer.Transfer(m_AABB, "m_AABB", kHideInEditorMask);
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", kHideInEditorMask);
}
