// The animation component: its stored form, clip list and states, play, cross-fade, blend and queue
// requests, the per-update step, culling by visibility and its membership in the animation manager.
#include "Runtime/Animation/Animation.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Plays animation clips on a component by keeping one state object per attached clip, plus
// temporary clones for queued requests. Play, CrossFade, Blend and the queue calls change weights,
// enabled flags and queue entries; AdvanceToTime later moves the states on, deletes marked ones,
// starts due queue entries and hands the result to ApplyStates. States are built lazily by
// EnsureStates, and until then AttachToManager keeps the component off the manager's list in a
// running game. Event handlers can call back in during an update, so m_UpdateGuard makes deletions
// wait. Culling decides visibility, which in turn decides whether the component is linked to the
// manager.
IMPLEMENT_CLASS_HAS_INIT(Animation)
IMPLEMENT_OBJECT_SERIALIZE(Animation)

// What AdvanceToTime keeps on its own stack: an event handler may destroy the component while its
// states are still firing, so the destructor hands the states over instead of deleting them.
struct AnimationUpdateGuard
{
    // Set by the destructor. AdvanceToTime tests it after each call that can run foreign code and
    // returns without touching a member, because the component's memory is gone by then.
    bool destroyed = false;
    // Owns the states taken from the dying component. They are freed when the guard leaves
    // AdvanceToTime's scope, which is after the state's own UpdateTime call has returned.
    Animation::States orphans;
};

namespace
{
// ---- The engine's renderers behind the culling calls ----
RendererVisibilityListener* EngineCullingAnimation(Talmar::Component& renderer)
{
    // The cast is unchecked, so the component passed in must really be a Renderer.
    // CollectCullRenderers meets this by looking components up with CLASS_Renderer.
    return static_cast<Renderer&>(renderer).GetCullingAnimation();
}
void EngineSetCullingAnimation(Talmar::Component& renderer, RendererVisibilityListener* animation)
{
    static_cast<Renderer&>(renderer).SetCullingAnimation(animation);
}
bool EngineRendererVisible(Talmar::Component& renderer) { return static_cast<Renderer&>(renderer).IsVisibleInScene(); }
// Gives the renderer its own instance of the material in a slot, so that changes to it stay with
// this renderer. An index outside the slots returns null.
Object* EngineOwnMaterial(Talmar::Component& component, int index)
{
    Renderer& renderer = static_cast<Renderer&>(component);
    if (index < 0 || index >= renderer.GetMaterialCount())
        return nullptr;
    Talmar::Material* material = renderer.GetMaterial(index);
    Talmar::Material* own = Talmar::Material::GetInstantiatedMaterial(material, &renderer);
    // The instance is written back only when it differs from the slot's material, which avoids a
    // needless SetMaterial when the slot already holds its own.
    if (own != nullptr && own != material)
        renderer.SetMaterial(own, index);
    return own;
}

AnimationRendererCalls EngineRendererCalls()
{
    AnimationRendererCalls calls;
    calls.getCullingAnimation = &EngineCullingAnimation;
    calls.setCullingAnimation = &EngineSetCullingAnimation;
    calls.isVisible = &EngineRendererVisible;
    calls.getOwnMaterial = &EngineOwnMaterial;
    return calls;
}

// The culling code below reaches renderers through this table, so replacing it swaps the renderer
// side without changing the component.
AnimationRendererCalls gRendererCalls = EngineRendererCalls();

double CurrentTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

// Appended to the source's name, so a clone of "Run" is called "Run - Queued Clone" and a lookup
// of "Run" still finds the original. StopByName and IsPlayingByName reach clones through the
// parent name instead.
const char* const kQueuedCloneSuffix = " - Queued Clone";
// The meta flag the clip references and play-automatically carry in the type tree.
const TransferMetaFlags kAnimationListFlags = static_cast<TransferMetaFlags>(2048);
} // namespace

const AnimationRendererCalls& GetAnimationRendererCalls() { return gRendererCalls; }

void SetAnimationRendererCalls(const AnimationRendererCalls& calls)
{
    // Only the first pointer is tested: a table without getCullingAnimation restores the engine's
    // functions. The culling code calls the other entries without a null check, so a replacement
    // has to fill them too.
    gRendererCalls = calls.getCullingAnimation != nullptr ? calls : EngineRendererCalls();
}


// ---------------------------------------------------------------------------------------------

Animation::Animation(BaseAllocator* allocator, ObjectCreationMode mode)
    : Behaviour(allocator, mode), m_ManagerLink(this), m_SceneCullEntry(this)
{
}

