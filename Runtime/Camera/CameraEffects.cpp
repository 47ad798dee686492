// CameraEffects: the camera render hooks of image filters, depth textures, flares and intermediate
// renderers.
#include "Runtime/Camera/CameraEffects.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraDepthTextures.h"
#include "Runtime/Camera/CameraRenderHooks.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/IntermediateRenderers.h"

namespace
{
Camera* CameraOf(Object& component)
{
    Talmar::Component* owner = dynamic_pptr_cast<Talmar::Component>(&component);
    return owner != nullptr ? owner->QueryComponent<Camera>() : nullptr;
}
} // namespace

void AddCameraImageFilter(Object& component, ImageFilter::RenderFunction render, ImageFilter::OrderFunction order)
{
    if (Camera* camera = CameraOf(component))
        camera->GetImageFilters().AddImageFilter(ImageFilter{&component, render, order});
}

void RemoveCameraImageFilter(Object& component, ImageFilter::RenderFunction render, ImageFilter::OrderFunction order)
{
    if (Camera* camera = CameraOf(component))
        camera->GetImageFilters().RemoveImageFilter(ImageFilter{&component, render, order});
}

void RegisterCameraEffects()
{
    CameraRenderHooks& hooks = GetCameraRenderHooks();
    hooks.renderDepthTextures = &RenderCameraDepthTextures;
    hooks.releaseDepthTextures = &ReleaseCameraDepthTextures;
    hooks.prepareImageFilters = [](Camera& camera) { camera.GetImageFilters().Prepare(false); };
    hooks.getImageFilterTexture = [](Camera& camera) { return camera.GetImageFilters().GetFirstSource(); };
    // The deferred path's final blit does not exist on this platform.
    // A filter may destroy the camera (and with it its filter list): the chain stops at once then.
    hooks.runImageFilters = [](Camera& camera, RenderTexture* target) {
        camera.GetImageFilters().DoRender(target, false, camera.GetInstanceID());
    };
    hooks.renderFlareLayer = [](Camera& camera) {
        const FlareLayer* layer = camera.QueryComponent<FlareLayer>();
        if (layer != nullptr && layer->GetEnabled())
            GetFlareManager().RenderFlares(camera);
    };
    hooks.clearIntermediateRenderers = [](Camera& camera) { camera.GetIntermediateRenderers().Clear(0); };
}
