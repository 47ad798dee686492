// The order of one frame, re-entry refusal, device loss, time scale 0, pause gating and quit, over
// the real managers of a playing engine.
#include "PlayerTestSupport.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace playertest;
using ::testing::ElementsAreArray;

namespace
{
// The recorders' view of one frame that advances game time by three fixed steps. Streamed bundles
// (none open here) update between the time and the preload steps; input is processed before the
// kind-4 delayed calls and stepped to the next frame at its end (InputIsProcessedWhilePlaying...).
std::vector<std::string> FrameWithThreeFixedSteps(bool presentFirst)
{
    // The list is compared element by element, so adding, dropping or moving a step in the loop
    // means changing it here as well.
    std::vector<std::string> frame;
    // A frame is presented at the start of the following one, so the first frame has nothing to
    // present.
    if (presentFirst)
        frame.push_back("PresentFrame");
    // 1000 is the limit for a target of -1 without vSync (see FrameRateLimit); the 0 is the cull
    // frame index. Poses are restored once, before the first fixed step.
    frame.insert(frame.end(), {"BeginFrame", "waitForTargetFrameRate 1000", "timeUpdate",
                               "preloadUpdateFromMainThread", "notifyVisibilityChanges 0",
                               "renderBufferGarbageCollect", "textMeshGarbageCollect",
                               "delayedCallUpdate 4", "physicsRestoreInterpolatedPoses"});
    // Each step runs the script update before physics, and its own delayed calls after it.
    for (int step = 0; step < 3; ++step)
        frame.insert(frame.end(), {"audioFixedUpdate", "fixedBehaviourUpdate", "animationUpdate",
                                   "physicsFixedUpdate", "delayedCallUpdate 1"});
    // "delayedCallUpdate 2" stands here twice on purpose, once after the normal and once after the
    // late behaviour update. "animationUpdate" runs once more here, besides once in each fixed
    // step.
    frame.insert(frame.end(),
                 {"physicsInterpolateRigidbodies", "guiProcessInput", "behaviourUpdate", "delayedCallUpdate 2",
                  "animationUpdate", "physicsUpdateCharacterControllers", "networkUpdate",
                  "masterServerNetworkUpdate", "lateBehaviourUpdate", "delayedCallUpdate 2", "audioUpdate",
                  "updateAllParticleSystems", "physicsUpdateSmoothedFrameTime", "updateAllRenderers",
                  "updateAllSkinnedMeshes", "deliverNativeMessages", "updateManagerUpdate", "releaseQueuedScriptHandles",
                  "renderOffScreenCameras", "renderCameras", "guiRepaint", "delayedCallUpdate 32",
                  "clearIntermediateRenderers", "EndFrame", "screenUpdateRequests"});
    return frame;
}

// A resolution request waiting for the frame's screen step.
void RequestResolution()
{
    GetScreenManager().RequestResolution(320, 480, true, 60);
}

// Compares whole strings, arguments included: "delayedCallUpdate 32" has to be asked for with its
// number.
size_t CountOf(const std::string& call)
{
    return static_cast<size_t>(std::count(gCalls.begin(), gCalls.end(), call));
}

class PlayerLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Kept so that tests can make the device invalid or fill its statistics; it is the one the
        // engine and recording steps are then set up over.
        device = &ResetAll();
        MakePlayingEngine();
        InstallRecordingSteps();
    }
    void TearDown() override { ResetAll(); }
    FakeGfxDevice* device = nullptr;
};
} // namespace

TEST_F(PlayerLoopTest, OneFrameRunsThePhasesInOrderAndTheSecondPresentsTheFirst)
{
    RequestResolution();
    EXPECT_TRUE(PlayerLoop());
    EXPECT_THAT(gCalls, ElementsAreArray(FrameWithThreeFixedSteps(false)));

    // The step is a float widened to double, about 0.01999999955. Three of them miss 0.06 by more
    // than EXPECT_DOUBLE_EQ tolerates, so the expected value is built the same way.
    EXPECT_DOUBLE_EQ(GetTimeManager().GetCurTime(), 3 * double(0.02F));
    gCalls.clear();
    // Set to something other than 0, so that the 0 at the end shows a reset.
    device->GetFrameStats().drawCalls = 12;
    // Asked for again, because the expected list ends with the screen step in this frame too.
    RequestResolution();
    PlayerLoop();
    std::vector<std::string> second = FrameWithThreeFixedSteps(true);
    // The cull frame index grew by one in the first frame.
    std::replace(second.begin(), second.end(), std::string("notifyVisibilityChanges 0"),
                 std::string("notifyVisibilityChanges 1"));
    EXPECT_THAT(gCalls, ElementsAreArray(second));
    EXPECT_EQ(device->GetFrameStats().drawCalls, 0) << "statistics are cleared after the present";
}

