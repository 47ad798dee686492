// The per-frame order of every engine subsystem.
#include "Runtime/Misc/PlayerLoop.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "PlatformDependent/CommonWebPlugin/TalmarWebStream.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/TempArena.h"

#include <cmath>

namespace
{
// Raised for the length of one PlayerLoop call, so that a nested call from code run by the frame
// is refused.
bool gLoopRunning = false;
// Still true in the first frame, when there is no earlier image to present.
bool gFirstLoop = true;
// A negative rate means no target; GetFrameRateLimit turns it into 1000.
int gTargetFrameRate = -1;

bool DeviceValid()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device && device->IsValidState();
}

void DelayedCalls(int kindMask)
{
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->Update(kindMask);
}

// A hook of the manager in the context slot; a missing manager (no physics, no networking) is skipped.
void RunHook(int contextIndex, void (GameManager::*hook)())
{
    if (GameManager* manager = GetManagerPtrFromContext(contextIndex))
        (manager->*hook)();
}

void PhysicsHook(void (GameManager::*hook)())
{
    RunHook(ManagerContext::kPhysicsManager, hook);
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

// A positive vSyncCount overrides the target rate: 60 Hz with a count of 2 gives 30, even if the
// target is 100. The division drops the remainder, so 60 with a count of 7 gives 8.
int GetFrameRateLimit()
{
    int limit = gTargetFrameRate;
    QualitySettings* quality = GetQualitySettingsPtr();
    const int vSyncCount = quality ? quality->GetCurrent().vSyncCount : 0;
    if (vSyncCount > 0)
    {
        int refreshRate = 60;
        if (ScreenManager* screen = GetScreenManagerPtr())
            refreshRate = screen->GetCurrentResolution().refreshRate;
        // A resolution may report no usable refresh rate; 60 then stands in, so the limit does not
        // become zero or negative.
        if (refreshRate <= 0)
            refreshRate = 60;
        limit = refreshRate / vSyncCount;
    }
    // Applies to both sources. A target of 0 passes through unchanged, while -1 and 5000 both
    // become 1000.
    if (limit < 0 || limit > 1000)
        limit = 1000;
    return limit;
}

void UpdateCursorInsideWindow()
{
    ScreenManager* screen = GetScreenManagerPtr();
    InputManager* input = GetInputManagerPtr();
    if (!screen || !input)
        return;
    const float x = input->GetMousePosition().x;
    const float y = input->GetMousePosition().y;
    // The far edges count as inside: with a width of 480, x = 480 is inside and 481 is not.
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
    // Reset after presenting, so the counts of the frame just shown do not run into the next one.
    device->GetFrameStats().ResetFrame();
}

void CallEndOfFrameDelayedCalls()
{
    DelayedCalls(DelayedCallManager::kEndOfFrame);
}

// One frame: present the last image, advance time, run the fixed steps, then update, late update,
// rendering and clean-up. Simulation precedes rendering so that cameras draw this frame's
// positions. The result is true on each path, including a refused nested call, so it does not tell
// whether a frame ran.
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

    // Read once, so a change of the playing state during the frame takes effect in the next one.
    const bool playing = IsWorldPlaying();

    if (TimeManager* time = GetTimeManagerPtr())
    {
        // The wait comes before Update, so the new frame's time is taken after it.
        time->WaitForTargetFrameRate(GetFrameRateLimit());
        time->Update();
    }

    TalmarWebStream::UpdateAllStreams();
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->UpdateFromMainThread();

    if (TimeManager* time = GetTimeManagerPtr())
    {
        // Passes the low 16 bits of the index as it stands before the increase below; 65537
        // arrives as 1.
        if (s.rendering.notifyVisibilityChanges)
            s.rendering.notifyVisibilityChanges(static_cast<short>(time->GetCullFrameIndex() & 0xFFFF));
        time->IncreaseCullFrameIndex();
    }

    CallPlayerStep(s.textures.collectRenderBuffers);
    CallPlayerStep(s.gui.collectTextMeshes);

    if (InputManager* input = GetInputManagerPtr(); input && playing)
        input->ProcessInput();

    DelayedCalls(DelayedCallManager::kRunStartupFrame);

    const float timeScale = GetTimeManagerPtr() ? GetTimeManagerPtr()->GetTimeScale() : 1.0F;
    if (std::fabs(timeScale) < 0.000001F)
        PhysicsHook(&GameManager::ZeroTimeStep);

    bool firstFixedStep = true;
    // Managers are looked up again at every step: script code run by a step may destroy them.
    while (GetTimeManagerPtr() && GetTimeManagerPtr()->StepFixedTime())
    {
        // The loop condition has already consumed the step, so fixed time keeps pace outside play
        // without running scripts or physics.
        if (!playing)
            continue;
        // Runs at most once per frame, and not at all in a frame that is too short for a fixed
        // step.
        if (firstFixedStep)
            PhysicsHook(&GameManager::BeforeFirstFixedStep);
        firstFixedStep = false;
        CallPlayerStep(s.audio.fixedUpdate);
        GetFixedBehaviourManager().Update();
        CallPlayerStep(s.animation.update);
        PhysicsHook(&GameManager::FixedStep);
        DelayedCalls(DelayedCallManager::kRunFixedFrameRate);
    }

    // Called in each playing frame, even when no fixed step ran.
    if (playing)
        PhysicsHook(&GameManager::AfterFixedSteps);

    // Remembered before GUI and scripts can move the focus; compared at the end of the frame.
    const bool textFieldInputBefore = GetInputManagerPtr() && GetInputManagerPtr()->GetTextFieldInput();

    CallPlayerStep(s.gui.processInput);
    GetBehaviourManager().Update();
    DelayedCalls(DelayedCallManager::kRunDynamicFrameRate);

    if (playing)
    {
        CallPlayerStep(s.animation.update);
        PhysicsHook(&GameManager::AfterUpdate);
        RunHook(ManagerContext::kNetworkManager, &GameManager::OnFrame);
        RunHook(ManagerContext::kMasterServerInterface, &GameManager::OnFrame);
    }

    GetLateBehaviourManager().Update();
    // The dynamic delayed calls get a second turn, after the late behaviours.
    DelayedCalls(DelayedCallManager::kRunDynamicFrameRate);

    CallPlayerStep(s.audio.update);
    CallPlayerStep(s.meshes.updateAllParticleSystems);

    if (playing && DeviceValid())
        PhysicsHook(&GameManager::BeforeRender);

    CallPlayerStep(s.rendering.updateAllRenderers);
    if (DeviceValid())
        CallPlayerStep(s.meshes.updateAllSkinnedMeshes);

    CallPlayerStep(s.platform.deliverNativeMessages);
    GetUpdateManager().Update();
    CallPlayerStep(s.scripting.releaseQueuedHandles);

    // Checked afresh, since the steps above may have changed the device. In a skipped frame the
    // end-of-frame delayed calls do not run either.
    if (DeviceValid())
    {
        CallPlayerStep(s.rendering.renderOffScreenCameras);
        CallPlayerStep(s.rendering.renderCameras);
        CallPlayerStep(s.gui.repaint);
        CallEndOfFrameDelayedCalls();
        CallPlayerStep(s.rendering.clearIntermediateRenderers);
    }
    else
    {
        LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
    }

    if (device)
        device->EndFrame();

    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->Update();

    if (InputManager* input = GetInputManagerPtr())
    {
        input->NextFrame();
        // True just in the frame where a text field gains the focus; a field that was already
        // active leaves the input state alone.
        if (input->GetTextFieldInput() && !textFieldInputBefore)
            input->ClearInputState();
    }

    // Released last, because the steps above may still use this frame's temporary memory; nothing
    // may hold on to it into the next frame.
    GetTempArena().Release(true);

    gLoopRunning = false;
    return true;
}

void ProcessPlatformInput()
{
    if (GetPlayerPause() != kPlayerRunning)
        return;
    PlayerServices& s = GetPlayerServices();
    CallPlayerStep(s.platform.updateGyroscope);
    CallPlayerStep(s.platform.touchesNextFrame);
}

// The quit request is tested after PlayerLoop returns, so the frame that raised it completes,
// rendering included.
void PlayerLoopStep()
{
    if (GetPlayerPause() != kPlayerRunning)
        return;
    PlayerLoop();
    // Fetched after the frame, as script code in it may have destroyed the manager.
    InputManager* input = GetInputManagerPtr();
    if (input && input->GetShouldQuit())
    {
        // Must precede PlayerExit, which normally does not return.
        PlayerShutdown();
        PlayerExit(0);
    }
}

// The running flag is lowered too, so a test that left a frame midway can start a new one.
void ResetPlayerLoopForTests()
{
    gLoopRunning = false;
    gFirstLoop = true;
    gTargetFrameRate = -1;
}
