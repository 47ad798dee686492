// The managed test host: starts the runtime once, loads the test assembly and registers every
// method marked [TalmarTests.Test] as its own GoogleTest test (and so its own ctest test). A test
// fails with the exception's message and managed stack trace.
//
// Built a second time as the game's script test host (TALMAR_GAME_SCRIPT_TESTS): it loads the game
// bundle's assemblies (first pass, game, then the dialect's two) before the test assembly, as
// the player does, and installs the bundle's tags and layers, so that tests of Tests/Scripts use the
// game's classes.
#include "Tests/Managed/ManagedTestRuntime.h"
#include "Tests/Managed/AnimationTestCalls.h"
#include "Tests/Managed/NetworkTestCalls.h"
#include "Tests/Managed/AudioTestCalls.h"
#include "Tests/Managed/GUIElementTestCalls.h"
#include "Tests/Managed/GraphicsTestCalls.h"
#include "Tests/Managed/MeshTestCalls.h"
#include "Tests/Managed/ParticleTestCalls.h"
#include "Tests/Managed/TerrainTestCalls.h"
#include "Tests/Managed/PhysicsTestCalls.h"
#include "Tests/Managed/TextureTestCalls.h"
#include "Tests/Managed/GUITestCalls.h"
#include "Tests/Support/GameBundleTags.h"

#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/iPhoneTouchSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Platform/Device/Settings/ScreenManager.h"
#include "Platform/Device/Settings/SystemInfo.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/PlatformTime.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>
#include <mono/metadata/tokentype.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace
{
// ---- internal calls of TalmarTests.Native ----
int gDestructorsRun = 0;
struct DestructorProbe
{
    std::string text = "alive";
    ~DestructorProbe() { gDestructorsRun++; }
};
int gFakeNative = 0;

void Native_BindWrapper(MonoObject* wrapper, int instanceID)
{
    SetWrapperFields(wrapper, instanceID, &gFakeNative);
}
void Native_KillWrapper(MonoObject* wrapper)
{
    SetWrapperFields(wrapper, 0, nullptr);
}
int Native_RaiseNullReference()
{
    DestructorProbe probe;
    RaiseNullReferenceException();
    return 0;
}
int Native_RaiseTalmarException(MonoString* message)
{
    DestructorProbe probe;
    std::string text = ManagedStringToStdString(message);
    RaiseTalmarExceptionFormat("%s", text.c_str());
    return 0;
}
int Native_RaiseIndexOutOfRange(int length)
{
    std::string text((size_t)length, 'x');
    RaiseIndexOutOfRangeExceptionFormat("%s", text.c_str());
    return 0;
}
int Native_DestructorsRun()
{
    return gDestructorsRun;
}
// A wait in native code, inside an internal call, that another thread ends: true when it was ended
// within the time, false when the time ran out.
std::mutex gNativeWaitMutex;
std::condition_variable gNativeWaitEnded;
bool gNativeWaiting = false;
bool gNativeWaitEndAsked = false;
mono_bool Native_WaitInNativeCode(int milliseconds)
{
    std::unique_lock<std::mutex> lock(gNativeWaitMutex);
    gNativeWaiting = true;
    gNativeWaitEndAsked = false;
    const bool ended = gNativeWaitEnded.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                                 [] { return gNativeWaitEndAsked; });
    gNativeWaiting = false;
    return ended ? 1 : 0;
}
mono_bool Native_IsWaitingInNativeCode()
{
    std::lock_guard<std::mutex> lock(gNativeWaitMutex);
    return gNativeWaiting ? 1 : 0;
}
void Native_EndWaitInNativeCode()
{
    std::lock_guard<std::mutex> lock(gNativeWaitMutex);
    gNativeWaitEndAsked = true;
    gNativeWaitEnded.notify_all();
}
MonoString* Native_RoundTripString(MonoString* s)
{
    return NewManagedString(ManagedStringToStdString(s).c_str());
}
MonoArray* Native_ToUtf8(MonoString* s)
{
    std::string bytes = ManagedStringToStdString(s);
    MonoArray* array = NewManagedArray(mono_get_byte_class(), bytes.size());
    if (!bytes.empty())
        std::memcpy(mono_array_addr_with_size(array, 1, 0), bytes.data(), bytes.size());
    return array;
}

