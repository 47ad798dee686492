// The animation component: cross-fades, queued clones, synced layers, the not-found and default-clip
// messages, removing clips while events fire, the stored form, bad culling types, culling by
// renderers and bounds; and the animation manager's frame and fixed-step passes.
#include "Tests/Runtime/Animation/AnimationComponentFixture.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogCapture.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace
{
// The lambdas put here capture the test's locals by reference, so TearDown empties it before the
// next test can fire an event into locals that are gone.
std::function<void(AnimationEvent&, AnimationState&, Animation*)> gEventHandler;

// SetEventFirer is given a plain function pointer, which a capturing lambda cannot become. This
// function is the bridge: it forwards to gEventHandler and returns true even with no handler set.
bool CallTestHandler(AnimationEvent& event, AnimationState& state, Animation* animation)
{
    if (gEventHandler)
        gEventHandler(event, state, animation);
    return true;
}

// Gives each test one component on an object named Root. Clips go in through AddClip, and their
// states are looked up by name through State, so a test holds no state reference across changes to
// the clip list.
class AnimationPlayTest : public AnimationComponentTest
{
protected:
    void SetUp() override
    {
        AnimationComponentTest::SetUp();
        m_Root = &MakeObject("Root");
        m_Animation = &AddAnimation(*m_Root);
    }
    void TearDown() override
    {
        // The firer belongs to the class and not to a component, so it would carry over into later
        // tests. It is reset before the base fixture takes the objects down.
        AnimationState::SetEventFirer(nullptr);
        gEventHandler = nullptr;
        AnimationComponentTest::TearDown();
    }
    // Wrap mode and curve are set before the clip is handed to the component. A test that adds
    // events to the returned clip afterwards calls NotifyChanged on it before playing.
    AnimationClip& AddClip(const std::string& name, float length = 1.0F, int wrapMode = 0)
    {
        AnimationClip& clip = MakeClip(name, length);
        clip.SetWrapMode(wrapMode);
        HoldPositionX(clip, "", 1.0F);
        m_Animation->AddClip(clip);
        return clip;
    }
    // For names that must exist: the result is dereferenced even after a failed check. The check
    // is an EXPECT because the ASSERT macros can only be used in functions returning void.
    AnimationState& State(const std::string& name)
    {
        AnimationState* state = m_Animation->GetState(name);
        EXPECT_NE(state, nullptr) << name;
        return *state;
    }

    Talmar::GameObject* m_Root = nullptr;
    Animation* m_Animation = nullptr;
};
} // namespace

TEST_F(AnimationPlayTest, ACrossFadeOfAtMostAMillisecondStopsTheOtherStatesAtOnce)
{
    AddClip("idle");
    AddClip("run");
    m_Animation->Play("idle", Animation::kPlayModeSameLayer);
    // 0.001 s is the longest fade still treated as immediate. The checks below run with no
    // AdvanceToTime between, so the weights 0 and 1 must come from this call itself.
    m_Animation->CrossFade("run", 0.001F, Animation::kPlayModeSameLayer);
    EXPECT_FALSE(State("idle").GetEnabled());
    EXPECT_EQ(State("idle").GetWeight(), 0.0F);
    EXPECT_TRUE(State("run").GetEnabled());
    EXPECT_EQ(State("run").GetWeight(), 1.0F);

    // A longer fade lets them fade out and stop when they reach 0.
    m_Animation->CrossFade("idle", 0.5F, Animation::kPlayModeSameLayer);
    EXPECT_TRUE(State("run").GetEnabled());
    // Half of the 0.5 s fade has passed, so the weight of run has gone from 1 to 1 - 0.25 / 0.5 =
    // 0.5, and it is still enabled.
    m_Animation->AdvanceToTime(0.25);
    EXPECT_TRUE(State("run").GetEnabled());
    EXPECT_NEAR(State("run").GetWeight(), 0.5F, 1e-5F);
    // 0.6 s lies past the end of the fade. The weight of run has reached 0, and the same update
    // that takes it there disables the state.
    m_Animation->AdvanceToTime(0.6);
    EXPECT_FALSE(State("run").GetEnabled());
}

