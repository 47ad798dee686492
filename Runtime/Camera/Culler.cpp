// Culler: a camera's cull of the scene registry, the render depth, the set of live cullers and the
// "SceneSlot" pool of TransformInfo records.
#include "Runtime/Camera/Culler.h"

#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryPool.h"

#include <new>
#include <set>
#include <unordered_set>

namespace
{
// Culls the scene for one camera into a list of raw pointers to pooled records. The scene walk
// calls NodeVisible, which creates or refreshes a node's record and notes by instance ID which
// renderer components need a message; Run sends those messages once the walk is over. Scripts may
// release records in that phase, so Run compares the release counter to learn whether its list
// still holds dead pointers. Lists have to be emptied before the records behind them are released,
// which is the order FlushAllCullers keeps.
int gRenderDepth = 0;
int gLiveTransformInfos = 0;
// Never goes down, unlike the live count, so a release followed by a new allocation still shows as
// a change.
std::uint32_t gTransformInfoReleases = 0;

std::set<Culler*>& LiveCullers()
{
    static std::set<Culler*> cullers;
    return cullers;
}

MemoryPool& SceneSlotPool()
{
    static MemoryPool pool(false, "SceneSlot", sizeof(TransformInfo), 65536);
    return pool;
}

const char* const kFlushWhileRendering =
    "Flushing Culler but we havent completed rendering. Are you setting material.shader inside of a Render call?";

Renderer* ComponentOf(const SceneNode& node)
{
    if (node.renderer == nullptr || !node.renderer->IsRendererComponent())
        return nullptr;
    return static_cast<Renderer*>(node.renderer);
}

// A run without an owner (instance ID 0) has nothing that can go.
bool IsAlive(int instanceID) { return instanceID == 0 || Object::IDToPointer(instanceID) != nullptr; }
} // namespace

int GetRenderDepth() { return gRenderDepth; }
void IncrementRenderDepth() { ++gRenderDepth; }
void DecrementRenderDepth() { --gRenderDepth; }
int GetLiveTransformInfoCount() { return gLiveTransformInfos; }
std::uint32_t GetTransformInfoReleaseCount() { return gTransformInfoReleases; }

bool EnsureTransformInfo(SceneNode& node, int frame)
{
    if (TransformInfo* info = node.transformInfo)
    {
        // Only the low 16 bits of the frame are kept: frame 65537 is stored as 1.
        info->lastVisibleFrame = static_cast<std::uint16_t>(frame);
        const int stale = info->flags & (kTransformInfoMatrixStale | kTransformInfoBoundsStale);
        if (stale != 0)
        {
            // Only the stale parts are recomputed, and their bits are cleared afterwards so that
            // the next cull of an unchanged node skips the work.
            node.renderer->UpdateTransformInfo(*info, stale);
            info->flags &= static_cast<std::uint16_t>(~stale);
        }
        return false;
    }
    // When the pool gives no memory the node stays without a record and the answer is false, the
    // same as for a refresh; NodeVisible therefore tests node.transformInfo itself.
    void* memory = SceneSlotPool().Allocate();
    if (memory == nullptr)
        return false;
    TransformInfo* info = new (memory) TransformInfo();
    info->lastVisibleFrame = static_cast<std::uint16_t>(frame);
    info->node = &node;
    node.transformInfo = info;
    node.renderer->UpdateTransformInfo(*info, kTransformInfoMatrixStale | kTransformInfoBoundsStale);
    ++gLiveTransformInfos;
    return true;
}

bool DetachTransformInfo(SceneNode& node)
{
    TransformInfo* info = node.transformInfo;
    if (info == nullptr)
        return false;
    // Read before the destructor runs and the slot goes back to the pool.
    const bool notify = (info->flags & kTransformInfoBeingRemoved) == 0;
    node.transformInfo = nullptr;
    info->~TransformInfo();
    SceneSlotPool().Deallocate(info);
    --gLiveTransformInfos;
    ++gTransformInfoReleases;
    return notify;
}

void ReleaseTransformInfo(SceneNode& node)
{
    // Detaching comes first, so whatever the notification triggers finds the node already without
    // a record.
    if (DetachTransformInfo(node) && node.renderer != nullptr)
        node.renderer->RendererBecameInvisible();
}

Culler::Culler(dynamic_array<TransformInfo*>& visibleList) : m_VisibleList(&visibleList)
{
    LiveCullers().insert(this);
}

Culler::~Culler()
{
    Flush();
    LiveCullers().erase(this);
}

void Culler::Flush()
{
    // An empty list holds nothing that a render in progress could still use, so only a filled one
    // is reported; the clearing happens either way.
    if (gRenderDepth != 0 && !m_VisibleList->empty())
        ErrorString(kFlushWhileRendering);
    m_VisibleList->clear();
}

void Culler::FlushAllCullers()
{
    if (gRenderDepth != 0)
        ErrorString(kFlushWhileRendering);
    // Every list is cleared first because the entries point into the records that the scene gives
    // back next.
    for (Culler* culler : LiveCullers())
        culler->m_VisibleList->clear();
    if (Talmar::Scene* scene = Talmar::GetScenePtr())
        scene->ReleaseAllTransformInfos();
}

