// Recording fakes of the player tests.
#include "PlayerTestSupport.h"

#include <memory>


namespace playertest
{
std::vector<std::string> gCalls;
FakeClock gClock;

void Record(const std::string& call)
{
    gCalls.push_back(call);
}

#define RECORD_SLOT(slot) s.slot = [] { Record(#slot); }

void InstallRecordingServices()
{
    PlayerServices& s = GetPlayerServices();
    s.isWorldPlaying = [] { return true; };
    s.waitForTargetFrameRate = [](int fps) { Record("waitForTargetFrameRate " + std::to_string(fps)); };
    s.timeUpdate = [] {
        gClock.now += gClock.frameSeconds;
        Record("timeUpdate");
    };
    RECORD_SLOT(updateAllStreams);
    RECORD_SLOT(preloadUpdateFromMainThread);
    static int cullFrameIndex = 0;
    cullFrameIndex = 0;
    s.getCullFrameIndex = [] { return cullFrameIndex; };
    s.increaseCullFrameIndex = [] { ++cullFrameIndex; };
    s.notifyVisibilityChanges = [](short index) { Record("notifyVisibilityChanges " + std::to_string(index)); };
    RECORD_SLOT(renderBufferGarbageCollect);
    RECORD_SLOT(textMeshGarbageCollect);
    RECORD_SLOT(inputProcessInput);
    s.delayedCallUpdate = [](int mask) { Record("delayedCallUpdate " + std::to_string(mask)); };
    s.getTimeScale = [] { return gClock.timeScale; };
    RECORD_SLOT(physicsSimulateZeroStep);
    s.stepFixedTime = [] {
        const double target = gClock.now * gClock.timeScale;
        if (gClock.fixedTime + gClock.fixedDeltaTime > target + 1e-9)
            return false;
        gClock.fixedTime += gClock.fixedDeltaTime;
        return true;
    };
    RECORD_SLOT(physicsRestoreInterpolatedPoses);
    RECORD_SLOT(audioFixedUpdate);
    RECORD_SLOT(fixedBehaviourUpdate);
    RECORD_SLOT(animationUpdate);
    RECORD_SLOT(physicsFixedUpdate);
    RECORD_SLOT(physicsInterpolateRigidbodies);
    RECORD_SLOT(guiProcessInput);
    RECORD_SLOT(behaviourUpdate);
    RECORD_SLOT(physicsUpdateCharacterControllers);
    RECORD_SLOT(networkUpdate);
    RECORD_SLOT(masterServerNetworkUpdate);
    RECORD_SLOT(lateBehaviourUpdate);
    RECORD_SLOT(audioUpdate);
    RECORD_SLOT(updateAllParticleSystems);
    RECORD_SLOT(physicsUpdateSmoothedFrameTime);
    RECORD_SLOT(updateAllRenderers);
    RECORD_SLOT(updateAllSkinnedMeshes);
    RECORD_SLOT(deliverNativeMessages);
    RECORD_SLOT(updateManagerUpdate);
    RECORD_SLOT(renderOffScreenCameras);
    RECORD_SLOT(renderCameras);
    RECORD_SLOT(guiRepaint);
    RECORD_SLOT(clearIntermediateRenderers);
    RECORD_SLOT(screenUpdateRequests);
    RECORD_SLOT(inputNextFrame);
    RECORD_SLOT(releaseQueuedScriptHandles);
    RECORD_SLOT(inputClearInputState);
    RECORD_SLOT(updateGyroscope);
    RECORD_SLOT(touchesNextFrame);
}

FakeGfxDevice& ResetAll()
{
    gCalls.clear();
    gClock = FakeClock();
    ResetPlayerServices();
    ResetPlayerStateForTests();
    ResetPlayerLoopForTests();
    auto device = std::make_unique<FakeGfxDevice>();
    FakeGfxDevice& ref = *device;
    SetGfxDevice(std::move(device));
    return ref;
}
} // namespace playertest
