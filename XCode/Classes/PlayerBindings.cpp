// The player's services table filled from the engine's subsystems.
#include "XCode/Classes/PlayerBindings.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "Platform/Device/Settings/ScreenManagerIPhone.h"
#include "Platform/Device/ShellGL.h"
#include "PlatformDependent/CommonWebPlugin/TalmarWebStream.h"
#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/iPhonePlatformServices.h"
#include "PlatformDependent/iPhonePlayer/iPhoneTouchSource.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLevel.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/AsyncOperationBindings.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "XCode/Classes/AppController.h"
#include "XCode/Classes/EAGLView.h"
#include "XCode/Classes/NativeMessageManaged.h"

#if __has_include("Runtime/Misc/SaveAndLoadHelper.h")
#include "Runtime/Misc/SaveAndLoadHelper.h"
#define TALMAR_PLAYER_HAS_SAVE_AND_LOAD 1
#endif

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

// The generated list of the program's internal-call groups replaces this; a program without one
// registers only what its binding sources add by themselves.
__attribute__((weak)) void RegisterAllInternalCallGroups() {}

namespace
{
std::unique_ptr<PersistentManager> gPersistentManager;

// A dark slate blue: what the screen shows until cameras render.
const float kDefaultClearColor[4] = {0.192F, 0.302F, 0.475F, 1.0F};

template <class T> T* ManagerAt(int index)
{
    return static_cast<T*>(GetManagerPtrFromContext(index));
}

void ClearScreenToDefaultColor()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->Clear(kGfxClearAll, kDefaultClearColor, 1.0F, 0);
}

const MessageIdentifier* MessageByName(const char* name)
{
    const std::string text = name;
    if (text == "OnApplicationPause")
        return &kApplicationPause;
    if (text == "OnApplicationQuit")
        return &kApplicationQuit;
    if (text == "OnLevelWasLoaded")
        return &kLevelWasLoaded;
    return nullptr;
}

void SendToEveryone(const char* message, PlayerMessageArgument kind, int value)
{
    const MessageIdentifier* identifier = MessageByName(message);
    if (!identifier)
        return;
    MessageData data;
    if (kind == kPlayerMessageBoolArgument)
        data = MessageData::Bool(value != 0);
    else if (kind == kPlayerMessageIntArgument)
        data = MessageData::Int(value);
    SendMessageToEveryone(*identifier, data);
}

GameObject* GameObjectWithID(int instanceID)
{
    return dynamic_pptr_cast<GameObject>(Object::IDToPointer(instanceID));
}

void BindScriptingAndEngine(PlayerServices& s)
{
    s.initializeMonoRuntime = [](const std::vector<std::string>& searchPaths, const std::string& configFolder) {
        // Every group joins the host's list before the root domain registers it.
        RegisterAllInternalCallGroups();
        return InitializeMonoRuntime(searchPaths, configFolder);
    };
    s.cleanupMonoRuntime = &CleanupMonoRuntime;
    s.createPersistentManager = [] { gPersistentManager = std::make_unique<PathNamePersistentManager>(0, 2); };
    s.deletePersistentManager = [] { gPersistentManager.reset(); };
    s.setPathRemap = [](const std::string& pathName, const std::string& filePath) {
        if (PersistentManager* manager = GetPersistentManagerPtr())
            manager->SetPathRemap(pathName, filePath);
    };
    s.initializeEngineNoGraphics = [] {
        if (!GetScreenManagerPtr())
            InitScreenManager();
        return InitializeEngineNoGraphics();
    };
    s.initializeEngineGraphics = &InitializeEngineGraphics;
#ifdef TALMAR_PLAYER_HAS_SAVE_AND_LOAD
    s.loadGlobalSettingsManagers = [](const std::string& file) { return LoadGlobalSettingsManagers(file); };
    s.playerLoadGlobalManagers = [](const std::string& file) { return PlayerLoadGlobalManagers(file); };
    s.updateManagerContextFromLoaded = [] { UpdateManagerContextFromLoaded(std::vector<int>()); };
    s.destroyWorld = [] { DestroyWorld(); };
    s.loadLevelFromFile = [](const std::string& path, void* loaded) {
        static const std::vector<int> kNone;
        LoadLevelFromFile(path, loaded ? *static_cast<const std::vector<int>*>(loaded) : kNone);
    };
    s.cleanupEngine = [] { CleanupEngine(); };
#else
    s.cleanupEngine = [] { CleanupEngineClasses(); };
#endif
    s.loadLevelSynchronously = [](const std::string& dataFile, const std::string& sharedAssets, int levelIndex,
                                  int kind) {
        PreloadLevelOperation* operation =
            GetPreloadManager().LoadLevelAsync(dataFile, sharedAssets, levelIndex, kind, true);
        GetPreloadManager().WaitForAllOperations();
        if (operation)
            operation->Release();
    };
    s.preloadUpdateFromMainThread = [] {
        if (PreloadManager* manager = GetPreloadManagerPtr())
            manager->UpdateFromMainThread();
    };
    s.stopPreloadManager = &StopPreloadManager;
    s.deletePreloadManager = &DeletePreloadManager;
    s.isLoadingLevel = [] { return GetPreloadManagerPtr() && GetPreloadManagerPtr()->IsLoading(); };
    if (!s.updateAllStreams)
        s.updateAllStreams = &TalmarWebStream::UpdateAllStreams;
}