// Renderers are released first so that none keeps a pointer to this component. The list nodes are
// unlinked at the end for the same reason.
Animation::~Animation()
{
    ReleaseCullRenderers();
    if (m_UpdateGuard != nullptr)
    {
        // Destroyed from an event handler: the firing states live on until the update unwinds, but
        // fire nothing more.
        for (std::unique_ptr<AnimationState>& state : m_States)
            state->SetFlag(AnimationState::kClipHasEvents, false);
        m_UpdateGuard->destroyed = true;
        // The swap leaves m_States empty, so the clear below deletes nothing in this case. Without
        // it, the state whose UpdateTime is still on the call stack would be freed under its own
        // feet.
        m_UpdateGuard->orphans.swap(m_States);
    }
    m_States.clear();
    m_Queued.clear();
    DropBindings();
    m_SceneCullEntry.node.RemoveFromList();
    m_ManagerLink.RemoveFromList();
}

void Animation::InitializeClass()
{
    // Installs AnimationEvent::Fire as the function states use to fire clip events. This is the
    // way by which UpdateTime can reach handlers that call back into the component.
    AnimationState::InitializeClass();
    AnimationState::SetEventFirer(&AnimationEvent::Fire);
}

// The order of the calls and the name strings make up the stored form, so a reordered or renamed
// field no longer matches data already saved. Align has to stay between the flags and
// m_CullingType.
template <class TransferFunction> void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", kAnimationListFlags);
    transfer.Transfer(m_Animations, "m_Animations", kAnimationListFlags);
    TRANSFER(m_WrapMode);
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", kAnimationListFlags);
    TRANSFER(m_AnimatePhysics);
    transfer.Align();
    TRANSFER(m_CullingType);
    transfer.Transfer(m_UserAABB, "m_UserAABB", kHideInEditorMask);
}

// ---- Engine hooks ----

void Animation::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Loading can change the culling type of a component that is already registered, so both kinds
    // of registration are dropped before EnterCullingType makes the one that fits now.
    ReleaseCullRenderers();
    m_SceneCullEntry.node.RemoveFromList();
    EnterCullingType();
    const int playModes = kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad | kActivateAwakeFromLoad;
    // Default play needs a load, creation or activation mode as well as an active object in a
    // running game, so other awakes do not restart the animation. It comes after the culling setup
    // because PlayDefault may build the states and collect renderers.
    if (m_PlayAutomatically && (mode & playModes) != 0 && IsActive() && IsGameRunning())
        PlayDefault(kPlayModeAllLayers);
}

void Animation::Deactivate(DeactivateOperation operation)
{
    // The behaviour's own deactivation is left out on purpose: the component stays on its manager
    // list while its game object is inactive, and with every state stopped its updates change nothing.
    if (operation == kDeprecatedDeactivateToggleForLevelLoad)
        return;
    Stop();
    DropBindings();
}

// Decides membership afresh each time: it unlinks first and links again only if the conditions
// hold. Calling it after a change of visibility can therefore also take the component off the
// list.
void Animation::AttachToManager()
{
    m_ManagerLink.RemoveFromList();
    AnimationManager* manager = GetAnimationManagerPtr();
    if (manager == nullptr)
        return;
    if (IsGameRunning())
    {
        // In a running game the component must be enabled, active, have states, and be either
        // visible or set to animate regardless of culling. A component without states is linked
        // later, when EnsureStates calls back here.
        if (!GetEnabled() || !(m_Visible || GetCullingType() == kCullingAlwaysAnimate) || !IsActive() ||
            m_States.empty())
            return;
        manager->AddAnimation(*this, m_AnimatePhysics);
    }
    else if (IsActive())
        manager->AddAnimation(*this, false);
}

void Animation::DetachFromManager() { m_ManagerLink.RemoveFromList(); }

void Animation::SetAnimatePhysics(bool animatePhysics)
{
    m_AnimatePhysics = animatePhysics;
    // A linked component is added again under the new flag. An unlinked one needs nothing now,
    // since AttachToManager passes the stored flag when it links.
    if (m_ManagerLink.IsInList())
        if (AnimationManager* manager = GetAnimationManagerPtr())
            manager->AddAnimation(*this, animatePhysics);
}

// ---- Clip list and states ----

int Animation::WrapModeFor(const AnimationClip& clip) const
{
    // A clip wrap mode of 0 means the clip sets none, and the component's mode applies. Any other
    // value on the clip wins.
    return clip.GetWrapMode() != 0 ? clip.GetWrapMode() : m_WrapMode;
}

// The returned reference stays valid when m_States grows, because the vector holds pointers and
// the state objects themselves do not move.
AnimationState& Animation::AppendState(const std::string& name, AnimationClip& clip)
{
    m_States.push_back(std::make_unique<AnimationState>());
    AnimationState& state = *m_States.back();
    state.Setup(name, &clip, CurrentTime(), WrapModeFor(clip), false);
    return state;
}

void Animation::SetClips(const Clips& clips)
{
    m_Animations = clips;
    m_RebuildFlags |= kRebindCurves;
}