// The plug-in message queue as the player delivers it: a message finds its game object by path and
// reaches the object's scripts with its text as a managed string.
void Native_SendPluginMessage(MonoString* objectName, MonoString* methodName, MonoString* text)
{
    static bool bound = false;
    if (!bound)
    {
        bound = true;
        NativeMessageDelivery delivery;
        delivery.findGameObject = [](const char* path) -> void* {
            Transform* transform = FindTransformFromRoots(path);
            return transform ? transform->GetGameObjectPtr() : nullptr;
        };
        delivery.sendMessageToScripts = [](void* gameObject, const char* method, void* argument) {
            return SendMessageToScripts(*static_cast<Talmar::GameObject*>(gameObject), method,
                                        static_cast<MonoObject*>(argument));
        };
        delivery.newString = [](const char* utf8) -> void* { return NewManagedStringOrEmpty(utf8); };
        SetNativeMessageDelivery(delivery);
    }
    const std::string o = ManagedStringToStdString(objectName), m = ManagedStringToStdString(methodName),
                      t = ManagedStringToStdString(text);
    SendMessageToGameObject(o.c_str(), m.c_str(), t.c_str());
}

// Answers what the delivery printed on the console (the queue's not-found lines go there).
MonoString* Native_DeliverPluginMessages()
{
    testing::internal::CaptureStdout();
    GetNativeMessageQueue().DeliverAll();
    return NewManagedString(testing::internal::GetCapturedStdout().c_str());
}

MonoScript* NewScriptOfClass(MonoString* nameSpace, MonoString* className)
{
    MonoScript* script = NewObject<MonoScript>();
    const std::string space = ManagedStringToStdString(nameSpace);
    const std::string name = ManagedStringToStdString(className);
    script->SetClassIdentity(name, space, AssemblyOfScriptClass(space, name));
    script->Rebuild();
    return script;
}

// Creates an active game object with a Transform and a behaviour of the script class (namespace
// and class name; of the test assembly or, in the game's host, of a game assembly); answers the
// behaviour's managed instance, null when it failed.
MonoObject* Native_AddScriptToNewGameObject(MonoString* nameSpace, MonoString* className)
{
    MonoScript* script = NewScriptOfClass(nameSpace, className);
    Talmar::GameObject& go = CreateGameObject(ManagedStringToStdString(className), "Transform", nullptr);
    std::string error;
    MonoBehaviour* behaviour =
        static_cast<MonoBehaviour*>(AddComponentToGameObject(go, CLASS_MonoBehaviour, script, &error));
    return behaviour ? behaviour->GetInstance() : nullptr;
}

// Names of the passes of the running frame, for tests that check where a call landed.
std::string gFramePhase;

void RunFixedStep()
{
    gFramePhase = "fixed";
    GetFixedBehaviourManager().Update();
    gFramePhase = "afterFixed";
    GetDelayedCallManager().Update(DelayedCallManager::kRunFixedFrameRate);
}

// One frame of script passes, in the player loop's order: start-of-frame calls, the fixed steps
// (each FixedUpdate, then its delayed calls; one unless the time manager counts them), Update, the
// per-frame delayed calls, LateUpdate and the per-frame calls again, then the end of the frame.
bool gTouchesInUse = false;

void RunScriptPasses(TimeManager* time)
{
    // The player's frame begins with the platform's touch step: touches given since the last frame
    // become what scripts see in this one.
    if (gTouchesInUse)
        TouchesNextFrame();
    gFramePhase = "startup";
    GetDelayedCallManager().Update(DelayedCallManager::kRunStartupFrame);
    if (time == nullptr)
        RunFixedStep();
    else
        while (time->StepFixedTime())
            RunFixedStep();
    gFramePhase = "update";
    GetBehaviourManager().Update();
    gFramePhase = "afterUpdate";
    GetDelayedCallManager().Update(DelayedCallManager::kRunDynamicFrameRate);
    gFramePhase = "late";
    GetLateBehaviourManager().Update();
    gFramePhase = "afterLate";
    GetDelayedCallManager().Update(DelayedCallManager::kRunDynamicFrameRate);
    gFramePhase = "endOfFrame";
    GetDelayedCallManager().Update(DelayedCallManager::kEndOfFrame);
    gFramePhase = "";
    Coroutine::ReleaseQueuedFromManaged();
}

void Native_RunFrame()
{
    RunScriptPasses(nullptr);
}

