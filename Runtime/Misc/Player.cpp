// Player start-up, pause and shutdown.
#include "Runtime/Misc/Player.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "Platform/Device/Settings/ScreenManagerIPhone.h"
#include "Platform/Device/ShellGL.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Misc/PlayerLevel.h"
#include "Runtime/Misc/PlayerPrefs.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <algorithm>
#include <cstdlib>

namespace
{
int gPauseState = kPlayerRunning;
bool gPlayerStarted = false;
float gWindowRect[4] = {0, 0, 0, 0};
void (*gExitFunction)(int) = nullptr;

void SendToEveryone(const char* message, PlayerMessageArgument kind, int value)
{
    if (GetPlayerServices().sendMessageToEveryone)
        GetPlayerServices().sendMessageToEveryone(message, kind, value);
}
} // namespace

void SetPlayerExitFunction(void (*exitFunction)(int status))
{
    gExitFunction = exitFunction;
}

void PlayerExit(int status)
{
    if (gExitFunction)
        gExitFunction(status);
    else
        std::exit(status);
}

bool IsPlayerStarted()
{
    return gPlayerStarted;
}

void GetPlayerWindowRect(float rect[4])
{
    std::copy(gWindowRect, gWindowRect + 4, rect);
}

void SetPlayerWindowRect(float x, float y, float width, float height)
{
    gWindowRect[0] = x;
    gWindowRect[1] = y;
    gWindowRect[2] = width;
    gWindowRect[3] = height;
}

static void SetupScreenOrientation()
{
    PlayerOrientationSettings settings;
    PlayerServices& services = GetPlayerServices();
    if (!services.getOrientationSettings || !services.getOrientationSettings(settings))
        return;
    ScreenManager* screen = GetScreenManagerPtr();
    if (!screen)
        return;
    screen->SetIsOrientationEnabled(1, settings.allowedAutorotateToPortrait);
    screen->SetIsOrientationEnabled(2, settings.allowedAutorotateToPortraitUpsideDown);
    screen->SetIsOrientationEnabled(8, settings.allowedAutorotateToLandscapeRight);
    screen->SetIsOrientationEnabled(4, settings.allowedAutorotateToLandscapeLeft);
    screen->SetRequestedOrientation(DefaultScreenOrientationToRequested(settings.defaultScreenOrientation));
}

