// Animation: the component that plays animation clips on the transforms, fields and material
// properties below its game object: its clip list and lazily built states, play, cross-fade, blend
// and queue requests, culling by visibility, its membership in the animation manager, and the
// blending data that its sampling pass writes through.
#pragma once

#include "Runtime/Animation/BoundTarget.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Utilities/LinkedList.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AnimationClip;
class AnimationState;
class Animation;
struct AnimationUpdateGuard;

// The renderer calls culling by renderers needs (culling type 1); the engine's renderers answer
// them by default, tests put fakes in their place.
struct AnimationRendererCalls
{
    RendererVisibilityListener* (*getCullingAnimation)(Talmar::Component& renderer) = nullptr;
    void (*setCullingAnimation)(Talmar::Component& renderer, RendererVisibilityListener* animation) = nullptr;
    bool (*isVisible)(Talmar::Component& renderer) = nullptr;
    // The renderer's own instance of its material at the index; null when the index is not below
    // its material count.
    Object* (*getOwnMaterial)(Talmar::Component& renderer, int index) = nullptr;
};
// Installs other calls (tests); a default-constructed table puts the engine's renderers back.
void SetAnimationRendererCalls(const AnimationRendererCalls& calls);
const AnimationRendererCalls& GetAnimationRendererCalls();

class Animation : public Behaviour, public RendererVisibilityListener, public BoundsCullListener
{
    REGISTER_DERIVED_CLASS(Animation, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Animation)
public:
    enum CullingType
    {
        kCullingAlwaysAnimate = 0,
        kCullingBasedOnRenderers = 1,
        kCullingBasedOnClipBounds = 2,
        kCullingBasedOnUserBounds = 3,
    };
    enum PlayMode
    {
        kPlayModeSameLayer = 0,
        kPlayModeQueued = 1, // Play only: queue behind the layer's states
        kPlayModeAllLayers = 4,
    };
    enum QueueMode
    {
        kQueueAfterOthers = 0,
        kQueuePlayNow = 2,
    };
    enum RebuildFlags
    {
        kRebindCurves = 1,
        kResortStates = 2,
    };
    // The frame range that means "the whole clip".
    static const int kNoFirstFrame = -2147483647 - 1;
    static const int kNoLastFrame = 2147483647;

    typedef std::vector<std::unique_ptr<AnimationState>> States;
    typedef std::vector<PPtr<AnimationClip>> Clips;
    struct QueuedState
    {
        int playMode;
        float fadeLength;
        AnimationState* state;
    };

    Animation(BaseAllocator* allocator, ObjectCreationMode mode);
    ~Animation() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void AttachToManager() override;
    void DetachFromManager() override;

    // ---- Clip list and states ----
    void SetClip(PPtr<AnimationClip> clip) { m_Animation = clip; }
    PPtr<AnimationClip> GetClip() const { return m_Animation; }
    const Clips& GetClips() const { return m_Animations; }
    void SetClips(const Clips& clips);
    int GetClipCount() const { return (int)m_Animations.size(); }
    void AddClip(AnimationClip& clip);
    void AddClip(AnimationClip& clip, const std::string& newName, int firstFrame, int lastFrame, bool addLoopFrame);
    void RemoveClip(AnimationClip& clip);
    void RemoveClipByName(const std::string& name);
    void EnsureStates();
    AnimationState* GetState(const std::string& name);
    int GetStateCount();
    AnimationState* GetStateAtIndex(int index);
    // The list as it stands (not built on demand).
    const States& GetStates() const { return m_States; }

    // ---- Playing ----
    bool Play(AnimationState& state, int mode);
    bool Play(const std::string& name, int mode);
    bool PlayDefault(int mode);
    void CrossFade(AnimationState& state, float fadeLength, int playMode, bool clearQueuedOnSameLayer);
    void CrossFade(const std::string& name, float fadeLength, int playMode);
    void Blend(AnimationState& state, float targetWeight, float fadeLength);
    void Blend(const std::string& name, float targetWeight, float fadeLength);
    AnimationState* CrossFadeQueued(AnimationState& state, float fadeLength, int queueMode, int playMode);
    AnimationState* CrossFadeQueued(const std::string& name, float fadeLength, int queueMode, int playMode);
    const std::vector<QueuedState>& GetQueued() const { return m_Queued; }