// The view's rectangle: made at start-up and again whenever the screen's resolution changes (a
// rotation reorders width and height). The render manager and the screenshot read it.
void SetWindowRectEverywhere(float x, float y, float width, float height)
{
    SetPlayerWindowRect(x, y, width, height);
    if (RenderManager* render = GetRenderManagerPtr())
        render->SetWindowRect(Rectf(x, y, width, height));
}

void BindRendering(PlayerServices& s)
{
    s.setWindowRect = &SetWindowRectEverywhere;
    SetScreenManagerWindowRectHandler(&SetWindowRectEverywhere);
}

void BindSettings(PlayerServices& s)
{
    s.hasBuildSettings = [] { return GetManagerPtrFromContext(ManagerContext::kBuildSettings) != nullptr; };
    s.hasPlayerSettings = [] { return GetManagerPtrFromContext(ManagerContext::kPlayerSettings) != nullptr; };
    s.getOrientationSettings = [](PlayerOrientationSettings& out) {
        PlayerSettings* settings = ManagerAt<PlayerSettings>(ManagerContext::kPlayerSettings);
        if (!settings)
            return false;
        out.allowedAutorotateToPortrait = settings->allowedAutorotateToPortrait;
        out.allowedAutorotateToPortraitUpsideDown = settings->allowedAutorotateToPortraitUpsideDown;
        out.allowedAutorotateToLandscapeRight = settings->allowedAutorotateToLandscapeRight;
        out.allowedAutorotateToLandscapeLeft = settings->allowedAutorotateToLandscapeLeft;
        out.defaultScreenOrientation = settings->defaultScreenOrientation;
        return true;
    };
    s.getRunInBackground = [] {
        PlayerSettings* settings = ManagerAt<PlayerSettings>(ManagerContext::kPlayerSettings);
        return settings && settings->runInBackground;
    };
    s.setRunInBackground = [](bool value) {
        if (PlayerSettings* settings = ManagerAt<PlayerSettings>(ManagerContext::kPlayerSettings))
            settings->runInBackground = value;
    };
    s.getQualityVSyncCount = [] {
        QualitySettings* quality = ManagerAt<QualitySettings>(ManagerContext::kQualitySettings);
        return quality ? quality->GetCurrent().vSyncCount : 0;
    };
    s.getLevelIndexByName = [](const std::string& name) {
        BuildSettings* build = ManagerAt<BuildSettings>(ManagerContext::kBuildSettings);
        return build ? build->GetLevelIndexByName(name) : -1;
    };
    s.getLevelDataFileName = [](int index) {
        BuildSettings* build = ManagerAt<BuildSettings>(ManagerContext::kBuildSettings);
        return build ? build->GetLevelPathName(index) : std::string();
    };
    s.getLevelName = [](int index) {
        BuildSettings* build = ManagerAt<BuildSettings>(ManagerContext::kBuildSettings);
        return build ? build->GetLevelName(index) : std::string();
    };
    s.getLevelCount = [] {
        BuildSettings* build = ManagerAt<BuildSettings>(ManagerContext::kBuildSettings);
        return build ? build->GetLevelCount() : 0;
    };

    ShellSettingsFunctions shell;
    shell.getUse32BitDisplayBuffer = [] {
        PlayerSettings* settings = ManagerAt<PlayerSettings>(ManagerContext::kPlayerSettings);
        return settings ? settings->use32BitDisplayBuffer : true;
    };
    shell.getUseOSAutorotation = [] {
        PlayerSettings* settings = ManagerAt<PlayerSettings>(ManagerContext::kPlayerSettings);
        return settings ? settings->useOSAutorotation : true;
    };
    shell.getTargetResolution = [] {
        PlayerSettings* settings = ManagerAt<PlayerSettings>(ManagerContext::kPlayerSettings);
        return settings ? settings->targetResolution : 0;
    };
    shell.getQualityAntiAliasing = [] {
        QualitySettings* quality = ManagerAt<QualitySettings>(ManagerContext::kQualitySettings);
        return quality ? quality->GetCurrent().antiAliasing : 0;
    };
    shell.isPlayerStarted = &IsPlayerStarted;
    SetShellSettingsFunctions(shell);
}

