// MeshRenderer: the cached mesh and its user link, the scaled copy, the property block, bounds, and the
// batched draw of queued entries (static runs, dynamic chunks, one by one).
#include "Runtime/Filters/Mesh/Rendering/MeshRenderer.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Dynamics/ColliderBounds.h"
#include "Runtime/Filters/Mesh/Rendering/GameObjectBounds.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <vector>

IMPLEMENT_CLASS_HAS_INIT(MeshRenderer)

struct MeshRenderer::ScaledMeshData
{
    // The scale the copy was built with. GetMeshUsedForRendering compares the current scale with
    // it to decide whether the copy can be kept.
    Matrix4x4f matrix;
    // Owned by the renderer, but as an engine object: freeing this struct does not free it, so
    // DestroyScaledMesh has to destroy it explicitly.
    Mesh* mesh = nullptr;
};

namespace
{
// One bit for each shader channel; with 4 channels, for example, (1 << 4) - 1 gives 15, the lowest
// four bits.
const uint32_t kAllChannels = (1u << kShaderChannelCount) - 1;
// Static runs: the one index list's capacity in bytes.
const int kStaticBatchCapacityBytes = kBatchIndexBufferCapacity * 2;
// Dynamic runs: channel-vertices per object, indices per run, and vertices per run (its indices are
// 16-bit).
const int kDynamicBatchMaxChannelVertices = 900;
const int kDynamicBatchMaxIndices = 32000;
const int kDynamicBatchMaxVertices = 65535;
// Largest difference allowed in each matrix element for a scaled copy to be reused: a change of
// 0.000005 keeps the copy, one of 0.00002 rebuilds it.
const float kScaleMatrixEpsilon = 0.00001F;

// The receiver must have been passed as an Object pointer. Casting through Object first lets the
// compiler apply any offset between the base and MeshRenderer, which a direct cast from void*
// would miss.
MeshRenderer& AsMeshRenderer(void* receiver)
{
    return *static_cast<MeshRenderer*>(static_cast<Object*>(receiver));
}
void OnTransformChanged(void* receiver, int, MessageData& data)
{
    AsMeshRenderer(receiver).OnTransformChanged(data.GetInt());
}
void OnMeshBoundsChanged(void* receiver, int, MessageData&)
{
    AsMeshRenderer(receiver).BoundsChanged();
}
void OnMeshDeleted(void* receiver, int, MessageData&)
{
    AsMeshRenderer(receiver).OnMeshDeleted();
}
void OnMeshModified(void* receiver, int, MessageData&)
{
    AsMeshRenderer(receiver).OnMeshModified();
}

// The one index list of static runs: allocated once with its full capacity, emptied for every run.
std::vector<uint16_t>& StaticBatchIndexBuffer()
{
    // RenderMultiple keeps the estimated index count of a run below this capacity, so the list is
    // meant to be filled without growing.
    static std::vector<uint16_t> buffer = [] {
        std::vector<uint16_t> made;
        made.reserve(kBatchIndexBufferCapacity);
        return made;
    }();
    return buffer;
}

// The values a property block replaced in a shared material, put back after the renderer's draw.
struct PendingRestore
{
    PPtr<Talmar::Material> material;
    MaterialPropertyBlock saved;
    bool pending = false;
};
// There is a single slot for the whole class, so at most one material can have replaced values at
// a time. ApplyCustomProperties therefore restores the previous material before it fills the slot
// again.
PendingRestore& GetPendingRestore()
{
    static PendingRestore restore;
    return restore;
}
void RestoreCustomProperties()
{
    PendingRestore& restore = GetPendingRestore();
    if (!restore.pending)
        return;
    // Cleared before the work, so that a second call finds nothing to do. If the material no
    // longer resolves, the saved values are simply not written back.
    restore.pending = false;
    if (Talmar::Material* material = restore.material)
    {
        MaterialPropertyBlock::RestorePropertySheet(restore.saved, *material);
        if (GfxDevice* device = GetGfxDevicePtr())
            device->NotifyPropertiesChanged();
    }
}

// Out-of-range indices go to the nearest sub-mesh: with 3 sub-meshes, index 5 gives 2 and index -1
// gives 0. The mesh must have at least one sub-mesh, since with none the upper bound would be -1;
// callers check this first.
const SubMesh& GetClampedSubMesh(const Mesh& mesh, int index)
{
    const int last = mesh.GetSubMeshCount() - 1;
    return mesh.GetSubMeshFast(std::clamp(index, 0, last));
}

BatchSubMesh ToBatchSubMesh(const SubMesh& submesh)
{
    BatchSubMesh out;
    out.firstByte = submesh.firstByte;
    out.indexCount = submesh.indexCount;
    out.isTriStrip = submesh.isTriStrip;
    out.triangleCount = submesh.triangleCount;
    out.firstVertex = submesh.firstVertex;
    out.vertexCount = submesh.vertexCount;
    return out;
}

// What the batcher needs of one queued entry.
struct EntryInfo
{
    // Null for a renderer of another class and for an entry without a renderer; DrawOneByOne tells
    // the two apart by the entry itself.
    MeshRenderer* renderer = nullptr;
    Mesh* mesh = nullptr; // null: the entry draws nothing
    const SubMesh* submesh = nullptr;
    VBO* vbo = nullptr;
    // The static batch index: 0 makes the entry a candidate for dynamic batching, any other value
    // lets it join only entries with the same key.
    int key = 0;
    // All bits set means not described, a value that matches neither 0 (triangle list) nor 1
    // (strip).
    uint32_t strip = ~0u;
    uint32_t missing = ~0u;
};

// Null for a renderer of another class (which then draws itself). The class is compared rather than
// searched for as a cast would (a cast across the bases cost more than the rest of the entry's
// description): no class derives from MeshRenderer, and one that did would draw itself.
MeshRenderer* MeshRendererOf(BaseRenderer* renderer)
{
    const bool mesh = renderer != nullptr && renderer->GetRendererType() == kRendererMesh &&
                      typeid(*renderer) == typeid(MeshRenderer);
    return mesh ? static_cast<MeshRenderer*>(renderer) : nullptr;
}

// Collects what RenderMultiple compares between entries. The mesh is filled in only once the
// vertex buffer has been obtained, so a non-null mesh guarantees that the sub-mesh and buffer are
// set too; the run loops dereference the sub-mesh on that basis alone.
EntryInfo DescribeEntry(const BatchEntry& entry, uint32_t wanted)
{
    EntryInfo info;
    info.renderer = MeshRendererOf(entry.renderer);
    if (info.renderer == nullptr)
        return info;
    // Set before the early returns below, so even an entry that draws nothing carries its key into
    // the choice of branch in RenderMultiple.
    info.key = info.renderer->GetStaticBatchIndex();
    // This may build or refresh the scaled copy, so it has to come before the buffer and sub-mesh
    // are taken from the mesh.
    Mesh* mesh = info.renderer->GetMeshUsedForRendering();
    // A negative subset index names no sub-mesh: the entry draws nothing.
    if (mesh == nullptr || entry.subsetIndex < 0 || mesh->GetSubMeshCount() <= 0)
        return info;
    int missing = 0;
    info.vbo = mesh->GetSharedVBO(static_cast<int>(wanted), missing);
    if (info.vbo == nullptr)
        return info;
    info.mesh = mesh;
    info.submesh = &GetClampedSubMesh(*mesh, entry.subsetIndex);
    info.strip = info.submesh->isTriStrip != 0 ? 1 : 0;
    info.missing = static_cast<uint32_t>(missing);
    return info;
}

// The entries of one queue described once: drawing changes no renderer or mesh.
std::vector<EntryInfo>& EntryInfoScratch()
{
    static std::vector<EntryInfo> infos;
    return infos;
}

// The fallback for runs that were not batched. Entries of other renderer classes draw themselves
// through their own Render; entries of this class without a mesh are skipped.
void DrawOneByOne(const BatchEntry* entries, const EntryInfo* infos, int count, const ShaderChannelBinding& channels)
{
    for (int i = 0; i < count; ++i)
    {
        const BatchEntry& entry = entries[i];
        const EntryInfo& info = infos[i];
        if (info.renderer == nullptr && entry.renderer != nullptr)
        {
            SetupObjectMatrix(entry.xform, entry.xformType);
            entry.renderer->Render(entry.subsetIndex, channels);
            continue;
        }
        if (info.mesh == nullptr)
            continue;
        SetupObjectMatrix(entry.xform, entry.xformType);
        DrawMeshSubset(channels, *info.mesh, entry.subsetIndex);
    }
}

// The run [0, count) of one combined mesh drawn through the shared index list; false when the
// buffer's indices cannot be read (the caller then draws the run one by one).
bool DrawStaticRun(const BatchEntry* entries, int count, const EntryInfo& start, const ShaderChannelBinding& channels)
{
    const int64_t begin = GetGfxDrawTicks();
    MeshBufferData indexData;
    if (!start.vbo->GetIndexInfo(indexData) || indexData.indices == nullptr || indexData.indexSize != 2)
    {
        // The read is ended on this path too, whichever of the three checks failed, before the
        // caller falls back to drawing from the same buffer.
        start.vbo->EndRead();
        return false;
    }
    const uint16_t* indices = static_cast<const uint16_t*>(indexData.indices);
    std::vector<uint16_t>& buffer = StaticBatchIndexBuffer();
    buffer.clear();
    int vertexSum = 0;
    int triangleSum = 0;
    // Starts at the two extremes so that the first sub-mesh sets both ends. Sub-meshes covering
    // vertices 100 to 149 and 300 to 319 give firstVertex 100 and vertexEnd 320, a range that
    // includes the unused gap between them.
    uint32_t firstVertex = std::numeric_limits<uint32_t>::max();
    uint32_t vertexEnd = 0;
    for (int i = 0; i < count; ++i)
    {
        // The start entry's mesh serves for all of them, because RenderMultiple lets an entry join
        // only with the same key and the same vertex buffer.
        const SubMesh& submesh = GetClampedSubMesh(*start.mesh, entries[i].subsetIndex);
        vertexSum += AppendBatchIndices(buffer, ToBatchSubMesh(submesh), indices);
        triangleSum += static_cast<int>(submesh.triangleCount);
        firstVertex = std::min(firstVertex, submesh.firstVertex);
        vertexEnd = std::max(vertexEnd, submesh.firstVertex + submesh.vertexCount);
    }
    start.vbo->EndRead();
    const int64_t built = GetGfxDrawTicks();
    // One matrix serves the whole run. The grouping compares transform types but not matrices, so
    // entries that share a static key must also share their placement.
    const BatchEntry& last = entries[count - 1];
    SetupObjectMatrix(last.xform, last.xformType);
    const uint32_t indexCount = static_cast<uint32_t>(buffer.size());
    const bool strip = start.strip != 0;
    start.vbo->DrawWithIndices(channels, buffer.data(), indexCount, strip, static_cast<uint32_t>(triangleSum),
                               firstVertex, vertexEnd, static_cast<uint32_t>(vertexSum), start.missing);
    // A strip of n indices counts as n - 2 primitives and a list as n / 3: 12 indices are 10 or 4.
    // The strip figure includes any triangles that only join sub-meshes.
    const int primitives = strip ? std::max(static_cast<int>(indexCount) - 2, 0) : static_cast<int>(indexCount) / 3;
    GetGfxDevice().GetFrameStats().AddBatch(primitives, vertexSum, count, built - begin);
    return true;
}

// The run [0, count) of small objects transformed into one chunk of the dynamic buffer; false when
// the device refuses the chunk.
bool DrawDynamicRun(const BatchEntry* entries, const EntryInfo* infos, int count, bool strip, int vertexTotal,
                    int indexEstimate, const ShaderChannelBinding& channels, uint32_t wanted)
{
    const int64_t begin = GetGfxDrawTicks();
    DynamicVBO* dynamicVBO = GetGfxDevice().GetDynamicVBO();
    if (dynamicVBO == nullptr)
        return false;
    const int stride = GetVertexStrideForChannels(wanted);
    void* vertexOut = nullptr;
    void* indexOut = nullptr;
    // Space is requested for the totals estimated by RenderMultiple; the counts really written are
    // passed to CommitChunk afterwards. Up to here nothing has been drawn, so returning false lets
    // the caller draw the same entries one by one.
    if (!dynamicVBO->AcquireChunk(wanted, static_cast<uint32_t>(vertexTotal), static_cast<uint32_t>(indexEstimate),
                                  strip ? kDynamicVBOIndexedStrip : kDynamicVBOTriangles, &vertexOut, &indexOut))
        return false;
    uint8_t* vertexCursor = static_cast<uint8_t*>(vertexOut);
    uint16_t* indexCursor = static_cast<uint16_t*>(indexOut);
    int vertexBase = 0;
    int indexCount = 0;
    int triangleSum = 0;
    int transformType = entries[count - 1].xformType;
    for (int i = 0; i < count; ++i)
    {
        const EntryInfo& info = infos[i];
        if (info.mesh == nullptr)
            continue;
        // The cursors and running counts carry over from one entry to the next, so each object's
        // vertices and indices follow those of the object before it in the chunk.
        TransformBatchVertices(vertexCursor, indexCursor, vertexBase, indexCount, entries[i], info.mesh,
                               ToBatchSubMesh(*info.submesh), channels, stride);
        triangleSum += static_cast<int>(info.submesh->triangleCount);
        transformType = entries[i].xformType;
    }
    dynamicVBO->CommitChunk(static_cast<uint32_t>(vertexBase), static_cast<uint32_t>(indexCount));
    const int64_t built = GetGfxDrawTicks();
    // The vertices are in world space already: normals are normalized rather than rescaled.
    if (transformType & kUniformScaleTransform)
        transformType = (transformType & ~kUniformScaleTransform) | kNonUniformScaleTransform;
    // The identity matrix is used because the objects' own matrices are already applied to the
    // vertices; setting one again would transform them twice.
    SetupObjectMatrix(Matrix4x4f::identity, transformType);
    dynamicVBO->DrawChunk(channels, static_cast<uint32_t>(triangleSum));
    const int primitives = strip ? std::max(indexCount - 2, 0) : indexCount / 3;
    // The time recorded covers filling the chunk only; the state setup and the draw come after the
    // second tick reading.
    GetGfxDevice().GetFrameStats().AddBatch(primitives, vertexBase, count, built - begin);
    return true;
}
} // namespace