// Builds the states from the clip list on first need and returns at once when states exist or the
// list is empty. Null clip references are skipped, so there can be fewer states than list entries.
void Animation::EnsureStates()
{
    if (!m_States.empty() || m_Animations.empty())
        return;
    m_States.reserve(m_Animations.size());
    for (const PPtr<AnimationClip>& reference : m_Animations)
        if (AnimationClip* clip = reference)
            AppendState(clip->GetName(), *clip);
    // EnterCullingType skips renderer collection while there are no states, so it is made up for
    // here.
    if (GetCullingType() == kCullingBasedOnRenderers)
        CollectCullRenderers();
    m_RebuildFlags |= kRebindCurves;
    // Has to follow the creation of the states, because AttachToManager refuses a component
    // without any in a running game.
    AttachToManager();
}

// The first state with the name wins. The call may build the states, and the returned pointer is
// owned by m_States, so it is valid only until that state is deleted.
AnimationState* Animation::GetState(const std::string& name)
{
    EnsureStates();
    for (std::unique_ptr<AnimationState>& state : m_States)
        if (state->GetName() == name)
            return state.get();
    return nullptr;
}

int Animation::GetStateCount()
{
    EnsureStates();
    return (int)m_States.size();
}

AnimationState* Animation::GetStateAtIndex(int index)
{
    EnsureStates();
    if (index < 0 || (size_t)index >= m_States.size())
        return nullptr;
    return m_States[(size_t)index].get();
}

bool Animation::HasState(const AnimationState& state) const
{
    for (const std::unique_ptr<AnimationState>& s : m_States)
        if (s.get() == &state)
            return true;
    return false;
}

void Animation::DropQueueEntriesOf(const AnimationState& state)
{
    m_Queued.erase(std::remove_if(m_Queued.begin(), m_Queued.end(),
                                  [&](const QueuedState& q) { return q.state == &state; }),
                   m_Queued.end());
}

void Animation::DeleteStateAt(size_t index)
{
    AnimationState* state = m_States[index].get();
    // Queue entries hold raw pointers into m_States, so they have to go before the state is freed.
    DropQueueEntriesOf(*state);
    // The states behind it move down one place. Loops that delete at an index therefore stay at
    // that index instead of stepping on.
    m_States.erase(m_States.begin() + (std::ptrdiff_t)index);
    m_RebuildFlags |= kResortStates;
    m_ContributingCount = 0;
}

// Deletes the states the predicate picks; while the component is updating (an event handler asked)
// they are only marked, and the update deletes them at its deletion point.
template <class Pick> static void RemoveStatesWhere(Animation::States& states, bool updating, Pick pick,
                                                    const std::function<void(size_t)>& erase)
{
    // The index advances for kept and marked states only. The erase callback must really remove
    // the element at that index, or the loop would test the same state for ever.
    for (size_t i = 0; i < states.size();)
    {
        if (!pick(*states[i]))
        {
            ++i;
            continue;
        }
        if (updating)
        {
            states[i]->SetFlag(AnimationState::kMarkedForDeletion, true);
            ++i;
        }
        else
            erase(i);
    }
}

void Animation::AddClip(AnimationClip& clip) { AddClip(clip, clip.GetName(), kNoFirstFrame, kNoLastFrame, false); }

