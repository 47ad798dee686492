// The player's rendering steps.
#include "Runtime/Camera/RenderingPlayerSteps.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraEffects.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"

namespace
{
// A dark slate blue: what the screen shows until cameras render.
const float kDefaultClearColor[4] = {0.192F, 0.302F, 0.475F, 1.0F};

// Clears whichever target is active, so the caller has to select the target and viewport first.
void ClearScreenToDefaultColor()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->Clear(kGfxClearAll, kDefaultClearColor, 1.0F, 0);
}

void RenderOffScreenCameras()
{
    if (RenderManager* render = GetRenderManagerPtr())
        render->RenderOffScreenCameras();
}

// The on-screen cameras render; when none did, the screen shows the default colour rather than
// whatever the back buffer held.
void RenderCameras()
{
    RenderManager* render = GetRenderManagerPtr();
    // A missing render manager counts as no camera rendered, so the screen is still cleared.
    if (render != nullptr && render->RenderCameras() > 0)
        return;
    // Off-screen rendering may have left a texture active; the target is reset first so that the
    // viewport and the clear below apply to the screen.
    RenderTexture::SetActive(nullptr);
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        // Without a manager there is no window size to ask for, so a 128 by 128 area stands in.
        // The casts below drop fractions: 800.9 becomes 800.
        const Rectf window = render != nullptr ? render->GetWindowRect() : Rectf(0, 0, 128, 128);
        device->SetViewport(0, 0, static_cast<int>(window.width), static_cast<int>(window.height));
    }
    ClearScreenToDefaultColor();
}

Camera* CurrentCamera()
{
    RenderManager* render = GetRenderManagerPtr();
    // Null covers two cases, no render manager and no camera rendering, and the callers treat them
    // alike.
    return render != nullptr ? render->GetCurrentCamera() : nullptr;
}

// Immediate mesh drawing views from the camera being rendered.
bool GetCurrentCameraWorldToCamera(Matrix4x4f& out)
{
    Camera* camera = CurrentCamera();
    if (camera == nullptr)
        return false;
    // Written only on success; on false the caller's matrix is untouched.
    out = camera->GetWorldToCameraMatrix();
    return true;
}

void SetRenderManagerWindowRect(float x, float y, float width, float height)
{
    if (RenderManager* render = GetRenderManagerPtr())
        render->SetWindowRect(Rectf(x, y, width, height));
}

void CreateSharedIdentityTransform()
{
    Renderer::CreateSharedIdentityTransform();
    // Destruction is registered together with creation, so the transform does not outlive the
    // engine's clean-up.
    AddCleanupEngineCallback(&Renderer::DestroySharedIdentityTransform);
}

void ReleaseInvisibleRenderers(short frameIndex)
{
    // The cast keeps the frame count continuous when the short goes negative: after 32767 comes
    // -32768, which reads as 32768.
    if (Talmar::Scene* scene = Talmar::GetScenePtr())
        scene->ReleaseInvisibleNodes(static_cast<std::uint16_t>(frameIndex));
}

void CollectRenderBuffers()
{
    if (RenderBufferManager* buffers = GetRenderBufferManagerPtr())
        buffers->GarbageCollect();
}

bool GetCurrentViewport(int out[4])
{
    RenderManager* render = GetRenderManagerPtr();
    if (render == nullptr)
        return false;
    // None is set up before the first camera renders: the device's viewport stays as it is.
    const Rectf& viewport = render->GetCurrentViewport();
    // An empty rectangle means no viewport has been set, and out is then left unwritten.
    if (viewport.width <= 0.0F || viewport.height <= 0.0F)
        return false;
    // Order is x, y, width, height, with fractions cut off: 10.7 becomes 10.
    out[0] = static_cast<int>(viewport.x);
    out[1] = static_cast<int>(viewport.y);
    out[2] = static_cast<int>(viewport.width);
    out[3] = static_cast<int>(viewport.height);
    return true;
}

// The pixel rectangle of the camera being rendered; false outside camera rendering.
bool GetCurrentCameraPixelRect(Rectf& out)
{
    Camera* camera = CurrentCamera();
    if (camera == nullptr)
        return false;
    out = camera->GetScreenViewportRect();
    return true;
}

// The shader runtime's globals and the temporary render textures live from graphics start-up to
// shutdown.
void RegisterGraphicsLifetime()
{
    // Guards against a second registration, which would list the same initialisers and clean-ups
    // twice.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The shader globals are listed before the render buffers here, and after them in the clean-up
    // list below. Keep that mirrored order when adding a pair.
    RegisterGraphicsInitializer(&Lumenform::InitializeGlobals);
    RegisterGraphicsInitializer(&InitializeRenderBufferManager);
    AddCleanupEngineCallback(&ReleaseRenderBufferManager);
    AddCleanupEngineCallback(&Lumenform::CleanupGlobals);
}
} // namespace

// Connects the rendering code to the player by filling tables of function pointers; nothing is
// drawn here. It has to run before the player calls any of these steps. Most entries look up their
// manager or scene when called, so neither has to exist at registration.
void RegisterRenderingPlayerSteps()
{
    PlayerRenderingSteps& s = GetPlayerServices().rendering;
    s.setWindowRect = &SetRenderManagerWindowRect;
    s.createSharedIdentityTransform = &CreateSharedIdentityTransform;
    s.notifyVisibilityChanges = &ReleaseInvisibleRenderers;
    s.updateAllRenderers = &Renderer::UpdateAllRenderers;
    s.flushAllCullers = &Culler::FlushAllCullers;
    s.renderOffScreenCameras = &RenderOffScreenCameras;
    s.renderCameras = &RenderCameras;
    // Captures nothing and asks for the scene on each call, so a scene created or replaced later
    // is the one cleared.
    s.clearIntermediateRenderers = [] {
        if (Talmar::Scene* scene = Talmar::GetScenePtr())
            scene->ClearIntermediateRenderers();
    };
    RegisterCameraEffects();
    GetPlayerServices().textures.collectRenderBuffers = &CollectRenderBuffers;
    GetPlayerServices().textures.appendLoadedLevelLightmaps = &AppendLightmapsOfLoadedLevel;

    // Filled in completely before it is handed over, whereas the two tables below are references
    // and change as soon as they are assigned.
    RenderTextureRenderingQueries queries;
    queries.getCurrentViewport = &GetCurrentViewport;
    queries.getCurrentCameraPixelRect = &GetCurrentCameraPixelRect;
    RenderTexture::SetRenderingQueries(queries);
    ImmediateMeshRendering& immediate = GetImmediateMeshRendering();
    immediate.getCurrentCameraWorldToCamera = &GetCurrentCameraWorldToCamera;
    immediate.setupObjectMatrix = &SetupObjectMatrix;
    DynamicBatchingSeam& batching = GetDynamicBatchingSeam();
    // The same function serves immediate meshes and dynamic batches, so both set up object
    // matrices alike.
    batching.setupObjectMatrix = &SetupObjectMatrix;
    // Decides by the stored renderer type, so no cast to a concrete class is needed.
    batching.isMeshRenderer = [](BaseRenderer* renderer) { return renderer->GetRendererType() == kRendererMesh; };
    // Leads back into the renderer's own Render, with the sub-mesh and channels the batching code
    // passes.
    batching.renderSubset = [](BaseRenderer* renderer, int subsetIndex, const ShaderChannelBinding& channels) {
        renderer->Render(subsetIndex, channels);
    };
    RegisterGraphicsLifetime();
}

// Copies the colour into the caller's array, which must have room for four floats; the constant
// itself stays private to these steps.
void GetDefaultClearColor(float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = kDefaultClearColor[i];
}