MeshRenderer::MeshRenderer(BaseAllocator* allocator, ObjectCreationMode mode)
    : Renderer(kRendererMesh, allocator, mode), m_MeshNode(this)
{
}

MeshRenderer::~MeshRenderer()
{
    // A pending swap is undone before this renderer's block is released, so that a shared material
    // is not left with replaced values. The slot does not record which renderer filled it, so the
    // restore may also undo another renderer's swap.
    if (GetPendingRestore().pending && m_CustomProperties != nullptr)
        RestoreCustomProperties();
    if (m_CustomProperties != nullptr)
        MaterialPropertyBlock::Release(m_CustomProperties);
    m_CustomProperties = nullptr;
    DestroyScaledMesh();
    // The node sits in the mesh's user list and points back to this renderer; left linked, it
    // would dangle.
    m_MeshNode.RemoveFromList();
}

// Connects the class to the rest of the engine: messages, the mesh filter, the batched draw and
// the collider fitting. The leading :: on some handlers picks the free functions above, since the
// plain names would find the member functions inside this class.
void MeshRenderer::InitializeClass()
{
    RegisterMessageHandler(ClassID(MeshRenderer), kTransformChanged, &::OnTransformChanged, ClassID_int);
    RegisterMessageHandler(ClassID(MeshRenderer), kDidModifyMeshBounds, &OnMeshBoundsChanged, 0);
    RegisterMessageHandler(ClassID(MeshRenderer), kDidDeleteMesh, &::OnMeshDeleted, 0);
    RegisterMessageHandler(ClassID(MeshRenderer), kDidModifyMesh, &::OnMeshModified, 0);

    MeshFilterReceiver receiver;
    receiver.classID = ClassID(MeshRenderer);
    receiver.getMesh = [](Talmar::Component& component) { return static_cast<MeshRenderer&>(component).GetSharedMesh(); };
    receiver.setMesh = [](Talmar::Component& component, PPtr<Mesh> mesh) {
        static_cast<MeshRenderer&>(component).SetSharedMesh(mesh);
    };
    // The two functions registered here let a mesh filter read and set the mesh of a component it
    // knows only by class; setting goes through SetSharedMesh, so the cached mesh follows.
    MeshFilter::RegisterReceiver(receiver);

    GetDynamicBatchingSeam().drawBatched = &MeshRenderer::RenderMultiple;
    // The colliders fit themselves to what the renderers draw.
    SetColliderLocalBoundsSource(&CalculateLocalAABB);
}

