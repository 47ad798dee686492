// Talmar::Scene: the renderer lists, the level's visibility data and its index table, the per-frame
// release of records no camera saw, and the culling pass over the registry.
#include "Runtime/Camera/Scene.h"

#include "Runtime/Camera/IntermediateRenderer.h"

#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/PVSData.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

using namespace Talmar;

// Keeps the level's renderer nodes in two intrusive lists, one for nodes that hold a place in the
// visibility table and one for the rest, and feeds those that pass the layer, frustum and
// visibility tests to a callback. Loading decodes the visibility stream and marks the index table
// stale; the next cull rebuilds the table, which moves the listed nodes from the dynamic list to
// the visibility list. ReleaseInvisibleNodes belongs between the culls of one frame and those of
// the next, because it compares the records' frame stamps and resets the animations' seen marks.
// Calls that can run scripts are gathered by instance ID first and made after the list walk.
IMPLEMENT_CLASS(Scene)
IMPLEMENT_OBJECT_SERIALIZE(Scene)

namespace
{
// The visible-object indices of a cell go on the stack below this many bytes.
const size_t kStackIndexBytes = 2000;

// Tells the animations of the cull list that no camera saw since the last call; clears the marks.
void HideUnseenAnimations();

Renderer* ComponentOf(const SceneNode& node)
{
    // Checked before the cast because a node may also belong to a BaseRenderer that is no Renderer
    // component, for which the static_cast would be invalid. Callers take null to mean there is no
    // component to address by instance ID.
    if (node.renderer == nullptr || !node.renderer->IsRendererComponent())
        return nullptr;
    return static_cast<Renderer*>(node.renderer);
}
} // namespace

Scene::Scene(BaseAllocator* allocator, ObjectCreationMode mode) : LevelGameManager(allocator, mode) {}

Scene::~Scene()
{
    m_IntermediateRenderers.Clear(0);
    // Renderers that outlive the level (kept across a load) leave it silently and wait on the update
    // list, so that they enter the next level's scene instead of vanishing.
    for (List<SceneNode>* list : {&m_DynamicNodes, &m_VisibilityNodes})
    {
        for (ListNode<SceneNode>& link : *list)
        {
            SceneNode& node = *link.GetData();
            if (node.transformInfo != nullptr)
                DetachTransformInfo(node);
            link.RemoveFromList();
            node.sceneIndex = -1;
            // Done after the link has left the list and the index is reset, so the renderer is
            // already out of this scene when it is marked dirty.
            if (Renderer* renderer = ComponentOf(node))
                renderer->SetDirty(true);
        }
    }
}

template <class TransferFunction> void Scene::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The raw stream and the renderer array are what is serialized. The decoded data and the index
    // table are derived from them by LoadPVSData and the next rebuild, so a change to either field
    // needs LoadPVSData again.
    TRANSFER(m_PVSData);
    TRANSFER(m_PVSObjectsArray);
}

void Scene::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    LoadPVSData();
}

std::string Scene::DescribeLevel() const
{
    if (PersistentManager* manager = GetPersistentManagerPtr())
    {
        SerializedObjectIdentifier identifier;
        if (manager->InstanceIDToSerializedObjectIdentifier(GetInstanceID(), identifier))
            return manager->GetPathName(identifier.serializedFileIndex);
    }
    return "(not loaded from a file)";
}