    // ---- Stopping and queries ----
    void Stop();
    void StopByName(const std::string& name);
    void Rewind();
    void RewindByName(const std::string& name);
    bool IsPlaying() const;
    bool IsPlayingByName(const std::string& name);
    void Sample();
    void SyncLayer(int layer);
    void SetWrapMode(int mode);
    int GetWrapMode() const { return m_WrapMode; }
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }

    // ---- Culling and timing ----
    // The stored type; one outside 0-3 (bad data) acts as 0.
    int GetCullingType() const { return (unsigned)m_CullingType <= 3u ? m_CullingType : kCullingAlwaysAnimate; }
    void SetCullingType(int type);
    const AABB& GetUserAABB() const { return m_UserAABB; }
    void SetUserAABB(const AABB& box) { m_UserAABB = box; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool animatePhysics);
    bool IsVisible() const { return m_Visible; }
    void SetVisibleFromScene(bool visible) override { ApplyVisibility(visible); }
    void SetVisibleFromRenderers(bool visible) { ApplyVisibility(visible); }
    void RefreshVisibilityFromRenderers();
    void ForgetCullRenderer(Talmar::Component& renderer);
    void GetCullingWorldBounds(AABB& out) const override;
    // The scene's culling (BoundsCullListener).
    Object& GetCullObject() override { return *this; }
    int GetCullLayer() const override;
    const AABB& GetClipBoundsUnion() const { return m_ClipBoundsUnion; }
    const std::vector<Talmar::Component*>& GetCullRenderers() const { return m_CullRenderers; }
    bool IsInSceneCullList() const { return m_SceneCullEntry.node.IsInList(); }

    // The renderers' calls (RendererVisibilityListener).
    void SetVisibleFromRenderer() override { SetVisibleFromRenderers(true); }
    void CheckRendererVisibleState() override { RefreshVisibilityFromRenderers(); }
    void RemoveContainedRenderer(Renderer& renderer) override;

    // ---- The per-update step (the animation manager) ----
    void AdvanceToTime(double time);
    ListNode<Animation>& GetManagerLink() { return m_ManagerLink; }

    // ---- Blending and sampling ----
    void ApplyStates();
    void RebindCurves();
    void DropBindings();
    void SortStates();
    bool CollectContributingStates();
    // Both answer false when a script woken by a field write destroyed the component or one of its
    // targets: the pass then stops.
    bool BlendMasked();
    bool BlendPerCurve();
    void ApplyAdditiveStates();
    void NotifyTouchedTransforms();
    std::uint32_t GetRebuildFlags() const { return m_RebuildFlags; }
    const std::vector<BoundTarget>& GetBoundTargets() const { return m_BoundTargets; }
    int GetContributingCount() const { return m_ContributingCount; }

private:
    // An all-states or layer search of the longest remaining time of the enabled states.
    void LongestRemainingTime(int layer, float& all, float& onLayer) const;
    bool StartDueQueuedStates();
    void SyncLayerNow(int layer);
    AnimationState* CloneForQueue(AnimationState& state);
    bool HasState(const AnimationState& state) const;
    // Removes the state from the list, with its queue entries, and deletes it.
    void DeleteStateAt(size_t index);
    void DropQueueEntriesOf(const AnimationState& state);
    void RecomputeClipBoundsUnion();
    void CollectCullRenderers();
    void ReleaseCullRenderers();
    void RegisterSceneCullEntry();
    // The set-up of the current culling type: the clip-bounds union and the scene entry for the
    // bounds types, the cull renderers for culling by renderers once there are states.
    void EnterCullingType();
    // Tells the last field-written object (when another one follows, or at the end with 0) that
    // animated values were written; false when its script destroyed this component or a target.
    bool NotifyWrittenObject(int& remembered, int next, int selfID, unsigned generation);
    void ApplyVisibility(bool visible);
    void ReportNotFound(const std::string& name) const;
    void ReportNotAttached(const AnimationState& state) const;
    // The state's wrap mode from its clip, or the component's when the clip's is 0.
    int WrapModeFor(const AnimationClip& clip) const;
    // Appends a set-up state for the clip under the name.
    AnimationState& AppendState(const std::string& name, AnimationClip& clip);
    static void OnBoundObjectDestroyed(void* userData, Object* target);

    PPtr<AnimationClip> m_Animation;
    Clips m_Animations;
    int m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    int m_CullingType = kCullingAlwaysAnimate;
    AABB m_UserAABB;

    States m_States;
    std::uint32_t m_RebuildFlags = 0;
    std::vector<QueuedState> m_Queued;
    std::set<int> m_SyncedLayers;
    bool m_Visible = false;
    ListNode<Animation> m_ManagerLink;
    std::vector<Talmar::Component*> m_CullRenderers;
    AnimationCullEntry m_SceneCullEntry;
    AABB m_ClipBoundsUnion;

    std::vector<BoundTarget> m_BoundTargets;
    std::vector<MaterialSlotTarget> m_MaterialSlots;
    std::vector<Transform*> m_TopmostTransforms;
    int m_ChannelMask = 0;
    AnimationState* m_Contributing[32] = {};
    int m_ContributingCount = 0;
    // Counts rebindings and dropped bindings: a pass that called out checks it before going on.
    unsigned m_BindingGeneration = 0;
    // Set while AdvanceToTime runs: a removal asked for by an event handler only marks the state,
    // and a destruction hands the states to the running update.
    AnimationUpdateGuard* m_UpdateGuard = nullptr;
    // The states that stopped in the running AdvanceToTime (which runs once at a time on a
    // component); kept between updates so that a crowd's cross-fades allocate nothing.
    std::vector<AnimationState*> m_StoppedScratch;
};
