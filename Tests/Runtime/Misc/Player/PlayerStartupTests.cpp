// Start-up order and its failure lines, pause and resume, runInBackground, shutdown: the player's
// own managers loaded from a real mainData, recording steps for the subsystems above it.
#include "PlayerTestSupport.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "Platform/Device/ShellGL.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerLevel.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

using namespace playertest;
using ::testing::ElementsAre;

namespace
{
// A bundle folder in the build tree without mainData.
std::string MakeBundleWithoutMainData(const std::string& name)
{
    // The process ID in the name keeps test programs that run side by side from deleting each
    // other's folders. Without the environment variable the bundles go under /tmp.
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    const std::string bundle =
        AppendPathName(binary ? binary : "/tmp", "player-test-bundles/" + name + "-" + std::to_string(getpid()));
    // Process IDs come round again, so a folder of the same name may be left from an earlier run;
    // its contents must go before the empty tree is made.
    DeleteFileOrDirectory(bundle);
    CreateDirectoryRecursive(AppendPathName(bundle, "Data/Managed"));
    return bundle;
}

// The console output without the four lines the device's capability probe prints (renderer,
// vendor, version, extensions), which name this machine's driver, and the device's creation line.
std::string WithoutCapabilityProbeLines(const std::string& text)
{
    std::string kept;
    // Counts the lines still to drop, the one in hand included. "Renderer: " sets it to 4, so that
    // line and the three after it go; "Creating OpenGLES" sets it to 1, so just that line goes.
    int probeLinesLeft = 0;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        // Moves past the line break, so a kept line keeps its own and the text can be compared
        // exactly. A last line without a break ends at the text's size, which also ends the loop.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        if (line.rfind("Renderer: ", 0) == 0)
            probeLinesLeft = 4;
        if (line.rfind("Creating OpenGLES", 0) == 0)
            probeLinesLeft = 1;
        if (probeLinesLeft > 0)
            probeLinesLeft--;
        else
            kept += line;
        start = end;
    }
    return kept;
}

// Uses the start-up variant that returns its status, since PlayerStartup ends the process on
// failure and would take the test program with it. The text is filtered before it is handed back,
// so expected outputs hold no driver names.
int RunStartupCapturingOutput(const std::string& bundle, std::string& output)
{
    ::testing::internal::CaptureStdout();
    const int status = PlayerStartupWithoutExit(bundle.c_str());
    // Fetching the text also ends the capture, which has to happen before the next run starts one:
    // the capture can't be nested.
    output = WithoutCapabilityProbeLines(::testing::internal::GetCapturedStdout());
    return status;
}

// Runs the real start-up, so it begins without a graphics device: ResetAll installs a fake one,
// which is dropped at once. A device found later is then one that start-up made itself.
class PlayerStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetAll();
        SetGfxDevice(nullptr);
        // Stands before start-up because StartupStage reads the requested orientation from this
        // manager; TearDown releases it as its last step.
        InitScreenManager();
    }
    void TearDown() override
    {
        // The forbidden versions are global state. Left set, they would make the next test's
        // start-up fall back to another device or fail.
        SetForbiddenGLVersionsForTests(0);
        ShutDown();
        DestroyWindowAndGLContext();
        ReleaseScreenManager();
    }
    // What a failed or finished start-up left goes, as at the player's shutdown.
    static void ShutDown()
    {
        // The services are reset first, so the recorders a test installed are out of the way when
        // PlayerShutdown runs its own steps. ResetAll then clears the recorded calls and puts the
        // fake device back, hence the last line.
        ResetPlayerServices();
        PlayerShutdown();
        ResetAll();
        SetGfxDevice(nullptr);
    }
};

// Looks for the root object that MakeBundleWithMainData writes into mainData; the two names must
// stay the same. Null means that the level hasn't been loaded, which StartupStage uses as its
// test.
Talmar::GameObject* FindFirstLevelRoot()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(CLASS_GameObject, &objects);
    for (Object* object : objects)
        if (std::string(object->GetName()) == "First Level Root")
            return static_cast<Talmar::GameObject*>(object);
    return nullptr;
}

