// Camera: the render sequence. A culled camera measures its velocity, becomes current, renders its
// depth textures, activates its target and viewport, loads its matrices and shader globals, clears
// (or leaves the colour to its skybox), runs the scene through the render loop or the replacement
// loop, then the flare layer, the "OnRenderObject" scripts, the image filters and the GUI layer.
#include "Runtime/Camera/Camera.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/RenderSeam.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CameraRenderHooks.h"
#include "Runtime/Camera/CameraState.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/DeviceHelpers.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <cmath>

// The table is built on the first call, so a part can fill its slots whatever the order of
// start-up. All slots start out null, and the render sequence tests each one before calling it.
CameraRenderHooks& GetCameraRenderHooks()
{
    static CameraRenderHooks hooks;
    return hooks;
}

namespace
{
// Compares the pointer without following it, so a method can pass its own "this" after a script
// may have destroyed the camera. When the answer is false, the caller must not touch a member
// again.
bool IsStillThere(const Camera* camera, int instanceID) { return Object::IDToPointer(instanceID) == camera; }

// Turns a kept instance ID back into a texture. ID 0, a destroyed object and an object of another
// type all give null.
RenderTexture* TargetTextureOf(int instanceID)
{
    return instanceID != 0 ? dynamic_pptr_cast<RenderTexture>(Object::IDToPointer(instanceID)) : nullptr;
}

int VectorParam(const char* name)
{
    int index = -1;
    GetBuiltinVectorParamIndex(name, &index);
    return index;
}

int MatrixParam(const char* name)
{
    int index = -1;
    GetBuiltinMatrixParamIndex(name, &index);
    return index;
}

// The member initialisers look the names up when the struct is constructed, so
// SetCameraShaderProps can write by index instead of searching by name on every render.
struct CameraParamIndices
{
    int worldSpaceCameraPos = VectorParam("_WorldSpaceCameraPos");
    int time = VectorParam("_Time");
    int sinTime = VectorParam("_SinTime");
    int cosTime = VectorParam("_CosTime");
    int piTime = VectorParam("_PiTime");
    int projectionParams = VectorParam("_ProjectionParams");
    int screenParams = VectorParam("_ScreenParams");
    int zBufferParams = VectorParam("_ZBufferParams");
    int worldToCamera = MatrixParam("_WorldToCamera");
    int cameraToWorld = MatrixParam("_CameraToWorld");
};

const CameraParamIndices& GetCameraParamIndices()
{
    static const CameraParamIndices indices;
    return indices;
}

// The camera the shader runtime's grab passes read while a render loop runs.
Lumenform::RenderedCamera gRenderedCamera;

// Clear flags 4 clear nothing; 3, and 1 when a skybox paints the colour, depth and stencil; any other
// colour, depth and stencil, within the rect only.
void ClearCameraTarget(int clearFlags, const Rectf& rect, const ColorRGBAf& color, bool skybox)
{
    uint32_t flags = kGfxClearAll;
    if (clearFlags == Camera::kDontClear)
        return;
    if (clearFlags == Camera::kDepthOnly || (clearFlags == Camera::kSkybox && skybox))
        flags = kGfxClearDepth | kGfxClearStencil;
    const int64_t start = GetGfxDrawTicks();
    GfxDevice& device = GetGfxDevice();
    // The scissor confines the clear to the camera's rect, so that the rest of the target keeps
    // its picture. It is switched off afterwards, or later draws would be cut to this rect too.
    const RectInt r = FlipRectForDevice(RectfToRectInt(rect));
    device.SetScissorRect(r.x, r.y, r.width, r.height);
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    device.Clear(flags, rgba, 1.0F, 0);
    device.DisableScissor();
    device.GetFrameStats().clearTicks += GetGfxDrawTicks() - start;
}
} // namespace

Shader* Camera::GetReplacementShader() const { return m_ReplacementShader.Deref(); }

// Render falls back on this shader and tag when its caller passes no shader. Unlike a shader
// passed in, it leaves the pre-render and post-render messages and the image filters running.
void Camera::SetReplacementShader(Shader* shader, const std::string& tag)
{
    m_ReplacementShader = PPtr<Shader>(shader);
    m_ReplacementTag = tag;
}