TEST_F(PlayerLoopTest, RecursiveCallIsRefusedAndTheOuterFrameContinues)
{
    // Calls the loop from inside its own behaviour update, when the outer frame is only half done.
    GetRecordingBehaviour().onUpdate = [] { PlayerLoop(); };
    LogCapture log;
    PlayerLoop();
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "PlayerLoop called recursively!");
    EXPECT_EQ(log.Entries()[0].mode, kError);
    EXPECT_EQ(CountOf("BeginFrame"), 1u);
    EXPECT_EQ(CountOf("EndFrame"), 1u) << "the outer frame ran to its end";
    // The flag is cleared again: the next frame runs normally.
    gCalls.clear();
    // Left in place, it would cause a second error in the next frame and spoil the final count of
    // 1.
    GetRecordingBehaviour().onUpdate = nullptr;
    PlayerLoop();
    EXPECT_EQ(CountOf("BeginFrame"), 1u);
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(PlayerLoopTest, InvalidDeviceSkipsRenderingButRunsTheRestOfTheFrame)
{
    device->valid = false;
    LogCapture log;
    PlayerLoop();
    EXPECT_TRUE(log.Contains("Skipped rendering frame because GfxDevice is in invalid state (device lost)"));
    EXPECT_EQ(log.Entries()[0].mode, kLog);
    // Besides drawing itself, the steps that only serve it are dropped, while updateAllRenderers
    // still runs.
    for (const char* skipped : {"renderCameras", "renderOffScreenCameras", "guiRepaint", "delayedCallUpdate 32",
                                "updateAllSkinnedMeshes", "physicsUpdateSmoothedFrameTime"})
        EXPECT_EQ(CountOf(skipped), 0u) << skipped;
    for (const char* kept : {"updateAllRenderers", "deliverNativeMessages", "EndFrame"})
        EXPECT_EQ(CountOf(kept), 1u) << kept;
}

TEST_F(PlayerLoopTest, TimeScaleZeroRunsTheZeroStepAndNoFixedStep)
{
    GetTimeManager().SetTimeScale(0.0F);
    PlayerLoop();
    // Two frames, so that a count of 2 means once per frame and not just once at the start.
    PlayerLoop();
    EXPECT_EQ(CountOf("physicsSimulateZeroStep"), 2u);
    EXPECT_EQ(CountOf("fixedBehaviourUpdate"), 0u);
    EXPECT_EQ(CountOf("physicsRestoreInterpolatedPoses"), 0u);
    EXPECT_EQ(CountOf("behaviourUpdate"), 2u);
    EXPECT_EQ(CountOf("renderCameras"), 2u);
}

TEST_F(PlayerLoopTest, NotPlayingAdvancesFixedTimeWithoutRunningSteps)
{
    SetIsWorldPlaying(false);
    GetInputManager().SetKeyState(275, true); // right: the "Horizontal" axis moves once input is processed
    PlayerLoop();
    // Fixed time moves by the same three steps as in a playing world, although none of the
    // per-step calls are made.
    EXPECT_DOUBLE_EQ(GetTimeManager().GetFixedTime(), 3 * double(0.02F));
    EXPECT_EQ(GetInputManager().GetAxis("Horizontal"), 0.0F) << "input is not processed";
    for (const char* skipped : {"fixedBehaviourUpdate", "physicsRestoreInterpolatedPoses",
                                "physicsInterpolateRigidbodies", "networkUpdate", "animationUpdate",
                                "physicsUpdateSmoothedFrameTime"})
        EXPECT_EQ(CountOf(skipped), 0u) << skipped;
    EXPECT_EQ(CountOf("behaviourUpdate"), 1u);
}

TEST_F(PlayerLoopTest, InputIsProcessedWhilePlayingBeforeTheFrameStartCallsAndSteppedAtTheFrameEnd)
{
    // Statics, as the lambdas below capture nothing. The start values are ones the checks reject,
    // so a callback that never ran fails the test.
    static float axisAtTextMeshes = -1.0F;
    static float axisAtStartOfFrameCalls = -1.0F;
    static bool keyDownWhileRendering = false;
    GetPlayerServices().gui.collectTextMeshes = [] { axisAtTextMeshes = GetInputManager().GetAxis("Horizontal"); };
    GetPlayerServices().rendering.renderCameras = [] { keyDownWhileRendering = GetInputManager().GetKeyDown(275); };
    // Zero delay and the startup-frame mode make the call due in the frame run below, in its
    // kind-4 pass.
    GetDelayedCallManager().CallDelayed(
        [](Object*, void*) { axisAtStartOfFrameCalls = GetInputManager().GetAxis("Horizontal"); },
        GetRecordingBehaviour().GetInstanceID(), 0.0F, nullptr, 0.0F, nullptr, DelayedCallManager::kRunStartupFrame);
    GetInputManager().SetKeyState(275, true);
    PlayerLoop();
    // Text meshes are collected before input is processed, so the axis is still at rest at that
    // point although the key is already down.
    EXPECT_EQ(axisAtTextMeshes, 0.0F);
    EXPECT_GT(axisAtStartOfFrameCalls, 0.0F) << "the axes moved before the kind-4 delayed calls";
    EXPECT_TRUE(keyDownWhileRendering) << "the key's press belongs to the whole frame";
    EXPECT_FALSE(GetInputManager().GetKeyDown(275)) << "the next input frame starts at the frame's end";
    // Only the "went down this frame" state ends with the frame; the key itself is still held.
    EXPECT_TRUE(GetInputManager().GetKey(275));
}