// How far start-up had come when a step of a subsystem above the player ran: the persistent
// manager, the settings managers, the screen orientation they give, the other global managers (the
// time manager among them), the first level.
std::string StartupStage()
{
    // Each check stands alone and adds its own word, so a manager that appears too early shows up
    // as well as one that is missing. The window rectangle step of a good start-up gives "
    // persistent settings orientation".
    std::string stage;
    if (GetPersistentManagerPtr())
        stage += " persistent";
    if (GetPlayerSettingsPtr() && GetBuildSettingsPtr())
        stage += " settings";
    // The screen manager exists before start-up, so its presence proves nothing; the orientation
    // does. The value 5 is what DefaultScreenOrientationToRequested returns for a default
    // orientation of 4.
    if (GetScreenManagerPtr() && GetScreenManager().GetRequestedOrientation() == 5)
        stage += " orientation";
    if (GetTimeManagerPtr())
        stage += " globals";
    if (FindFirstLevelRoot())
        stage += " level";
    return stage.empty() ? " -" : stage;
}

// Puts a recorder on four steps and appends the stage to each call, so a single comparison checks
// both the order of the steps and what was loaded when they ran. ShutDown takes the recorders out
// again.
void InstallStartupRecorders()
{
    PlayerServices& s = GetPlayerServices();
    s.scripting.initializeRuntime = [](const std::vector<std::string>& paths, const std::string& config) {
        // Just the last path component is recorded, because the bundle's folder name contains the
        // process ID and differs from run to run. at() throws when start-up passes no path at all.
        Record("initializeMonoRuntime " + GetLastPathNameComponent(paths.at(0)) + " " +
               GetLastPathNameComponent(config) + " |" + StartupStage());
        // A false result here would stop start-up with the scripting failure line, as the "mono"
        // case below does on purpose.
        return true;
    };
    s.rendering.setWindowRect = [](float, float, float w, float h) {
        Record("setWindowRect " + std::to_string(int(w)) + "x" + std::to_string(int(h)) + " |" + StartupStage());
    };
    s.rendering.createSharedIdentityTransform = [] { Record("createSharedIdentityTransform |" + StartupStage()); };
    s.platform.inputInit = [] { Record("inputInit |" + StartupStage()); };
}
} // namespace

// Scripting starts before mainData is looked for, so one call is still recorded, with " -" as its
// stage. The null checks show that neither the persistent manager nor a device remains after the
// failure.
TEST_F(PlayerStartupTest, MissingMainDataPrintsBothLinesAndFailsBeforeGraphics)
{
    InstallStartupRecorders();
    std::string output;
    EXPECT_EQ(RunStartupCapturingOutput(MakeBundleWithoutMainData("nomain"), output), 1);
    EXPECT_EQ(output, "No mainData file was found, quitting player!\n   engine intialization failed\n");
    EXPECT_EQ(GetGfxDevicePtr(), nullptr);
    EXPECT_EQ(GetPersistentManagerPtr(), nullptr);
    EXPECT_THAT(gCalls, ElementsAre("initializeMonoRuntime Managed Managed | -"));
    EXPECT_FALSE(IsPlayerStarted());
}

// EXPECT_EXIT runs the call in a child process, so the exit code can be checked while the test
// program carries on.
TEST_F(PlayerStartupTest, PlayerStartupExitsWithStatusOneOnFailure)
{
    const std::string bundle = MakeBundleWithoutMainData("exit");
    EXPECT_EXIT(PlayerStartup(bundle.c_str()), ::testing::ExitedWithCode(1), "");
}

