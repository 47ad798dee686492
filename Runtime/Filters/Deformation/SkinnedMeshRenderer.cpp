// SkinnedMeshRenderer: the skinning list, the preparation and finishing of each renderer's record,
// the per-frame pass over the job scheduler, immediate skinning, bounds and drawing.
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Deformation/SkinMeshInfo.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

// Deforms skinned meshes on the CPU by turning each renderer's state into a SkinMeshInfo record,
// running it, and publishing the vertices and bounds. PrepareSkin fills the record and may open
// the vertex buffer, SkinMesh writes the vertices, and FinishSkin closes the buffer and converts
// the bounds, in that order for both the pass and SkinImmediate. The pass takes its renderers from
// a shared list whose membership follows visibility, the offscreen setting, dirty bounds and the
// enabled and active state. Render draws from the buffer and deforms first when its contents don't
// serve the draw.
IMPLEMENT_CLASS_HAS_INIT(SkinnedMeshRenderer)
IMPLEMENT_OBJECT_SERIALIZE(SkinnedMeshRenderer)

namespace
{
const char kBindPoseMismatch[] = "Number of bind poses doesn't match number of bones in skinned mesh.";
const char kNoSkinningInformation[] = "SkinnedMeshRenderer requires a mesh with skinning information.";
const int kBoundsChannels = kMeshChannelVertex | kMeshChannelUV;

// A function-local static, so the list is built at its first use, whatever order other globals
// start in.
List<SkinnedMeshRenderer>& SkinList()
{
    static List<SkinnedMeshRenderer> list;
    return list;
}

// The records of the pass, reused from frame to frame; never resized while jobs run.
std::vector<SkinMeshInfo>& SkinRecords()
{
    static std::vector<SkinMeshInfo> records;
    return records;
}
JobScheduler* gSkinningScheduler = nullptr;

// The receiver must have been an Object pointer before it became void; going back through Object
// lets the second cast apply any base-class offset.
SkinnedMeshRenderer& AsSkinned(void* receiver)
{
    return *static_cast<SkinnedMeshRenderer*>(static_cast<Object*>(receiver));
}

int SnapQuality(int quality)
{
    if (quality <= 0)
        return 0;
    if (quality == 3)
        return 2;
    return std::min(quality, 4);
}

void ClearSkinList()
{
    SkinList().clear();
    SkinRecords().clear();
}
} // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer(BaseAllocator* allocator, ObjectCreationMode mode)
    : Renderer(kRendererSkinnedMesh, allocator, mode), m_MeshNode(this), m_SkinNode(this)
{
    // A renderer read on the loading thread gets its buffer at its first deformation.
    if (mode != kCreateObjectFromNonMainThread)
        CreateStreamVBO();
}

void SkinnedMeshRenderer::CreateStreamVBO()
{
    // Makes repeated calls harmless, which PrepareSkin relies on: it calls this before every
    // deformation in case no device existed earlier.
    if (m_VBO != nullptr)
        return;
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        m_VBO = device->CreateVBO();
        if (m_VBO != nullptr)
            m_VBO->SetUsageMode(kVBOUsageStream);
    }
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    if (m_VBO != nullptr)
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DeleteVBO(m_VBO);
    m_VBO = nullptr;
    // Both nodes are members, so they must leave their lists before this memory goes; otherwise
    // the mesh's users and the skinning list would link to a dead renderer.
    m_MeshNode.RemoveFromList();
    m_SkinNode.RemoveFromList();
}

void SkinnedMeshRenderer::InitializeClass()
{
    RegisterMessageHandler(ClassID(SkinnedMeshRenderer), kBecameVisible,
                           [](void* receiver, int, MessageData&) { AsSkinned(receiver).OnBecameVisible(); }, 0);
    RegisterMessageHandler(ClassID(SkinnedMeshRenderer), kBecameInvisible,
                           [](void* receiver, int, MessageData&) { AsSkinned(receiver).OnBecameInvisible(); }, 0);
    RegisterMessageHandler(ClassID(SkinnedMeshRenderer), kDidModifyMesh,
                           [](void* receiver, int, MessageData&) { AsSkinned(receiver).OnMeshModified(); }, 0);
    RegisterMessageHandler(ClassID(SkinnedMeshRenderer), kDidDeleteMesh,
                           [](void* receiver, int, MessageData&) { AsSkinned(receiver).OnMeshDeleted(); }, 0);
}

void SkinnedMeshRenderer::CleanupClass()
{
    ClearSkinList();
}

// ---- Object and component slots.

void SkinnedMeshRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Loaded data can hold any number. It is snapped before UpdateCachedMesh, which may deform at
    // once and read it, and membership comes last because that deformation can clear the dirty
    // bounds it depends on.
    m_Quality = SnapQuality(m_Quality);
    UpdateCachedMesh();
    UpdateSkinListMembership(IsActive());
}

void SkinnedMeshRenderer::Reset()
{
    Super::Reset();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB();
}

void SkinnedMeshRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Passes false outright, so the removal doesn't depend on what IsActive answers during
    // deactivation.
    UpdateSkinListMembership(false);
}

void SkinnedMeshRenderer::UpdateRenderer()
{
    UpdateSkinListMembership(GetEnabled());
    Super::UpdateRenderer();
}

// ---- Bounds and the scene record.

void SkinnedMeshRenderer::GetLocalAABB(AABB& out)
{
    // A successful PrepareSkin clears the dirty mark, so later calls only copy the box. Without a
    // usable mesh or bones the result is a default AABB and the mark stays set.
    if (m_DirtyAABB)
        SkinImmediate(GetBoundsChannels(m_CachedMesh));
    out = m_AABB;
}

void SkinnedMeshRenderer::UpdateTransformInfo(TransformInfo& info, int flags)
{
    if (Talmar::GameObject* go = GetGameObjectPtr())
        info.needsWillRender = (go->GetSupportedMessages() & kSupportsWillRenderObject) != 0 ? 1 : 0;
    // Each part is rewritten only when its flag is set; otherwise info keeps the value it came
    // with.
    if ((flags & kTransformInfoMatrixStale) != 0)
    {
        Transform* transform = GetTransform();
        int kind = 0;
        if (transform != nullptr)
            kind = transform->CalculateTransformMatrixNoScale(info.worldMatrix);
        else
            info.worldMatrix.SetIdentity();
        // The deformed vertices carry the scale; blended normals need normalising.
        int type = kind & kOddNegativeScaleTransform;
        if (GetBonesPerVertex() != 1)
            type |= kNonUniformScaleTransform;
        info.transformType = static_cast<std::uint16_t>(type);
    }
    if ((flags & kTransformInfoBoundsStale) != 0)
        info.localAABB = m_AABB;
}

// ---- What scripts set and read.

Mesh* SkinnedMeshRenderer::GetMesh() const
{
    return m_Mesh;
}

void SkinnedMeshRenderer::SetMesh(Mesh* mesh)
{
    m_Mesh = PPtr<Mesh>::FromInstanceID(mesh != nullptr ? mesh->GetInstanceID() : 0);
    // For a renderer made at run time with dirty bounds this deforms at once, using the bones set
    // so far.
    UpdateCachedMesh();
}

void SkinnedMeshRenderer::SetBones(const std::vector<int>& instanceIDs)
{
    // Position in this list is the bone index: entry i pairs with bind pose i and with influence
    // index i, so order and count must match the mesh.
    m_Bones.clear();
    m_Bones.reserve(instanceIDs.size());
    for (int id : instanceIDs)
        m_Bones.push_back(PPtr<Transform>::FromInstanceID(id));
}

void SkinnedMeshRenderer::SetQuality(int quality)
{
    m_Quality = SnapQuality(quality);
}

void SkinnedMeshRenderer::SetUpdateWhenOffscreen(bool update)
{
    m_UpdateWhenOffscreen = update;
    UpdateSkinListMembership(IsActive());
}

void SkinnedMeshRenderer::SetLocalAABB(const AABB& bounds)
{
    m_AABB = bounds;
    // Clearing the mark keeps GetLocalAABB from deforming over the given box. With
    // m_UpdateWhenOffscreen set, the next successful deformation still replaces it.
    m_DirtyAABB = false;
}

int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    if (m_Quality != 0)
        return m_Quality;
    QualitySettings* settings = GetQualitySettingsPtr();
    // Without quality settings the count falls back to 1 bone per vertex.
    return ClampBlendWeights(settings != nullptr ? settings->GetCurrent().blendWeights : 1);
}

int SkinnedMeshRenderer::GetBoundsChannels(Mesh* mesh)
{
    return mesh == nullptr ? kBoundsChannels : (mesh->GetAvailableChannels() & kBoundsChannels);
}

// ---- Lists and the mesh.

void SkinnedMeshRenderer::UpdateSkinListMembership(bool active)
{
    // Any one of the three reasons is enough, but the renderer must also be enabled and active.
    // Callers change the flags first, then call this to bring the list into line.
    const bool wanted = (m_UpdateWhenOffscreen || m_SeenByCamera || m_DirtyAABB) && GetEnabled() && active;
    // Keeps a node from being inserted twice and makes repeated calls free of effect.
    if (wanted == m_SkinNode.IsInList())
        return;
    if (wanted)
        SkinList().push_back(m_SkinNode);
    else
        m_SkinNode.RemoveFromList();
}