// Game time for tests: a time manager (made on first use) on a clock that moves only by the steps
// given, so Time.time, Time.deltaTime, Time.realtimeSinceStartup, the fixed steps and WaitForSeconds
// follow them exactly.
double gSteppedClock = 0.0;
double SteppedClock()
{
    return gSteppedClock;
}
void NoSleep(double)
{
}
double SteppedGameTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetCurTime() : 0.0;
}

// Advances real time by the seconds and game time by the seconds times Time.timeScale, then runs
// one frame with as many fixed steps as the fixed time line owes. A negative value puts the engine's
// clocks back and removes the time manager made here.
void Native_StepTime(double seconds)
{
    if (seconds < 0.0)
    {
        TimeManager::SetClockFunctions(nullptr, nullptr);
        DelayedCallManager::SetTimeSource(nullptr, nullptr);
        if (TimeManager* time = GetTimeManagerPtr())
        {
            SetManagerInContext(ManagerContext::kTimeManager, nullptr);
            DestroyObject(time);
        }
        return;
    }
    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
    {
        gSteppedClock = GetMonotonicTimeSeconds();
        TimeManager::SetClockFunctions(&SteppedClock, &NoSleep);
        if (!ObjectIsClassRegistered(TimeManager::GetClassIDStatic()))
            TimeManager::RegisterClass();
        time = CreateObjectFromCode<TimeManager>();
        SetManagerInContext(ManagerContext::kTimeManager, time);
    }
    DelayedCallManager::SetTimeSource(&SteppedGameTime, nullptr);
    gSteppedClock += seconds;
    time->SetTime(time->GetCurTime() + seconds * static_cast<double>(time->GetTimeScale()));
    RunScriptPasses(time);
}

// Scripted touches: one finger event as the platform delivers it (phase as TouchPhase: 0 began,
// 1 moved, 3 ended, 4 cancelled; view points, origin top left). The first one sets up the touch
// slots with multiple touch on; scripts see the event from the next frame run.
void Native_Touch(int phase, int finger, float x, float y)
{
    if (!gTouchesInUse)
    {
        if (GetScreenManagerPtr() == nullptr)
            InitScreenManager();
        if (FindGLView() == nullptr)
            SetApplicationWindow(nullptr); // the touch layer's view, which multiple touch needs
        SetMultiTouchEnabled(true);
        ResetPlatformTouchesForTests();
        InputInit();
        gTouchesInUse = true;
    }
    const double now = GetTimeManagerPtr() != nullptr ? gSteppedClock : GetMonotonicTimeSeconds();
    PlatformTouchEvent(phase, finger, x, y, now);
}

// Lifts every finger without an event and empties the touch slots (a test's clean-up).
void Native_ResetTouches()
{
    if (!gTouchesInUse)
        return;
    ResetPlatformTouchesForTests();
    InputShutdown();
    gTouchesInUse = false;
}

MonoString* Native_FramePhase()
{
    return NewManagedString(gFramePhase.c_str());
}

// Log capture for managed tests: messages logged between StartLogCapture and TakeLog, one a line.
std::unique_ptr<LogCapture> gLogCapture;
void Native_StartLogCapture()
{
    if (gLogCapture == nullptr)
        gLogCapture = std::make_unique<LogCapture>();
    else
        gLogCapture->Clear();
}
MonoString* Native_TakeLog()
{
    std::string text;
    if (gLogCapture != nullptr)
    {
        for (const std::string& m : gLogCapture->Messages())
            text += m + "\n";
        gLogCapture.reset();
    }
    return NewManagedString(text.c_str());
}

// A settable clock for the delayed calls; a negative value restores the engine clock.
double gTestClock = 0.0;
double TestClock()
{
    return gTestClock;
}
void Native_SetClock(double seconds)
{
    gTestClock = seconds;
    DelayedCallManager::SetTimeSource(seconds < 0.0 ? nullptr : &TestClock, nullptr);
}

// The size Screen.width and Screen.height answer; makes the screen manager when there is none.
void Native_SetScreenSize(int width, int height)
{
    if (GetScreenManagerPtr() == nullptr)
        InitScreenManager();
    GetScreenManager().SetSize(width, height);
}

// The code Application.platform answers; a code outside 0 to 11 restores the start-up one.
void Native_SetPlatform(int code)
{
    SetReportedPlatformForTests(code);
}

int Native_LiveCoroutineCount()
{
    return Coroutine::GetLiveCount();
}

