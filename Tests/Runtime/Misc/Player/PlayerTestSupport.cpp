// The player tests' engine, recording objects and recording steps.
#include "PlayerTestSupport.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "Platform/Device/Settings/ScreenManagerIPhone.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerLevel.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace playertest
{
// A new test class needs a line here and a RegisterClass call in EnsurePlayerTestEngine.
// MessageRecorder also has the serialize line, as its Transfer template is defined in this file.
IMPLEMENT_CLASS(RecordingBehaviour)
IMPLEMENT_CLASS(NativeUpdater)
IMPLEMENT_CLASS(RecordingTimeManager)
IMPLEMENT_CLASS(RecordingManager)
IMPLEMENT_CLASS(MessageRecorder)
IMPLEMENT_CLASS(PlayerTestAsset)
IMPLEMENT_OBJECT_SERIALIZE(MessageRecorder)

std::vector<std::string> gCalls;
// The time in seconds that the time manager sees once FakeClock is installed. It stands still
// unless a test or FakeSleep moves it, which makes frame lengths exact.
double gClockNow = 0.0;

// Calls are kept in the order they arrive, across all subsystems, so a test compares one list to
// check the order between them. ResetAll empties it.
void Record(const std::string& call)
{
    gCalls.push_back(call);
}

namespace
{
// The preload callback is registered once and stays for the whole process, so this flag decides
// whether it records. It is off until MakePlayingEngine has finished its set-up.
bool gRecordPreloadStep = false;
// Instance IDs rather than pointers, so that a destroyed object isn't reached through a stale
// address; ResetAll puts both back to 0.
int gRecorderID = 0;
int gBehaviourID = 0;

double FakeClock()
{
    return gClockNow;
}

// The frame-rate limiter's sleep: the clock moves on by the time slept, and the frame rate the
// limiter waited for is recorded.
void FakeSleep(double seconds)
{
    gClockNow += seconds;
    // The added 0.1 ms brings the sleep up to the full frame length before it is turned into a
    // rate: a sleep of 0.0009 s is recorded as 1000, one of 0.0199 s as 50.
    Record("waitForTargetFrameRate " + std::to_string(std::lround(1.0 / (seconds + 0.0001))));
}

// The user data isn't an address: it carries the kind of the delayed call as an integer, packed by
// MakePlayingEngine. The call then queues itself again with the same kind, because it is
// registered just once and would otherwise be missing from later frames.
void RecordDelayedCall(Object* object, void* userData)
{
    const int kind = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    Record("delayedCallUpdate " + std::to_string(kind));
    GetDelayedCallManager().CallDelayed(&RecordDelayedCall, object->GetInstanceID(), 0.0F, userData, 0.0F, nullptr,
                                        kind);
}

void RecordPreloadStep()
{
    if (gRecordPreloadStep)
        Record("preloadUpdateFromMainThread");
}

// Installed as the screen manager's window rectangle handler. The rectangle itself is ignored; the
// entry marks the point in the frame at which the screen manager handled its requests.
void RecordScreenRectangle(float, float, float, float)
{
    Record("screenUpdateRequests");
}

// GetBool fits because the handler is registered with ClassID_bool; the two have to change
// together.
void OnApplicationPause(void*, int, MessageData& data)
{
    Record(std::string("OnApplicationPause ") + (data.GetBool() ? "true" : "false"));
}

void OnApplicationQuit(void*, int, MessageData&)
{
    // The input manager may be missing, in which case the plain text is recorded. The suffix shows
    // whether the quit flag was set before the message went out.
    InputManager* input = GetInputManagerPtr();
    Record(std::string("OnApplicationQuit") + (input && input->GetShouldQuit() ? " while quitting" : ""));
}

void OnLevelWasLoaded(void*, int, MessageData& data)
{
    Record("OnLevelWasLoaded " + std::to_string(data.GetInt()));
}

// Creates a manager and puts it in its context slot, which is where the engine's getters find it.
// The type has to fit the slot, as nothing here checks it.
template <class T> T* MakeManager(int contextIndex)
{
    T* manager = CreateObjectFromCode<T>();
    SetManagerInContext(contextIndex, manager);
    return manager;
}

RecordingManager* MakeRecordingManager(int contextIndex, const char* prefix)
{
    RecordingManager* manager = MakeManager<RecordingManager>(contextIndex);
    manager->prefix = prefix;
    return manager;
}

std::string BuildFolder()
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    return binary ? binary : "/tmp";
}
} // namespace

