// Shared support of the player tests: the engine a running player has, made of real managers, with
// recording objects where a subsystem's work shows (behaviours, delayed calls, the physics and
// networking managers' hooks, messages), recording steps for the subsystems above the player or not
// built yet, a fake graphics device and a fake clock under the time manager.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PlayerServices.h"

#include <functional>
#include <string>
#include <vector>

namespace playertest
{
extern std::vector<std::string> gCalls;
void Record(const std::string& call);

// The clock under the time manager: only the frame-rate limiter's sleeps move it on.
extern double gClockNow;

// Class IDs of the test classes (free in this program, below the registry's limit of 200).
enum
{
    CLASS_RecordingBehaviour = 190,
    CLASS_NativeUpdater = 191,
    CLASS_RecordingTimeManager = 196,
    CLASS_RecordingManager = 197,
    CLASS_MessageRecorder = 194,
    CLASS_PlayerTestAsset = 195,
};

// In the FixedUpdate, Update and LateUpdate passes while enabled and active; records
// "fixedBehaviourUpdate", "behaviourUpdate" and "lateBehaviourUpdate", then runs the pass's action.
class RecordingBehaviour : public Behaviour
{
    REGISTER_DERIVED_CLASS(RecordingBehaviour, Behaviour)
public:
    RecordingBehaviour(BaseAllocator* allocator, ObjectCreationMode mode);
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AttachToManager() override;
    void DetachFromManager() override;

    std::function<void()> onUpdate;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedNode;
    BehaviourListNode m_LateNode;
};

// A native per-frame update (the UpdateManager pass): records "updateManagerUpdate".
class NativeUpdater : public Behaviour
{
    REGISTER_DERIVED_CLASS(NativeUpdater, Behaviour)
public:
    NativeUpdater(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode), m_Node(this) {}
    void Update() override { Record("updateManagerUpdate"); }
    void AttachToManager() override { GetUpdateManager().AddBehaviour(m_Node, 0); }
    void DetachFromManager() override { m_Node.RemoveFromList(); }
    BehaviourListNode m_Node;
};

// The time manager, recording "timeUpdate" at its per-frame step.
class RecordingTimeManager : public TimeManager
{
    REGISTER_DERIVED_CLASS(RecordingTimeManager, TimeManager)
public:
    RecordingTimeManager(BaseAllocator* allocator, ObjectCreationMode mode) : TimeManager(allocator, mode) {}
    void Update() override
    {
        Record("timeUpdate");
        TimeManager::Update();
    }
};

// A game manager in the physics, network or master-server slot: each hook records the name of the
// subsystem step it stands for ("physicsFixedUpdate", "networkUpdate", "masterServerOnPlayerQuit" ...).
class RecordingManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(RecordingManager, GlobalGameManager)
public:
    RecordingManager(BaseAllocator* allocator, ObjectCreationMode mode) : GlobalGameManager(allocator, mode) {}
    void AfterUpdate() override { Record(prefix + "UpdateCharacterControllers"); }
    void BeforeFirstFixedStep() override { Record(prefix + "RestoreInterpolatedPoses"); }
    void BeforeRender() override { Record(prefix + "UpdateSmoothedFrameTime"); }
    void FixedStep() override { Record(prefix + "FixedUpdate"); }
    void AfterFixedSteps() override { Record(prefix + "InterpolateRigidbodies"); }
    void OnEmptyScene() override { Record(prefix + "OnEmptyScene"); }
    void ZeroTimeStep() override { Record(prefix + "SimulateZeroStep"); }
    void OnPlayerQuit() override { Record(prefix + "OnPlayerQuit"); }
    void OnFrame() override { Record(prefix == "network" ? "networkUpdate" : prefix + "NetworkUpdate"); }
    std::string prefix; // "physics", "network" or "masterServer"
};

// Records the player's messages it receives ("OnApplicationPause true", "OnLevelWasLoaded 1",
// "OnApplicationQuit") and, when asked, its activation and deactivation.
class MessageRecorder : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(MessageRecorder, Component)
    DECLARE_OBJECT_SERIALIZE(MessageRecorder)
public:
    MessageRecorder(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void WillDestroyComponent() override;

    PPtr<Object> m_Reference; // a serialized reference, so a kept object takes what it names along
    bool recordActivity = false;
    std::function<void(DeactivateOperation)> onDeactivate;
    std::function<void()> onWillDestroy; // the destruction hook, where a script gets OnDestroy
};

// An asset with a name.
class PlayerTestAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(PlayerTestAsset, NamedObject)
public:
    PlayerTestAsset(BaseAllocator* allocator, ObjectCreationMode mode) : NamedObject(allocator, mode) {}
};

class FakeGfxDevice : public GfxDevice
{
public:
    FakeGfxDevice() : GfxDevice(kGfxRendererOpenGLES20) {}
    void BeginFrame() override { Record("BeginFrame"); }
    void EndFrame() override { Record("EndFrame"); }
    void FinishRendering() override {}
    bool IsValidState() override { return valid; }
    void PresentFrame() override { Record("PresentFrame"); }
    bool ReadPixelsRGBA32(int, int, int, int, uint8_t*) override { return false; }
    void Clear(uint32_t, const float*, float, int) override {}
    bool valid = true;
};

// Registers the engine's and the test's classes and messages once.
void EnsurePlayerTestEngine();

// Fresh player and loop state, empty step tables, no objects, no managers, a new fake device.
FakeGfxDevice& ResetAll();

// The engine of a running, playing player: a recording time manager on the fake clock that advances
// game time by 0.06 s each frame (capture frame rate 50 at time scale 3, so three fixed steps of
// 0.02 s), an input manager with the default axes, a delayed-call manager with one call of each kind
// the loop runs (4, 1, 2, 32) that records "delayedCallUpdate <kind>" and queues itself again, build,
// player and quality settings, the recording physics, network and master-server managers, and a
// game object "Recorder" with a RecordingBehaviour and a NativeUpdater. The preload manager's
// main-thread step records "preloadUpdateFromMainThread", a change of the screen's rectangle
// "screenUpdateRequests".
Talmar::GameObject& MakePlayingEngine();
RecordingBehaviour& GetRecordingBehaviour();

// Every step of the subsystem tables records its name (the names of the steps they stand for:
// "guiProcessInput", "audioFixedUpdate", "renderCameras" ...).
void InstallRecordingSteps();

// The engine's managers and objects of the last test go (what the player's shutdown does).
void DestroyEngineState();

// A scene object with a Transform, named, active.
Talmar::GameObject& MakeGameObject(const std::string& name);

// What mainData holds for a start-up test.
struct MainDataContents
{
    bool buildSettings = true;
    // A build settings object stored where the scripting manager (slot 5) belongs.
    bool wrongClassInSlotFive = false;
    int defaultScreenOrientation = 4;
    bool allowedAutorotateToPortraitUpsideDown = false;
};
// Writes <bundle>/Data/mainData: player settings, input manager, render manager, build settings
// (two levels) and quality settings at path IDs context index + 1, and the first level's scene: a
// game object "First Level Root". Answers the bundle folder (made under the build tree).
std::string MakeBundleWithMainData(const std::string& name, const MainDataContents& contents = MainDataContents());
} // namespace playertest