int Native_CoroutineCount(MonoObject* wrapper)
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(GetCachedNativePointerChecked(wrapper));
    return behaviour ? (int)behaviour->GetCoroutineCount() : -1;
}

void Native_SetGameObjectActive(MonoObject* wrapper, mono_bool active)
{
    Talmar::Component* component = static_cast<Talmar::Component*>(GetCachedNativePointerChecked(wrapper));
    Talmar::GameObject* go = component ? component->GetGameObjectPtr() : nullptr;
    if (go == nullptr)
        return;
    if (active)
        go->Activate();
    else
        go->Deactivate();
}

void Native_SetParent(MonoObject* child, MonoObject* parent)
{
    auto* c = static_cast<Talmar::Component*>(GetCachedNativePointerChecked(child));
    auto* p = static_cast<Talmar::Component*>(GetCachedNativePointerChecked(parent));
    if (c == nullptr || p == nullptr || c->GetGameObjectPtr() == nullptr || p->GetGameObjectPtr() == nullptr)
        return;
    c->GetGameObjectPtr()->GetTransformPtr()->SetParent(p->GetGameObjectPtr()->GetTransformPtr());
}

// Adds a further behaviour of the script class to the game object of the given component.
MonoObject* Native_AddScriptToGameObjectOf(MonoObject* wrapper, MonoString* nameSpace, MonoString* className)
{
    auto* c = static_cast<Talmar::Component*>(GetCachedNativePointerChecked(wrapper));
    if (c == nullptr || c->GetGameObjectPtr() == nullptr)
        return nullptr;
    MonoScript* script = NewScriptOfClass(nameSpace, className);
    std::string error;
    MonoBehaviour* behaviour =
        static_cast<MonoBehaviour*>(AddComponentToGameObject(*c->GetGameObjectPtr(), CLASS_MonoBehaviour, script, &error));
    return behaviour ? behaviour->GetInstance() : nullptr;
}

void Native_SetEnabled(MonoObject* wrapper, mono_bool enabled)
{
    if (MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(GetCachedNativePointerChecked(wrapper)))
        behaviour->SetEnabled(enabled != 0);
}

void Native_DestroyImmediate(MonoObject* wrapper)
{
    if (Object* object = static_cast<Object*>(GetCachedNativePointerChecked(wrapper)))
        DestroyObjectImmediate(object);
}

// A game object (with its transform) made on the engine side, which no script has seen: it has no
// managed wrapper yet. Answers its instance ID.
int Native_NewUnseenGameObject(MonoString* name, int hideFlags)
{
    Talmar::GameObject& go = CreateGameObject(ManagedStringToStdString(name), "Transform", nullptr);
    go.SetHideFlags(hideFlags);
    return go.GetInstanceID();
}

// A text asset holding the text, as a loaded asset would be.
MonoObject* Native_NewTextAsset(MonoString* name, MonoString* text)
{
    TextAsset* asset = CreateObjectFromCode<TextAsset>();
    asset->SetName(ManagedStringToStdString(name).c_str());
    asset->SetScript(ManagedStringToStdString(text));
    return GetManagedWrapper(asset);
}

void Native_SetPlaying(mono_bool playing)
{
    SetIsWorldPlaying(playing != 0);
}

// A collision record as physics would hand it over: its bytes are no engine object.
struct FakeCollisionRecord
{
    unsigned char bytes[256];
};
MonoObject* ConvertFakeCollision(void* record)
{
    const auto* fake = static_cast<const FakeCollisionRecord*>(record);
    return (MonoObject*)NewManagedString(FormatString("collision %d", (int)fake->bytes[0]).c_str());
}