std::unique_ptr<GfxDevice> CreatePlatformGfxDevice()
{
    void* window = nullptr;
    int width = 0;
    int height = 0;
    int apiVersion = 0;
    if (!CreateWindowAndGLContext(&window, &width, &height, &apiVersion))
        return nullptr;
    PlayerServices& services = GetPlayerServices();
    if (services.setApplicationWindow)
        services.setApplicationWindow(window);
    SetScreenSize(width, height);
    SetPlayerWindowRect(0.0F, 0.0F, static_cast<float>(width), static_cast<float>(height));
    if (services.setWindowRect)
        services.setWindowRect(0.0F, 0.0F, static_cast<float>(width), static_cast<float>(height));
    if (apiVersion == 1)
        return std::make_unique<GfxDeviceGLES>();
    if (apiVersion == 2)
        return std::make_unique<GfxDeviceGLES20>();
    return nullptr;
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundleFolder)
{
    if (!IsFileCreated(AppendPathName(dataFolder, "mainData")))
    {
        PrintConsole("No mainData file was found, quitting player!\n");
        return false;
    }
    PlayerServices& services = GetPlayerServices();
    if (services.createPersistentManager)
        services.createPersistentManager();
    SetApplicationBaseFolder(dataFolder);
    if (services.setPathRemap)
        services.setPathRemap("library/talmar default resources",
                              AppendPathName(bundleFolder, "Data/talmar default resources"));
    if (services.initializeEngineNoGraphics && !services.initializeEngineNoGraphics())
    {
        PrintConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    if (services.loadGlobalSettingsManagers)
    {
        const std::string error = services.loadGlobalSettingsManagers("mainData");
        if (!error.empty())
        {
            PrintConsole("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

bool PlayerInitEngineGraphics()
{
    PlayerServices& services = GetPlayerServices();
    if (services.initializeEngineGraphics && !services.initializeEngineGraphics())
    {
        PrintConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    if (services.playerLoadGlobalManagers)
    {
        const std::string error = services.playerLoadGlobalManagers("mainData");
        if (!error.empty())
        {
            PrintConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
            return false;
        }
    }
    if (services.createSharedIdentityTransform)
        services.createSharedIdentityTransform();
    return true;
}

void PlayerLoadFirstLevel()
{
    PlayerServices& services = GetPlayerServices();
    ResetLoadedLevel(0);
    if (services.updateManagerContextFromLoaded)
        services.updateManagerContextFromLoaded();
    if (services.loadLevelSynchronously)
        services.loadLevelSynchronously("mainData", "sharedassets0.assets", 0, 2);
    if (services.timeResetTime)
        services.timeResetTime();
}

int PlayerStartupWithoutExit(const char* bundleFolder)
{
    const std::string bundle = bundleFolder ? bundleFolder : "";
    const std::string dataFolder = AppendPathName(bundle, "Data");
    const std::string managedFolder = AppendPathName(dataFolder, "Managed");
    PlayerServices& services = GetPlayerServices();

    if (services.initializeMonoRuntime && !services.initializeMonoRuntime({managedFolder}, managedFolder))
    {
        PrintConsole("   mono intialization failed\n");
        return 1;
    }
    if (!PlayerInitEngineNoGraphics(dataFolder, bundle))
    {
        PrintConsole("   engine intialization failed\n");
        return 1;
    }
    SetupScreenOrientation();
    if (!InitializeGfxDevice())
    {
        PrintConsole("   gfx device intialization failed\n");
        return 1;
    }
    if (!PlayerInitEngineGraphics())
    {
        PrintConsole("   gfx intialization failed\n");
        return 1;
    }
    if (services.inputInit)
        services.inputInit();
    // The player's world runs from its first level on: scripts awoken by that load may already
    // destroy objects, start coroutines and read the game time.
    SetIsWorldPlaying(true);
    PlayerLoadFirstLevel();
    gPlayerStarted = true;
    return 0;
}

void PlayerStartup(const char* bundleFolder)
{
    const int status = PlayerStartupWithoutExit(bundleFolder);
    if (status != 0)
        PlayerExit(status);
}

void SetPlayerPause(int state)
{
    PlayerServices& services = GetPlayerServices();
    if (state == gPauseState)
        return;
    if (!services.hasBuildSettings || !services.hasBuildSettings())
        return;
    if (services.audioSetPause)
        services.audioSetPause(state == kPlayerPaused);
    if (services.timeNotifyPause)
        services.timeNotifyPause();
    if (state == kPlayerPaused)
    {
        if (ScreenManager* screen = GetScreenManagerPtr())
        {
            screen->SetCursorInsideWindow(false);
            screen->SetAllowCursorLock(false);
        }
        gPauseState = kPlayerPaused;
        SendToEveryone("OnApplicationPause", kPlayerMessageBoolArgument, 1);
    }
    else
    {
        if (services.platformPauseHook)
            services.platformPauseHook();
        gPauseState = kPlayerRunning;
        SendToEveryone("OnApplicationPause", kPlayerMessageBoolArgument, 0);
    }
}

void PlayerPause(bool paused)
{
    SetPlayerPause(paused ? kPlayerPaused : kPlayerRunning);
    PlayerPrefs::Sync();
}

int GetPlayerPause()
{
    return gPauseState;
}

bool GetRunInBackground()
{
    PlayerServices& services = GetPlayerServices();
    return services.getRunInBackground ? services.getRunInBackground() : false;
}

void SetRunInBackground(bool value)
{
    PlayerServices& services = GetPlayerServices();
    const bool changed = GetRunInBackground() != value;
    if (services.setRunInBackground)
        services.setRunInBackground(value);
    if (changed && value)
        SetPlayerPause(kPlayerRunning);
}

static void NotifyPlayerQuit()
{
    PlayerServices& services = GetPlayerServices();
    if (!services.hasPlayerSettings || !services.hasPlayerSettings())
        return;
    if (services.setShouldQuit)
        services.setShouldQuit(true);
    SendToEveryone("OnApplicationQuit", kPlayerMessageNoArgument, 0);
    if (services.networkOnPlayerQuit)
        services.networkOnPlayerQuit();
    if (services.masterServerOnPlayerQuit)
        services.masterServerOnPlayerQuit();
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        screen->SetShowCursor(true);
        screen->SetCursorInsideWindow(false);
        screen->SetLockCursor(false);
        screen->SetAllowCursorLock(false);
    }
    if (services.stopPreloadManager)
        services.stopPreloadManager();
}

void PlayerShutdown()
{
    PlayerServices& services = GetPlayerServices();
    gPauseState = kPlayerPaused;
    NotifyPlayerQuit();
    if (services.deletePreloadManager)
        services.deletePreloadManager();
    PlayerPrefs::Sync();
    if (services.cleanupEngine)
        services.cleanupEngine();
    if (services.cleanupMonoRuntime)
        services.cleanupMonoRuntime();
    if (services.inputShutdown)
        services.inputShutdown();
    if (services.deletePersistentManager)
        services.deletePersistentManager();
}

float SmoothStep(float a, float b, float t)
{
    t = std::clamp(t, 0.0F, 1.0F);
    const float d = 3.0F * t * t - 2.0F * t * t * t;
    return b * d + a * (1.0F - d);
}

void ResetPlayerStateForTests()
{
    gPauseState = kPlayerRunning;
    gPlayerStarted = false;
    std::fill(gWindowRect, gWindowRect + 4, 0.0F);
}