// The behaviour is in the update, fixed update and late update lists at the same time. A list node
// can be in one list at a time, hence three nodes, each pointing back to this object.
RecordingBehaviour::RecordingBehaviour(BaseAllocator* allocator, ObjectCreationMode mode)
    : Behaviour(allocator, mode), m_UpdateNode(this), m_FixedNode(this), m_LateNode(this)
{
}

void RecordingBehaviour::Update()
{
    // Recorded before the test's own callback, so that calls made from the callback appear after
    // this entry.
    Record("behaviourUpdate");
    if (onUpdate)
        onUpdate();
}

void RecordingBehaviour::FixedUpdate()
{
    Record("fixedBehaviourUpdate");
}

void RecordingBehaviour::LateUpdate()
{
    Record("lateBehaviourUpdate");
}

void RecordingBehaviour::AttachToManager()
{
    // DetachFromManager has to mirror these three lines. The nodes are members of the behaviour,
    // so one left in a list would outlive its object there.
    GetBehaviourManager().AddBehaviour(m_UpdateNode, 0);
    GetFixedBehaviourManager().AddBehaviour(m_FixedNode, 0);
    GetLateBehaviourManager().AddBehaviour(m_LateNode, 0);
}

void RecordingBehaviour::DetachFromManager()
{
    m_UpdateNode.RemoveFromList();
    m_FixedNode.RemoveFromList();
    m_LateNode.RemoveFromList();
}

template <class TransferFunction> void MessageRecorder::Transfer(TransferFunction& transfer)
{
    // The base class data comes first and has to stay first, since reading and writing run through
    // this same function. Of the recorder's own fields just the reference is transferred; the
    // callbacks and recordActivity aren't.
    Super::Transfer(transfer);
    TRANSFER(m_Reference);
}

void MessageRecorder::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // The mode is a set of flags, so the activation bit is tested with a mask. Awakes for other
    // reasons leave no entry, nor does a recorder whose recordActivity is off.
    if (recordActivity && (mode & kActivateAwakeFromLoad))
        Record(std::string("activate ") + GetGameObject().GetName());
}

void MessageRecorder::Deactivate(DeactivateOperation operation)
{
    // The callback runs before the base class, so a test sees the component as it was before its
    // deactivation.
    if (onDeactivate)
        onDeactivate(operation);
    Super::Deactivate(operation);
}

void MessageRecorder::WillDestroyComponent()
{
    if (onWillDestroy)
        onWillDestroy();
}

void EnsurePlayerTestEngine()
{
    // A static initialised by a lambda, so the body runs once per process however many tests call
    // this. Classes, message handlers and the preload callback would otherwise be registered
    // again. The engine starts first, because the test classes derive from its classes.
    static bool initialized = [] {
        InitializeEngineNoGraphics();
        RecordingBehaviour::RegisterClass();
        NativeUpdater::RegisterClass();
        RecordingTimeManager::RegisterClass();
        RecordingManager::RegisterClass();
        MessageRecorder::RegisterClass();
        PlayerTestAsset::RegisterClass();
        // The last argument names the type of the message's parameter and has to match what the
        // handler reads: a bool for pause, an int for the level, none for quit.
        RegisterMessageHandler(CLASS_MessageRecorder, kApplicationPause, &OnApplicationPause, ClassID_bool);
        RegisterMessageHandler(CLASS_MessageRecorder, kApplicationQuit, &OnApplicationQuit, 0);
        RegisterMessageHandler(CLASS_MessageRecorder, kLevelWasLoaded, &OnLevelWasLoaded, ClassID_int);
        AddPreloadManagerMainThreadCallback(&RecordPreloadStep);
        return true;
    }();
    (void)initialized;
}

