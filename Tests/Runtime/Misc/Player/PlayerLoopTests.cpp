// The order of one frame, re-entry refusal, device loss, time scale 0, pause gating and quit.
#include "PlayerTestSupport.h"

#include "Runtime/Utilities/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace playertest;
using ::testing::ElementsAreArray;

namespace
{
std::vector<std::string> FrameWithThreeFixedSteps(bool presentFirst)
{
    std::vector<std::string> frame;
    if (presentFirst)
        frame.push_back("PresentFrame");
    frame.insert(frame.end(), {"BeginFrame", "waitForTargetFrameRate 1000", "timeUpdate", "updateAllStreams",
                               "preloadUpdateFromMainThread", "notifyVisibilityChanges 0",
                               "renderBufferGarbageCollect", "textMeshGarbageCollect", "inputProcessInput",
                               "delayedCallUpdate 4", "physicsRestoreInterpolatedPoses"});
    for (int step = 0; step < 3; ++step)
        frame.insert(frame.end(), {"audioFixedUpdate", "fixedBehaviourUpdate", "animationUpdate",
                                   "physicsFixedUpdate", "delayedCallUpdate 1"});
    frame.insert(frame.end(),
                 {"physicsInterpolateRigidbodies", "guiProcessInput", "behaviourUpdate", "delayedCallUpdate 2",
                  "animationUpdate", "physicsUpdateCharacterControllers", "networkUpdate",
                  "masterServerNetworkUpdate", "lateBehaviourUpdate", "delayedCallUpdate 2", "audioUpdate",
                  "updateAllParticleSystems", "physicsUpdateSmoothedFrameTime", "updateAllRenderers",
                  "updateAllSkinnedMeshes", "deliverNativeMessages", "updateManagerUpdate", "releaseQueuedScriptHandles",
                  "renderOffScreenCameras", "renderCameras", "guiRepaint", "delayedCallUpdate 32",
                  "clearIntermediateRenderers", "EndFrame", "screenUpdateRequests", "inputNextFrame"});
    return frame;
}

size_t CountOf(const std::string& call)
{
    return static_cast<size_t>(std::count(gCalls.begin(), gCalls.end(), call));
}

class PlayerLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device = &ResetAll();
        InstallRecordingServices();
    }
    FakeGfxDevice* device = nullptr;
};
} // namespace

TEST_F(PlayerLoopTest, OneFrameRunsThePhasesInOrderAndTheSecondPresentsTheFirst)
{
    EXPECT_TRUE(PlayerLoop());
    EXPECT_THAT(gCalls, ElementsAreArray(FrameWithThreeFixedSteps(false)));

    gCalls.clear();
    device->GetFrameStats().drawCalls = 12;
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
    GetPlayerServices().behaviourUpdate = [] {
        Record("behaviourUpdate");
        PlayerLoop();
    };
    LogCapture log;
    PlayerLoop();
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "PlayerLoop called recursively!");
    EXPECT_EQ(log.Entries()[0].mode, kError);
    EXPECT_EQ(CountOf("BeginFrame"), 1u);
    EXPECT_EQ(CountOf("inputNextFrame"), 1u) << "the outer frame ran to its end";
    // The flag is cleared again: the next frame runs normally.
    gCalls.clear();
    GetPlayerServices().behaviourUpdate = [] { Record("behaviourUpdate"); };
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
    for (const char* skipped : {"renderCameras", "renderOffScreenCameras", "guiRepaint", "delayedCallUpdate 32",
                                "updateAllSkinnedMeshes", "physicsUpdateSmoothedFrameTime"})
        EXPECT_EQ(CountOf(skipped), 0u) << skipped;
    for (const char* kept : {"updateAllRenderers", "deliverNativeMessages", "EndFrame", "inputNextFrame"})
        EXPECT_EQ(CountOf(kept), 1u) << kept;
}

TEST_F(PlayerLoopTest, TimeScaleZeroRunsTheZeroStepAndNoFixedStep)
{
    gClock.timeScale = 0.0F;
    PlayerLoop();
    PlayerLoop();
    EXPECT_EQ(CountOf("physicsSimulateZeroStep"), 2u);
    EXPECT_EQ(CountOf("fixedBehaviourUpdate"), 0u);
    EXPECT_EQ(CountOf("physicsRestoreInterpolatedPoses"), 0u);
    EXPECT_EQ(CountOf("behaviourUpdate"), 2u);
    EXPECT_EQ(CountOf("renderCameras"), 2u);
}