void MeshRenderer::CleanupClass()
{
    // These hooks are plain function pointers held outside the class, so they are cleared when the
    // class goes away.
    GetDynamicBatchingSeam().drawBatched = nullptr;
    SetColliderLocalBoundsSource(nullptr);
}

void MeshRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Brings the cached pointer and the user link into line with m_Mesh after loading, once the
    // base class has finished.
    UpdateCachedMesh();
}

// ---- The mesh.

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

// Keeps m_CachedMesh, the link in the mesh's user list and the dirty flags in step with m_Mesh. It
// returns early when the mesh is unchanged, so repeated calls do not force a new scaled copy.
void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh;
    if (mesh == m_CachedMesh)
        return;
    m_CachedMesh = mesh;
    m_ScaledMeshDirty = true;
    // Needed besides the dirty flag: a new mesh under an unchanged scale would otherwise pass the
    // matrix comparison and keep the copy of the old mesh.
    m_MeshWasModified = true;
    // The node can be in one list at a time, so it leaves the old mesh's users before joining the
    // new one's. With no mesh it stays unlinked.
    m_MeshNode.RemoveFromList();
    if (mesh != nullptr)
        mesh->GetUsers().push_back(m_MeshNode);
}

// Answers with the copy that exists now, or null; it never builds or refreshes one.
// GetMeshUsedForRendering does that.
Mesh* MeshRenderer::GetScaledMesh() const
{
    return m_ScaledMesh != nullptr ? m_ScaledMesh->mesh : nullptr;
}

