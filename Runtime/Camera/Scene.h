// Talmar::Scene: the per-level registry of the renderers culling looks at, with the level's
// precomputed visibility data (the m_PVSData stream and the renderers it names, m_PVSObjectsArray).
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/Prefetch.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class BaseRenderer;
class PVSData;
class Renderer;

// What one culling pass over the scene needs: the camera, its frustum planes (left, right, bottom,
// top, near, far), the layers it sees, the far plane of each layer, and the callback that
// receives every node that passes.
struct SceneCullParameters
{
    Vector3f cameraPosition;
    Plane planes[kPlaneFrustumNum];
    UInt32 cullingMask = 0;
    float farPlaneOffsets[32] = {}; // per layer: the far plane's distance that places it at the layer's far distance
    bool useVisibilityData = true;
    // The intermediate renderers of the camera being culled, after the scene's own; may be null.
    const IntermediateRenderers* cameraIntermediateRenderers = nullptr;
    void (*nodeVisible)(void* userData, SceneNode& node) = nullptr;
    void* userData = nullptr;
};

// What an animation that culls by its own bounds (clip or user bounds, not its renderers) gives the
// cameras' culling, and what it hears back.
class BoundsCullListener
{
public:
    virtual ~BoundsCullListener() = default;
    // The object behind the listener, checked by instance ID after every call into it.
    virtual Object& GetCullObject() = 0;
    virtual int GetCullLayer() const = 0;
    virtual void GetCullingWorldBounds(AABB& out) const = 0;
    // Seen by a camera this frame (true), or by none in the last frame (false). Becoming visible
    // may advance the animation, whose events run scripts.
    virtual void SetVisibleFromScene(bool visible) = 0;
};

// The entry of one bounds-culled animation in the scene's animation-cull list.
struct AnimationCullEntry
{
    explicit AnimationCullEntry(BoundsCullListener* owner) : animation(owner), node(this) {}
    BoundsCullListener* animation;
    ListNode<AnimationCullEntry> node;
    std::uint8_t seenThisFrame = 0;
};
// The animation-cull list: every camera's cull of the scene tests the entries not yet seen this
// frame; early in the next frame the entries no camera saw are told they are not visible.
List<AnimationCullEntry>& GetAnimationCullList();