TEST_F(PlayerStartupTest, EveryFailurePrintsItsLines)
{
    // One row for each way to fail: which bundle to start from, what to break just before the
    // start, and the exact text expected on the console.
    struct Case
    {
        const char* name;
        const char* bundle; // "good", "nobuild" (mainData without build settings), "wrongslot"
        void (*inject)();
        const char* output;
    };
    // The rows follow the order of start-up, and the last line of each output names the stage that
    // gave up. The engine, settings and managers rows print a more exact line first, from the
    // function that failed.
    const Case cases[] = {
        {"mono", "good",
         [] { GetPlayerServices().scripting.initializeRuntime = [](const std::vector<std::string>&, const std::string&) {
                  return false;
              }; },
         "   mono intialization failed\n"},
        {"engine", "good", [] { SetEngineStartFailureForTests(kEngineCoreStartFails); },
         "PlayerInitEngineNoGraphics: InitializeEngine failed\n   engine intialization failed\n"},
        {"settings", "nobuild", [] {},
         "PlayerInitEngineNoGraphics settings: Could not preload global game manager #11\n"
         "   engine intialization failed\n"},
        {"device", "good", [] { SetForbiddenGLVersionsForTests(3); }, "   gfx device intialization failed\n"},
        {"graphics", "good", [] { SetEngineStartFailureForTests(kEngineGraphicsStartFails); },
         "PlayerInitEngineGraphics: InitializeEngineGraphics failed\n   gfx intialization failed\n"},
        {"managers", "wrongslot", [] {},
         "PlayerInitEngineGraphics: Could not load global game manager #5\n\n   gfx intialization failed\n"},
    };
    // The bundles are written once, before the loop, and start-up reads them again for each row
    // that names them. One lacks the build settings, the other has a BuildSettings object stored
    // where another manager belongs.
    MainDataContents noBuildSettings;
    noBuildSettings.buildSettings = false;
    MainDataContents wrongSlot;
    wrongSlot.wrongClassInSlotFive = true;
    const std::string good = MakeBundleWithMainData("failures", MainDataContents());
    const std::string noBuild = MakeBundleWithMainData("failures-nobuild", noBuildSettings);
    const std::string wrong = MakeBundleWithMainData("failures-wrongslot", wrongSlot);
    for (const Case& c : cases)
    {
        // Clears what the row before left behind. This also resets the services, so the recorders
        // have to be installed again for each row.
        ShutDown();
        InitScreenManager();
        // Undoes the "device" row, which forbids both kinds of device; otherwise the two rows
        // after it would fail at device creation instead of at their own stage.
        SetForbiddenGLVersionsForTests(0);
        InstallStartupRecorders();
        // Has to come after the recorders: the "mono" row replaces the scripting step that
        // InstallStartupRecorders has just set, and in the other order its failure would be
        // overwritten.
        c.inject();
        const std::string kind = c.bundle;
        const std::string& bundle = kind == "good" ? good : kind == "nobuild" ? noBuild : wrong;
        std::string output;
        EXPECT_EQ(RunStartupCapturingOutput(bundle, output), 1) << c.name;
        EXPECT_EQ(output, c.output) << c.name;
        EXPECT_FALSE(IsPlayerStarted()) << c.name;
    }
}

TEST_F(PlayerStartupTest, StartupRunsTheSubsystemsInOrderOnAnOpenGLES20Device)
{
    InstallStartupRecorders();
    std::string output;
    // Checked beforehand so that the same question after start-up shows that start-up itself
    // switched the world to playing.
    ASSERT_FALSE(IsWorldPlaying());
    // The captured text is added to the failure message, since the capture has taken it off the
    // console.
    ASSERT_EQ(RunStartupCapturingOutput(MakeBundleWithMainData("ok"), output), 0) << output;
    EXPECT_TRUE(IsPlayerStarted());
    EXPECT_TRUE(IsWorldPlaying());
    // Scripting first; then the persistent manager, the engine core, the settings managers and the
    // orientation they give before the device (the window rectangle); the other global managers
    // before the shared transform; input before the first level.
    EXPECT_THAT(gCalls, ElementsAre("initializeMonoRuntime Managed Managed | -",
                                    "setWindowRect 320x480 | persistent settings orientation",
                                    "createSharedIdentityTransform | persistent settings orientation globals",
                                    "inputInit | persistent settings orientation globals"));
    // The first level came from mainData through the preload manager and is the scene now; the
    // time starts again after it.
    Talmar::GameObject* root = FindFirstLevelRoot();
    // An ASSERT, because the next line dereferences the pointer. The object was written as
    // persistent, yet after loading it must count as part of the scene and no longer be tied to
    // the file.
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->IsPersistent());
    EXPECT_EQ(GetLoadedLevelIndex(), 0);
    EXPECT_FALSE(IsLoadingLevel());
    // Both are zero although loading took time, so the time manager was reset after the level was
    // in place.
    EXPECT_EQ(GetTimeManager().GetFrameCount(), 0);
    EXPECT_EQ(GetTimeManager().GetCurTime(), 0.0);
    ASSERT_NE(GetGfxDevicePtr(), nullptr);
    EXPECT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererOpenGLES20);
    EXPECT_EQ(GetLastPathNameComponent(GetApplicationFolder()), "Data");
    // With a bundle B the application folder is B/Data. The expected path goes up to B and down
    // into Data again, so the "library/" prefix has to resolve to the Data folder.
    EXPECT_EQ(GetPersistentManager().RemapToAbsolutePath("library/talmar default resources"),
              AppendPathName(DeleteLastPathNameComponent(GetApplicationFolder()), "Data/talmar default resources"));
    ScreenManager& screen = GetScreenManager();
    EXPECT_EQ(screen.GetRequestedOrientation(), 5);
    EXPECT_TRUE(screen.GetIsOrientationEnabled(1));
    EXPECT_FALSE(screen.GetIsOrientationEnabled(2));
    EXPECT_EQ(screen.GetWidth(), 320);
    float rect[4];
    // Elements 2 and 3 are the width and height, the same 320 by 480 that the setWindowRect step
    // received.
    GetPlayerWindowRect(rect);
    EXPECT_EQ(rect[2], 320.0F);
    EXPECT_EQ(rect[3], 480.0F);
}