// Puts a clip on the list under a name, replacing the first entry that already has it. Cropping, a
// loop frame or a new name is applied to a copy, which leaves the source clip unchanged; otherwise
// the source itself is listed.
void Animation::AddClip(AnimationClip& source, const std::string& newName, int firstFrame, int lastFrame,
                        bool addLoopFrame)
{
    AnimationClip* clip = &source;
    // One given bound is enough to count as a range. The short overload passes both "no frame"
    // values and the clip's own name, so it makes no copy.
    const bool ranged = firstFrame != kNoFirstFrame || lastFrame != kNoLastFrame;
    if (addLoopFrame || ranged || newName != source.GetName())
    {
        clip = CreateObjectFromCode<AnimationClip>();
        if (clip == nullptr)
            return;
        CopySerializedObject(source, *clip);
        clip->SetName(newName.c_str());
        if (addLoopFrame || ranged)
            clip->CropToFrameRange(firstFrame, lastFrame, addLoopFrame);
        clip->NotifyChanged();
    }

    bool replaced = false;
    for (PPtr<AnimationClip>& entry : m_Animations)
    {
        AnimationClip* existing = entry;
        if (existing != nullptr && newName == existing->GetName())
        {
            // Assigned in place, so the new clip keeps the old one's position in the list.
            entry = clip;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_Animations.push_back(PPtr<AnimationClip>(clip));

    // With no states yet there is nothing to update, since EnsureStates will build them from the
    // changed list. Otherwise the state of the same name is retired and a new one is appended at
    // the end.
    if (!m_States.empty())
    {
        m_RebuildFlags |= kRebindCurves;
        for (size_t i = 0; i < m_States.size(); ++i)
        {
            if (m_States[i]->GetName() != newName)
                continue;
            if (m_UpdateGuard != nullptr)
            {
                // Renamed out of the way, so the new state is the one found by name from now on.
                m_States[i]->SetFlag(AnimationState::kMarkedForDeletion, true);
                m_States[i]->SetName(std::string());
            }
            else
                DeleteStateAt(i);
            break;
        }
        AppendState(newName, *clip);
    }
    if (GetCullingType() == kCullingBasedOnClipBounds)
        RecomputeClipBoundsUnion();
}

// Removes the list entries for this clip and then the states playing it. A clip that is not on the
// list changes nothing. States are matched by clip pointer, so queued clones, which share their
// source's clip, are removed too.
void Animation::RemoveClip(AnimationClip& clip)
{
    const size_t before = m_Animations.size();
    m_Animations.erase(std::remove_if(m_Animations.begin(), m_Animations.end(),
                                      [&](const PPtr<AnimationClip>& e) { return e.GetInstanceID() == clip.GetInstanceID(); }),
                       m_Animations.end());
    if (m_Animations.size() == before)
        return;
    RemoveStatesWhere(m_States, m_UpdateGuard != nullptr, [&](const AnimationState& s) { return s.GetClip() == &clip; },
                      [this](size_t i) { DeleteStateAt(i); });
    if (GetCullingType() == kCullingBasedOnClipBounds)
        RecomputeClipBoundsUnion();
    m_RebuildFlags |= kRebindCurves;
}

// Compares the names of clips in the list and then the names of states. A queued clone carries the
// suffix in its name, so removing "Run" does not pick the clones of "Run".
void Animation::RemoveClipByName(const std::string& name)
{
    const size_t before = m_Animations.size();
    m_Animations.erase(std::remove_if(m_Animations.begin(), m_Animations.end(),
                                      [&](const PPtr<AnimationClip>& e) {
                                          AnimationClip* clip = e;
                                          return clip != nullptr && name == clip->GetName();
                                      }),
                       m_Animations.end());
    if (m_Animations.size() == before)
        return;
    RemoveStatesWhere(m_States, m_UpdateGuard != nullptr, [&](const AnimationState& s) { return s.GetName() == name; },
                      [this](size_t i) { DeleteStateAt(i); });
    if (GetCullingType() == kCullingBasedOnClipBounds)
        RecomputeClipBoundsUnion();
    m_RebuildFlags |= kRebindCurves;
}

// ---- Playing ----

void Animation::ReportNotFound(const std::string& name) const
{
    ReportLogEntryString(FormatString("The animation state %s could not be played because it couldn't be found!\n"
                                   "Please attach an animation clip with the name '%s' or call this function only for "
                                   "existing animations.",
                                   name.c_str(), name.c_str()),
                      0, __FILE__, __LINE__, kError, GetInstanceID());
}

void Animation::ReportNotAttached(const AnimationState& state) const
{
    ReportLogEntryString(FormatString("The animation state %s could not be played because it is not attached to the "
                                   "animation component!\nYou have to provide an animation state that is attached to "
                                   "the same animation component.",
                                   state.GetName().c_str()),
                         0, __FILE__, __LINE__, kError, GetInstanceID());
}

// Queued mode adds a clone that waits for its layer with a fade length of 0; other modes become an
// immediate cross-fade. False comes back only when the queued request names a state that is not
// attached.
bool Animation::Play(AnimationState& state, int mode)
{
    if (mode == kPlayModeQueued)
        return CrossFadeQueued(state, 0.0F, kQueueAfterOthers, kPlayModeSameLayer) != nullptr;
    CrossFade(state, 0.0F, mode, true);
    return true;
}

bool Animation::Play(const std::string& name, int mode)
{
    if (AnimationState* state = GetState(name))
        Play(*state, mode);
    else
        ReportNotFound(name);
    return true;
}

// Finds the state by clip pointer, not by name. Without a default clip it returns false silently;
// a default clip that has no state is logged.
bool Animation::PlayDefault(int mode)
{
    AnimationClip* clip = m_Animation;
    if (clip == nullptr)
        return false;
    EnsureStates();
    for (std::unique_ptr<AnimationState>& state : m_States)
        if (state->GetClip() == clip)
        {
            Play(*state, mode);
            return true;
        }
    ReportLogEntry("Default clip could not be found in attached animations list.", 0, __FILE__, __LINE__, kLog,
                   GetInstanceID());
    return false;
}

// Raises the requested state to weight 1 and takes the other states in scope down to 0, the scope
// being the requested state's layer or every layer. For example, fading to Run over 0.3 on layer 0
// fades out Walk on layer 0 and leaves Wave on layer 1 alone, unless the all-layers flag is set.
void Animation::CrossFade(AnimationState& requested, float fadeLength, int playMode, bool clearQueuedOnSameLayer)
{
    const bool allLayers = (playMode & kPlayModeAllLayers) != 0;
    const int layer = requested.GetLayer();
    bool found = false;
    for (std::unique_ptr<AnimationState>& s : m_States)
    {
        AnimationState& state = *s;
        if (!allLayers && state.GetLayer() != layer)
            continue;
        if (&state == &requested)
        {
            found = true;
            state.SetEnabled(true);
            // Fade lengths up to 0.001 count as none: the requested state gets its full weight at
            // once, and the others are stopped instead of faded.
            if (fadeLength > 0.001F)
                state.FadeTo(1.0F, fadeLength, false);
            else
                state.SetWeightNow(1.0F, false);
            state.SetEndFadeLength(fadeLength);
        }
        else if (fadeLength > 0.001F)
            state.FadeTo(0.0F, fadeLength, true);
        else
        {
            state.Stop();
            state.SetWeight(0.0F);
        }
    }
    // Waiting clones in scope are cancelled, so an older queued request cannot take over later.
    // StartDueQueuedStates passes false here, because starting one entry must keep those behind
    // it.
    if (clearQueuedOnSameLayer)
    {
        for (size_t i = 0; i < m_Queued.size();)
        {
            AnimationState* clone = m_Queued[i].state;
            if (!allLayers && clone->GetLayer() != layer)
            {
                ++i;
                continue;
            }
            clone->Stop();
            // The clone is still owned by m_States; the next update deletes it. Only its queue
            // entry goes now.
            clone->SetFlag(AnimationState::kMarkedForDeletion, true);
            m_Queued.erase(m_Queued.begin() + (std::ptrdiff_t)i);
        }
    }
    if (!found)
        ReportNotAttached(requested);
}

void Animation::CrossFade(const std::string& name, float fadeLength, int playMode)
{
    if (AnimationState* state = GetState(name))
        CrossFade(*state, fadeLength, playMode, true);
    else
        ReportNotFound(name);
}

// Changes just this one state and leaves the others' weights alone, unlike CrossFade. Attachment
// is checked first, so a foreign state is not modified.
void Animation::Blend(AnimationState& state, float targetWeight, float fadeLength)
{
    if (!HasState(state))
    {
        ReportNotAttached(state);
        return;
    }
    state.SetEnabled(true);
    state.FadeTo(targetWeight, fadeLength, false);
    state.SetEndFadeLength(fadeLength);
}

void Animation::Blend(const std::string& name, float targetWeight, float fadeLength)
{
    if (AnimationState* state = GetState(name))
        Blend(*state, targetWeight, fadeLength);
    else
        ReportNotFound(name);
}

// Makes a second state for the same clip, so that a queued play has its own time and weight even
// while the source is playing. Layer and wrap mode are copied from the source.
AnimationState* Animation::CloneForQueue(AnimationState& source)
{
    EnsureStates();
    if (!HasState(source))
    {
        ReportNotAttached(source);
        return nullptr;
    }
    m_States.push_back(std::make_unique<AnimationState>());
    AnimationState& clone = *m_States.back();
    clone.Setup(source.GetName() + kQueuedCloneSuffix, source.GetClip(), CurrentTime(), source.GetWrapMode(), true);
    clone.SetParentName(source.GetName());
    clone.SetLayer(source.GetLayer());
    clone.ShareCurveSlots(source);
    // The flags raised during setup are taken and dropped on purpose. The clone shares its
    // source's curve slots, so a re-sort is requested below but no rebinding.
    clone.TakeDirtyFlags();
    m_RebuildFlags |= kResortStates;
    return &clone;
}

AnimationState* Animation::CrossFadeQueued(AnimationState& state, float fadeLength, int queueMode, int playMode)
{
    AnimationState* clone = CloneForQueue(state);
    if (clone == nullptr)
        return nullptr;
    // Marks the clone as temporary. The caller gets a pointer to a state that m_States owns and
    // that an update may delete, so it should not be kept beyond the clone's playing.
    clone->SetFlag(AnimationState::kDeleteWhenStopped, true);
    // Any queue mode other than waiting starts the clone now and also clears waiting entries in
    // scope. A waiting clone stays in m_States while its entry holds the fade and play mode for
    // StartDueQueuedStates.
    if (queueMode != kQueueAfterOthers)
        CrossFade(*clone, fadeLength, playMode, true);
    else
        m_Queued.push_back(QueuedState{playMode, fadeLength, clone});
    return clone;
}

AnimationState* Animation::CrossFadeQueued(const std::string& name, float fadeLength, int queueMode, int playMode)
{
    if (AnimationState* state = GetState(name))
        return CrossFadeQueued(*state, fadeLength, queueMode, playMode);
    ReportNotFound(name);
    return nullptr;
}

// ---- Stopping and queries ----

void Animation::Stop()
{
    for (std::unique_ptr<AnimationState>& state : m_States)
        state->Stop();
    // The flags have to be set before the queue is cleared, as the entries are what identifies the
    // waiting clones. The clones themselves are deleted in the next update.
    for (QueuedState& queued : m_Queued)
        queued.state->SetFlag(AnimationState::kMarkedForDeletion, true);
    m_Queued.clear();
}

// Stops the state itself and its clones, the latter by parent name. Clones still waiting are also
// marked for deletion and taken off the queue, so they cannot start later.
void Animation::StopByName(const std::string& name)
{
    for (std::unique_ptr<AnimationState>& state : m_States)
        if (state->GetName() == name || (state->IsClone() && state->GetParentName() == name))
            state->Stop();
    for (size_t i = 0; i < m_Queued.size();)
    {
        if (m_Queued[i].state->GetParentName() != name)
        {
            ++i;
            continue;
        }
        m_Queued[i].state->SetFlag(AnimationState::kMarkedForDeletion, true);
        m_Queued.erase(m_Queued.begin() + (std::ptrdiff_t)i);
    }
}

void Animation::Rewind()
{
    for (std::unique_ptr<AnimationState>& state : m_States)
        state->SetTime(0.0);
}

// Rewinds the first state with exactly this name, so clones keep their time. It does not build
// states; before they exist the call does nothing.
void Animation::RewindByName(const std::string& name)
{
    for (std::unique_ptr<AnimationState>& state : m_States)
        if (state->GetName() == name)
        {
            state->SetTime(0.0);
            return;
        }
}

bool Animation::IsPlaying() const
{
    for (const std::unique_ptr<AnimationState>& state : m_States)
        if (state->GetEnabled())
            return true;
    return false;
}

// A running clone counts as its parent, so a queued replay of "Run" reports "Run" as playing even
// when the original state is disabled.
bool Animation::IsPlayingByName(const std::string& name)
{
    AnimationState* named = GetState(name);
    if (named != nullptr && named->GetEnabled())
        return true;
    for (std::unique_ptr<AnimationState>& state : m_States)
        if (state->GetEnabled() && state->IsClone() && state->GetParentName() == name)
            return true;
    return false;
}

// Applies the current pose without moving time. Dirty flags are collected first so that
// ApplyStates sees pending rebuilds, and the call is skipped when no enabled state has a weight
// above 0.0001.
void Animation::Sample()
{
    bool contributes = false;
    for (std::unique_ptr<AnimationState>& state : m_States)
    {
        m_RebuildFlags |= state->TakeDirtyFlags();
        if (state->GetClip() != nullptr && state->GetEnabled() && state->GetWeight() > 0.0001F)
            contributes = true;
    }
    if (contributes)
        ApplyStates();
}

// Only records the layer. AdvanceToTime aligns the recorded layers at the start of each update,
// before the states move on.
void Animation::SyncLayer(int layer) { m_SyncedLayers.insert(layer); }

// Overwrites the mode of every existing state, even where the clip sets its own. States created
// later go through WrapModeFor, where the clip's mode has priority.
void Animation::SetWrapMode(int mode)
{
    m_WrapMode = mode;
    for (std::unique_ptr<AnimationState>& state : m_States)
        state->SetWrapMode(mode);
}

void Animation::SyncLayerNow(int layer)
{
    float sum = 0.0F, speed = 0.0F, time = 0.0F;
    for (std::unique_ptr<AnimationState>& s : m_States)
    {
        AnimationState& state = *s;
        if (!state.GetEnabled() || state.GetLayer() != layer)
            continue;
        const float w = std::max(state.GetWeight(), 0.0F);
        sum += w;
        speed += w * state.GetSpeed() / state.GetRangeStop();
        time += w * (float)state.GetTime() / state.GetRangeStop();
    }
    // Avoids dividing by a sum near zero, leaving a layer without weight as it is. Written as a
    // negated comparison, it also returns when the sum is not a number.
    if (!(sum > 0.0001F))
        return;
    for (std::unique_ptr<AnimationState>& s : m_States)
    {
        AnimationState& state = *s;
        if (!state.GetEnabled() || state.GetLayer() != layer)
            continue;
        state.SetEffectiveSpeed(speed / sum * state.GetRangeStop());
        state.SetTime((double)(time / sum * state.GetRangeStop()));
    }
}

// ---- The per-update step ----

void Animation::LongestRemainingTime(int layer, float& all, float& onLayer) const
{
    all = 0.0F;
    onLayer = 0.0F;
    for (const std::unique_ptr<AnimationState>& s : m_States)
    {
        const AnimationState& state = *s;
        if (!state.GetEnabled())
            continue;
        const int wrap = state.GetWrapMode();
        const float remaining = (wrap == AnimationState::kWrapDefault || wrap == AnimationState::kWrapOnce)
                                    ? state.GetRangeStop() - (float)state.GetTime()
                                    : std::numeric_limits<float>::infinity();
        all = std::max(all, remaining);
        if (state.GetLayer() == layer)
            onLayer = std::max(onLayer, remaining);
    }
}

// Starts each queued clone whose fade is at least as long as what is left to play, so the fade
// overlaps the end: with 0.2 left, a fade of 0.3 starts and one of 0.1 waits.
bool Animation::StartDueQueuedStates()
{
    bool started = false;
    // Minus one means "not computed", which cannot clash with a real result because
    // LongestRemainingTime returns 0 or more.
    float all = -1.0F, onLayer = -1.0F;
    int cachedLayer = 0;
    bool layerCached = false;
    for (size_t i = 0; i < m_Queued.size();)
    {
        QueuedState& queued = m_Queued[i];
        const int layer = queued.state->GetLayer();
        float remaining;
        if (queued.playMode == kPlayModeAllLayers)
        {
            if (all < 0.0F)
            {
                LongestRemainingTime(layer, all, onLayer);
                cachedLayer = layer;
                layerCached = true;
            }
            remaining = all;
        }
        else
        {
            if (!layerCached || cachedLayer != layer || onLayer < 0.0F)
            {
                LongestRemainingTime(layer, all, onLayer);
                cachedLayer = layer;
                layerCached = true;
            }
            remaining = onLayer;
        }
        if (queued.fadeLength >= remaining)
        {
            // Copied because the reference points into the vector that the next line erases from.
            const QueuedState due = queued;
            m_Queued.erase(m_Queued.begin() + (std::ptrdiff_t)i);
            CrossFade(*due.state, due.fadeLength, due.playMode, false);
            started = true;
            // The started state is now enabled and counts towards the remaining time, so the
            // cached values are dropped. This lets two entries on one layer play one after the
            // other instead of starting together.
            all = onLayer = -1.0F;
            layerCached = false;
        }
        else
            ++i;
    }
    return started;
}

// Runs one update: align synced layers, advance states, delete marked ones, start due queue
// entries, then apply. Handlers may add states meanwhile, so the walk uses an index and rereads
// the size; removals asked for by handlers only set a mark, so positions stay put during
// UpdateTime.
void Animation::AdvanceToTime(double time)
{
    if (m_UpdateGuard != nullptr)
        return; // already advancing: a handler made the component visible again
    AnimationUpdateGuard guard;
    m_UpdateGuard = &guard;

    for (int layer : std::set<int>(m_SyncedLayers))
        SyncLayerNow(layer);

    bool needsSampling = false;
    std::vector<AnimationState*>& stopped = m_StoppedScratch;
    stopped.clear();
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i].get();
        if (state->GetEnabled())
        {
            const bool stoppedNow = state->UpdateTime(time, this);
            if (guard.destroyed)
                return; // an event handler destroyed the component; `this` is gone
            if (stoppedNow && !(state->GetFlags() & AnimationState::kMarkedForDeletion))
                stopped.push_back(state);
        }
        if (state->GetClip() != nullptr && state->GetEnabled() && state->GetWeight() > 0.0001F)
            needsSampling = true;
        m_RebuildFlags |= state->TakeDirtyFlags();
        if (state->GetFlags() & AnimationState::kMarkedForDeletion)
        {
            // The pointer has to leave the list before the state is freed, since the list is used
            // again after both deletion loops.
            stopped.erase(std::remove(stopped.begin(), stopped.end(), state), stopped.end());
            DeleteStateAt(i);
        }
        else
            ++i;
    }
    // States marked by a handler after the walk had passed them go now too.
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i].get();
        if (state->GetFlags() & AnimationState::kMarkedForDeletion)
        {
            stopped.erase(std::remove(stopped.begin(), stopped.end(), state), stopped.end());
            DeleteStateAt(i);
        }
        else
            ++i;
    }
    if (StartDueQueuedStates())
        needsSampling = true;
    if (!stopped.empty())
    {
        // States that stopped in this update go through one more ApplyStates, between the hold and
        // release calls, even if no enabled state contributes. Otherwise their last stretch up to
        // the end would not reach the pose.
        for (AnimationState* state : stopped)
            state->HoldFinalFrame();
        ApplyStates();
        if (guard.destroyed)
            return;
        for (AnimationState* state : stopped)
            state->ReleaseFinalFrame();
    }
    else if (needsSampling)
    {
        ApplyStates();
        if (guard.destroyed)
            return;
    }
    // Reached only while the component is alive; the early returns above must not write this
    // member. Until it is cleared, removals are deferred and nested updates return at once.
    m_UpdateGuard = nullptr;
}