void MeshRenderer::DestroyScaledMesh()
{
    if (m_ScaledMesh == nullptr)
        return;
    if (m_ScaledMesh->mesh != nullptr)
        DestroyObject(m_ScaledMesh->mesh);
    m_ScaledMesh.reset();
}

// Returns the cached mesh itself, or a copy with the scale built into its vertices when the
// transform is scaled non-uniformly. A scale of (2, 2, 2) needs no copy, whereas (1, 2, 1) does.
// The result belongs to the renderer or the shared mesh, not to the caller.
Mesh* MeshRenderer::GetMeshUsedForRendering()
{
    if (m_CachedMesh == nullptr)
        return nullptr;
    // With subset indices set, the scale is never evaluated and the dirty flag stays as it is.
    // Otherwise a clean flag means that the last decision, copy or no copy, still holds.
    if (!m_ScaledMeshDirty || !GetSubsetIndices().empty())
        return m_ScaledMesh != nullptr ? m_ScaledMesh->mesh : m_CachedMesh;
    m_ScaledMeshDirty = false;
    Matrix4x4f scale;
    Transform* transform = GetTransform();
    const int kind = transform != nullptr ? transform->CalculateScaleMatrixIfNonUniform(scale) : kNoScaleTransform;
    if ((kind & kNonUniformScaleTransform) == 0)
    {
        // Without non-uniform scale the copy is dropped. Clearing the modified flag loses nothing,
        // because a copy needed later is created and filled from scratch.
        DestroyScaledMesh();
        m_MeshWasModified = false;
        return m_CachedMesh;
    }
    // The dirty flag may have been raised by a scale message that left the matrix practically the
    // same. If the mesh is also unmodified, the comparison saves copying all its vertices again.
    if (m_ScaledMesh != nullptr && !m_MeshWasModified)
    {
        bool same = true;
        for (int i = 0; i < 16 && same; ++i)
            same = std::fabs(scale.GetPtr()[i] - m_ScaledMesh->matrix.GetPtr()[i]) < kScaleMatrixEpsilon;
        if (same)
            return m_ScaledMesh->mesh;
    }
    if (m_ScaledMesh == nullptr)
    {
        m_ScaledMesh = std::make_unique<ScaledMeshData>();
        m_ScaledMesh->mesh = CreateObjectFromCode<Mesh>();
        // The copy is an internal object that can be rebuilt at need, so it is kept hidden and out
        // of saved data.
        m_ScaledMesh->mesh->SetHideFlags(kHideAndDontSave);
    }
    m_MeshWasModified = false;
    m_ScaledMesh->matrix = scale;
    // The source is always the cached mesh, never the previous copy, so successive scale changes
    // do not accumulate.
    m_ScaledMesh->mesh->CopyTransformed(*m_CachedMesh, scale);
    return m_ScaledMesh->mesh;
}