namespace Talmar
{
class Scene : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(Scene, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE(Scene)
public:
    Scene(BaseAllocator* allocator, ObjectCreationMode mode);
    // Renderers still in the lists leave them silently and wait for the next level's scene.
    ~Scene() override;

    // Decodes m_PVSData (a refused stream is logged once, naming the level's file).
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // ---- Renderer nodes.
    // Bounds, layer and renderer filled in; the node goes to the end of the dynamic list with no
    // visibility index.
    void AddRenderer(BaseRenderer& renderer);
    // A visible node's record is released without notification; the node leaves its list and the
    // visibility table (its own entry only) and keeps no visibility index.
    void RemoveRenderer(SceneNode& node);
    // New world bounds; a visible node's matrix and bounds are marked stale.
    void RefreshRendererBounds(SceneNode& node);
    // The renderer moved: its bounds are computed when next read, its record refreshed by the next cull.
    void MarkRendererBoundsStale(SceneNode& node);
    void RefreshRendererLayer(SceneNode& node);

    // ---- Visibility over frames.
    // Early in every frame: every node whose record was not seen in `frame` (16-bit compare) loses
    // it and its renderer receives RendererBecameInvisible; every bounds-culled animation no camera
    // saw is told it is not visible, and the animations' seen marks are cleared.
    void ReleaseInvisibleNodes(int frame);
    // Every node loses its record, each renderer receiving RendererBecameInvisible.
    void ReleaseAllTransformInfos();

    // ---- Culling.
    // The cell of the visibility data holding the position; -1 without data.
    int FindPVSCell(const Vector3f& position) const;
    // Every node that passes the layer mask, the frustum with its layer's far plane and, where the
    // camera stands inside the visibility data, the visibility test, goes to the callback.
    void Cull(const SceneCullParameters& parameters);
    bool IsCulling() const { return m_CullingDepth != 0; }

    // ---- Visibility data.
    // The decoded data; null without (valid) data.
    const PVSData* GetPVSData() const { return m_DecodedPVSData.get(); }
    std::vector<UInt8>& GetPVSStream() { return m_PVSData; }
    std::vector<PPtr<Renderer>>& GetPVSObjectsArray() { return m_PVSObjectsArray; }
    // Decodes the stream again (the load step; also for data set from code).
    void LoadPVSData();
    // The node stored for a position of m_PVSObjectsArray (null when none); the table is rebuilt
    // at the start of the next cull after a load.
    SceneNode* GetNodeForVisibilityIndex(int index) const;
    bool IsIndexTableStale() const { return m_IndexTableStale; }
    void RebuildPVSIndexTable();

    // ---- Intermediate renderers drawn by every camera this frame.
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    // After all cameras rendered: every shared intermediate renderer is deleted.
    void ClearIntermediateRenderers() { m_IntermediateRenderers.Clear(0); }

    // Every record the scene's nodes hold (the shared intermediate renderers' own records too).
    void CollectTransformInfos(std::unordered_set<const TransformInfo*>& out);

    // For tests and tools: the two lists' lengths.
    size_t GetDynamicNodeCount() const;
    size_t GetVisibilityNodeCount() const;

private:
    // The nodes of one of the scene's lists in the order a walk last met them, for asking for the
    // nodes a walk meets next: the list's links lie in the renderers, apart in memory, and each is
    // read through the one before. Hints only: the walks follow the list itself, so an order gone
    // stale (a node added or gone since) only makes the hints miss until it is taken again.
    class NodeOrder
    {
    public:
        // For the node a walk meets at the place given.
        void Meet(size_t at, const SceneNode& node)
        {
            if (at + kAhead < m_Nodes.size())
                PrefetchBytes(m_Nodes[at + kAhead], sizeof(SceneNode));
            if (m_Held && (at >= m_Nodes.size() || m_Nodes[at] != &node))
                m_Held = false;
        }
        // After a walk that met the count of nodes given: the order is taken again when it did not hold.
        void Finish(size_t met, List<SceneNode>& list);
        // Walks the list itself, calling `visit` (SceneNode&) on each node, with the hints above.
        template <class Visit> void Walk(List<SceneNode>& list, const Visit& visit)
        {
            size_t at = 0;
            for (ListNode<SceneNode>& link : list)
            {
                Meet(at++, *link.GetData());
                visit(*link.GetData());
            }
            Finish(at, list);
        }

    private:
        static constexpr size_t kAhead = 8;
        std::vector<const SceneNode*> m_Nodes;
        bool m_Held = true;
    };

    std::string DescribeLevel() const;
    // Detaches the records (every one, or those not seen in the frame), then tells their renderers.
    void ReleaseTransformInfos(bool onlyUnseen, std::uint16_t frame);

    std::vector<SceneNode*> m_NodeByVisibilityIndex;
    IntermediateRenderers m_IntermediateRenderers;
    std::vector<PPtr<Renderer>> m_PVSObjectsArray;
    mutable List<SceneNode> m_DynamicNodes;
    mutable List<SceneNode> m_VisibilityNodes;
    NodeOrder m_DynamicOrder;
    NodeOrder m_VisibilityOrder;
    std::vector<UInt8> m_PVSData;
    std::unique_ptr<PVSData> m_DecodedPVSData;
    std::vector<int> m_PendingInvisible; // renderers owed "became invisible", by instance ID
    int m_CullingDepth = 0;
    bool m_IndexTableStale = false;
};

// The scene of the loaded level (manager slot 17); null while no level holds one.
Scene* GetScenePtr();
Scene& GetScene();
} // namespace Talmar