void Camera::ResetReplacementShader()
{
    m_ReplacementShader = PPtr<Shader>();
    m_ReplacementTag.clear();
}

// An enabled Skybox component with a material wins. A disabled component, or one without a
// material, falls through to the render settings, and the result is null when those have none
// either.
Talmar::Material* Camera::GetSkyboxMaterial() const
{
    if (const Skybox* skybox = QueryComponent<Skybox>())
        if (skybox->GetEnabled())
            if (Talmar::Material* material = skybox->GetMaterial())
                return material;
    const RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetSkyboxMaterial().Deref() : nullptr;
}

// An image filter's intermediate texture is filled from its corner: one of 256 by 128 gives (0, 0,
// 256, 128). The camera's own target texture and the screen use the viewport rect. The choice
// depends on m_CurrentTargetTexture, which SetupRender must have set.
Rectf Camera::GetRenderRectangle() const
{
    RenderTexture* target = m_CurrentTargetTexture;
    if (target != nullptr && target != static_cast<Object*>(GetTargetTextureObject()))
        return Rectf(0, 0, static_cast<float>(target->GetWidth()), static_cast<float>(target->GetHeight()));
    return GetScreenViewportRect();
}

// True makes SetupRender draw straight to the screen even when there are image filters; Render
// then copies the pixels into the filters' texture afterwards.
bool Camera::RendersThroughBackBuffer() const
{
    if (GetTargetTextureObject() != nullptr)
        return false;
    const QualitySettings* quality = GetQualitySettingsPtr();
    if (quality != nullptr && quality->GetCurrent().antiAliasing > 1 && GetGraphicsCaps().hasMultiSample)
        return true;
    // The remaining clear flags keep the colour already on the screen, so the camera has to draw
    // over it there and not into a separate texture.
    return m_ClearFlags != kSkybox && m_ClearFlags != kSolidColor;
}

void Camera::SetCameraShaderProps()
{
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& params = device.GetBuiltinParamValues();
    const CameraParamIndices& index = GetCameraParamIndices();

    const Vector3f position = GetPosition();
    params.SetVectorParam(index.worldSpaceCameraPos, Vector4f(position.x, position.y, position.z, 0));
    Matrix4x4f worldToCamera;
    Matrix4x4f cameraToWorld;
    // Both matrices come from the transform and not from GetWorldToCameraMatrix, so a view matrix
    // set by hand, as for a cube face, does not show in them.
    if (const Transform* transform = GetTransformPtr())
    {
        worldToCamera = transform->GetWorldToLocalMatrixNoScale();
        cameraToWorld = transform->GetLocalToWorldMatrixNoScale();
    }
    params.SetMatrixParam(index.worldToCamera, worldToCamera);
    params.SetMatrixParam(index.cameraToWorld, cameraToWorld);
    if (Lumenform::PropertySheet* globals = Lumenform::GetGlobalPropertiesIfExists())
    {
        static const FastPropertyName reflection("_Reflection");
        Matrix4x4f mirror;
        // The mirror applies in camera space before the move to world space: the camera-space
        // point (1, 2, 3) is first turned into (1, -2, 3).
        mirror.SetScale(Vector3f(1, -1, 1));
        globals->SetMatrix(reflection, cameraToWorld * mirror);
    }

    const TimeManager* time = GetTimeManagerPtr();
    const float t = time != nullptr ? static_cast<float>(time->GetCurTime()) : 0.0F;
    // At 20 seconds this holds (1, 20, 40, 60). Without a time manager the time is 0.
    params.SetVectorParam(index.time, Vector4f(t / 20.0F, t, t * 2.0F, t * 3.0F));
    params.SetVectorParam(index.sinTime, Vector4f(std::sin(t / 8.0F), std::sin(t / 4.0F), std::sin(t / 2.0F), std::sin(t)));
    params.SetVectorParam(index.cosTime, Vector4f(std::cos(t / 8.0F), std::cos(t / 4.0F), std::cos(t / 2.0F), std::cos(t)));
    const float pi = 3.14159265F;
    // Each multiple of the time is wrapped into the range from 0 up to pi: at 4 seconds the first
    // value is about 0.858 and the second, from 8, about 1.717.
    params.SetVectorParam(index.piTime, Vector4f(std::fmod(t, pi), std::fmod(t * 2.0F, pi), std::fmod(t * 3.0F, pi),
                                                 std::fmod(t * 4.0F, pi)));

    const float nearPlane = m_NearClip;
    const float farPlane = m_FarClip;
    params.SetVectorParam(index.projectionParams,
                          Vector4f(device.GetRenderTargetFlip() ? -1.0F : 1.0F, nearPlane, farPlane, 1.0F / farPlane));
    const Rectf pixels = GetScreenViewportRect();
    // The last two values are one plus the size of a pixel: a width of 800 gives 1.00125.
    params.SetVectorParam(index.screenParams,
                          Vector4f(pixels.width, pixels.height, 1.0F + 1.0F / pixels.width, 1.0F + 1.0F / pixels.height));
    // Constants that turn a depth buffer value d into a distance. With near 0.3 and far 300 the
    // ratio is 1000 and x is -999. Then 1 / (x * d + ratio) runs from 0.001 at d = 0 to 1 at d =
    // 1, a fraction of the far plane. The last two values, -3.33 and 3.3333, give the distance
    // itself, from 0.3 to 300. The near plane must not be 0.
    const double ratio = static_cast<double>(farPlane) / static_cast<double>(nearPlane);
    const double x = 1.0 - ratio;
    params.SetVectorParam(index.zBufferParams,
                          Vector4f(static_cast<float>(x), static_cast<float>(ratio), static_cast<float>(x / farPlane),
                                   static_cast<float>(ratio / farPlane)));
}