// Created on first request and kept until the destructor releases it. Once it exists,
// ApplyCustomProperties writes its values into the material for this renderer's draws.
MaterialPropertyBlock& MeshRenderer::GetPropertyBlock()
{
    if (m_CustomProperties == nullptr)
        m_CustomProperties = std::make_unique<MaterialPropertyBlock>().release();
    return *m_CustomProperties;
}

// ---- BaseRenderer operations.

void MeshRenderer::Render(int subsetIndex, const ShaderChannelBinding& channels)
{
    if (Mesh* mesh = GetMeshUsedForRendering())
        DrawMeshSubset(channels, *mesh, subsetIndex);
    // Ends the swap begun by ApplyCustomProperties, and does so even when there was no mesh to
    // draw; otherwise the next user of the shared material would see this renderer's values.
    RestoreCustomProperties();
}

// Writes this renderer's block into the shared material and saves the values it replaces. The draw
// follows, and Render or RenderMultiple then restores them. False means that nothing was replaced.
bool MeshRenderer::ApplyCustomProperties(int materialIndex)
{
    // Must come first: the saved values of an earlier swap would be overwritten below, and if both
    // use the same material, its replaced values would be saved as the originals.
    RestoreCustomProperties();
    if (m_CustomProperties == nullptr || materialIndex < 0 || materialIndex >= GetMaterialCount())
        return false;
    Talmar::Material* material = GetMaterial(materialIndex);
    if (material == nullptr)
        return false;
    PendingRestore& restore = GetPendingRestore();
    MaterialPropertyBlock::ApplyToPropertySheet(*m_CustomProperties, *material, restore.saved);
    restore.material = material;
    restore.pending = true;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->NotifyPropertiesChanged();
    return true;
}

