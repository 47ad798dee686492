// Start-up order and its failure lines, pause and resume, runInBackground, shutdown.
#include "PlayerTestSupport.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "Platform/Device/ShellGL.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Misc/PlayerSettings.h"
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
// A bundle folder in the build tree; with mainData unless told otherwise.
std::string MakeBundle(const std::string& name, bool withMainData)
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    const std::string bundle =
        AppendPathName(binary ? binary : "/tmp", "player-test-bundles/" + name + "-" + std::to_string(getpid()));
    DeleteFileOrDirectory(bundle);
    CreateDirectoryRecursive(AppendPathName(bundle, "Data/Managed"));
    if (withMainData)
        WriteBytesToFile("x", 1, AppendPathName(bundle, "Data/mainData"));
    return bundle;
}

// The console output without the four lines the device's capability probe prints (renderer,
// vendor, version, extensions), which name this machine's driver.
std::string WithoutCapabilityProbeLines(const std::string& text)
{
    std::string kept;
    int probeLinesLeft = 0;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        if (line.rfind("Renderer: ", 0) == 0)
            probeLinesLeft = 4;
        if (probeLinesLeft > 0)
            probeLinesLeft--;
        else
            kept += line;
        start = end;
    }
    return kept;
}

int RunStartupCapturingOutput(const std::string& bundle, std::string& output)
{
    ::testing::internal::CaptureStdout();
    const int status = PlayerStartupWithoutExit(bundle.c_str());
    output = WithoutCapabilityProbeLines(::testing::internal::GetCapturedStdout());
    return status;
}

class PlayerStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetAll();
        SetGfxDevice(nullptr);
        InitScreenManager();
    }
    void TearDown() override
    {
        SetForbiddenGLVersionsForTests(0);
        ReleaseScreenManager();
    }
};

void InstallStartupRecorders()
{
    PlayerServices& s = GetPlayerServices();
    s.initializeMonoRuntime = [](const std::vector<std::string>& paths, const std::string& config) {
        Record("initializeMonoRuntime " + GetLastPathNameComponent(paths.at(0)) + " " +
               GetLastPathNameComponent(config));
        return true;
    };
    s.createPersistentManager = [] { Record("createPersistentManager"); };
    s.setPathRemap = [](const std::string& name, const std::string& path) {
        Record("setPathRemap " + name + " -> " + GetLastPathNameComponent(DeleteLastPathNameComponent(path)) + "/" +
               GetLastPathNameComponent(path));
    };
    s.initializeEngineNoGraphics = [] {
        Record("initializeEngineNoGraphics");
        return true;
    };
    s.loadGlobalSettingsManagers = [](const std::string& file) {
        Record("loadGlobalSettingsManagers " + file);
        return std::string();
    };
    s.getOrientationSettings = [](PlayerOrientationSettings& out) {
        Record("getOrientationSettings");
        out.allowedAutorotateToPortraitUpsideDown = false;
        out.defaultScreenOrientation = 4;
        return true;
    };
    s.setWindowRect = [](float, float, float w, float h) {
        Record("setWindowRect " + std::to_string(int(w)) + "x" + std::to_string(int(h)));
    };
    s.initializeEngineGraphics = [] {
        Record("initializeEngineGraphics");
        return true;
    };
    s.playerLoadGlobalManagers = [](const std::string& file) {
        Record("playerLoadGlobalManagers " + file);
        return std::string();
    };
    s.createSharedIdentityTransform = [] { Record("createSharedIdentityTransform"); };
    s.inputInit = [] { Record("inputInit"); };
    s.updateManagerContextFromLoaded = [] { Record("updateManagerContextFromLoaded"); };
    s.loadLevelSynchronously = [](const std::string& data, const std::string& shared, int index, int kind) {
        Record("loadLevel " + data + " " + shared + " " + std::to_string(index) + " " + std::to_string(kind));
    };
    s.timeResetTime = [] { Record("timeResetTime"); };
}
} // namespace

TEST_F(PlayerStartupTest, MissingMainDataPrintsBothLinesAndFailsBeforeGraphics)
{
    InstallStartupRecorders();
    std::string output;
    EXPECT_EQ(RunStartupCapturingOutput(MakeBundle("nomain", false), output), 1);
    EXPECT_EQ(output, "No mainData file was found, quitting player!\n   engine intialization failed\n");
    EXPECT_EQ(GetGfxDevicePtr(), nullptr);
    EXPECT_THAT(gCalls, ElementsAre("initializeMonoRuntime Managed Managed"));
    EXPECT_FALSE(IsPlayerStarted());
}