// Picks the target, then loads the viewport, matrices and shader values for it. The flags decide
// whether the image filters are prepared and whether the target is bound; with neither, the
// caller's binding stays, which the depth textures and CameraState::Restore rely on.
void Camera::SetupRender(int flags)
{
    const CameraRenderHooks& hooks = GetCameraRenderHooks();
    // Must come before the filter texture is asked for below, since preparing the filters is what
    // settles whether there is one.
    if ((flags & kRenderFlagPrepareImageFilters) != 0 && hooks.prepareImageFilters != nullptr)
        hooks.prepareImageFilters(*this);

    RenderTexture* target = nullptr;
    if (!RendersThroughBackBuffer())
    {
        target = hooks.getImageFilterTexture != nullptr ? hooks.getImageFilterTexture(*this) : nullptr;
        if (target == nullptr)
            target = static_cast<RenderTexture*>(GetTargetTextureObject());
    }
    // Stored before GetRenderRectangle is called below, which reads it to choose between the whole
    // texture and the viewport.
    m_CurrentTargetTexture = target;

    const RectInt viewport = RectfToRectInt(GetScreenViewportRect());
    RenderManager* manager = GetRenderManagerPtr();
    if (manager != nullptr)
        manager->SetCurrentViewport(Rectf(static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                                          static_cast<float>(viewport.width), static_cast<float>(viewport.height)));

    GfxDevice& device = GetGfxDevice();
    if ((flags & kRenderFlagSetRenderTarget) != 0)
    {
        // A cube map target needs its face; all other targets, the screen included, take -1.
        RenderTexture::SetActive(target, target != nullptr && target->GetIsCubemap() ? m_TargetCubeFace : -1);
        const RectInt rect = FlipRectForDevice(target != nullptr ? RectfToRectInt(GetRenderRectangle()) : viewport);
        device.SetViewport(rect.x, rect.y, rect.width, rect.height);
    }
    device.SetProjectionMatrix(GetProjectionMatrix());
    device.SetViewMatrix(GetWorldToCameraMatrix());
    SetCameraShaderProps();
}

void Camera::SetupCurrent()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(this);
    SetupRender(kRenderFlagStandalone | kRenderFlagSetRenderTarget);
}

// Draws the skybox right after the clear, while DoRender leaves it to the render loop. Without a
// skybox material the background colour is cleared as usual.
void Camera::Clear()
{
    Talmar::Material* skybox = m_ClearFlags == kSkybox ? GetSkyboxMaterial() : nullptr;
    ClearCameraTarget(static_cast<int>(m_ClearFlags), GetRenderRectangle(), m_BackGroundColor, skybox != nullptr);
    if (skybox != nullptr)
        RenderSkybox(skybox, *this);
}

