// The application shell's wiring: each subsystem above the player registers its player steps, in
// order; the shell joins the view's touches, the accelerometer and the plug-in message queue.
#include "XCode/Classes/PlayerBindings.h"

#include "Platform/Device/Settings/ScreenManagerIPhone.h"
#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/iPhonePlatformServices.h"
#include "PlatformDependent/iPhonePlayer/iPhoneTouchSource.h"
#include "Runtime/Animation/AnimationPlayerSteps.h"
#include "Runtime/Audio/AudioPlayerSteps.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CameraEffects.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderingPlayerSteps.h"
#include "Runtime/Dynamics/PhysicsPlayerSteps.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ScriptingPlayerSteps.h"
#include "Runtime/Filters/Deformation/SkinningPlayerSteps.h"
#include "Runtime/Filters/Particles/ParticlePlayerSteps.h"
#include "Runtime/GUI/GUIPlayerSteps.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Shaders/Shader.h"
#include "XCode/Classes/AppController.h"
#include "XCode/Classes/EAGLView.h"
#include "XCode/Classes/NativeMessageManaged.h"

#include <vector>

namespace
{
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

void BindViewTouches()
{
    TouchSink sink;
    sink.onTouchesBegan = [](const ViewTouch* t, int n) { ForwardTouches(kTouchBegan, t, n); };
    sink.onTouchesMoved = [](const ViewTouch* t, int n) { ForwardTouches(kTouchMoved, t, n); };
    sink.onTouchesEnded = [](const ViewTouch* t, int n) { ForwardTouches(kTouchEnded, t, n); };
    sink.onTouchesCancelled = [](const ViewTouch* t, int n) { ForwardTouches(kTouchCanceled, t, n); };
    SetTouchSink(sink);
    SetAccelerationSampleSink(&AddAccelerationSample);
}

// Messages of native plug-ins find their game object by path and reach scripts as managed values.
void BindNativeMessages()
{
    NativeMessageDelivery delivery;
    delivery.findGameObject = [](const char* path) -> void* {
        Transform* transform = FindTransformFromRoots(path);
        return transform ? transform->GetGameObjectPtr() : nullptr;
    };
    FillNativeMessageManagedConversion(delivery);
    SetNativeMessageDelivery(delivery);
}

// The built-in textures are made once the graphics device exists; textures read on the loading
// thread are uploaded by the preload manager's main-thread step. Registered once per process.
void BindTextures()
{
    static bool bound = false;
    if (bound)
        return;
    bound = true;
    RegisterGraphicsInitializer(&InitializeBuiltinTextures);
    AddPreloadManagerMainThreadCallback(&Texture2D::UploadQueuedTextures);
}

// Shaders: the shader runtime's globals and the default shader once the graphics device exists; at
// shutdown the error and default shaders go before the globals. Registered once per process, ahead
// of the rendering steps, so that their clean-up runs first.
void BindShaders()
{
    static bool bound = false;
    if (bound)
        return;
    bound = true;
    RegisterGraphicsInitializer(&InitializeShaders);
    AddCleanupEngineCallback(&CleanupShaders);
}
} // namespace

void InstallPlayerBindings()
{
    RegisterScriptingPlayerSteps();
    InstallPlatformServices();
    BindShaders();
    RegisterRenderingPlayerSteps();
    RegisterRenderLoops();
    RegisterSkinningPlayerSteps();
    SetImageFilterListFunctions(&AddCameraImageFilter, &RemoveCameraImageFilter);
    RegisterPhysicsPlayerSteps();
    RegisterAudioPlayerSteps();
    RegisterAnimationPlayerSteps();
    RegisterParticlePlayerSteps();
    RegisterGUIPlayerSteps();
    // A rotation reorders the screen's sides: the player's and the render manager's rectangles follow.
    SetScreenManagerWindowRectHandler(&SetPlayerWindowRect);
    // A device without a full-screen mode turns full-screen requests into windowed ones.
    SetScreenManagerNoFullscreenQuery([] { return GetGraphicsCaps().noFullscreen; });
    // A quality level sets the textures' anisotropic filtering mode and master texture limit.
    QualityTextureHooks textureHooks;
    textureHooks.setAnisoLimit = &Texture::SetAnisoLimit;
    textureHooks.setMasterTextureLimit = &Texture::SetMasterTextureLimit;
    SetQualityTextureHooks(textureHooks);
    BindTextures();
    BindViewTouches();
    BindNativeMessages();
}