TEST_F(AnimationPlayTest, PlayModesActOnOneLayerOrOnAll)
{
    AddClip("walk");
    AddClip("wave");
    State("wave").SetLayer(1);
    m_Animation->Play("wave", Animation::kPlayModeSameLayer);
    // wave was moved to layer 1 and walk was not, so playing walk for its own layer leaves wave
    // running. Only the all-layers call further down stops it.
    m_Animation->Play("walk", Animation::kPlayModeSameLayer);
    EXPECT_TRUE(State("wave").GetEnabled());
    m_Animation->Play("walk", Animation::kPlayModeAllLayers);
    EXPECT_FALSE(State("wave").GetEnabled());
}

TEST_F(AnimationPlayTest, AQueuedCloneStartsWhenTheOnceStateAheadHasNoMoreThanItsFadeLeft)
{
    // The numbers are chosen for the limit below: a 2 s clip that plays once, followed by a 0.3 s
    // fade, puts the start of the clone at 2.0 - 0.3 = 1.7 s.
    AddClip("jump", 2.0F, AnimationState::kWrapOnce);
    AddClip("land");
    m_Animation->Play("jump", Animation::kPlayModeSameLayer);
    // Queueing creates a further state at once, under a name of its own and with the source state
    // as its parent. It stays disabled until its turn comes.
    AnimationState* clone = m_Animation->CrossFadeQueued("land", 0.3F, Animation::kQueueAfterOthers,
                                                         Animation::kPlayModeSameLayer);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "land - Queued Clone");
    EXPECT_EQ(clone->GetParentName(), "land");
    // Counted after queueing, so the number includes the clone: jump, land and the clone make
    // three.
    const int cloneCount = m_Animation->GetStateCount();
    // At 1.6 s jump still has 0.4 s left, more than the 0.3 s fade, so the clone has to wait.
    m_Animation->AdvanceToTime(1.6);
    EXPECT_FALSE(clone->GetEnabled());
    // Now 0.3 s is left, which equals the fade and is enough: the clone is enabled and its queue
    // entry goes away in the same update.
    m_Animation->AdvanceToTime(1.7);
    EXPECT_TRUE(clone->GetEnabled());
    EXPECT_TRUE(m_Animation->GetQueued().empty());
    // Only the clone was started, not the state land itself, so this lookup has to count a clone
    // as playing under its parent's name.
    EXPECT_TRUE(m_Animation->IsPlayingByName("land"));

    // Deleted once it stops.
    m_Animation->Stop();
    // The update after the stop is what the count below relies on. From here on `clone` points to
    // a deleted state, so the test asks for it by name and does not touch the pointer.
    m_Animation->AdvanceToTime(1.8);
    EXPECT_EQ(m_Animation->GetStateCount(), cloneCount - 1);
    EXPECT_EQ(m_Animation->GetState("land - Queued Clone"), nullptr);
}

TEST_F(AnimationPlayTest, AQueuedCloneBehindALoopWaitsAndStoppingDropsTheQueue)
{
    // A looping state has no end for a queued clone to wait for. After 10 s, ten full turns of
    // this clip, the entry is still in the queue.
    AddClip("spin", 1.0F, AnimationState::kWrapLoop);
    AddClip("halt");
    m_Animation->Play("spin", Animation::kPlayModeSameLayer);
    // The queued play mode also works through a clone, so the count taken next includes it and
    // must drop by one at the end.
    m_Animation->Play("halt", Animation::kPlayModeQueued);
    const int withClone = m_Animation->GetStateCount();
    m_Animation->AdvanceToTime(10.0);
    EXPECT_EQ(m_Animation->GetQueued().size(), 1u);
    // Stop empties the queue immediately. The state count is checked only after another update, as
    // in the test above, where a stopped clone is deleted.
    m_Animation->Stop();
    EXPECT_TRUE(m_Animation->GetQueued().empty());
    m_Animation->AdvanceToTime(10.1);
    EXPECT_EQ(m_Animation->GetStateCount(), withClone - 1);
}