void DestroyEngineState()
{
    CleanupEngine();
    DeletePreloadManager();
    // Test assets, and whatever a start-up read from a file (instance IDs above 0): the next
    // persistent manager hands out the same instance IDs again.
    std::vector<Object*> objects;
    Object::FindObjectsOfType(CLASS_Object, &objects, true);
    // IDs are gathered first and looked up again when their turn comes. Destroying a game object
    // takes its components with it, so a pointer later in the list could already be dead.
    std::vector<int> ids;
    for (Object* object : objects)
        if (object->GetInstanceID() > 0 || object->IsDerivedFrom(CLASS_PlayerTestAsset))
            ids.push_back(object->GetInstanceID());
    for (int id : ids)
        DestroyObject(Object::IDToPointer(id));
    // The value -1 stands for no level, which differs from index 0, the first level that a
    // start-up loads.
    ResetLoadedLevel(-1);
}

// Brings the process back to a known state before and after a test. The old engine goes first; the
// recorded calls are cleared after that, so entries made by the clean-up itself don't reach the
// next test.
FakeGfxDevice& ResetAll()
{
    EnsurePlayerTestEngine();
    DestroyEngineState();
    gCalls.clear();
    gClockNow = 0.0;
    gRecordPreloadStep = false;
    gRecorderID = gBehaviourID = 0;
    ResetPlayerServices();
    ResetPlayerStateForTests();
    ResetPlayerLoopForTests();
    SetIsWorldPlaying(false);
    // Takes out the fake clock and sleep that MakePlayingEngine installs, so a test that runs the
    // real start-up isn't stuck on a clock that stands still.
    TimeManager::SetClockFunctions(nullptr, nullptr);
    SetScreenManagerWindowRectHandler(nullptr);
    auto device = std::make_unique<FakeGfxDevice>();
    // Taken before the move. Moving the pointer leaves the device where it is on the heap, so the
    // reference holds until another device is set.
    FakeGfxDevice& ref = *device;
    SetGfxDevice(std::move(device));
    return ref;
}

Talmar::GameObject& MakeGameObject(const std::string& name)
{
    return CreateGameObject(name, "Transform", nullptr);
}

Talmar::GameObject& MakePlayingEngine()
{
    SetIsWorldPlaying(true);
    // Installed before the time manager is created, so the manager reads the fake clock from its
    // first moment.
    TimeManager::SetClockFunctions(&FakeClock, &FakeSleep);
    RecordingTimeManager* time = MakeManager<RecordingTimeManager>(ManagerContext::kTimeManager);
    // A capture rate of 50 makes a frame 1/50 = 0.02 s long whatever the clock says. With the time
    // scale of 3 game time moves by 0.06 s, which is three fixed steps of 0.02 s.
    time->SetCaptureFramerate(50);
    time->SetTimeScale(3.0F);
    // The step at fixed time 0 that follows a reset runs now: each frame then runs three.
    while (time->StepFixedTime())
    {
    }
    MakeManager<InputManager>(ManagerContext::kInputManager);
    MakeManager<DelayedCallManager>(ManagerContext::kDelayedCallManager);
    MakeManager<BuildSettings>(ManagerContext::kBuildSettings);
    MakeManager<PlayerSettings>(ManagerContext::kPlayerSettings);
    // No vertical sync: frames are limited to 1000 per second.
    MakeManager<QualitySettings>(ManagerContext::kQualitySettings)->SetVSyncCount(0);
    MakeRecordingManager(ManagerContext::kPhysicsManager, "physics");
    MakeRecordingManager(ManagerContext::kNetworkManager, "network");
    MakeRecordingManager(ManagerContext::kMasterServerInterface, "masterServer");

    Talmar::GameObject& recorder = MakeGameObject("Recorder");
    // Kept for GetRecordingBehaviour, through which a test reaches this component later.
    gBehaviourID = AddComponent<RecordingBehaviour>(recorder)->GetInstanceID();
    AddComponent<NativeUpdater>(recorder);
    gRecorderID = recorder.GetInstanceID();
    // One call for each place in the frame at which delayed calls run; the kind is both the mode
    // and the user data, so the recorded number tells the places apart.
    for (int kind : {DelayedCallManager::kRunStartupFrame, DelayedCallManager::kRunFixedFrameRate,
                     DelayedCallManager::kRunDynamicFrameRate, DelayedCallManager::kEndOfFrame})
        GetDelayedCallManager().CallDelayed(&RecordDelayedCall, gRecorderID, 0.0F,
                                            reinterpret_cast<void*>(static_cast<intptr_t>(kind)), 0.0F, nullptr, kind);

    GetPreloadManager();
    // Switched on after the preload manager has been created, so its set-up leaves no entry.
    gRecordPreloadStep = true;
    // A screen manager may still be there from the caller's own set-up, and then it is used as it
    // is.
    if (!GetScreenManagerPtr())
        InitScreenManager();
    SetScreenManagerWindowRectHandler(&RecordScreenRectangle);
    return recorder;
}