TEST_F(PlayerStartupTest, PlayerStartupExitsWithStatusOneOnFailure)
{
    const std::string bundle = MakeBundle("exit", false);
    EXPECT_EXIT(PlayerStartup(bundle.c_str()), ::testing::ExitedWithCode(1), "");
}

TEST_F(PlayerStartupTest, EveryFailurePrintsItsLines)
{
    struct Case
    {
        const char* name;
        void (*inject)();
        const char* output;
    };
    const Case cases[] = {
        {"mono",
         [] { GetPlayerServices().initializeMonoRuntime = [](const std::vector<std::string>&, const std::string&) {
                  return false;
              }; },
         "   mono intialization failed\n"},
        {"engine", [] { GetPlayerServices().initializeEngineNoGraphics = [] { return false; }; },
         "PlayerInitEngineNoGraphics: InitializeEngine failed\n   engine intialization failed\n"},
        {"settings",
         [] { GetPlayerServices().loadGlobalSettingsManagers = [](const std::string&) {
                  return std::string("Could not preload global game manager #11");
              }; },
         "PlayerInitEngineNoGraphics settings: Could not preload global game manager #11\n"
         "   engine intialization failed\n"},
        {"device", [] { SetForbiddenGLVersionsForTests(3); }, "   gfx device intialization failed\n"},
        {"graphics", [] { GetPlayerServices().initializeEngineGraphics = [] { return false; }; },
         "PlayerInitEngineGraphics: InitializeEngineGraphics failed\n   gfx intialization failed\n"},
        {"managers",
         [] { GetPlayerServices().playerLoadGlobalManagers = [](const std::string&) {
                  return std::string("Could not load global game manager #5\n");
              }; },
         "PlayerInitEngineGraphics: Could not load global game manager #5\n\n   gfx intialization failed\n"},
    };
    const std::string bundle = MakeBundle("failures", true);
    for (const Case& c : cases)
    {
        ResetPlayerServices();
        ResetPlayerStateForTests();
        SetForbiddenGLVersionsForTests(0);
        InstallStartupRecorders();
        c.inject();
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
    ASSERT_FALSE(IsWorldPlaying());
    ASSERT_EQ(RunStartupCapturingOutput(MakeBundle("ok", true), output), 0) << output;
    EXPECT_TRUE(IsPlayerStarted());
    EXPECT_TRUE(IsWorldPlaying());
    EXPECT_THAT(gCalls,
                ElementsAre("initializeMonoRuntime Managed Managed", "createPersistentManager",
                            "setPathRemap library/talmar default resources -> Data/talmar default resources",
                            "initializeEngineNoGraphics", "loadGlobalSettingsManagers mainData",
                            "getOrientationSettings", "setWindowRect 320x480", "initializeEngineGraphics",
                            "playerLoadGlobalManagers mainData", "createSharedIdentityTransform", "inputInit",
                            "updateManagerContextFromLoaded", "loadLevel mainData sharedassets0.assets 0 2",
                            "timeResetTime"));
    ASSERT_NE(GetGfxDevicePtr(), nullptr);
    EXPECT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererOpenGLES20);
    EXPECT_EQ(GetLastPathNameComponent(GetApplicationFolder()), "Data");
    ScreenManager& screen = GetScreenManager();
    EXPECT_EQ(screen.GetRequestedOrientation(), 5);
    EXPECT_TRUE(screen.GetIsOrientationEnabled(1));
    EXPECT_FALSE(screen.GetIsOrientationEnabled(2));
    EXPECT_EQ(screen.GetWidth(), 320);
    float rect[4];
    GetPlayerWindowRect(rect);
    EXPECT_EQ(rect[2], 320.0F);
    EXPECT_EQ(rect[3], 480.0F);
}

TEST_F(PlayerStartupTest, WithoutOpenGLES20TheShellFallsBackToAnOpenGLES11Device)
{
    SetForbiddenGLVersionsForTests(2);
    std::string output;
    ASSERT_EQ(RunStartupCapturingOutput(MakeBundle("es1", true), output), 0) << output;
    ASSERT_NE(GetGfxDevicePtr(), nullptr);
    EXPECT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererOpenGLES);
}

TEST(PlayerOrientation, DefaultScreenOrientationMapsToTheRequestedOrientation)
{
    const int expected[][2] = {{0, 1}, {1, 2}, {2, 4}, {3, 3}, {4, 5}, {7, 0}, {-1, 0}};
    for (const auto& c : expected)
        EXPECT_EQ(DefaultScreenOrientationToRequested(c[0]), c[1]) << c[0];
}