void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh;
    // Compares pointers only; a change inside the same mesh arrives through OnMeshModified
    // instead.
    if (mesh == m_CachedMesh)
        return;
    m_CachedMesh = mesh;
    m_MeshChanged = true;
    // One node serves whichever mesh is current, so it leaves the old mesh's users before joining
    // the new one's.
    m_MeshNode.RemoveFromList();
    if (mesh == nullptr)
        return;
    mesh->GetUsers().push_back(m_MeshNode);
    // A renderer made at run time has its bounds as soon as it has a mesh.
    if (!IsPersistent())
    {
        AABB bounds;
        GetLocalAABB(bounds);
    }
}

void SkinnedMeshRenderer::OnBecameVisible()
{
    m_SeenByCamera = true;
    // With this setting, visibility isn't what keeps the renderer on the list, so no catch-up
    // deformation is requested.
    if (m_UpdateWhenOffscreen)
        return;
    UpdateSkinListMembership(IsActive());
    // Visibility can arrive after this frame's pass has run, so Render is told to deform before
    // drawing instead of showing old vertices.
    m_NeedsSkinOnRender = true;
}

void SkinnedMeshRenderer::OnBecameInvisible()
{
    m_SeenByCamera = false;
    // Dirty bounds can still keep the renderer on the list after it goes out of sight.
    if (!m_UpdateWhenOffscreen)
        UpdateSkinListMembership(IsActive());
}

// ---- Preparing and finishing a record.

