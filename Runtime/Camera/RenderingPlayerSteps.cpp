// The player's rendering steps.
#include "Runtime/Camera/RenderingPlayerSteps.h"

#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"

namespace
{
// A dark slate blue: what the screen shows until cameras render.
const float kDefaultClearColor[4] = {0.192F, 0.302F, 0.475F, 1.0F};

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

// The on-screen cameras are culled; until they draw, the screen shows the default colour.
void RenderCameras()
{
    if (RenderManager* render = GetRenderManagerPtr())
        render->RenderCameras();
    ClearScreenToDefaultColor();
}

void SetRenderManagerWindowRect(float x, float y, float width, float height)
{
    if (RenderManager* render = GetRenderManagerPtr())
        render->SetWindowRect(Rectf(x, y, width, height));
}

void CreateSharedIdentityTransform()
{
    Renderer::CreateSharedIdentityTransform();
    AddCleanupEngineCallback(&Renderer::DestroySharedIdentityTransform);
}

void ReleaseInvisibleRenderers(short frameIndex)
{
    if (Talmar::Scene* scene = Talmar::GetScenePtr())
        scene->ReleaseInvisibleNodes(static_cast<std::uint16_t>(frameIndex));
}
} // namespace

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
}

void GetDefaultClearColor(float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = kDefaultClearColor[i];
}