TEST_F(AnimationPlayTest, ASyncedLayerMovesItsStatesToTheWeightedNormalisedTime)
{
    AddClip("short", 1.0F, AnimationState::kWrapLoop);
    AddClip("long", 2.0F, AnimationState::kWrapLoop);
    // The states are enabled directly because Play for the same layer would stop one when the
    // other starts, and synchronising needs both running.
    for (const char* name : {"short", "long"})
    {
        State(name).SetLayer(1);
        State(name).SetEnabled(true);
    }
    // Normalised, short is at 0.2 / 1 = 0.2 with weight 1 and long at 1.2 / 2 = 0.6 with weight 3.
    // The weighted mean is (0.2 * 1 + 0.6 * 3) / 4 = 0.5, which puts short at 0.5 s and long at
    // 1.0 s.
    State("short").SetWeight(1.0F);
    State("short").SetTime(0.2);
    State("long").SetWeight(3.0F);
    State("long").SetTime(1.2);
    m_Animation->SyncLayer(1);
    // Advancing to time 0 lets no time pass, so the new positions can only come from the
    // synchronising and not from playback.
    m_Animation->AdvanceToTime(0.0);
    EXPECT_NEAR(State("short").GetNormalizedTime(), 0.5F, 1e-5F);
    EXPECT_NEAR(State("long").GetNormalizedTime(), 0.5F, 1e-5F);
    EXPECT_EQ(State("long").GetSpeed(), 1.0F); // the scripts' speed stays
}

TEST_F(AnimationPlayTest, RequestsForMissingStatesAndDefaultClipsAreReported)
{
    // Created but never added to the component, so that it can later serve as a default clip
    // missing from the clip list.
    AnimationClip& stray = MakeClip("stray");
    AddClip("walk");
    LogCapture log;
    m_Animation->Play("fly", Animation::kPlayModeSameLayer);
    m_Animation->CrossFade("fly", 0.2F, Animation::kPlayModeSameLayer);
    // A missing state gives no clone to return, so callers of CrossFadeQueued have to be ready for
    // null.
    EXPECT_EQ(m_Animation->CrossFadeQueued("fly", 0.2F, 0, 0), nullptr);
    ASSERT_EQ(log.Count(), 3u);
    EXPECT_EQ(log.Messages()[0], "The animation state fly could not be played because it couldn't be found!\nPlease "
                                 "attach an animation clip with the name 'fly' or call this function only for existing "
                                 "animations.");
    // The mask checks that the error bits are set and lets other mode bits be. The missing default
    // clip further down is held to kLog instead.
    EXPECT_EQ(log.Entries()[0].mode & kError, kError);
    EXPECT_EQ(log.Entries()[0].instanceID, m_Animation->GetInstanceID());

    log.Clear();
    // SetClip only names the default clip and does not add it to the list. PlayDefault therefore
    // finds no state for it, returns false and logs one message.
    m_Animation->SetClip(&stray);
    EXPECT_FALSE(m_Animation->PlayDefault(Animation::kPlayModeAllLayers));
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Messages()[0], "Default clip could not be found in attached animations list.");
    EXPECT_EQ(log.Entries()[0].mode & kLog, kLog);

    // A state of another component is not played.
    log.Clear();
    Animation& other = AddAnimation(MakeObject("Other"));
    AnimationClip& own = MakeClip("own");
    other.AddClip(own);
    // The state is passed by reference, so no lookup by name can fail here. The component has to
    // check that the state is its own, and must leave the other component's state disabled.
    m_Animation->Play(*other.GetState("own"), Animation::kPlayModeSameLayer);
    EXPECT_TRUE(log.Contains("is not attached to the animation component!"));
    EXPECT_FALSE(other.GetState("own")->GetEnabled());
}

TEST_F(AnimationPlayTest, StatesAreBuiltLazilyAndAddClipCopiesRenamedOrCroppedClips)
{
    AnimationClip& walk = MakeClip("walk");
    HoldPositionX(walk, "", 1.0F);
    // The second entry is deliberately null. It counts as a clip but gets no state, hence two
    // clips and one state below.
    Animation::Clips clips{PPtr<AnimationClip>(&walk), PPtr<AnimationClip>()};
    m_Animation->SetClips(clips);
    // IsPlaying and RewindByName must answer without building the states. The empty list is
    // checked before GetStateCount is called, because that call builds them.
    EXPECT_FALSE(m_Animation->IsPlaying());
    m_Animation->RewindByName("walk");
    EXPECT_TRUE(m_Animation->GetStates().empty());
    EXPECT_EQ(m_Animation->GetStateCount(), 1); // the null entry has no state
    EXPECT_EQ(m_Animation->GetClipCount(), 2);

    // With no new name and no frame range the clip itself is used, not a copy: entry 0 still has
    // the instance ID of walk.
    m_Animation->AddClip(walk);
    EXPECT_EQ(m_Animation->GetClips()[0].GetInstanceID(), walk.GetInstanceID());
    // A new name needs a copy, since the clip would otherwise be renamed for all who share it. The
    // state stroll thus points to a different clip object, itself named stroll.
    m_Animation->AddClip(walk, "stroll", Animation::kNoFirstFrame, Animation::kNoLastFrame, false);
    AnimationState* stroll = m_Animation->GetState("stroll");
    ASSERT_NE(stroll, nullptr);
    EXPECT_NE(stroll->GetClip(), &walk);
    EXPECT_STREQ(stroll->GetClip()->GetName(), "stroll");
    // Kept before the removal, because afterwards the state that leads to the copy is gone.
    // Removing the clip does not destroy the copy, so the test does that itself.
    AnimationClip* copy = stroll->GetClip();
    m_Animation->RemoveClipByName("stroll");
    EXPECT_EQ(m_Animation->GetState("stroll"), nullptr);
    DestroyObject(copy);
}