bool SkinnedMeshRenderer::PrepareSkin(int channels, SkinMeshInfo& out)
{
    // Cleared before any exit, so a failed preparation isn't repeated on this flag's account at
    // each draw.
    m_NeedsSkinOnRender = false;
    Mesh* mesh = m_CachedMesh;
    // This exit leaves m_DirtyAABB alone, as do the other failures below, so dirty bounds remain a
    // reason to try again.
    if (mesh == nullptr || mesh->GetBoneWeights().empty())
    {
        m_AABB = AABB();
        return false;
    }
    CreateStreamVBO();

    // Refill the buffer and the interleaved source when the mesh or the wanted channels changed.
    const int wanted = channels | m_ChannelsInVBO;
    if (wanted != 0 && m_VBO != nullptr &&
        (m_MeshChanged || wanted != m_ChannelsInVBO || m_VBO->NeedsReupload()))
    {
        m_MeshChanged = false;
        // The set only grows, since wanted includes the channels already there. Draws that
        // alternate between channel sets therefore don't refill the buffer each time.
        m_ChannelsInVBO = wanted;
        int missing = 0;
        mesh->UploadToVBO(wanted, missing, m_VBO);
        m_MissingChannels = missing;
        MeshBufferData record;
        mesh->FillUploadData(record, wanted, missing);
        const int size = GetVertexDataSize(record);
        if ((int)m_SourceVertices.size() < size)
        {
            // Frees the old block before allocating the larger one, so the two never exist
            // together and stale bytes aren't copied across.
            std::vector<unsigned char>().swap(m_SourceVertices);
            m_SourceVertices.resize((size_t)size);
        }
        // The deformation reads this copy and writes the buffer, so each frame starts from the
        // undeformed vertices and not from the last result.
        m_SourceStride = CopyVertexChannelsInterleaved(record, m_SourceVertices.data());
    }

    // Bone matrices: identity for a bone whose transform is gone; nothing to do when none is left.
    const int boneCount = (int)m_Bones.size();
    out = SkinMeshInfo();
    out.ownedBoneMatrices = std::make_unique<Matrix4x4f[]>((size_t)std::max(boneCount, 1));
    out.boneMatrices = out.ownedBoneMatrices.get();
    int found = 0;
    for (int i = 0; i < boneCount; ++i)
    {
        if (Transform* bone = m_Bones[(size_t)i])
        {
            bone->CalculateTransformMatrix(out.boneMatrices[i]);
            ++found;
        }
        else
            out.boneMatrices[i].SetIdentity();
    }
    if (found == 0)
    {
        FreeSkinMeshInfo(out);
        m_AABB = AABB();
        return false;
    }

    out.bonesPerVertex = GetBonesPerVertex();
    Transform* transform = GetTransformPtr();
    // The scale is left out here and in UpdateTransformInfo's world matrix alike; the two must
    // agree or the scale would be applied twice or lost.
    out.rootMatrix = transform != nullptr ? transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f::identity;
    out.bindPoses = mesh->GetBindposes().empty() ? nullptr : mesh->GetBindposes().data();

    // The highest influence index must be below boneCount, or the loops would read past the
    // matrices: with 20 bones, index 19 passes and 20 is refused. The buffer isn't open yet, so
    // this exit has none to close.
    if ((int)mesh->GetBindposes().size() != boneCount || mesh->GetMaxBoneIndex() >= boneCount)
    {
        ReportLogEntry(kBindPoseMismatch, 0, __FILE__, __LINE__, kError, GetInstanceID());
        m_AABB = AABB();
        FreeSkinMeshInfo(out);
        return false;
    }

    // Channels the mesh lacks stay in m_ChannelsInVBO but take no room in the vertex, so they are
    // masked out before the layout is worked out.
    const int present = m_ChannelsInVBO & ~m_MissingChannels;
    out.boneCount = boneCount;
    out.vertexCount = mesh->GetVertexCount();
    MeshBufferData mapped;
    if (present != 0 && m_VBO != nullptr)
    {
        // The write can open and still give no position pointer, so the buffer is closed again if
        // it is open.
        if (!m_VBO->BeginVertexWrite(mapped) || mapped.channelData[kShaderChannelVertex] == nullptr)
        {
            if (m_VBO->IsVertexAccessOpen())
                m_VBO->EndVertexAccess();
            FreeSkinMeshInfo(out);
            m_AABB = AABB();
            return false;
        }
        out.mappedVBO = true;
        out.source = m_SourceVertices.data();
        out.sourceStride = out.destinationStride = m_SourceStride;
        out.destination = mapped.channelData[kShaderChannelVertex];
        int offset = 0;
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
        {
            // Recorded even when the channel is absent, because skinnedSize is built on it: with
            // positions alone it is 12, the end of the position.
            if (channel == kShaderChannelNormal)
                out.normalOffset = offset;
            if (channel == kShaderChannelTangent)
                out.tangentOffset = offset;
            if ((present & (1 << channel)) != 0)
                offset += GetVertexChannelSize(channel);
        }
        out.hasNormals = (present & kMeshChannelNormal) != 0;
        out.hasTangents = (present & kMeshChannelTangent) != 0;
        out.skinnedSize = out.normalOffset + (out.hasNormals ? 12 : 0);
        // With position 12, normal 12, other channels 8 and tangent 16, offset ends at 48,
        // skinnedSize is 24 and copySize is 48 - 24 - 16 = 8.
        out.copySize = offset - out.skinnedSize - (out.hasTangents ? 16 : 0);
    }
    else
    {
        // Bounds only: the deformed positions go into an array of the record's own.
        out.mappedVBO = false;
        out.source = mesh->GetVertices().data();
        out.sourceStride = out.destinationStride = (int)sizeof(Vector3f);
        out.ownedPositions = std::make_unique<Vector3f[]>((size_t)std::max(out.vertexCount, 1));
        out.destination = out.ownedPositions.get();
    }
    out.influences = mesh->GetSkinForBoneCount(out.bonesPerVertex);
    if (out.influences == nullptr)
    {
        // Only an unknown bones-per-vertex gets here; it runs no loop.
        out.bonesPerVertex = 0;
    }

    if (m_DirtyAABB || m_UpdateWhenOffscreen)
    {
        // The record points straight at the member, so m_AABB must be left alone until the job is
        // done. It holds a box in the root matrix's space until FinishSkin converts it.
        out.boundsTarget = &m_AABB;
        // Must precede the membership update, which reads it; a renderer listed only for dirty
        // bounds leaves the list here.
        m_DirtyAABB = false;
        UpdateSkinListMembership(IsActive());
    }
    out.renderer = this;
    return true;
}

void SkinnedMeshRenderer::FinishSkin(SkinMeshInfo& info)
{
    if (info.mappedVBO && m_VBO != nullptr && m_VBO->IsVertexAccessOpen())
        m_VBO->EndVertexAccess();
    if (info.boundsTarget == nullptr)
        return;
    // The box is in the unscaled space of the root matrix: bring it into the transform's local space.
    if (Transform* transform = GetTransformPtr())
    {
        Matrix4x4f worldToLocal;
        // If the inversion fails, the box is kept as it was computed.
        if (InvertMatrix4x4General(transform->GetLocalToWorldMatrix().GetPtr(), worldToLocal.GetPtr()))
        {
            // Goes from unscaled local to world, then back through the full inverse, which divides
            // the scale out: under a uniform scale of 2, a half-size of 4 becomes 2.
            const Matrix4x4f toLocal = worldToLocal * transform->GetLocalToWorldMatrixNoScale();
            AABB local;
            TransformAABB(m_AABB, toLocal, local);
            m_AABB = local;
        }
    }
    BoundsChanged();
}

