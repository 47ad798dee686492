// Player start-up, pause and shutdown.
#include "Runtime/Misc/Player.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "Platform/Device/Settings/ScreenManagerIPhone.h"
#include "Platform/Device/Settings/TestSettings.h"
#include "Platform/Device/ShellGL.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerLevel.h"
#include "Runtime/Misc/PlayerPrefs.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/PersistentManager.h"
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
EngineStartFailure gEngineStartFailure = kEngineStartSucceeds;
// The global persistent manager: made at start-up, deleted at shutdown.
std::unique_ptr<PersistentManager> gPersistentManager;

// What the device layer's window and context set-up read of the settings.
void InstallShellSettings()
{
    ShellSettingsFunctions shell;
    shell.getUse32BitDisplayBuffer = [] {
        PlayerSettings* settings = GetPlayerSettingsPtr();
        return settings ? settings->use32BitDisplayBuffer : true;
    };
    shell.getUseOSAutorotation = [] {
        PlayerSettings* settings = GetPlayerSettingsPtr();
        return settings ? settings->useOSAutorotation : true;
    };
    shell.getTargetResolution = [] {
        PlayerSettings* settings = GetPlayerSettingsPtr();
        return settings ? settings->targetResolution : 0;
    };
    shell.getQualityAntiAliasing = [] {
        QualitySettings* quality = GetQualitySettingsPtr();
        return quality ? quality->GetCurrent().antiAliasing : 0;
    };
    shell.isPlayerStarted = &IsPlayerStarted;
    shell.getInitialScreenOrientation = [] {
        PlayerSettings* settings = GetPlayerSettingsPtr();
        return settings ? settings->GetInitialScreenOrientation() : 0;
    };
    SetShellSettingsFunctions(shell);
}

// The game's active time line, the one Time.time shows (0 before the time manager is loaded). The
// delayed calls (Invoke, coroutine waits, delayed destruction) are due on it.
double ActiveGameTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetCurTime() : 0.0;
}

// The quit hooks of the networking managers (skipped when absent).
void RunQuitHook(int contextIndex)
{
    if (GameManager* manager = GetManagerPtrFromContext(contextIndex))
        manager->OnPlayerQuit();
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
    if (GetPlayerServices().rendering.setWindowRect)
        GetPlayerServices().rendering.setWindowRect(x, y, width, height);
}

static void SetupScreenOrientation()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    ScreenManager* screen = GetScreenManagerPtr();
    if (!settings || !screen)
        return;
    screen->SetIsOrientationEnabled(1, settings->allowedAutorotateToPortrait);
    screen->SetIsOrientationEnabled(2, settings->allowedAutorotateToPortraitUpsideDown);
    screen->SetIsOrientationEnabled(8, settings->allowedAutorotateToLandscapeRight);
    screen->SetIsOrientationEnabled(4, settings->allowedAutorotateToLandscapeLeft);
    screen->SetRequestedOrientation(DefaultScreenOrientationToRequested(settings->defaultScreenOrientation));
}