// Returns false when a script has destroyed the camera, and the caller must then leave without
// touching its members. A camera that is not valid to render draws nothing but returns true, since
// it still exists.
bool Camera::DoRender(bool explicitReplacement, Shader* shader, const std::string& tag)
{
    if (!IsValidToRender())
        return true;
    const int selfID = GetInstanceID();
    if (!explicitReplacement)
    {
        SendMessage(kPreRender);
        if (!IsStillThere(this, selfID))
            return false;
    }
    // A replacement shader draws no skybox, so the null here makes the clear below paint the
    // background colour even with the skybox clear flag.
    Talmar::Material* skybox = shader == nullptr ? GetSkyboxMaterial() : nullptr;
    ClearCameraTarget(static_cast<int>(m_ClearFlags), GetRenderRectangle(), m_BackGroundColor, skybox != nullptr);

    gRenderedCamera.projection = GetProjectionMatrix();
    const Rectf screen = GetScreenViewportRect();
    const Rectf target = GetRenderRectangle();
    gRenderedCamera.screenViewport[0] = screen.x;
    gRenderedCamera.screenViewport[1] = screen.y;
    gRenderedCamera.screenViewport[2] = screen.width;
    gRenderedCamera.screenViewport[3] = screen.height;
    gRenderedCamera.renderRectangle[0] = target.x;
    gRenderedCamera.renderRectangle[1] = target.y;
    gRenderedCamera.renderRectangle[2] = target.width;
    gRenderedCamera.renderRectangle[3] = target.height;
    Lumenform::SetRenderedCamera(&gRenderedCamera);
    const CameraRenderHooks& hooks = GetCameraRenderHooks();
    if (shader != nullptr)
    {
        if (hooks.renderReplacementLoop != nullptr)
            hooks.renderReplacementLoop(*this, m_VisibleList, *shader, tag);
    }
    else if (hooks.doRenderLoop != nullptr)
        hooks.doRenderLoop(*this, GetRenderingPath(), m_VisibleList);
    else if (m_ClearFlags == kSkybox)
        RenderSkybox(skybox, *this); // where the loop draws it, between opaque and transparent objects
    // Withdrawn before the check below, so that the shader runtime does not keep reading this
    // camera's values once the loop has ended, whether or not the camera survived.
    Lumenform::SetRenderedCamera(nullptr);
    // The loop runs renderers' scripts ("OnWillRenderObject" came earlier, but renderers may call out).
    if (!IsStillThere(this, selfID))
        return false;
    GetGfxDevice().SetNormalizationBackface(0, false);

    if (!explicitReplacement)
    {
        SendMessage(kPostRender);
        if (!IsStillThere(this, selfID))
            return false;
    }
    return true;
}