// Sends the engine message of that script name to the game object of the component, with the
// argument of the kind: "none"; "int", "bool" or "float" (parsed from the value); "newGameObject",
// a game object of the value's name made here, which no script has seen; "collision", a native
// collision record, converted by the test's converter when the value is "convert".
void Native_SendEngineMessage(MonoObject* wrapper, MonoString* messageName, MonoString* kindName, MonoString* valueText)
{
    auto* component = static_cast<Talmar::Component*>(GetCachedNativePointerChecked(wrapper));
    MessageHandler& handler = GetMessageHandler();
    const int messageID = handler.MessageNameToIndex(ManagedStringToStdString(messageName).c_str());
    const MessageIdentifier* message = messageID >= 0 ? handler.GetMessageIdentifier(messageID) : nullptr;
    if (component == nullptr || component->GetGameObjectPtr() == nullptr || message == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    const std::string kind = ManagedStringToStdString(kindName);
    const std::string value = ManagedStringToStdString(valueText);
    FakeCollisionRecord collision;
    std::memset(collision.bytes, 0x41, sizeof(collision.bytes));
    MessageData data;
    if (kind == "int")
        data = MessageData::Int(std::atoi(value.c_str()));
    else if (kind == "bool")
        data = MessageData::Bool(value == "true");
    else if (kind == "float")
        data = MessageData::Float(std::strtof(value.c_str(), nullptr));
    else if (kind == "newGameObject")
        data = MessageData::FromObject(&CreateGameObject(value, "Transform", nullptr), CLASS_GameObject);
    else if (kind == "collision")
        data = MessageData::Pointer(&collision, ClassID_Collision);
    SetCollisionToManagedFunction(kind == "collision" && value == "convert" ? &ConvertFakeCollision : nullptr);
    component->GetGameObjectPtr()->SendMessageAny(*message, data);
    SetCollisionToManagedFunction(nullptr);
}

// The tag number of a name (-1 when it is no tag) and the layer of a name (-1 when none), from
// the engine's tables: in the game's host those of the game bundle's TagManager.
int Native_TagNumber(MonoString* name)
{
    return StringToTag(ManagedStringToStdString(name));
}
int Native_LayerNumber(MonoString* name)
{
    return StringToLayer(ManagedStringToStdString(name));
}


void AddTestInternalCalls()
{
    AddInternalCall("TalmarTests.Native::TagNumber", (const void*)&Native_TagNumber);
    AddInternalCall("TalmarTests.Native::LayerNumber", (const void*)&Native_LayerNumber);
    AddInternalCall("TalmarTests.Native::SendEngineMessage", (const void*)&Native_SendEngineMessage);
    AddInternalCall("TalmarTests.Native::NewUnseenGameObject", (const void*)&Native_NewUnseenGameObject);
    AddInternalCall("TalmarTests.Native::NewTextAsset", (const void*)&Native_NewTextAsset);
    AddInternalCall("TalmarTests.Native::SetPlaying", (const void*)&Native_SetPlaying);
    AddInternalCall("TalmarTests.Native::AddScriptToNewGameObject", (const void*)&Native_AddScriptToNewGameObject);
    AddInternalCall("TalmarTests.Native::RunFrame", (const void*)&Native_RunFrame);
    AddInternalCall("TalmarTests.Native::SendPluginMessage", (const void*)&Native_SendPluginMessage);
    AddInternalCall("TalmarTests.Native::DeliverPluginMessages", (const void*)&Native_DeliverPluginMessages);
    AddInternalCall("TalmarTests.Native::FramePhase", (const void*)&Native_FramePhase);
    AddInternalCall("TalmarTests.Native::StartLogCapture", (const void*)&Native_StartLogCapture);
    AddInternalCall("TalmarTests.Native::TakeLog", (const void*)&Native_TakeLog);
    AddInternalCall("TalmarTests.Native::SetClock", (const void*)&Native_SetClock);
    AddInternalCall("TalmarTests.Native::StepTime", (const void*)&Native_StepTime);
    AddInternalCall("TalmarTests.Native::SetScreenSize", (const void*)&Native_SetScreenSize);
    AddInternalCall("TalmarTests.Native::SetPlatform", (const void*)&Native_SetPlatform);
    AddInternalCall("TalmarTests.Native::Touch", (const void*)&Native_Touch);
    AddInternalCall("TalmarTests.Native::ResetTouches", (const void*)&Native_ResetTouches);
    AddInternalCall("TalmarTests.Native::LiveCoroutineCount", (const void*)&Native_LiveCoroutineCount);
    AddInternalCall("TalmarTests.Native::CoroutineCount", (const void*)&Native_CoroutineCount);
    AddInternalCall("TalmarTests.Native::SetGameObjectActive", (const void*)&Native_SetGameObjectActive);
    AddInternalCall("TalmarTests.Native::SetParent", (const void*)&Native_SetParent);
    AddInternalCall("TalmarTests.Native::AddScriptToGameObjectOf", (const void*)&Native_AddScriptToGameObjectOf);
    AddInternalCall("TalmarTests.Native::SetEnabled", (const void*)&Native_SetEnabled);
    AddInternalCall("TalmarTests.Native::DestroyImmediate", (const void*)&Native_DestroyImmediate);
    AddInternalCall("TalmarTests.Native::BindWrapper", (const void*)&Native_BindWrapper);
    AddInternalCall("TalmarTests.Native::KillWrapper", (const void*)&Native_KillWrapper);
    AddInternalCall("TalmarTests.Native::RaiseNullReference", (const void*)&Native_RaiseNullReference);
    AddInternalCall("TalmarTests.Native::RaiseTalmarException", (const void*)&Native_RaiseTalmarException);
    AddInternalCall("TalmarTests.Native::RaiseIndexOutOfRange", (const void*)&Native_RaiseIndexOutOfRange);
    AddInternalCall("TalmarTests.Native::DestructorsRun", (const void*)&Native_DestructorsRun);
    AddInternalCall("TalmarTests.Native::RoundTripString", (const void*)&Native_RoundTripString);
    AddInternalCall("TalmarTests.Native::WaitInNativeCode", (const void*)&Native_WaitInNativeCode);
    AddInternalCall("TalmarTests.Native::IsWaitingInNativeCode", (const void*)&Native_IsWaitingInNativeCode);
    AddInternalCall("TalmarTests.Native::EndWaitInNativeCode", (const void*)&Native_EndWaitInNativeCode);
    AddInternalCall("TalmarTests.Native::ToUtf8", (const void*)&Native_ToUtf8);
}


} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // As the player does at start-up: the setting may play another platform for every test.
    ApplyReportedPlatformSetting();
    AddTestInternalCalls();
    AddNetworkTestInternalCalls();
    AddTextureTestInternalCalls();
    AddAudioTestInternalCalls();
    AddPhysicsTestInternalCalls();
    AddGraphicsTestInternalCalls();
    AddAnimationTestInternalCalls();
    AddMeshTestInternalCalls();
    AddParticleTestInternalCalls();
    AddGUITestInternalCalls();
    AddGUIElementTestInternalCalls();
    AddTerrainTestInternalCalls();
    const char* path = argc > 1 ? argv[1] : TALMAR_MANAGED_TEST_ASSEMBLY;