void BindTimeAndInput(PlayerServices& s)
{
    s.waitForTargetFrameRate = [](int fps) {
        if (TimeManager* time = GetTimeManagerPtr())
            time->WaitForTargetFrameRate(fps);
    };
    s.timeUpdate = [] {
        if (TimeManager* time = GetTimeManagerPtr())
            time->Update();
    };
    s.stepFixedTime = [] { return GetTimeManagerPtr() && GetTimeManagerPtr()->StepFixedTime(); };
    s.getTimeScale = [] { return GetTimeManagerPtr() ? GetTimeManagerPtr()->GetTimeScale() : 1.0F; };
    s.getCullFrameIndex = [] { return GetTimeManagerPtr() ? GetTimeManagerPtr()->GetCullFrameIndex() : 0; };
    s.increaseCullFrameIndex = [] {
        if (TimeManager* time = GetTimeManagerPtr())
            time->IncreaseCullFrameIndex();
    };
    s.timeNotifyPause = [] {
        if (TimeManager* time = GetTimeManagerPtr())
            time->NotifyPause();
    };
    s.timeResetTime = [] {
        if (TimeManager* time = GetTimeManagerPtr())
            time->ResetTime();
    };
    s.timeResetTimeSinceLevelLoad = [] {
        if (TimeManager* time = GetTimeManagerPtr())
            time->ResetTimeSinceLevelLoad();
    };
    s.inputProcessInput = [] {
        if (InputManager* input = GetInputManagerPtr())
            input->ProcessInput();
    };
    s.inputNextFrame = [] {
        if (InputManager* input = GetInputManagerPtr())
            input->NextFrame();
    };
    s.inputClearInputState = [] {
        if (InputManager* input = GetInputManagerPtr())
            input->ClearInputState();
    };
    s.getShouldQuit = [] { return GetInputManagerPtr() && GetInputManagerPtr()->GetShouldQuit(); };
    s.setShouldQuit = [](bool quit) {
        if (InputManager* input = GetInputManagerPtr())
            input->SetShouldQuit(quit);
    };
    s.getTextFieldInput = [] { return GetInputManagerPtr() && GetInputManagerPtr()->GetTextFieldInput(); };
    s.getMousePosition = [](float& x, float& y) {
        InputManager* input = GetInputManagerPtr();
        if (!input)
            return false;
        x = input->GetMousePosition().x;
        y = input->GetMousePosition().y;
        return true;
    };
    s.setKeyState = [](int key, bool down) {
        if (InputManager* input = GetInputManagerPtr())
            input->SetKeyState(key, down);
    };
}

