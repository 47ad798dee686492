// The particle fuzz programs' engine: classes, recording device, scene, time and a current camera.
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "fuzz/Particles/ParticlesFuzzSeeds.h"

// Sets up the one engine that the particle fuzz inputs and the seed writer share, and fixes which
// class a selector byte stands for. The position in this list is the selector: 0 is the ellipsoid
// emitter and 6 the trail renderer, so reordering it changes what stored inputs mean. Preparation
// must come before any component is made; clearing the device's calls may come at any time.
const std::vector<int>& ParticlesFuzzClasses()
{
    static const std::vector<int> classes = {CLASS_EllipsoidParticleEmitter, CLASS_MeshParticleEmitter,
                                             CLASS_ParticleAnimator,         CLASS_ParticleRenderer,
                                             CLASS_WorldParticleCollider,    CLASS_LineRenderer,
                                             CLASS_TrailRenderer};
    return classes;
}

namespace
{
// Not an owner: it stays null until preparation has run.
GfxDeviceRecording* gDevice = nullptr;
}

void ForgetParticlesFuzzDeviceCalls()
{
    if (gDevice != nullptr)
        gDevice->ClearCalls();
}

void PrepareParticlesFuzzEngine()
{
    static const bool prepared = [] {
        InitializeEngineNoGraphics();
        // The damaged-data messages are expected here; keep them off the console.
        AddLogEntryHandler([](const LogEntry&) { return false; });
        auto device = std::make_unique<GfxDeviceRecording>();
        // The pointer is taken before the move, which leaves the local unique_ptr null.
        gDevice = device.get();
        SetGfxDevice(std::move(device));
        SetManagerInContext(ManagerContext::kScene, CreateObjectFromCode<Talmar::Scene>());
        TimeManager* time = CreateObjectFromCode<TimeManager>();
        SetManagerInContext(ManagerContext::kTimeManager, time);
        time->SetTime(1.0);
        RenderManager* manager = CreateObjectFromCode<RenderManager>();
        SetManagerInContext(ManagerContext::kRenderManager, manager);
        manager->SetWindowRect(Rectf(0, 0, 320, 240));
        // The closing nullptr ends the list of component names.
        Talmar::GameObject& eye = CreateGameObject("Eye", "Transform", "Camera", nullptr);
        eye.QueryComponent<Transform>()->SetPosition(Vector3f(0, 1, -10));
        Camera* camera = eye.QueryComponent<Camera>();
        manager->SetCurrentCamera(camera);
        // The device receives the camera's view matrix by hand, after the eye has been moved to
        // its position.
        GetGfxDevice().SetViewMatrix(camera->GetWorldToCameraMatrix());
        return true;
    }();
    (void)prepared;
}