void SkinnedMeshRenderer::SkinImmediate(int channels)
{
    SkinMeshInfo info;
    // On false there is nothing to finish or free, because PrepareSkin has already released what
    // it took.
    if (!PrepareSkin(channels, info))
        return;
    SkinMesh(info);
    FinishSkin(info);
    FreeSkinMeshInfo(info);
}

// ---- The pass.

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes()
{
    RunSkinJobs(false);
    FinishSkinJobs(false);
}

void SkinnedMeshRenderer::RunSkinJobs(bool skip)
{
    if (skip)
        return;
    std::vector<SkinMeshInfo>& records = SkinRecords();
    records.clear();
    records.reserve(8);
    int count = 0;
    // The iterator reads each successor first: preparing may take the renderer off the list.
    for (ListNode<SkinnedMeshRenderer>& node : SkinList())
    {
        SkinnedMeshRenderer& renderer = *node.GetData();
        // Growing the vector moves records, but their raw pointers lead to separate heap arrays
        // that stay put. A failed preparation doesn't advance count, so the next renderer reuses
        // its slot.
        if ((int)records.size() <= count)
            records.emplace_back();
        // Asks for just the channels already in the buffer, so the pass adds none; a renderer
        // whose buffer has none takes the bounds-only path.
        if (renderer.PrepareSkin(renderer.m_ChannelsInVBO, records[(size_t)count]))
            ++count;
    }
    // Drops a slot left over when the last renderer failed to prepare, so each remaining record is
    // complete.
    records.resize((size_t)count);
    if (count == 0)
        return;

    JobScheduler& scheduler = gSkinningScheduler != nullptr ? *gSkinningScheduler : GetJobScheduler();
    const JobGroupID group = scheduler.GetWorkerCount() > 0 ? scheduler.BeginGroup() : -1;
    if (group < 0)
    {
        // No workers, or no free group: the jobs run here, one after the other.
        for (SkinMeshInfo& record : records)
            SkinMeshJob(&record);
        return;
    }
    // Jobs hold pointers into the vector, so it must not change before WaitForGroup returns.
    for (SkinMeshInfo& record : records)
        scheduler.SubmitJob(group, &SkinMeshJob, &record, nullptr);
    scheduler.WaitForGroup(group);
}

void SkinnedMeshRenderer::SetSkinningJobScheduler(JobScheduler* scheduler)
{
    gSkinningScheduler = scheduler;
}

void SkinnedMeshRenderer::FinishSkinJobs(bool skip)
{
    if (skip)
        return;
    std::vector<SkinMeshInfo>& records = SkinRecords();
    for (SkinMeshInfo& record : records)
    {
        // FinishSkin needs the record's flags and pointers, so freeing comes after it. This runs
        // on the calling thread, once all jobs are done.
        record.renderer->FinishSkin(record);
        FreeSkinMeshInfo(record);
    }
    records.clear();
}

// ---- Drawing.

void SkinnedMeshRenderer::Render(int subsetIndex, const ShaderChannelBinding& channels)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return;
    if (mesh->GetBoneWeights().empty())
    {
        ErrorString(kNoSkinningInformation);
        return;
    }
    const int needed = (int)channels.GetSourceMask();
    // The union differs only if the draw needs a channel not yet requested: 0011 held and 0101
    // needed give 0111. Channels the mesh lacks count as held, so they don't force a deformation
    // at every draw.
    if ((m_ChannelsInVBO | needed) != m_ChannelsInVBO || m_NeedsSkinOnRender || m_MeshChanged)
        SkinImmediate(needed);
    if (m_VBO == nullptr || subsetIndex < 0 || mesh->GetSubMeshCount() <= 0)
        return;
    // An index past the end draws the last submesh: index 5 on a mesh with 2 submeshes gives
    // submesh 1.
    const SubMesh& submesh = mesh->GetSubMeshFast(std::min(subsetIndex, mesh->GetSubMeshCount() - 1));
    m_VBO->DrawIndexedRange(channels, submesh.firstByte, submesh.indexCount, submesh.isTriStrip != 0,
                            submesh.triangleCount, submesh.firstVertex, submesh.vertexCount,
                            (uint32_t)m_MissingChannels);
}