TEST_F(AnimationPlayTest, AnEventHandlerRemovingItsOwnClipLeavesTheStateAliveUntilTheUpdateEnds)
{
    AnimationClip& clip = AddClip("wave", 1.0F, AnimationState::kWrapLoop);
    // Two events, so that one is still to come when the first removes the clip. The updates to 0.3
    // and 0.6 each pass one of them.
    for (float t : {0.25F, 0.5F})
    {
        AnimationEvent event;
        event.time = t;
        event.functionName = "Hit";
        clip.AddEvent(event);
    }
    clip.NotifyChanged();
    int fired = 0;
    gEventHandler = [&](AnimationEvent&, AnimationState& state, Animation* animation) {
        ++fired;
        // Removes the clip whose event is being dispatched. Deleting the state here would leave
        // the dispatch with a dangling reference, so it is only marked and deleted later.
        animation->RemoveClip(*state.GetClip());
        // The state is still whole here and is touched again by the dispatch after this returns.
        EXPECT_NE(state.GetFlags() & AnimationState::kMarkedForDeletion, 0);
    };
    AnimationState::SetEventFirer(&CallTestHandler);
    m_Animation->Play("wave", Animation::kPlayModeSameLayer);
    // Passes the event at 0.25 only. Once the update is over, neither the state nor the clip can
    // be found.
    m_Animation->AdvanceToTime(0.3);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(m_Animation->GetState("wave"), nullptr);
    EXPECT_EQ(m_Animation->GetClipCount(), 0);
    // This would pass the event at 0.5, but the state is gone, so the count stays at 1.
    m_Animation->AdvanceToTime(0.6);
    EXPECT_EQ(fired, 1);
}

TEST_F(AnimationPlayTest, AnEventHandlerReplacingItsStateByNameOrDestroyingTheComponentIsSafe)
{
    AnimationClip& clip = AddClip("wave", 1.0F, AnimationState::kWrapLoop);
    AnimationClip& other = MakeClip("other");
    AnimationEvent event;
    event.time = 0.25F;
    event.functionName = "Hit";
    clip.AddEvent(event);
    // Both events, at 0.25 and 0.3, lie within the one update to 0.4. The second is therefore
    // still pending when the handler for the first replaces the state.
    event.time = 0.3F;
    clip.AddEvent(event);
    clip.NotifyChanged();
    AnimationState::SetEventFirer(&CallTestHandler);
    gEventHandler = [&](AnimationEvent&, AnimationState&, Animation* animation) {
        // Adding under a name in use replaces the state that is firing. Since the clip is stored
        // under another name than its own, the component holds a copy of `other` named wave.
        animation->AddClip(other, "wave", Animation::kNoFirstFrame, Animation::kNoLastFrame, false);
    };
    m_Animation->Play("wave", Animation::kPlayModeSameLayer);
    m_Animation->AdvanceToTime(0.4);
    ASSERT_NE(m_Animation->GetState("wave"), nullptr);
    EXPECT_STREQ(m_Animation->GetState("wave")->GetClip()->GetName(), "wave");
    EXPECT_NE(m_Animation->GetState("wave")->GetClip(), &clip);

    // A handler destroying the component (and its game object) ends the update quietly.
    m_Animation->AddClip(clip, "again", Animation::kNoFirstFrame, Animation::kNoLastFrame, false);
    gEventHandler = [&](AnimationEvent&, AnimationState&, Animation* animation) {
        // Destroys the component while its own update is still on the call stack, so the update
        // must not touch its members after the dispatch returns.
        DestroyObjectImmediate(animation->GetGameObjectPtr());
    };
    m_Animation->Play("again", Animation::kPlayModeSameLayer);
    // Taken beforehand because m_Root and m_Animation both dangle after the update. Looking up the
    // ID is the one way left to see that the object is gone.
    const int rootID = m_Root->GetInstanceID();
    // The state again starts at 0.4 s, so by 0.8 s it has played 0.4 s and passed the copied event
    // at 0.25.
    m_Animation->AdvanceToTime(0.8);
    EXPECT_EQ(Object::IDToPointer(rootID), nullptr);
}