void Scene::LoadPVSData()
{
    m_DecodedPVSData.reset();
    // Nodes placed by the previous data return to the dynamic list with index -1. Without the
    // reset RebuildPVSIndexTable would skip them as already placed, and with no usable new data
    // they are simply culled as dynamic nodes.
    for (ListNode<SceneNode>& link : m_VisibilityNodes)
    {
        link.GetData()->sceneIndex = -1;
        m_DynamicNodes.push_back(link);
    }
    m_NodeByVisibilityIndex.clear();
    m_IndexTableStale = false;
    if (m_PVSData.empty())
        return;
    std::string reason;
    const PVSData::DecodeResult result =
        PVSData::Decode(m_PVSData.data(), m_PVSData.size(), m_PVSObjectsArray.size(), m_DecodedPVSData, reason);
    // The table is not filled here but left to the next cull, since the rebuild passes over
    // renderers that are not in the scene at that moment.
    if (result == PVSData::kDecoded)
        m_IndexTableStale = true;
    else if (result == PVSData::kRefused)
        ReportLogEntryString(FormatString("The visibility data of level '%s' is damaged (%s); the level is culled "
                                       "without it.",
                                       DescribeLevel().c_str(), reason.c_str()), 0, __FILE__, __LINE__, kError, GetInstanceID());
}

void Scene::RebuildPVSIndexTable()
{
    m_IndexTableStale = false;
    // The table is as long as the object array, so position i in one means position i in the
    // other. Places whose renderer is missing, not in the scene or listed earlier stay null.
    m_NodeByVisibilityIndex.assign(m_PVSObjectsArray.size(), nullptr);
    for (size_t i = 0; i < m_PVSObjectsArray.size(); ++i)
    {
        Renderer* renderer = m_PVSObjectsArray[i];
        if (renderer == nullptr)
            continue;
        SceneNode& node = renderer->GetSceneNode();
        // A renderer listed twice keeps its first position.
        if (!node.IsInScene() || node.sceneIndex != -1)
            continue;
        // A node has a single link, so joining this list takes it out of the dynamic one and the
        // cull does not meet it twice. A renderer added after the rebuild stays dynamic until the
        // table is rebuilt again.
        m_VisibilityNodes.push_back(node.sceneLink);
        node.sceneIndex = static_cast<int>(i);
        m_NodeByVisibilityIndex[i] = &node;
    }
}

SceneNode* Scene::GetNodeForVisibilityIndex(int index) const
{
    // The cast also rejects negative indices: -1 becomes the largest size_t, which is beyond any
    // table size.
    if (static_cast<size_t>(index) >= m_NodeByVisibilityIndex.size())
        return nullptr;
    return m_NodeByVisibilityIndex[index];
}

void Scene::AddRenderer(BaseRenderer& renderer)
{
    SceneNode& node = renderer.GetSceneNode();
    node.transformInfo = nullptr;
    node.renderer = &renderer;
    // Needs node.renderer set first: with a null renderer the refresh would leave the old box in
    // place and still clear the stale mark.
    node.RefreshWorldAABB();
    node.layer = renderer.GetLayer();
    // A renderer coming back (or kept from another level) holds no place in this level's table.
    node.sceneIndex = -1;
    m_DynamicNodes.push_back(node.sceneLink);
}

void Scene::RemoveRenderer(SceneNode& node)
{
    if (node.transformInfo != nullptr)
    {
        // The flag has to be on the record before it is released, as it marks a release without
        // the became-invisible notification.
        node.transformInfo->flags |= kTransformInfoBeingRemoved;
        ReleaseTransformInfo(node);
    }
    node.sceneLink.RemoveFromList();
    // An index of -1 turns into a huge value and fails the size test. The comparison with the node
    // itself keeps an outdated index from clearing another renderer's place.
    const size_t index = static_cast<size_t>(node.sceneIndex);
    if (index < m_NodeByVisibilityIndex.size() && m_NodeByVisibilityIndex[index] == &node)
        m_NodeByVisibilityIndex[index] = nullptr;
    node.sceneIndex = -1;
}

void Scene::RefreshRendererBounds(SceneNode& node)
{
    node.RefreshWorldAABB();
    if (node.transformInfo != nullptr)
        node.transformInfo->flags |= kTransformInfoMatrixStale | kTransformInfoBoundsStale;
}

void Scene::MarkRendererBoundsStale(SceneNode& node)
{
    // Unlike RefreshRendererBounds this computes nothing, so several moves between two reads cost
    // one bounds computation. The record's flags are set in both cases because its matrix is out
    // of date either way.
    node.MarkWorldAABBStale();
    if (node.transformInfo != nullptr)
        node.transformInfo->flags |= kTransformInfoMatrixStale | kTransformInfoBoundsStale;
}