void Culler::NodeVisible(void* userData, SceneNode& node)
{
    Culler& culler = *static_cast<Culler*>(userData);
    // An intermediate renderer holds its own record for its one frame.
    if (node.renderer != nullptr && !node.renderer->IsRendererComponent())
    {
        if (node.transformInfo != nullptr)
            culler.m_VisibleList->push_back(node.transformInfo);
        return;
    }
    const bool created = EnsureTransformInfo(node, culler.m_Frame);
    TransformInfo* info = node.transformInfo;
    if (info == nullptr)
        return;
    if (Renderer* renderer = ComponentOf(node))
    {
        // The ID is stored instead of the pointer because a script called later in Run may destroy
        // the renderer.
        if (created)
            culler.m_BecameVisible.push_back(renderer->GetInstanceID());
        if (info->needsWillRender != 0)
            culler.m_WillRender.push_back(renderer->GetInstanceID());
    }
    else if (created)
        node.renderer->RendererBecameVisible();
    culler.m_VisibleList->push_back(info);
}

// Gathers the records still held by the scene and by this run's intermediate renderers, then
// compacts the list in place, keeping its order. Entries are compared by address and not
// dereferenced, since they may point at released slots.
void Culler::DropReleasedRecords()
{
    Talmar::Scene* scene = Talmar::GetScenePtr();
    std::unordered_set<const TransformInfo*> live;
    if (scene != nullptr)
        scene->CollectTransformInfos(live);
    if (m_CameraIntermediateRenderers != nullptr)
        for (IntermediateRenderer* renderer : *m_CameraIntermediateRenderers)
            if (renderer != nullptr)
                live.insert(renderer->GetSceneNode().transformInfo);
    size_t kept = 0;
    for (TransformInfo* info : *m_VisibleList)
        if (live.count(info) != 0)
            (*m_VisibleList)[kept++] = info;
    m_VisibleList->resize_uninitialized(kept);
}

void Culler::Run(int ownerInstanceID, const Vector3f& position, const Matrix4x4f& worldToClip,
                 std::uint32_t cullingMask, const float layerFarOffsets[32], bool useVisibilityData, int frame,
                 const IntermediateRenderers* cameraIntermediateRenderers)
{
    IncrementRenderDepth();
    // The refusal comes before any member is reset, so the outer run's lists and frame survive a
    // nested call. The depth is lowered again to stay balanced.
    if (m_Busy)
    {
        ErrorString("Recursive culling with the same camera is not possible");
        DecrementRenderDepth();
        return;
    }
    m_Busy = true;
    m_VisibleList->clear();
    m_Frame = frame;
    m_CameraIntermediateRenderers = cameraIntermediateRenderers;
    m_BecameVisible.clear();
    m_WillRender.clear();
    const std::uint32_t releasesBefore = gTransformInfoReleases;

    Talmar::Scene* scene = Talmar::GetScenePtr();
    if (cullingMask != 0 && scene != nullptr)
    {
        SceneCullParameters parameters;
        parameters.cameraPosition = position;
        ExtractProjectionPlanes(worldToClip, parameters.planes);
        parameters.cullingMask = cullingMask;
        const float farDistance = parameters.planes[kPlaneFrustumFar].distance;
        // With a far clip of 1000 and a layer distance of 200 the offset is -800, which brings
        // that layer's plane 800 units nearer than the camera's own.
        for (int i = 0; i < 32; ++i)
            parameters.farPlaneOffsets[i] = farDistance + layerFarOffsets[i];
        parameters.useVisibilityData = useVisibilityData;
        parameters.cameraIntermediateRenderers = cameraIntermediateRenderers;
        parameters.nodeVisible = &Culler::NodeVisible;
        parameters.userData = this;
        scene->Cull(parameters);
    }

    // Scripts run from here on: the owning camera (and with it this culler) may go, and renderers
    // may leave the scene. Each step checks the owner first.
    for (size_t i = 0; i < m_BecameVisible.size(); ++i)
    {
        // A destroyed renderer resolves to null, and an earlier callback may have taken a living
        // one out of the scene; both are skipped.
        Renderer* renderer = dynamic_pptr_cast<Renderer>(Object::IDToPointer(m_BecameVisible[i]));
        if (renderer == nullptr || !renderer->IsVisibleInScene())
            continue;
        renderer->RendererBecameVisible();
        // With the owner gone this culler may be destroyed too, so the exit touches only the
        // global depth and no member, not even m_Busy.
        if (!IsAlive(ownerInstanceID))
        {
            DecrementRenderDepth();
            return;
        }
    }
    for (size_t i = 0; i < m_WillRender.size(); ++i)
    {
        Renderer* renderer = dynamic_pptr_cast<Renderer>(Object::IDToPointer(m_WillRender[i]));
        if (renderer == nullptr || !renderer->IsVisibleInScene())
            continue;
        renderer->SendMessage(kWillRenderObject);
        if (!IsAlive(ownerInstanceID))
        {
            DecrementRenderDepth();
            return;
        }
    }
    if (gTransformInfoReleases != releasesBefore)
        DropReleasedRecords();
    m_Busy = false;
    DecrementRenderDepth();
}