// Can be used after MakePlayingEngine and until the next ResetAll, which clears the ID that is
// looked up here.
RecordingBehaviour& GetRecordingBehaviour()
{
    return *static_cast<RecordingBehaviour*>(Object::IDToPointer(gBehaviourID));
}

// Makes a lambda without a capture: the name is a literal pasted into its body. It fits steps
// without arguments or a result; the others are written out by hand in InstallRecordingSteps.
#define RECORD_STEP(step, name) step = [] { Record(name); }

// Replaces the subsystem steps with recorders, so a test can compare the whole order of a frame.
// They stay until ResetAll resets the services, so this has to be called after it.
void InstallRecordingSteps()
{
    PlayerServices& s = GetPlayerServices();
    s.scripting.initializeRuntime = [](const std::vector<std::string>& paths, const std::string& config) {
        Record("initializeMonoRuntime " + GetLastPathNameComponent(paths.at(0)) + " " +
               GetLastPathNameComponent(config));
        return true;
    };
    RECORD_STEP(s.scripting.cleanupRuntime, "cleanupMonoRuntime");
    RECORD_STEP(s.scripting.releaseQueuedHandles, "releaseQueuedScriptHandles");
    RECORD_STEP(s.platform.inputInit, "inputInit");
    RECORD_STEP(s.platform.inputShutdown, "inputShutdown");
    RECORD_STEP(s.platform.updateGyroscope, "updateGyroscope");
    RECORD_STEP(s.platform.touchesNextFrame, "touchesNextFrame");
    RECORD_STEP(s.platform.hideKeyboardIfCreated, "hideKeyboard");
    RECORD_STEP(s.platform.pauseHook, "platformPauseHook");
    RECORD_STEP(s.platform.deliverNativeMessages, "deliverNativeMessages");
    s.rendering.setWindowRect = [](float, float, float w, float h) {
        Record("setWindowRect " + std::to_string(int(w)) + "x" + std::to_string(int(h)));
    };
    RECORD_STEP(s.rendering.createSharedIdentityTransform, "createSharedIdentityTransform");
    s.rendering.notifyVisibilityChanges = [](short index) { Record("notifyVisibilityChanges " + std::to_string(index)); };
    RECORD_STEP(s.rendering.updateAllRenderers, "updateAllRenderers");
    RECORD_STEP(s.rendering.flushAllCullers, "flushAllCullers");
    RECORD_STEP(s.rendering.renderOffScreenCameras, "renderOffScreenCameras");
    RECORD_STEP(s.rendering.renderCameras, "renderCameras");
    RECORD_STEP(s.rendering.clearIntermediateRenderers, "clearIntermediateRenderers");
    RECORD_STEP(s.textures.collectRenderBuffers, "renderBufferGarbageCollect");
    RECORD_STEP(s.meshes.updateAllParticleSystems, "updateAllParticleSystems");
    RECORD_STEP(s.meshes.updateAllSkinnedMeshes, "updateAllSkinnedMeshes");
    // The four seeds are joined without separators: 1, 2, 3 and 4 are recorded as "reseed 1234".
    s.meshes.reseedParticleRandomGenerators = [](const int seeds[4]) {
        Record("reseed " + std::to_string(seeds[0]) + std::to_string(seeds[1]) + std::to_string(seeds[2]) +
               std::to_string(seeds[3]));
    };
    RECORD_STEP(s.gui.collectTextMeshes, "textMeshGarbageCollect");
    RECORD_STEP(s.gui.processInput, "guiProcessInput");
    RECORD_STEP(s.gui.repaint, "guiRepaint");
    RECORD_STEP(s.animation.update, "animationUpdate");
    RECORD_STEP(s.audio.update, "audioUpdate");
    RECORD_STEP(s.audio.fixedUpdate, "audioFixedUpdate");
    s.audio.setPause = [](bool paused) { Record(paused ? "audioPause" : "audioResume"); };
}