void SceneNode::RefreshWorldAABB() const
{
    worldAABBStale = false;
    if (renderer != nullptr)
        renderer->GetWorldAABB(worldAABB);
}

// Culling tests this copy and does not ask the renderer, so a layer change has no effect on
// culling until this runs.
void Scene::RefreshRendererLayer(SceneNode& node) { node.layer = node.renderer->GetLayer(); }

void Scene::ReleaseInvisibleNodes(int frame)
{
    ReleaseTransformInfos(true, static_cast<std::uint16_t>(frame));
    HideUnseenAnimations();
}

// The frame passed is ignored when onlyUnseen is false. The animations' seen marks are left alone
// here.
void Scene::ReleaseAllTransformInfos() { ReleaseTransformInfos(false, 0); }

void Scene::NodeOrder::Finish(size_t met, List<SceneNode>& list)
{
    // The count catches what Meet cannot: if the last of five nodes is gone, the four met all
    // match, yet 4 differs from 5 and the order is taken again. Otherwise the stored order is kept
    // and the list is not walked a second time.
    if (!m_Held || met != m_Nodes.size())
    {
        m_Nodes.clear();
        for (ListNode<SceneNode>& link : list)
            m_Nodes.push_back(link.GetData());
    }
    m_Held = true;
}

void Scene::ReleaseTransformInfos(bool onlyUnseen, std::uint16_t frame)
{
    // Records are detached first and the renderers told afterwards by instance ID: their scripts may
    // change the lists or destroy renderers.
    m_PendingInvisible.clear();
    const std::pair<List<SceneNode>*, NodeOrder*> lists[] = {{&m_DynamicNodes, &m_DynamicOrder},
                                                             {&m_VisibilityNodes, &m_VisibilityOrder}};
    for (const auto& [list, order] : lists)
    {
        order->Walk(*list, [&](SceneNode& node) {
            // The stamp holds the low 16 bits of the frame number, so the caller narrows its frame
            // the same way: frame 65541 is compared as 5. A record stamped with that frame is
            // kept.
            if (node.transformInfo == nullptr || (onlyUnseen && node.transformInfo->lastVisibleFrame == frame))
                return;
            if (!DetachTransformInfo(node))
                return;
            // Component renderers are queued by ID and told after both walks. The others have no
            // ID to queue here and are told at once, while the walk is still going on.
            if (Renderer* renderer = ComponentOf(node))
                m_PendingInvisible.push_back(renderer->GetInstanceID());
            else
                node.renderer->RendererBecameInvisible();
        });
    }
    std::vector<int> pending;
    // The queue is moved to a local because a script may start another release, which clears and
    // refills m_PendingInvisible while this loop is still reading.
    pending.swap(m_PendingInvisible);
    for (int instanceID : pending)
        if (Renderer* renderer = dynamic_pptr_cast<Renderer>(Object::IDToPointer(instanceID)))
            renderer->RendererBecameInvisible();
    // Keep the capacity for the next frame unless a script started another release meanwhile.
    if (m_PendingInvisible.empty())
    {
        pending.clear();
        m_PendingInvisible.swap(pending);
    }
}

int Scene::FindPVSCell(const Vector3f& position) const
{
    return m_DecodedPVSData ? m_DecodedPVSData->FindCell(position) : -1;
}

namespace
{
struct CullState
{
    const SceneCullParameters& p;
    Plane planes[kPlaneFrustumNum];
    const PVSData* data;
    int cell;