#ifdef TALMAR_GAME_SCRIPT_TESTS
    const std::vector<std::string> assemblies = {TALMAR_GAME_BUNDLE_DATA "/Managed/Assembly-CSharp-firstpass.dll",
                                                 TALMAR_GAME_BUNDLE_DATA "/Managed/Assembly-CSharp.dll",
                                                 TALMAR_GAME_BUNDLE_DATA "/Managed/Assembly-TalmarScript-firstpass.dll",
                                                 TALMAR_GAME_BUNDLE_DATA "/Managed/Assembly-TalmarScript.dll",
                                                 path};
    const char* suite = "Scripts";
#else
    const std::vector<std::string> assemblies = {path};
    const char* suite = "Managed";
#endif
    if (!StartManagedTestRuntime(assemblies))
    {
        fprintf(stderr, "The scripting runtime or the engine assembly could not be started\n");
        RemoveTestBundleFolder();
        return 1;
    }
    MonoImage* tests = GetTestAssemblyImage();
    MonoClass* testAttribute = tests ? mono_class_from_name(tests, "TalmarTests", "TestAttribute") : nullptr;
    if (testAttribute == nullptr)
    {
        fprintf(stderr, "No test assembly at %s\n", path);
        RemoveTestBundleFolder();
        return 1;
    }
#ifdef TALMAR_GAME_SCRIPT_TESTS
    if (!LoadGameBundleTags(TALMAR_GAME_BUNDLE_DATA "/mainData"))
    {
        fprintf(stderr, "The game bundle's TagManager could not be read from %s/mainData\n", TALMAR_GAME_BUNDLE_DATA);
        RemoveTestBundleFolder();
        return 1;
    }
    // The game's scripts download over the player's platform layer, as in the player (its web
    // services' tests ask a loopback server).
    RegisterIPhoneWWW();
#endif
    RegisterManagedTests(tests, testAttribute, suite, true);
    int result = RUN_ALL_TESTS();
    RemoveTestBundleFolder();
    RemoveGraphicsPreferencesFolder();
    // The runtime's threads outlive main: leave without running static destructors under them.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(result);
}