TEST_F(PlayerStartupTest, WithoutOpenGLES20TheShellFallsBackToAnOpenGLES11Device)
{
    // With 2 the shell still has OpenGL ES 1.1 to fall back on; with 3, as in the failure table,
    // it gets no device and start-up fails.
    SetForbiddenGLVersionsForTests(2);
    std::string output;
    ASSERT_EQ(RunStartupCapturingOutput(MakeBundleWithMainData("es1"), output), 0) << output;
    ASSERT_NE(GetGfxDevicePtr(), nullptr);
    EXPECT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererOpenGLES);
}

// The mapping isn't a plain shift by one: 2 gives 4 while 3 stays 3. Values outside 0 to 4, here 7
// and -1, give 0.
TEST(PlayerOrientation, DefaultScreenOrientationMapsToTheRequestedOrientation)
{
    const int expected[][2] = {{0, 1}, {1, 2}, {2, 4}, {3, 3}, {4, 5}, {7, 0}, {-1, 0}};
    for (const auto& c : expected)
        EXPECT_EQ(DefaultScreenOrientationToRequested(c[0]), c[1]) << c[0];
}

namespace
{
// Works on the engine that MakePlayingEngine builds by hand, with a fake clock and a fake device,
// so no bundle is read and PlayerPause can be called straight away.
class PlayerPauseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetAll();
        MakePlayingEngine();
        // The audio and platform pause steps record; a game object listens to the messages.
        PlayerServices& s = GetPlayerServices();
        // Just the steps that pausing touches are recorded, which keeps the expected lists free of
        // other calls.
        s.audio.setPause = [](bool paused) { Record(paused ? "audioPause" : "audioResume"); };
        s.platform.pauseHook = [] { Record("platformPauseHook"); };
        // MessageRecorder has the handler that turns the pause message into a recorded call;
        // without such a listener the message would leave no trace.
        AddComponent<MessageRecorder>(MakeGameObject("Listener"));
    }
    void TearDown() override { ResetAll(); }
};
} // namespace

// Game time follows the clock (the first frames after the reset are behind).
void RunTimeFromTheClock()
{
    TimeManager& time = GetTimeManager();
    // MakePlayingEngine sets a capture rate of 50 and a time scale of 3. Both are put back to
    // normal here, so that frame lengths come from gClockNow and a clock jump could show.
    time.SetCaptureFramerate(0);
    time.SetTimeScale(1.0F);
    time.Update();
    time.Update();
}

// The time manager hears of every change: the next frame advances game time by a fixed 0.02 s times
// the time scale, whatever time passed while paused.
void ExpectNextFrameOfFixedLength()
{
    TimeManager& time = GetTimeManager();
    const double before = time.GetCurTime();
    // A jump of 5 s stands for the time spent paused. Had the time manager not been told of the
    // change, game time would follow the clock instead of moving by one fixed step.
    gClockNow += 5.0;
    time.Update();
    // The step is a float, so the float is widened: 0.02F is about 4.5e-10 below 0.02, far more
    // than the few units in the last place that EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(time.GetCurTime() - before, double(0.02F));
}

TEST_F(PlayerPauseTest, PauseIsSentOnceAndResumeSendsFalse)
{
    RunTimeFromTheClock();
    // Drops whatever the set-up recorded, so the list below holds the calls of the two pauses
    // alone.
    gCalls.clear();
    PlayerPause(true);
    PlayerPause(true);
    EXPECT_THAT(gCalls, ElementsAre("audioPause", "OnApplicationPause true"));
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
    gCalls.clear();
    PlayerPause(false);
    // Resuming has one step more than pausing: the platform hook runs between the audio and the
    // message.
    EXPECT_THAT(gCalls, ElementsAre("audioResume", "platformPauseHook", "OnApplicationPause false"));
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    gCalls.clear();
    ExpectNextFrameOfFixedLength();
}

TEST_F(PlayerPauseTest, PauseBeforeTheSettingsAreLoadedChangesNothing)
{
    GameManager* build = GetManagerPtrFromContext(ManagerContext::kBuildSettings);
    // The slot is emptied before the object is destroyed, so the context doesn't point to a dead
    // object in between. The player settings stay, which shows that missing build settings alone
    // are enough to make PlayerPause do nothing.
    SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
    DestroyObject(build);
    PlayerPause(true);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
}