// ---- Culling ----

void Animation::SetCullingType(int type)
{
    if (type == m_CullingType)
        return;
    // The old type's registration is undone before the new value is stored, because that value
    // decides what has to be released.
    const int old = GetCullingType();
    if (old == kCullingBasedOnRenderers)
        ReleaseCullRenderers();
    else if (old == kCullingBasedOnClipBounds || old == kCullingBasedOnUserBounds)
        m_SceneCullEntry.node.RemoveFromList();
    m_CullingType = type;
    EnterCullingType();
}

void Animation::EnterCullingType()
{
    const int type = GetCullingType();
    if (type == kCullingBasedOnClipBounds || type == kCullingBasedOnUserBounds)
    {
        if (type == kCullingBasedOnClipBounds)
            RecomputeClipBoundsUnion();
        // For clip bounds the union is computed first, so the entry has a current box by the time
        // it is on the cull list.
        RegisterSceneCullEntry();
    }
    else if (type == kCullingBasedOnRenderers && !m_States.empty())
        CollectCullRenderers();
}

void Animation::RegisterSceneCullEntry()
{
    if (m_SceneCullEntry.node.IsInList())
        return;
    m_SceneCullEntry.seenThisFrame = 0;
    GetAnimationCullList().push_back(m_SceneCullEntry.node);
}

