// The per-frame order of every engine subsystem.
#include "Runtime/Misc/PlayerLoop.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/TempArena.h"

#include <cmath>

namespace
{
bool gLoopRunning = false;
bool gFirstLoop = true;
int gTargetFrameRate = -1;

// Delayed-call kinds run by the loop.
enum
{
    kRunFixedFrameRate = 1,
    kRunDynamicFrameRate = 2,
    kRunStartupFrame = 4,
    kEndOfFrame = 32,
};

inline void Call(void (*step)())
{
    if (step)
        step();
}

bool DeviceValid()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device && device->IsValidState();
}

void DelayedCalls(int kindMask)
{
    if (GetPlayerServices().delayedCallUpdate)
        GetPlayerServices().delayedCallUpdate(kindMask);
}
} // namespace

int GetTargetFrameRate()
{
    return gTargetFrameRate;
}

void SetTargetFrameRate(int rate)
{
    gTargetFrameRate = rate;
}

int GetFrameRateLimit()
{
    PlayerServices& services = GetPlayerServices();
    int limit = gTargetFrameRate;
    const int vSyncCount = services.getQualityVSyncCount ? services.getQualityVSyncCount() : 0;
    if (vSyncCount > 0)
    {
        int refreshRate = 60;
        if (ScreenManager* screen = GetScreenManagerPtr())
            refreshRate = screen->GetCurrentResolution().refreshRate;
        if (refreshRate <= 0)
            refreshRate = 60;
        limit = refreshRate / vSyncCount;
    }
    if (limit < 0 || limit > 1000)
        limit = 1000;
    return limit;
}

void UpdateCursorInsideWindow()
{
    ScreenManager* screen = GetScreenManagerPtr();
    PlayerServices& services = GetPlayerServices();
    float x = 0.0F;
    float y = 0.0F;
    if (!screen || !services.getMousePosition || !services.getMousePosition(x, y))
        return;
    const bool inside = x >= 0.0F && y >= 0.0F && x <= static_cast<float>(screen->GetWidth()) &&
                        y <= static_cast<float>(screen->GetHeight());
    screen->SetCursorInsideWindow(inside);
}

void PresentPreviousFrame()
{
    GfxDevice* device = GetGfxDevicePtr();
    if (!device)
        return;
    device->PresentFrame();
    device->GetFrameStats().ResetFrame();
}

void CallEndOfFrameDelayedCalls()
{
    DelayedCalls(kEndOfFrame);
}

bool PlayerLoop()
{
    if (gLoopRunning)
    {
        ErrorString("PlayerLoop called recursively!");
        return true;
    }
    gLoopRunning = true;
    PlayerServices& s = GetPlayerServices();
    GfxDevice* device = GetGfxDevicePtr();

    UpdateCursorInsideWindow();
    if (!gFirstLoop)
        PresentPreviousFrame();
    gFirstLoop = false;
    if (device)
        device->BeginFrame();

    const bool playing = s.isWorldPlaying ? s.isWorldPlaying() : true;

    if (s.waitForTargetFrameRate)
        s.waitForTargetFrameRate(GetFrameRateLimit());
    Call(s.timeUpdate);

    Call(s.updateAllStreams);
    Call(s.preloadUpdateFromMainThread);

    if (s.getCullFrameIndex && s.notifyVisibilityChanges)
        s.notifyVisibilityChanges(static_cast<short>(s.getCullFrameIndex() & 0xFFFF));
    Call(s.increaseCullFrameIndex);

    Call(s.renderBufferGarbageCollect);
    Call(s.textMeshGarbageCollect);

    if (playing)
        Call(s.inputProcessInput);

    DelayedCalls(kRunStartupFrame);

    const float timeScale = s.getTimeScale ? s.getTimeScale() : 1.0F;
    if (std::fabs(timeScale) < 0.000001F)
        Call(s.physicsSimulateZeroStep);

    bool firstFixedStep = true;
    while (s.stepFixedTime && s.stepFixedTime())
    {
        if (!playing)
            continue;
        if (firstFixedStep)
            Call(s.physicsRestoreInterpolatedPoses);
        firstFixedStep = false;
        Call(s.audioFixedUpdate);
        Call(s.fixedBehaviourUpdate);
        Call(s.animationUpdate);
        Call(s.physicsFixedUpdate);
        DelayedCalls(kRunFixedFrameRate);
    }

    if (playing)
        Call(s.physicsInterpolateRigidbodies);

    const bool textFieldInputBefore = s.getTextFieldInput ? s.getTextFieldInput() : false;

    Call(s.guiProcessInput);
    Call(s.behaviourUpdate);
    DelayedCalls(kRunDynamicFrameRate);

    if (playing)
    {
        Call(s.animationUpdate);
        Call(s.physicsUpdateCharacterControllers);
        Call(s.networkUpdate);
        Call(s.masterServerNetworkUpdate);
    }

    Call(s.lateBehaviourUpdate);
    DelayedCalls(kRunDynamicFrameRate);

    Call(s.audioUpdate);
    Call(s.updateAllParticleSystems);

    if (playing && DeviceValid())
        Call(s.physicsUpdateSmoothedFrameTime);

    Call(s.updateAllRenderers);
    if (DeviceValid())
        Call(s.updateAllSkinnedMeshes);

    Call(s.deliverNativeMessages);
    Call(s.updateManagerUpdate);
    Call(s.releaseQueuedScriptHandles);

    if (DeviceValid())
    {
        Call(s.renderOffScreenCameras);
        Call(s.renderCameras);
        Call(s.guiRepaint);
        CallEndOfFrameDelayedCalls();
        Call(s.clearIntermediateRenderers);
    }
    else
    {
        LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
    }

    if (device)
        device->EndFrame();

    if (s.screenUpdateRequests)
        s.screenUpdateRequests();
    else if (ScreenManager* screen = GetScreenManagerPtr())
        screen->UpdateRequests();

    Call(s.inputNextFrame);

    const bool textFieldInputAfter = s.getTextFieldInput ? s.getTextFieldInput() : false;
    if (textFieldInputAfter && !textFieldInputBefore)
        Call(s.inputClearInputState);

    GetTempArena().Release(true);

    gLoopRunning = false;
    return true;
}

void ProcessPlatformInput()
{
    if (GetPlayerPause() != kPlayerRunning)
        return;
    PlayerServices& s = GetPlayerServices();
    Call(s.updateGyroscope);
    Call(s.touchesNextFrame);
}

void PlayerLoopStep()
{
    if (GetPlayerPause() != kPlayerRunning)
        return;
    PlayerLoop();
    PlayerServices& s = GetPlayerServices();
    if (s.getShouldQuit && s.getShouldQuit())
    {
        PlayerShutdown();
        PlayerExit(0);
    }
}

void ResetPlayerLoopForTests()
{
    gLoopRunning = false;
    gFirstLoop = true;
    gTargetFrameRate = -1;
}