TEST_F(PlayerLoopTest, TextFieldTakingFocusClearsTheInputStateAtTheEndOfTheFrame)
{
    static bool heldAtTheFrameEnd = false;
    // Focus is taken in the middle of the frame. clearIntermediateRenderers comes after the
    // repaint, so it can tell whether the keys were cleared too early.
    GetPlayerServices().gui.repaint = [] { GetInputManager().SetTextFieldInput(true); };
    GetPlayerServices().rendering.clearIntermediateRenderers = [] { heldAtTheFrameEnd = GetInputManager().GetKey(32); };
    GetInputManager().SetKeyState(32, true);
    PlayerLoop();
    EXPECT_TRUE(heldAtTheFrameEnd) << "the state is cleared after everything else of the frame";
    EXPECT_FALSE(GetInputManager().GetKey(32)) << "key states are cleared";
    // Still focused in the next frame: no second clear.
    GetInputManager().SetKeyState(32, true);
    // The clear belongs to the change from unfocused to focused. If it ran on every focused frame,
    // a key held in a text field would be lost each time.
    PlayerLoop();
    EXPECT_TRUE(GetInputManager().GetKey(32));
}

TEST_F(PlayerLoopTest, FrameRateLimit)
{
    // One combination of target frame rate and vSync count with the limit it must give.
    struct Case
    {
        int target;
        int vSyncCount;
        int expected;
    };
    // The screen reports a refresh rate of 60.
    const Case cases[] = {{-1, 0, 1000}, {0, 0, 0}, {30, 0, 30}, {2000, 0, 1000}, {-5, 0, 1000},
                          {0, 2, 30},    {-1, 1, 60}, {45, 3, 20}};
    for (const Case& c : cases)
    {
        SetTargetFrameRate(c.target);
        QualitySettings& quality = GetQualitySettings();
        quality.GetLevel(quality.GetCurrentIndex()).vSyncCount = c.vSyncCount;
        EXPECT_EQ(GetFrameRateLimit(), c.expected) << "target " << c.target << " vSyncCount " << c.vSyncCount;
    }
}

TEST_F(PlayerLoopTest, PausedPlayerRunsNoFrameAndNoPlatformInput)
{
    SetPlayerPause(kPlayerPaused);
    ASSERT_EQ(GetPlayerPause(), kPlayerPaused);
    // Drops whatever the change of pause state itself recorded, so the list shows only what the
    // two calls below do.
    gCalls.clear();
    ProcessPlatformInput();
    PlayerLoopStep();
    EXPECT_TRUE(gCalls.empty());

    SetPlayerPause(kPlayerRunning);
    gCalls.clear();
    ProcessPlatformInput();
    PlayerLoopStep();
    // Platform input comes ahead of the frame, so its steps head the list.
    EXPECT_EQ(gCalls[0], "updateGyroscope");
    EXPECT_EQ(gCalls[1], "touchesNextFrame");
    EXPECT_EQ(CountOf("BeginFrame"), 1u);
}

namespace
{
// -1 stands for "the exit function was not called", which keeps that case apart from the expected
// status 0.
int gExitStatus = -1;
size_t gCallsAtExit = 0;
} // namespace

TEST_F(PlayerLoopTest, QuitRequestEndsTheProcessWithStatusZeroAfterTheFrame)
{
    gExitStatus = -1;
    // The request comes in the middle of the frame, before rendering, which must still take place.
    GetRecordingBehaviour().onUpdate = [] { GetInputManager().SetShouldQuit(true); };
    // The cleanup callback is added once and stays registered for the rest of the process.
    // cleanupAdded stops a repeated run from adding it twice, and recordCleanup keeps it silent
    // outside this test.
    static bool recordCleanup = false;
    static bool cleanupAdded = false;
    if (!cleanupAdded)
        AddCleanupEngineCallback([] {
            if (recordCleanup)
                Record("cleanupEngine");
        });
    cleanupAdded = recordCleanup = true;
    // Takes the place of ending the process, so the test lives on. The number of calls so far is
    // noted to show later that nothing was recorded after the exit.
    SetPlayerExitFunction([](int status) {
        gExitStatus = status;
        gCallsAtExit = gCalls.size();
    });
    // PlayerLoopStep and not PlayerLoop: the step acts on the quit request once its frame is over.
    PlayerLoopStep();
    SetPlayerExitFunction(nullptr);
    recordCleanup = false;

    EXPECT_EQ(gExitStatus, 0);
    const auto render = std::find(gCalls.begin(), gCalls.end(), "renderCameras");
    const auto cleanup = std::find(gCalls.begin(), gCalls.end(), "cleanupEngine");
    ASSERT_NE(render, gCalls.end()) << "the frame of the request still renders";
    ASSERT_NE(cleanup, gCalls.end());
    EXPECT_LT(render, cleanup);
    EXPECT_EQ(gCallsAtExit, gCalls.size()) << "the exit comes after the shutdown";
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused) << "quitting holds the paused state";
}