// Measures the cached mesh rather than the scaled copy, so the box does not include the
// transform's scale.
void MeshRenderer::GetLocalAABB(AABB& out)
{
    if (m_CachedMesh == nullptr)
    {
        out = AABB(Vector3f::zero, Vector3f::zero);
        return;
    }
    const int count = GetMaterialCount();
    // Without subset indices the renderer covers the whole mesh. The other two conditions guard
    // the code below, which needs at least one material slot and one sub-mesh.
    if (GetSubsetIndices().empty() || count == 0 || m_CachedMesh->GetSubMeshCount() == 0)
    {
        out = m_CachedMesh->GetBounds();
        return;
    }
    if (count == 1)
    {
        out = GetClampedSubMesh(*m_CachedMesh, GetSubsetIndex(0)).localAABB;
        return;
    }
    // Several slots give the box around all their sub-meshes: one spanning x 0 to 1 and another
    // spanning 3 to 4 give 0 to 4.
    MinMaxAABB box;
    for (int slot = 0; slot < count; ++slot)
        box.Encapsulate(GetClampedSubMesh(*m_CachedMesh, GetSubsetIndex(slot)).localAABB);
    out = AABB(box);
}

// The key by which RenderMultiple groups entries. Zero means not statically batched; otherwise the
// mesh's instance ID makes renderers that share one combined mesh match.
int MeshRenderer::GetStaticBatchIndex() const
{
    if (GetSubsetIndices().empty() || m_CachedMesh == nullptr)
        return 0;
    return m_CachedMesh->GetInstanceID();
}

// ---- Message handlers.

void MeshRenderer::OnTransformChanged(int mask)
{
    TransformChanged();
    // Moving or rotating leaves the scaled copy valid, so only a scale change causes it to be
    // examined again.
    if (mask & Transform::kScaleChanged)
        m_ScaledMeshDirty = true;
}

void MeshRenderer::OnMeshModified()
{
    // Both flags are needed: the dirty flag gets past the early return in GetMeshUsedForRendering,
    // and this one stops an equal scale matrix from keeping the outdated copy.
    m_MeshWasModified = true;
    m_ScaledMeshDirty = true;
}