// Runs the whole sequence on the visible list left by the last cull, which callers must do first.
// Scripts can run at several points, so the camera is checked by instance ID after each. Every
// return after IncrementRenderDepth must be paired with a DecrementRenderDepth.
void Camera::Render(int flags, Shader* replacementShader, const std::string& replacementTag)
{
    if (!IsValidToRender())
        return;
    const bool explicitReplacement = replacementShader != nullptr;
    Shader* shader = replacementShader;
    // A copy, so the tag handed to DoRender stays valid when a script changes the camera's
    // replacement tag or destroys the camera.
    std::string tag = replacementTag;
    if (!explicitReplacement)
    {
        shader = GetReplacementShader();
        tag = m_ReplacementTag;
    }
    const int selfID = GetInstanceID();
    IncrementRenderDepth();

    const Vector3f position = GetPosition();
    const TimeManager* time = GetTimeManagerPtr();
    const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 1.0F;
    // Distance moved since the last render times the inverse frame time: 0.5 units at 50 frames
    // per second give 25 units per second. Without a time manager the factor is 1.
    m_Velocity = (position - m_LastPosition) * inverseDelta;
    m_LastPosition = position;

    RenderManager* manager = GetRenderManagerPtr();
    if (manager != nullptr)
        manager->SetCurrentCamera(this);
    const CameraRenderHooks& hooks = GetCameraRenderHooks();
    // Comes before SetupRender because rendering a depth texture binds its own target and runs
    // SetupRender itself; the call below then sets the camera up for its scene.
    if (hooks.renderDepthTextures != nullptr)
        hooks.renderDepthTextures(*this);
    SetupRender(explicitReplacement ? flags : flags | kRenderFlagPrepareImageFilters);
    if (!DoRender(explicitReplacement, shader, tag))
    {
        // Destroyed by its own scripts: its destructor let go of what it held.
        DecrementRenderDepth();
        return;
    }

    // A standalone render gets the layers, script callbacks and filters even when the camera is
    // disabled.
    const bool renders = (flags & kRenderFlagStandalone) != 0 || GetEnabled();
    // Any replacement shader, passed in or set on the camera, leaves out the flares and the
    // "OnRenderObject" scripts.
    if (renders && shader == nullptr)
    {
        if (hooks.renderFlareLayer != nullptr)
            hooks.renderFlareLayer(*this);
        if (manager != nullptr)
            manager->InvokeScriptCallbacks();
        if (!IsStillThere(this, selfID))
        {
            DecrementRenderDepth();
            return;
        }
    }
    // Looked up after the "OnRenderObject" scripts, which may have destroyed the target texture, and
    // held by instance ID: the image filters are scripts too, and may destroy it.
    const int targetTextureID = GetTargetTextureObject() != nullptr ? GetTargetTextureObject()->GetInstanceID() : 0;
    if (renders)
    {
        if (!explicitReplacement)
        {
            RenderTexture* filterTexture = hooks.getImageFilterTexture != nullptr ? hooks.getImageFilterTexture(*this) : nullptr;
            // The scene went to the screen here, so the filters' source is still without it and is
            // filled from the viewport before they run.
            if (filterTexture != nullptr && RendersThroughBackBuffer())
            {
                const RectInt r = RectfToRectInt(GetScreenViewportRect());
                filterTexture->GrabPixels(r.x, r.y, r.width, r.height);
            }
            if (hooks.runImageFilters != nullptr)
            {
                hooks.runImageFilters(*this, TargetTextureOf(targetTextureID));
                if (!IsStillThere(this, selfID))
                {
                    // Destroyed by one of its filters: its destructor let go of what it held.
                    DecrementRenderDepth();
                    return;
                }
            }
        }
    }
    // The filters are done, so the current target changes from their intermediate texture to the
    // camera's own, or to null for the screen. GetRenderRectangle then gives the viewport rect
    // again for the GUI layer.
    m_CurrentTargetTexture = TargetTextureOf(targetTextureID);
    if (renders && !explicitReplacement && hooks.renderGUILayer != nullptr)
    {
        hooks.renderGUILayer(*this);
        if (!IsStillThere(this, selfID))
        {
            DecrementRenderDepth();
            return;
        }
    }

    // The clean-up below hands the camera to the hooks, so it runs only for a camera that
    // survived. The depth textures are released here, after the scene, flares, filters and GUI,
    // all of which may still read them.
    DecrementRenderDepth();
    if (hooks.clearIntermediateRenderers != nullptr)
        hooks.clearIntermediateRenderers(*this);
    if (hooks.resetRenderLoopScratch != nullptr)
        hooks.resetRenderLoopScratch(*this);
    if (hooks.releaseDepthTextures != nullptr)
        hooks.releaseDepthTextures(*this);
}

// Does for one camera on demand what Render expects to be done already: updates the renderers,
// makes the camera current, settles its aspect and culls.
void Camera::StandaloneRender(int flags, Shader* replacementShader, const std::string& replacementTag)
{
    Renderer::UpdateAllRenderers();
    const bool keepState = (flags & kRenderFlagDontRestoreState) == 0;
    CameraState state;
    // Saved before this camera becomes current, or the state would name this camera instead of the
    // previous one.
    if (keepState)
        state.Save();
    const int selfID = GetInstanceID();
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(this);
    // Settled before the cull, which takes the camera's clip matrix and so depends on the aspect.
    UpdateImplicitAspect();
    // "OnPreCull" may destroy the camera.
    Cull(GetPosition(), &GetWorldToClipMatrix(), true, true);
    if (IsStillThere(this, selfID))
        Render(flags | kRenderFlagStandalone, replacementShader, replacementTag);
    // Needs nothing from this camera, so the previous state comes back even when a script
    // destroyed it.
    if (keepState)
        state.Restore();
}
