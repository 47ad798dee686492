// CameraDepthTextures: rendering the camera's depth textures through the replacement-shader loop.
#include "Runtime/Camera/CameraDepthTextures.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/Camera/BuiltinShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderHooks.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// What sets one depth texture apart from the other: the replacement shader, the pool buffer's
// format, the clear colour that stays where no object is drawn, and the global property it is
// published under.
struct DepthTextureKind
{
    const char* shaderName;
    int format;
    float clear[4];
    const char* property;
};

const DepthTextureKind kDepthKinds[2] = {
    {"Hidden/Camera-DepthTexture", 1, {1, 1, 1, 1}, "_CameraDepthTexture"},
    {"Hidden/Camera-DepthNormalTexture", 0, {0.5F, 0.5F, 1, 1}, "_CameraDepthNormalsTexture"},
};

// Takes the field by reference so that it ends up null even when the pool no longer exists. A
// second call then returns at once, and a texture is not given back twice.
void ReleaseInto(RenderTexture*& field)
{
    if (field == nullptr)
        return;
    if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
        pool->ReleaseTempBuffer(field);
    field = nullptr;
}

// An unsupported shader leaves the field as it was. Otherwise the old texture goes back to the
// pool before a new one is requested, so a failed request leaves the field null.
void RenderOneDepthTexture(Camera& camera, RenderTexture*& field, const DepthTextureKind& kind)
{
    Shader* shader = FindShaderOrBuiltin(kind.shaderName);
    if (shader == nullptr || !shader->IsSupported())
        return;
    ReleaseInto(field);
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(-1, -1, 1, kind.format, false, false);
    if (texture == nullptr)
        return;
    field = texture;
    RenderTexture::SetActive(texture);
    GfxDevice& device = GetGfxDevice();
    device.Clear(kGfxClearAll, kind.clear, 1.0F, 0);
    // Flags 0 load the camera's matrices and shader values but leave the texture bound above as
    // the target and do not prepare the image filters.
    camera.SetupRender(0);
    IncrementRenderDepth();
    if (CameraRenderHooks& hooks = GetCameraRenderHooks(); hooks.renderReplacementLoop != nullptr)
        hooks.renderReplacementLoop(camera, camera.GetVisibleList(), *shader, "RenderType");
    DecrementRenderDepth();
    device.SetNormalizationBackface(0, false);
    static const FastPropertyName names[2] = {FastPropertyName(kDepthKinds[0].property),
                                              FastPropertyName(kDepthKinds[1].property)};
    // The name is chosen by address, so the kind must be a reference into kDepthKinds itself; a
    // copy of entry 0 would pick name 1.
    Lumenform::GetGlobalProperties().SetTexture(names[&kind == &kDepthKinds[0] ? 0 : 1], texture);
}
} // namespace

int GetSoftParticlesKeyword()
{
    static const int keyword = ShaderKeyword::Create("SOFTPARTICLES_ON");
    return keyword;
}

void RenderCameraDepthTextures(Camera& camera)
{
    const uint32_t softParticles = 1u << GetSoftParticlesKeyword();
    // Switched off before the early returns, so a camera without depth textures does not inherit
    // the keyword from the one rendered before it.
    gShaderKeywords &= ~softParticles;
    const int mode = camera.GetDepthTextureMode();
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (mode == 0 || !RenderTexture::IsEnabled() || caps.shaderLevel < 20 || !caps.hasNativeDepthTexture)
        return;
    const QualitySettings* quality = GetQualitySettingsPtr();
    // Soft particles need the plain depth texture: mode 2, which asks for depth and normals alone,
    // leaves the keyword off.
    if (quality != nullptr && quality->GetCurrent().softParticles && (mode & 1) != 0)
        gShaderKeywords |= softParticles;
    if (!camera.IsValidToRender())
        return;
    if ((mode & 1) != 0)
        RenderOneDepthTexture(camera, camera.DepthTextureField(), kDepthKinds[0]);
    if ((mode & 2) != 0)
        RenderOneDepthTexture(camera, camera.DepthNormalsTextureField(), kDepthKinds[1]);
}

// Fields that are already null are skipped, so this may run for a camera that rendered neither
// texture.
void ReleaseCameraDepthTextures(Camera& camera)
{
    ReleaseInto(camera.DepthTextureField());
    ReleaseInto(camera.DepthNormalsTextureField());
}