TEST_F(PlayerLoopTest, NotPlayingAdvancesFixedTimeWithoutRunningSteps)
{
    GetPlayerServices().isWorldPlaying = [] { return false; };
    PlayerLoop();
    EXPECT_NEAR(gClock.fixedTime, 0.06, 1e-9);
    for (const char* skipped : {"inputProcessInput", "fixedBehaviourUpdate", "physicsRestoreInterpolatedPoses",
                                "physicsInterpolateRigidbodies", "networkUpdate", "animationUpdate",
                                "physicsUpdateSmoothedFrameTime"})
        EXPECT_EQ(CountOf(skipped), 0u) << skipped;
    EXPECT_EQ(CountOf("behaviourUpdate"), 1u);
}

TEST_F(PlayerLoopTest, TextFieldTakingFocusClearsTheInputStateAtTheEndOfTheFrame)
{
    static bool textField = false;
    textField = false;
    GetPlayerServices().getTextFieldInput = [] { return textField; };
    GetPlayerServices().guiRepaint = [] { textField = true; };
    PlayerLoop();
    EXPECT_EQ(CountOf("inputClearInputState"), 1u);
    EXPECT_EQ(gCalls.back(), "inputClearInputState");
    // Still focused in the next frame: no second clear.
    PlayerLoop();
    EXPECT_EQ(CountOf("inputClearInputState"), 1u);
}

TEST_F(PlayerLoopTest, FrameRateLimit)
{
    struct Case
    {
        int target;
        int vSyncCount;
        int expected;
    };
    static int vSync = 0;
    GetPlayerServices().getQualityVSyncCount = [] { return vSync; };
    // No screen manager here: the refresh rate counts as 60.
    const Case cases[] = {{-1, 0, 1000}, {0, 0, 0}, {30, 0, 30}, {2000, 0, 1000}, {-5, 0, 1000},
                          {0, 2, 30},    {-1, 1, 60}, {45, 3, 20}};
    for (const Case& c : cases)
    {
        SetTargetFrameRate(c.target);
        vSync = c.vSyncCount;
        EXPECT_EQ(GetFrameRateLimit(), c.expected) << "target " << c.target << " vSyncCount " << c.vSyncCount;
    }
}

TEST_F(PlayerLoopTest, PausedPlayerRunsNoFrameAndNoPlatformInput)
{
    static bool buildSettings = true;
    GetPlayerServices().hasBuildSettings = [] { return buildSettings; };
    SetPlayerPause(kPlayerPaused);
    ASSERT_EQ(GetPlayerPause(), kPlayerPaused);
    gCalls.clear();
    ProcessPlatformInput();
    PlayerLoopStep();
    EXPECT_TRUE(gCalls.empty());

    SetPlayerPause(kPlayerRunning);
    gCalls.clear();
    ProcessPlatformInput();
    PlayerLoopStep();
    EXPECT_EQ(gCalls[0], "updateGyroscope");
    EXPECT_EQ(gCalls[1], "touchesNextFrame");
    EXPECT_EQ(CountOf("BeginFrame"), 1u);
}

namespace
{
int gExitStatus = -1;
size_t gCallsAtExit = 0;
} // namespace

TEST_F(PlayerLoopTest, QuitRequestEndsTheProcessWithStatusZeroAfterTheFrame)
{
    static bool shouldQuit = false;
    shouldQuit = false;
    gExitStatus = -1;
    PlayerServices& s = GetPlayerServices();
    s.getShouldQuit = [] { return shouldQuit; };
    s.behaviourUpdate = [] {
        Record("behaviourUpdate");
        shouldQuit = true;
    };
    s.cleanupEngine = [] { Record("cleanupEngine"); };
    SetPlayerExitFunction([](int status) {
        gExitStatus = status;
        gCallsAtExit = gCalls.size();
    });
    PlayerLoopStep();
    SetPlayerExitFunction(nullptr);

    EXPECT_EQ(gExitStatus, 0);
    const auto render = std::find(gCalls.begin(), gCalls.end(), "renderCameras");
    const auto cleanup = std::find(gCalls.begin(), gCalls.end(), "cleanupEngine");
    ASSERT_NE(render, gCalls.end()) << "the frame of the request still renders";
    ASSERT_NE(cleanup, gCalls.end());
    EXPECT_LT(render, cleanup);
    EXPECT_EQ(gCallsAtExit, gCalls.size()) << "the exit comes after the shutdown";
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused) << "quitting holds the paused state";
}