// ---- Batched drawing.

void MeshRenderer::RenderMultiple(const BatchEntry* entries, int count, const ShaderChannelBinding& channels)
{
    const uint32_t wanted = channels.GetSourceMask() & kAllChannels;
    const BuildSettings* settings = GetBuildSettingsPtr();
    const bool dynamicAllowed = settings != nullptr && settings->enableDynamicBatching;
    const int channelCount = std::popcount(wanted);
    // Taken from the shared list for this queue and given back after it.
    std::vector<EntryInfo> infos;
    // Swapping leaves the shared list empty while this queue is drawn, so a nested call would not
    // disturb these entries; swapping back at the end keeps the allocated memory for the next
    // queue.
    infos.swap(EntryInfoScratch());
    infos.clear();
    for (int i = 0; i < count; ++i)
        infos.push_back(DescribeEntry(entries[i], wanted));
    int s = 0;
    while (s < count)
    {
        const EntryInfo& start = infos[s];
        const int type = entries[s].xformType;
        // One spare index is added for the first entry and three for each further one, as headroom
        // for joining sub-meshes. Entries of 100 and 50 indices give 101, then 101 + 50 + 3 = 154.
        int indexEstimate = start.submesh != nullptr ? static_cast<int>(start.submesh->indexCount) + 1 : 0;
        int vertexTotal = start.submesh != nullptr ? static_cast<int>(start.submesh->vertexCount) : 0;
        int e = s + 1;
        if (start.key != 0)
        {
            for (; e < count; ++e)
            {
                const EntryInfo& next = infos[e];
                if (next.mesh == nullptr)
                    break;
                const int estimate = indexEstimate + static_cast<int>(next.submesh->indexCount) + 3;
                // The estimate is in 16-bit indices, hence the factor 2 against a capacity in
                // bytes. The remaining tests hold because one draw uses one buffer, one topology,
                // one transform type and one set of missing channels.
                if (2 * estimate >= kStaticBatchCapacityBytes || next.key != start.key || next.strip != start.strip ||
                    next.vbo != start.vbo || entries[e].xformType != type || next.missing != start.missing)
                    break;
                indexEstimate = estimate;
            }
            if (start.mesh != nullptr && e - s >= 2 && DrawStaticRun(entries + s, e - s, start, channels))
            {
                s = e;
                continue;
            }
        }
        else if (start.mesh != nullptr && start.missing == 0 && dynamicAllowed &&
                 channelCount * vertexTotal <= kDynamicBatchMaxChannelVertices && indexEstimate <= kDynamicBatchMaxIndices)
        {
            for (; e < count; ++e)
            {
                const EntryInfo& next = infos[e];
                if (next.mesh == nullptr)
                    break;
                const int vertices = static_cast<int>(next.submesh->vertexCount);
                const int total = vertexTotal + vertices;
                const int estimate = indexEstimate + static_cast<int>(next.submesh->indexCount) + 3;
                // The channel limit applies to each object alone, while the index and vertex
                // limits apply to the run as a whole. The totals are updated only after an entry
                // is accepted, so they describe exactly the entries in [s, e).
                if (next.key != 0 || channelCount * vertices > kDynamicBatchMaxChannelVertices ||
                    estimate > kDynamicBatchMaxIndices || total > kDynamicBatchMaxVertices ||
                    next.strip != start.strip || entries[e].xformType != type || next.missing != 0)
                    break;
                vertexTotal = total;
                indexEstimate = estimate;
            }
            if (e - s >= 2 &&
                DrawDynamicRun(entries + s, infos.data() + s, e - s, start.strip != 0, vertexTotal, indexEstimate,
                               channels, wanted))
            {
                s = e;
                continue;
            }
        }
        // Reached by single entries, by entries that fit neither kind of batch and by runs whose
        // batched draw returned false before drawing anything. As e is at least s + 1, the loop
        // always advances.
        DrawOneByOne(entries + s, infos.data() + s, e - s, channels);
        s = e;
    }
    infos.swap(EntryInfoScratch());
    // The whole queue was drawn with any replaced material values in place, so they are put back
    // only after its last run.
    RestoreCustomProperties();
}