// Walks the hierarchy from this component's transform and claims each renderer found. If one
// already reports to another animation, culling is switched off for this component and the claims
// are given back.
void Animation::CollectCullRenderers()
{
    // Gives up this component's own earlier claims first; otherwise the walk would find them and
    // take them for those of another animation.
    ReleaseCullRenderers();
    Transform* root = GetTransformPtr();
    if (root != nullptr)
    {
        std::vector<Transform*> pending{root};
        while (!pending.empty())
        {
            Transform* transform = pending.back();
            pending.pop_back();
            bool descend = true;
            if (Talmar::GameObject* go = transform->GetGameObjectPtr())
                if (Talmar::Component* renderer = go->QueryComponentOfClass(CLASS_Renderer))
                {
                    if (gRendererCalls.getCullingAnimation(*renderer) != nullptr)
                    {
                        // Overwriting the type doubles as the signal for the check after the walk.
                        // The conflicting object's children are skipped, but the rest of the
                        // hierarchy is still visited.
                        m_CullingType = kCullingAlwaysAnimate;
                        descend = false;
                    }
                    else
                    {
                        m_CullRenderers.push_back(renderer);
                        gRendererCalls.setCullingAnimation(*renderer, this);
                    }
                }
            if (descend)
                for (int c = transform->GetChildrenCount() - 1; c >= 0; --c)
                    pending.push_back(&transform->GetChild(c)); // reversed: children are visited in order
        }
    }
    if (m_CullingType == kCullingBasedOnRenderers)
    {
        RefreshVisibilityFromRenderers();
        return;
    }
    ReleaseCullRenderers();
    ReportLogEntryString(FormatString("Multiple visibility culling animations in the same hierarchy, animation culling "
                                      "for animation component in %s will be turned off.",
                                      GetName()),
                         0, __FILE__, __LINE__, kLog, GetInstanceID());
    // With the type now set to always animate, the component may be linked even though it was not
    // visible before.
    AttachToManager();
}