std::unique_ptr<GfxDevice> CreatePlatformGfxDevice()
{
    void* window = nullptr;
    int width = 0;
    int height = 0;
    int apiVersion = 0;
    if (!CreateWindowAndGLContext(&window, &width, &height, &apiVersion))
        return nullptr;
    if (GetPlayerServices().platform.setApplicationWindow)
        GetPlayerServices().platform.setApplicationWindow(window);
    SetScreenSize(width, height);
    SetPlayerWindowRect(0.0F, 0.0F, static_cast<float>(width), static_cast<float>(height));
    if (apiVersion == 1)
        return CreateGfxDeviceGLES();
    if (apiVersion == 2)
        return CreateGfxDeviceGLES20();
    return nullptr;
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundleFolder)
{
    if (!IsFileCreated(AppendPathName(dataFolder, "mainData")))
    {
        PrintConsole("No mainData file was found, quitting player!\n");
        return false;
    }
    gPersistentManager = std::make_unique<PathNamePersistentManager>(0, 2);
    SetApplicationBaseFolder(dataFolder);
    gPersistentManager->SetPathRemap("library/talmar default resources",
                                     AppendPathName(bundleFolder, "Data/talmar default resources"));
    if (!GetScreenManagerPtr())
        InitScreenManager();
    if (gEngineStartFailure == kEngineCoreStartFails || !InitializeEngineNoGraphics())
    {
        PrintConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    CallPlayerStep(GetPlayerServices().gui.initialize);
    const std::string error = LoadGlobalSettingsManagers("mainData");
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool PlayerInitEngineGraphics()
{
    if (gEngineStartFailure == kEngineGraphicsStartFails || !InitializeEngineGraphics())
    {
        PrintConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    const std::string error = PlayerLoadGlobalManagers("mainData");
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    CallPlayerStep(GetPlayerServices().rendering.createSharedIdentityTransform);
    return true;
}

namespace
{
// A test run may start at another level of the build (TALMAR_START_LEVEL). It is loaded over the
// first level before the first frame, so its scripts start in frame 0 as the first level's would,
// with the objects the first level's scripts keep across loads as they wake beside them: those
// scripts are awoken first, and none of them starts. (An object that a script keeps only as it
// starts, such as the progress store, comes from the start level's own copy.) A name that is no
// level of the build is left to the play log, which reports it; the first level then plays.
void LoadStartLevelSetting()
{
    const char* setting = GetTestSetting("TALMAR_START_LEVEL");
    BuildSettings* settings = GetBuildSettingsPtr();
    if (setting == nullptr || settings == nullptr)
        return;
    std::string name = setting;
    const size_t first = name.find_first_not_of(" \t\r\n");
    const size_t last = name.find_last_not_of(" \t\r\n");
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    const int index = settings->GetLevelIndexByName(name);
    if (index <= 0)
        return;
    std::string dataFile;
    std::string sharedAssets;
    int levelIndex = index;
    if (!PlayerGetLevelFileNames(name, index, dataFile, sharedAssets, levelIndex))
        return; // the lookup logged why
    CallPlayerStep(GetPlayerServices().scripting.awakeLoadedBehaviours);
    PreloadLevelOperation* operation =
        GetPreloadManager().LoadLevelAsync(dataFile, sharedAssets, levelIndex, kLoadLevel, true);
    GetPreloadManager().WaitForAllOperations();
    if (operation)
        operation->Release();
}
} // namespace

void PlayerLoadFirstLevel()
{
    ResetLoadedLevel(0);
    UpdateManagerContextFromLoaded(std::vector<int>());
    PreloadLevelOperation* operation =
        GetPreloadManager().LoadLevelAsync("mainData", "sharedassets0.assets", 0, kLoadFirstLevel, true);
    GetPreloadManager().WaitForAllOperations();
    if (operation)
        operation->Release();
    LoadStartLevelSetting();
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetTime();
}

int PlayerStartupWithoutExit(const char* bundleFolder)
{
    const std::string bundle = bundleFolder ? bundleFolder : "";
    const std::string dataFolder = AppendPathName(bundle, "Data");
    const std::string managedFolder = AppendPathName(dataFolder, "Managed");
    PlayerServices& services = GetPlayerServices();
    InstallShellSettings();
    DelayedCallManager::SetTimeSource(&ActiveGameTime, nullptr);

    if (services.scripting.initializeRuntime && !services.scripting.initializeRuntime({managedFolder}, managedFolder))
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
    // The player makes the platform's device and hands it down to the graphics layer.
    SetGfxDevice(CreatePlatformGfxDevice());
    if (!GetGfxDevicePtr())
    {
        PrintConsole("   gfx device intialization failed\n");
        return 1;
    }
    if (!PlayerInitEngineGraphics())
    {
        PrintConsole("   gfx intialization failed\n");
        return 1;
    }
    CallPlayerStep(services.platform.inputInit);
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
    if (!GetBuildSettingsPtr())
        return;
    if (services.audio.setPause)
        services.audio.setPause(state == kPlayerPaused);
    if (TimeManager* time = GetTimeManagerPtr())
        time->NotifyPause();
    if (state == kPlayerPaused)
    {
        if (ScreenManager* screen = GetScreenManagerPtr())
        {
            screen->SetCursorInsideWindow(false);
            screen->SetAllowCursorLock(false);
        }
        gPauseState = kPlayerPaused;
        SendMessageToEveryone(kApplicationPause, MessageData::Bool(true));
    }
    else
    {
        CallPlayerStep(services.platform.pauseHook);
        gPauseState = kPlayerRunning;
        SendMessageToEveryone(kApplicationPause, MessageData::Bool(false));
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
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings && settings->runInBackground;
}

void SetRunInBackground(bool value)
{
    const bool changed = GetRunInBackground() != value;
    if (PlayerSettings* settings = GetPlayerSettingsPtr())
        settings->runInBackground = value;
    if (changed && value)
        SetPlayerPause(kPlayerRunning);
}

static void NotifyPlayerQuit()
{
    if (!GetPlayerSettingsPtr())
        return;
    if (InputManager* input = GetInputManagerPtr())
        input->SetShouldQuit(true);
    SendMessageToEveryone(kApplicationQuit, MessageData());
    RunQuitHook(ManagerContext::kNetworkManager);
    RunQuitHook(ManagerContext::kMasterServerInterface);
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        screen->SetShowCursor(true);
        screen->SetCursorInsideWindow(false);
        screen->SetLockCursor(false);
        screen->SetAllowCursorLock(false);
    }
    StopPreloadManager();
}

void PlayerShutdown()
{
    PlayerServices& services = GetPlayerServices();
    gPauseState = kPlayerPaused;
    NotifyPlayerQuit();
    // Scripts have had their quit message: no download runs on while the engine is taken down,
    // whether or not its request is ever released.
    CallPlayerStep(services.platform.stopDownloads);
    DeletePreloadManager();
    PlayerPrefs::Sync();
    CallPlayerStep(services.gui.discardTextMeshes);
    CleanupEngine();
    CallPlayerStep(services.gui.cleanup);
    CallPlayerStep(services.scripting.cleanupRuntime);
    CallPlayerStep(services.platform.inputShutdown);
    gPersistentManager.reset();
    // The player made the device: it goes now, while its context is current, and not at exit after
    // the caches its destructor empties.
    DestroyGfxDevice();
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
    gEngineStartFailure = kEngineStartSucceeds;
}

void SetEngineStartFailureForTests(EngineStartFailure failure)
{
    gEngineStartFailure = failure;
}