std::string MakeBundleWithMainData(const std::string& name, const MainDataContents& contents)
{
    // A test may write its bundle before anything else has run, and the objects below can't be
    // created until their classes are registered.
    EnsurePlayerTestEngine();
    const std::string bundle =
        AppendPathName(BuildFolder(), "player-test-bundles/" + name + "-" + std::to_string(getpid()));
    DeleteFileOrDirectory(bundle);
    CreateDirectoryRecursive(AppendPathName(bundle, "Data/Managed"));
    const std::string mainData = AppendPathName(bundle, "Data/mainData");

    std::vector<Object*> written;
    {
        // The writer lives in this inner block alone, so it is gone before a start-up creates a
        // persistent manager of its own.
        PathNamePersistentManager writer(0, 2);
        // Binds an object to its local identifier in mainData and remembers it for the clean-up.
        // The identifier has to be the one that start-up looks up, which is why the managers use
        // GlobalManagerLocalIdentifier.
        auto store = [&](Object* object, int pathID) {
            writer.MakeObjectPersistent(object->GetInstanceID(), mainData, pathID);
            written.push_back(object);
        };
        PlayerSettings* player = CreateObjectFromCode<PlayerSettings>();
        player->defaultScreenOrientation = contents.defaultScreenOrientation;
        player->allowedAutorotateToPortraitUpsideDown = contents.allowedAutorotateToPortraitUpsideDown;
        store(player, GlobalManagerLocalIdentifier(ManagerContext::kPlayerSettings));
        store(CreateObjectFromCode<InputManager>(), GlobalManagerLocalIdentifier(ManagerContext::kInputManager));
        store(CreateObjectFromCode<RenderManager>(), GlobalManagerLocalIdentifier(ManagerContext::kRenderManager));
        // Left out, this makes start-up fail while it loads the settings managers, before a device
        // exists.
        if (contents.buildSettings)
        {
            BuildSettings* build = CreateObjectFromCode<BuildSettings>();
            build->levels = {"Assets/Scenes/Menu.scene", "Assets/Scenes/Arena.scene"};
            store(build, GlobalManagerLocalIdentifier(ManagerContext::kBuildSettings));
        }
        // A real object of the wrong class, so that loading fails on the type and not because the
        // slot is empty.
        if (contents.wrongClassInSlotFive)
            store(CreateObjectFromCode<BuildSettings>(), GlobalManagerLocalIdentifier(ManagerContext::kMonoManager));
        store(CreateObjectFromCode<QualitySettings>(), GlobalManagerLocalIdentifier(ManagerContext::kQualitySettings));
        // Copied before the level's objects are stored, so this list holds just the managers; the
        // root and its transform are destroyed in another way below.
        std::vector<Object*> managers = written;
        Talmar::GameObject& root = MakeGameObject("First Level Root");
        store(&root, 18);
        // The component at index 0 is the transform that MakeGameObject gave the root. It is
        // stored under an identifier of its own, as the file keeps components beside their game
        // object.
        store(root.GetComponentPtrAtIndex(0), 19);
        // Has to run while the objects are alive, since their data is written from them here. They
        // are destroyed afterwards, so whatever a test finds later was read from the file.
        writer.WriteFile(mainData);
        for (Object* manager : managers)
            DestroyObject(manager);
        // Takes the transform along with it, so the transform isn't destroyed by itself.
        DestroyObjectImmediate(&root);
    }
    return bundle;
}
} // namespace playertest