void Animation::ReleaseCullRenderers()
{
    for (Talmar::Component* renderer : m_CullRenderers)
        gRendererCalls.setCullingAnimation(*renderer, nullptr);
    m_CullRenderers.clear();
}

// Drops a renderer from the list without calling back into it. The last entry fills the gap, which
// is fine because the order of this list carries no meaning.
void Animation::ForgetCullRenderer(Talmar::Component& renderer)
{
    auto found = std::find(m_CullRenderers.begin(), m_CullRenderers.end(), &renderer);
    if (found == m_CullRenderers.end())
        return;
    *found = m_CullRenderers.back();
    m_CullRenderers.pop_back();
}

void Animation::RemoveContainedRenderer(Renderer& renderer) { ForgetCullRenderer(renderer); }

// One visible renderer is enough. With no renderers in the list the component counts as not
// visible.
void Animation::RefreshVisibilityFromRenderers()
{
    bool visible = false;
    for (Talmar::Component* renderer : m_CullRenderers)
        if (gRendererCalls.isVisible(*renderer))
        {
            visible = true;
            break;
        }
    SetVisibleFromRenderers(visible);
}

void Animation::ApplyVisibility(bool visible)
{
    m_Visible = visible;
    if (!IsGameRunning())
        return;
    // Read before AttachToManager, which unlinks first and would hide the earlier state.
    const bool wasLinked = m_ManagerLink.IsInList();
    AttachToManager();
    // A component that has just come back on the list is advanced at once, so it shows the pose
    // for the current time instead of the one it was culled with. If a handler caused this during
    // an update, AdvanceToTime returns immediately.
    if (m_ManagerLink.IsInList() && !wasLinked)
        AdvanceToTime(CurrentTime());
}