    // Masking with 31 keeps the shift in InMask and the index into farPlaneOffsets within 0 to 31.
    static unsigned LayerIndex(int nodeLayer) { return static_cast<unsigned>(nodeLayer) & 31u; }
    bool InMask(int nodeLayer) const { return (p.cullingMask & (1u << LayerIndex(nodeLayer))) != 0; }
    // The bounds of something on a layer in the mask.
    bool BoundsPass(int nodeLayer, const AABB& bounds, bool testVisibility)
    {
        // The far plane is overwritten before each test, so nothing carries over from the previous
        // node's layer. This changes the state's own copy of the planes, not the caller's
        // parameters.
        planes[kPlaneFrustumFar].distance = p.farPlaneOffsets[LayerIndex(nodeLayer)];
        if (!IntersectAABBFrustum(bounds, planes))
            return false;
        // With no data, or a camera outside all cells, passing the frustum is enough.
        if (testVisibility && data != nullptr && cell != -1)
            return data->IsAABBVisible(cell, bounds.GetMin(), bounds.GetMax());
        return true;
    }
    // The layer is tested first: a camera that draws few layers (the HUD's) reads no bounds of the
    // others, nor brings them up to date.
    bool Passes(const SceneNode& node, bool testVisibility)
    {
        return InMask(node.layer) && BoundsPass(node.layer, node.GetWorldAABB(), testVisibility);
    }
};

// An animation to tell, with its object's instance ID: the calls run scripts that may destroy it.
struct PendingAnimation
{
    BoundsCullListener* listener;
    Object* object;
    int instanceID;
};

PendingAnimation PendingOf(BoundsCullListener& listener)
{
    Object& object = listener.GetCullObject();
    return PendingAnimation{&listener, &object, object.GetInstanceID()};
}

void TellAnimations(const std::vector<PendingAnimation>& pending, bool visible)
{
    // The stored pointer is compared, not followed, until the ID lookup shows the object still
    // exists. An earlier entry's scripts may have destroyed it.
    for (const PendingAnimation& entry : pending)
        if (Object::IDToPointer(entry.instanceID) == entry.object)
            entry.listener->SetVisibleFromScene(visible);
}

// The animations not yet seen this frame that pass the test are marked seen first, then told.
void CullAnimations(CullState& state)
{
    std::vector<PendingAnimation> seen;
    for (ListNode<AnimationCullEntry>& link : GetAnimationCullList())
    {
        AnimationCullEntry& entry = *link.GetData();
        if (entry.seenThisFrame != 0)
            continue;
        const int layer = entry.animation->GetCullLayer();
        if (!state.InMask(layer))
            continue;
        AABB bounds;
        entry.animation->GetCullingWorldBounds(bounds);
        if (!state.BoundsPass(layer, bounds, true))
            continue;
        // Set before any animation is told, so later cameras in the frame, or a cull started from
        // a script, skip this entry.
        entry.seenThisFrame = 1;
        seen.push_back(PendingOf(*entry.animation));
    }
    TellAnimations(seen, true);
}

void HideUnseenAnimations()
{
    std::vector<PendingAnimation> unseen;
    for (ListNode<AnimationCullEntry>& link : GetAnimationCullList())
    {
        AnimationCullEntry& entry = *link.GetData();
        if (entry.seenThisFrame == 0)
            unseen.push_back(PendingOf(*entry.animation));
        // Cleared for seen and unseen entries alike, so the next frame's culls start afresh. An
        // animation that stays unseen is told so again on the next call.
        entry.seenThisFrame = 0;
    }
    TellAnimations(unseen, false);
}
} // namespace

List<AnimationCullEntry>& GetAnimationCullList()
{
    // One list serves the whole program and does not belong to a Scene, so its entries survive a
    // level change.
    static List<AnimationCullEntry> list;
    return list;
}