namespace
{
class PlayerPauseTest : public ::testing::Test
{
protected:
    static inline bool buildSettings = true;
    static inline bool runInBackground = false;
    void SetUp() override
    {
        ResetAll();
        buildSettings = true;
        runInBackground = false;
        PlayerServices& s = GetPlayerServices();
        s.hasBuildSettings = [] { return buildSettings; };
        s.sendMessageToEveryone = [](const char* message, PlayerMessageArgument kind, int value) {
            Record(std::string(message) + (kind == kPlayerMessageBoolArgument ? (value ? " true" : " false") : ""));
        };
        s.audioSetPause = [](bool paused) { Record(paused ? "audioPause" : "audioResume"); };
        s.timeNotifyPause = [] { Record("timeNotifyPause"); };
        s.platformPauseHook = [] { Record("platformPauseHook"); };
        s.getRunInBackground = [] { return runInBackground; };
        s.setRunInBackground = [](bool value) { runInBackground = value; };
    }
};
} // namespace

TEST_F(PlayerPauseTest, PauseIsSentOnceAndResumeSendsFalse)
{
    PlayerPause(true);
    PlayerPause(true);
    EXPECT_THAT(gCalls, ElementsAre("audioPause", "timeNotifyPause", "OnApplicationPause true"));
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
    gCalls.clear();
    PlayerPause(false);
    EXPECT_THAT(gCalls,
                ElementsAre("audioResume", "timeNotifyPause", "platformPauseHook", "OnApplicationPause false"));
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
}

TEST_F(PlayerPauseTest, PauseBeforeTheSettingsAreLoadedChangesNothing)
{
    buildSettings = false;
    PlayerPause(true);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
}

TEST_F(PlayerPauseTest, TurningRunInBackgroundOnResumesAPausedPlayer)
{
    SetPlayerPause(kPlayerPaused);
    gCalls.clear();
    SetRunInBackground(false); // same value: nothing
    EXPECT_TRUE(gCalls.empty());
    SetRunInBackground(true);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_EQ(gCalls.back(), "OnApplicationPause false");
    gCalls.clear();
    SetRunInBackground(true);
    EXPECT_TRUE(gCalls.empty());
}

TEST(PlayerShutdown, ShutdownNotifiesThenCleansUpEngineBeforeScripting)
{
    ResetAll();
    static bool quitFlag = false;
    PlayerServices& s = GetPlayerServices();
    s.hasPlayerSettings = [] { return true; };
    s.setShouldQuit = [](bool quit) {
        quitFlag = quit;
        Record("setShouldQuit");
    };
    s.sendMessageToEveryone = [](const char* message, PlayerMessageArgument, int) { Record(message); };
    s.networkOnPlayerQuit = [] { Record("networkOnPlayerQuit"); };
    s.masterServerOnPlayerQuit = [] { Record("masterServerOnPlayerQuit"); };
    s.stopPreloadManager = [] { Record("stopPreloadManager"); };
    s.deletePreloadManager = [] { Record("deletePreloadManager"); };
    s.cleanupEngine = [] { Record("cleanupEngine"); };
    s.cleanupMonoRuntime = [] { Record("cleanupMonoRuntime"); };
    s.inputShutdown = [] { Record("inputShutdown"); };
    s.deletePersistentManager = [] { Record("deletePersistentManager"); };
    PlayerShutdown();
    EXPECT_TRUE(quitFlag);
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
    EXPECT_THAT(gCalls, ElementsAre("setShouldQuit", "OnApplicationQuit", "networkOnPlayerQuit",
                                    "masterServerOnPlayerQuit", "stopPreloadManager", "deletePreloadManager",
                                    "cleanupEngine", "cleanupMonoRuntime", "inputShutdown",
                                    "deletePersistentManager"));

    // Nothing loaded yet: no quit notification, the clean-up still runs.
    gCalls.clear();
    s.hasPlayerSettings = [] { return false; };
    PlayerShutdown();
    EXPECT_THAT(gCalls, ElementsAre("deletePreloadManager", "cleanupEngine", "cleanupMonoRuntime",
                                    "inputShutdown", "deletePersistentManager"));
}

TEST(PlayerSmoothStep, ClampsAndBlends)
{
    EXPECT_FLOAT_EQ(SmoothStep(2.0F, 4.0F, -1.0F), 2.0F);
    EXPECT_FLOAT_EQ(SmoothStep(2.0F, 4.0F, 0.5F), 3.0F);
    EXPECT_FLOAT_EQ(SmoothStep(2.0F, 4.0F, 0.25F), 2.0F + 2.0F * 0.15625F);
    EXPECT_FLOAT_EQ(SmoothStep(2.0F, 4.0F, 9.0F), 4.0F);
}