TEST_F(AnimationPlayTest, TheStoredFormIsReadBackAndABadCullingTypeActsAsAlwaysAnimate)
{
    AnimationClip& walk = AddClip("walk");
    m_Animation->SetClip(&walk);
    m_Animation->SetWrapMode(AnimationState::kWrapLoop);
    m_Animation->SetPlayAutomatically(false);
    m_Animation->SetAnimatePhysics(true);
    m_Animation->SetUserAABB(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
    const std::vector<UInt8> bytes = WriteObject(*m_Animation);

    // The stored form names the original's game object: the copy is linked back to its own after each
    // read, as the loader's links always join a component to the object that lists it.
    Talmar::GameObject& copyObject = MakeObject("Copy");
    Animation& copy = AddAnimation(copyObject);
    ASSERT_TRUE(ReadObject(copy, bytes));
    copy.SetGameObjectInternal(&copyObject);
    // The clip is stored as a reference: the copy points to the same walk and does not get a clip
    // of its own.
    EXPECT_EQ(copy.GetClip().GetInstanceID(), walk.GetInstanceID());
    ASSERT_EQ(copy.GetClipCount(), 1);
    EXPECT_EQ(copy.GetWrapMode(), AnimationState::kWrapLoop);
    EXPECT_FALSE(copy.GetPlayAutomatically());
    EXPECT_TRUE(copy.GetAnimatePhysics());
    EXPECT_EQ(copy.GetUserAABB().GetExtent(), Vector3f(4, 5, 6));

    // The culling type is the int after the aligned bools; 7 is not a type.
    std::vector<UInt8> bad = bytes;
    const int seven = 7;
    // Counted from the end: the bounds come last, as two vectors of three floats, 24 bytes, and
    // the 4-byte culling type stands before them, so 24 + 4 = 28. A field stored after the type
    // would move this offset. memcpy is used because the position in a byte buffer need not be
    // aligned for an int.
    std::memcpy(&bad[bad.size() - 28], &seven, 4);
    ASSERT_TRUE(ReadObject(copy, bad));
    copy.SetGameObjectInternal(&copyObject);
    EXPECT_EQ(copy.GetCullingType(), Animation::kCullingAlwaysAnimate);
    AABB box;
    // The stored user bounds of (4, 5, 6) are still there, but this culling type does not use
    // them, so the box has no extent.
    copy.GetCullingWorldBounds(box);
    EXPECT_EQ(box.GetExtent(), Vector3f::zero);
}

TEST_F(AnimationPlayTest, CullingByRenderersAllowsOneAnimationPerRendererAndFollowsVisibility)
{
    SetIsWorldPlaying(true);
    Talmar::GameObject& body = MakeObject("Body", m_Root);
    // The renderer sits on a child of the root, so the component has to search its hierarchy to
    // find it.
    FakeRenderer& renderer = Add<FakeRenderer>(body);
    AddClip("walk", 1.0F, AnimationState::kWrapLoop);
    m_Animation->SetCullingType(Animation::kCullingBasedOnRenderers);
    m_Animation->Play("walk", Animation::kPlayModeSameLayer);
    ASSERT_EQ(m_Animation->GetCullRenderers().size(), 1u);
    // The cast gives the pointer the base type that the renderer keeps. Comparing through that
    // base matters because a base subobject can have another address than the whole object.
    EXPECT_EQ(renderer.cullingAnimation, static_cast<RendererVisibilityListener*>(m_Animation));
    EXPECT_FALSE(m_Animation->GetManagerLink().IsInList()); // not seen yet

    // The flag is set before the notification, so the fake renderer already agrees with what the
    // component is told. On the way back the component is asked to check the flag again, and
    // leaves the manager's list when it finds no visible renderer.
    renderer.visible = true;
    renderer.cullingAnimation->SetVisibleFromRenderer();
    EXPECT_TRUE(m_Animation->GetManagerLink().IsInList());
    renderer.visible = false;
    renderer.cullingAnimation->CheckRendererVisibleState();
    EXPECT_FALSE(m_Animation->GetManagerLink().IsInList());

    // A second culling animation over the same renderer turns its culling off.
    Animation& second = AddAnimation(body);
    AnimationClip& run = MakeClip("run");
    HoldPositionX(run, "", 1.0F);
    second.AddClip(run);
    LogCapture log;
    // The renderer has room for one culling animation and the first component holds it. The second
    // one falls back to always animating and so is in the manager's list without being seen, while
    // the renderer keeps the first.
    second.SetCullingType(Animation::kCullingBasedOnRenderers);
    second.Play("run", Animation::kPlayModeSameLayer);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Multiple visibility culling animations in the same hierarchy, "
                                                       "animation culling for animation component in Body will be "
                                                       "turned off."});
    EXPECT_EQ(second.GetCullingType(), Animation::kCullingAlwaysAnimate);
    EXPECT_TRUE(second.GetManagerLink().IsInList());
    EXPECT_EQ(renderer.cullingAnimation, static_cast<RendererVisibilityListener*>(m_Animation));

    // A renderer going away is forgotten.
    m_Animation->ForgetCullRenderer(renderer);
    EXPECT_TRUE(m_Animation->GetCullRenderers().empty());
}