void BindBehavioursAndScene(PlayerServices& s)
{
    s.isWorldPlaying = [] { return true; };
    s.delayedCallUpdate = [](int mask) {
        if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
            calls->Update(mask);
    };
    s.fixedBehaviourUpdate = [] { GetFixedBehaviourManager().Update(); };
    s.behaviourUpdate = [] { GetBehaviourManager().Update(); };
    s.lateBehaviourUpdate = [] { GetLateBehaviourManager().Update(); };
    s.updateManagerUpdate = [] { GetUpdateManager().Update(); };
    s.sendMessageToEveryone = &SendToEveryone;
    s.deliverNativeMessages = [] { GetNativeMessageQueue().DeliverAll(); };
    // Until cameras render, the frame is the device's clear colour.
    s.renderCameras = &ClearScreenToDefaultColor;

    s.objectExists = [](int id) { return Object::IDToPointer(id) != nullptr; };
    s.getHideFlags = [](int id) {
        Object* object = Object::IDToPointer(id);
        return object ? object->GetHideFlags() : 0;
    };
    s.setHideFlags = [](int id, int flags) {
        if (Object* object = Object::IDToPointer(id))
            object->SetHideFlags(flags);
    };
    s.isActiveGameObject = [](int id) {
        GameObject* go = GameObjectWithID(id);
        return go && go->IsActive();
    };
    s.isInactiveGameObject = [](int id) {
        GameObject* go = GameObjectWithID(id);
        return go && !go->IsActive();
    };
    s.deactivateGameObject = [](int id, int mode) {
        if (GameObject* go = GameObjectWithID(id))
            go->Deactivate(static_cast<DeactivateOperation>(mode));
    };
    s.activateGameObject = [](int id) {
        if (GameObject* go = GameObjectWithID(id))
            go->Activate();
    };
    // A kept object takes its components, children and referenced assets through the level switch.
    s.collectReferencedObjects = [](int instanceID, std::vector<int>& inOut) {
        std::set<int> found;
        CollectReferencedObjects(Object::IDToPointer(instanceID), found);
        for (int id : found)
            if (std::find(inOut.begin(), inOut.end(), id) == inOut.end())
                inOut.push_back(id);
    };
    s.screenUpdateRequests = [] {
        if (ScreenManager* screen = GetScreenManagerPtr())
            screen->UpdateRequests();
    };
    s.releaseQueuedScriptHandles = [] {
        Coroutine::ReleaseQueuedFromManaged();
        ReleaseQueuedScriptHandles();
    };
    s.isExternalStreamLoaded = [](const std::string& name) {
        PersistentManager* manager = GetPersistentManagerPtr();
        return manager && manager->IsExternalStreamLoaded(name);
    };

    NativeMessageDelivery delivery;
    delivery.findGameObject = [](const char* path) -> void* {
        Transform* transform = FindTransformFromRoots(path);
        return transform ? transform->GetGameObjectPtr() : nullptr;
    };
    FillNativeMessageManagedConversion(delivery);
    SetNativeMessageDelivery(delivery);
}
// The view's touches become platform finger events (view pixels are view points on the desktop).
void ForwardTouches(int phase, const ViewTouch* touches, int count)
{
    std::vector<PlatformFingerEvent> fingers(count);
    for (int i = 0; i < count; ++i)
    {
        fingers[i].finger = touches[i].fingerId;
        fingers[i].x = touches[i].x;
        fingers[i].y = touches[i].y;
        fingers[i].timestamp = touches[i].timestamp;
    }
    PlatformTouchEvent(phase, fingers.data(), count);
}

void BindPlatformInput()
{
    // Input start and shutdown, the per-frame input step, the keyboard on level loads, the pause
    // hook, the application window and the download factory.
    InstallPlatformServices();
    TouchSink sink;
    sink.onTouchesBegan = [](const ViewTouch* t, int n) { ForwardTouches(kTouchBegan, t, n); };
    sink.onTouchesMoved = [](const ViewTouch* t, int n) { ForwardTouches(kTouchMoved, t, n); };
    sink.onTouchesEnded = [](const ViewTouch* t, int n) { ForwardTouches(kTouchEnded, t, n); };
    sink.onTouchesCancelled = [](const ViewTouch* t, int n) { ForwardTouches(kTouchCanceled, t, n); };
    SetTouchSink(sink);
    SetAccelerationSampleSink(&AddAccelerationSample);
}
} // namespace

void GetDefaultClearColor(float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = kDefaultClearColor[i];
}

void InstallPlayerBindings()
{
    PlayerServices& s = GetPlayerServices();
    BindScriptingAndEngine(s);
    BindSettings(s);
    BindTimeAndInput(s);
    BindBehavioursAndScene(s);
    BindRendering(s);
    BindPlatformInput();
}