int Animation::GetCullLayer() const
{
    const Talmar::GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->GetLayer() : 0;
}

void Animation::GetCullingWorldBounds(AABB& out) const
{
    // The local box is the clip union or the user's box; other culling types give a zero box. It
    // is moved to world space by this component's transform, or returned untransformed if there is
    // none.
    const int type = GetCullingType();
    const AABB local = type == kCullingBasedOnClipBounds   ? m_ClipBoundsUnion
                       : type == kCullingBasedOnUserBounds ? m_UserAABB
                                                           : AABB::zero;
    Transform* transform = GetTransformPtr();
    if (transform == nullptr)
    {
        out = local;
        return;
    }
    TransformAABB(local, transform->ComputeLocalToWorld(), out);
}

// Encloses the bounds of the clips in the list, whether or not states exist yet. Null references
// are skipped, and if nothing was enclosed a zero box replaces the empty min-max box, which has no
// usable centre or size.
void Animation::RecomputeClipBoundsUnion()
{
    MinMaxAABB box;
    for (const PPtr<AnimationClip>& reference : m_Animations)
        if (AnimationClip* clip = reference)
            box.Encapsulate(clip->GetBounds());
    if (box.IsNonEmpty())
        m_ClipBoundsUnion.FromMinMax(box);
    else
        m_ClipBoundsUnion = AABB::zero;
}