TEST_F(AnimationPlayTest, CullingByBoundsJoinsTheSceneListAndCatchesUpWhenSeen)
{
    SetIsWorldPlaying(true);
    AnimationClip& walk = AddClip("walk", 2.0F, AnimationState::kWrapOnce);
    // In local space the centre is (0, 1, 0). With the root at (5, 0, 0) the world box is centred
    // on (5, 1, 0) and keeps its extent of (1, 1, 1).
    walk.SetBounds(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    TransformOf(*m_Root).SetLocalPosition(Vector3f(5, 0, 0));
    m_Animation->SetCullingType(Animation::kCullingBasedOnClipBounds);
    EXPECT_TRUE(m_Animation->IsInSceneCullList());
    AABB box;
    m_Animation->GetCullingWorldBounds(box);
    EXPECT_EQ(box.GetCenter(), Vector3f(5, 1, 0));
    EXPECT_EQ(box.GetExtent(), Vector3f(1, 1, 1));

    m_Animation->Play("walk", Animation::kPlayModeSameLayer);
    // The state is playing, but the component is left out of the manager's passes until the scene
    // reports it visible.
    EXPECT_FALSE(m_Animation->GetManagerLink().IsInList());
    m_Animation->SetVisibleFromScene(true); // advanced at once to the current time
    EXPECT_TRUE(m_Animation->GetManagerLink().IsInList());
    m_Animation->SetVisibleFromScene(false);
    EXPECT_FALSE(m_Animation->GetManagerLink().IsInList());

    // User bounds; leaving the bounds types leaves the scene list.
    m_Animation->SetUserAABB(AABB(Vector3f(0, 0, 0), Vector3f(2, 2, 2)));
    // The user box set above takes effect with this type. Its extent of 2 tells it apart from the
    // clip's extent of 1.
    m_Animation->SetCullingType(Animation::kCullingBasedOnUserBounds);
    m_Animation->GetCullingWorldBounds(box);
    EXPECT_EQ(box.GetExtent(), Vector3f(2, 2, 2));
    m_Animation->SetCullingType(Animation::kCullingAlwaysAnimate);
    EXPECT_FALSE(m_Animation->IsInSceneCullList());

    // No clip at all: the zero box at the transform.
    Animation& empty = AddAnimation(MakeObject("Empty"));
    empty.SetCullingType(Animation::kCullingBasedOnClipBounds);
    // `box` still holds the extent (2, 2, 2) from the check above, so a zero extent shows that the
    // call really wrote a result.
    empty.GetCullingWorldBounds(box);
    EXPECT_EQ(box.GetExtent(), Vector3f::zero);
}

namespace
{
// The animation manager with a time manager stepping 0.05 s frames and 0.02 s fixed steps.
class AnimationManagerTest : public AnimationPlayTest
{
protected:
    void SetUp() override
    {
        AnimationPlayTest::SetUp();
        SetIsWorldPlaying(true);
        m_Time = CreateObjectFromCode<TimeManager>();
        // Registered so that code asking the context for the time gets this manager, the one the
        // tests step by hand.
        SetManagerInContext(ManagerContext::kTimeManager, m_Time);
        m_Time->SetFixedDeltaTime(0.02F);
        // A capture rate of 20 makes each frame last 1 / 20 = 0.05 s whatever the real clock says.
        // With fixed steps of 0.02 s, one frame holds more than one step.
        m_Time->SetCaptureFramerate(20);
    }
    void TearDown() override
    {
        // Taken out of the context before it is destroyed, so the context never refers to a
        // deleted manager. The base fixture is taken down last, in the reverse order of SetUp.
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
        DestroyObject(m_Time);
        AnimationPlayTest::TearDown();
    }
    // One frame as the player loop runs it: the fixed steps (each with its pass of the physics-timed
    // list, `afterFixed` after each), then the frame pass.
    void Frame(const std::function<void()>& afterFixed = nullptr)
    {
        m_Time->Update();
        // StepFixedTime moves the fixed clock on while a step is still due, and the loop ends when
        // it has caught up with the frame. The pass inside the loop therefore sees the fixed time.
        while (m_Time->StepFixedTime())
        {
            GetAnimationManager().Update();
            if (afterFixed)
                afterFixed();
        }
        GetAnimationManager().Update();
    }
    TimeManager* m_Time = nullptr;
};
} // namespace

TEST_F(AnimationManagerTest, APhysicsTimedComponentAdvancesOncePerFixedStepWithTheFixedTime)
{
    AddClip("swing", 10.0F, AnimationState::kWrapLoop);
    // Set before Play, so the component is put straight into the physics-timed list when it is
    // attached.
    m_Animation->SetAnimatePhysics(true);
    m_Animation->Play("swing", Animation::kPlayModeSameLayer);
    EXPECT_TRUE(GetAnimationManager().GetPhysicsList().size() == 1 && GetAnimationManager().GetNormalList().empty());
    int steps = 0;
    for (int frame = 0; frame < 4; ++frame)
        Frame([&] {
            ++steps;
            // Runs right after each fixed pass, so a skipped step would show at once and not only
            // at the end of the frame.
            EXPECT_EQ(State("swing").GetLastGlobalTime(), m_Time->GetFixedTime());
        });
    EXPECT_GE(steps, 8); // 0.2 s of 0.02 s steps, several per frame
    // The frame passes left it at the last fixed step's time.
    EXPECT_EQ(State("swing").GetLastGlobalTime(), m_Time->GetFixedTime());
    // Keeps the check above meaningful: if the two clocks agreed here, that check would also pass
    // for a component wrongly advanced by the frame pass.
    EXPECT_NE(m_Time->GetFixedTime(), m_Time->GetCurTime());
}

TEST_F(AnimationManagerTest, AComponentAttachedDuringAPassIsFirstSteppedInTheNext)
{
    AnimationClip& clip = AddClip("tick", 1.0F, AnimationState::kWrapLoop);
    AnimationEvent event;
    // 0.01 s lies inside the first 0.05 s frame, so the event fires while the manager is walking
    // its list, which is when the handler attaches the other component.
    event.time = 0.01F;
    event.functionName = "Start";
    clip.AddEvent(event);
    clip.NotifyChanged();
    Talmar::GameObject& other = MakeObject("Other");
    Animation& late = AddAnimation(other);
    AnimationClip& rise = MakeClip("rise");
    HoldPositionX(rise, "", 7.0F);
    late.AddClip(rise);
    AnimationState::SetEventFirer(&CallTestHandler);
    gEventHandler = [&](AnimationEvent&, AnimationState&, Animation* animation) {
        if (animation == m_Animation)
            late.Play("rise", Animation::kPlayModeSameLayer); // builds its states and attaches it
    };
    m_Animation->Play("tick", Animation::kPlayModeSameLayer);
    Frame();
    ASSERT_TRUE(late.GetManagerLink().IsInList());
    // The curve holds 7, so a single step would already have moved the object. Still being at 0
    // shows that the pass did not go on to the newcomer.
    EXPECT_EQ(PositionX(other), 0.0F); // not stepped in the pass it joined
    // tick is now past its event and loops only after 1 s, so the handler does not play rise
    // again. The value 7 comes from an ordinary step.
    Frame();
    EXPECT_EQ(PositionX(other), 7.0F);
}