TEST_F(PlayerPauseTest, TurningRunInBackgroundOnResumesAPausedPlayer)
{
    // Sets the paused state directly; the calls this may cause are cleared, so the checks see
    // those of SetRunInBackground alone.
    SetPlayerPause(kPlayerPaused);
    gCalls.clear();
    SetRunInBackground(false); // same value: nothing
    EXPECT_TRUE(gCalls.empty());
    SetRunInBackground(true);
    EXPECT_TRUE(GetPlayerSettings().runInBackground);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    // The message is the last step of a resume, so the last entry is enough to show that the whole
    // resume ran.
    EXPECT_EQ(gCalls.back(), "OnApplicationPause false");
    gCalls.clear();
    SetRunInBackground(true);
    EXPECT_TRUE(gCalls.empty());
}

TEST(PlayerShutdown, ShutdownNotifiesThenCleansUpEngineBeforeScripting)
{
    ResetAll();
    InitScreenManager();
    // The engine without graphics: the persistent manager and the settings managers of mainData.
    const std::string bundle = MakeBundleWithMainData("shutdown");
    ASSERT_TRUE(PlayerInitEngineNoGraphics(AppendPathName(bundle, "Data"), bundle));
    ASSERT_NE(GetPersistentManagerPtr(), nullptr);
    // Brings the preload manager into being, so that the clean-up callback below can tell whether
    // PlayerShutdown removed it first.
    GetPreloadManager();
    for (int index : {ManagerContext::kNetworkManager, ManagerContext::kMasterServerInterface})
    {
        RecordingManager* manager = CreateObjectFromCode<RecordingManager>();
        // RecordingManager puts the prefix before the name of the method called, which gives
        // "networkOnPlayerQuit" and tells the two managers apart.
        manager->prefix = index == ManagerContext::kNetworkManager ? "network" : "masterServer";
        SetManagerInContext(index, manager);
    }
    AddComponent<MessageRecorder>(MakeGameObject("Listener"));
    PlayerServices& s = GetPlayerServices();
    s.scripting.cleanupRuntime = [] { Record("cleanupMonoRuntime"); };
    s.platform.inputShutdown = [] { Record("inputShutdown"); };
    s.platform.stopDownloads = [] { Record("stopDownloads"); };
    // The engine's clean-up, as a subsystem above the player sees it: the loading thread and its
    // manager are gone by then.
    static bool recordCleanup = false;
    // The flag is static so that the callback can read it without a capture. The callback stays
    // registered after a clean-up, as the second shutdown below shows, so the flag is turned off
    // at the end to keep it quiet in later tests.
    recordCleanup = true;
    AddCleanupEngineCallback([] {
        if (recordCleanup)
            Record(std::string("cleanupEngine") + (GetPreloadManagerPtr() ? " with a preload manager" : ""));
    });
    PlayerShutdown();
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
    // "while quitting" means that the input manager already reported the quit when the message
    // arrived. Listeners and network managers hear of it while the engine is still whole; the
    // input step closes the list.
    EXPECT_THAT(gCalls, ElementsAre("OnApplicationQuit while quitting", "networkOnPlayerQuit",
                                    "masterServerOnPlayerQuit", "stopDownloads", "cleanupEngine", "cleanupMonoRuntime",
                                    "inputShutdown"));
    EXPECT_EQ(GetInputManagerPtr(), nullptr) << "the engine's managers are cleaned up";
    EXPECT_EQ(GetPersistentManagerPtr(), nullptr) << "the persistent manager goes last";

    // Nothing loaded yet: no quit notification, the clean-up still runs.
    gCalls.clear();
    PlayerShutdown();
    EXPECT_THAT(gCalls, ElementsAre("stopDownloads", "cleanupEngine", "cleanupMonoRuntime", "inputShutdown"));
    recordCleanup = false;
    ReleaseScreenManager();
}

TEST(PlayerSmoothStep, ClampsAndBlends)
{
    // Below and above the range the blend is clamped to the ends. At 0.25 the factor is 0.25 *
    // 0.25 * (3 - 2 * 0.25) = 0.15625, which gives 2.3125; at 0.5 it is one half, which gives 3.
    EXPECT_FLOAT_EQ(SmoothStep(2.0F, 4.0F, -1.0F), 2.0F);
    EXPECT_FLOAT_EQ(SmoothStep(2.0F, 4.0F, 0.5F), 3.0F);
    EXPECT_FLOAT_EQ(SmoothStep(2.0F, 4.0F, 0.25F), 2.0F + 2.0F * 0.15625F);
    EXPECT_FLOAT_EQ(SmoothStep(2.0F, 4.0F, 9.0F), 4.0F);
}