void Scene::Cull(const SceneCullParameters& parameters)
{
    // A counter and not a flag: if a callback or script starts a nested cull, IsCulling stays true
    // until the outermost one ends.
    ++m_CullingDepth;
    // Must come before the walks below, since the rebuild moves nodes between the two lists they
    // follow.
    if (m_IndexTableStale)
        RebuildPVSIndexTable();
    CullState state{parameters, {}, m_DecodedPVSData.get(), -1};
    for (int i = 0; i < kPlaneFrustumNum; ++i)
        state.planes[i] = parameters.planes[i];
    // Without this the cell stays -1, which turns off the visibility data for the whole pass: the
    // visibility list is walked in full and dynamic nodes are tested against the frustum alone.
    if (parameters.useVisibilityData)
        state.cell = FindPVSCell(parameters.cameraPosition);

    // Comes before the renderers are tested, because an animation that becomes visible may advance
    // and move them.
    CullAnimations(state);

    // Renderers with a visibility index.
    if (state.cell == -1 || state.data == nullptr)
    {
        m_VisibilityOrder.Walk(m_VisibilityNodes, [&](SceneNode& node) {
            // No visibility test is asked for, here or in the indexed branch: here no cell
            // applies, and there the cell's own list has already answered it.
            if (state.Passes(node, false))
                parameters.nodeVisible(parameters.userData, node);
        });
    }
    else
    {
        const int count = state.data->CountVisibleObjects(state.cell);
        if (count > 0)
        {
            const size_t bytes = static_cast<size_t>(count) * sizeof(int);
            int stackIndices[kStackIndexBytes / sizeof(int)];
            std::vector<int> heapIndices;
            int* indices = stackIndices;
            // With 4-byte ints the stack array holds 500 indices. A count of 499 takes 1996 bytes
            // and stays on the stack; 500 takes 2000 and goes to the heap.
            if (bytes >= kStackIndexBytes)
            {
                heapIndices.resize(static_cast<size_t>(count));
                indices = heapIndices.data();
            }
            state.data->GetVisibleObjects(state.cell, indices);
            for (int i = 0; i < count; ++i)
            {
                SceneNode* node = GetNodeForVisibilityIndex(indices[i]);
                // Null is normal here: the data may name a renderer that was removed or was not in
                // the scene when the table was built.
                if (node != nullptr && state.Passes(*node, false))
                    parameters.nodeVisible(parameters.userData, *node);
            }
        }
    }

    m_DynamicOrder.Walk(m_DynamicNodes, [&](SceneNode& node) {
        if (state.Passes(node, true))
            parameters.nodeVisible(parameters.userData, node);
    });

    // Intermediate renderers: the shared ones, then the camera's.
    const IntermediateRenderers* lists[2] = {&m_IntermediateRenderers, parameters.cameraIntermediateRenderers};
    for (const IntermediateRenderers* list : lists)
    {
        if (list == nullptr)
            continue;
        for (IntermediateRenderer* renderer : *list)
        {
            if (renderer == nullptr)
                continue;
            SceneNode& node = renderer->GetSceneNode();
            // Intermediate renderers have no place in the index table, so they are tested by
            // bounds against the visibility data, as dynamic nodes are.
            if (state.Passes(node, true))
                parameters.nodeVisible(parameters.userData, node);
        }
    }
    --m_CullingDepth;
}

void Scene::CollectTransformInfos(std::unordered_set<const TransformInfo*>& out)
{
    for (List<SceneNode>* list : {&m_DynamicNodes, &m_VisibilityNodes})
        for (ListNode<SceneNode>& link : *list)
            if (link.GetData()->transformInfo != nullptr)
                out.insert(link.GetData()->transformInfo);
    for (IntermediateRenderer* renderer : m_IntermediateRenderers)
        if (renderer != nullptr)
            out.insert(renderer->GetSceneNode().transformInfo);
}

size_t Scene::GetDynamicNodeCount() const { return m_DynamicNodes.size(); }
size_t Scene::GetVisibilityNodeCount() const { return m_VisibilityNodes.size(); }

Scene* Talmar::GetScenePtr() { return static_cast<Scene*>(GetManagerPtrFromContext(ManagerContext::kScene)); }
// A reference cannot report a missing scene, so code that may run while no level is loaded should
// use GetScenePtr and test for null.
Scene& Talmar::GetScene() { return *static_cast<Scene*>(GetManagerFromContext(ManagerContext::kScene)); }
