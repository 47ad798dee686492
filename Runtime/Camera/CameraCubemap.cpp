// Camera: rendering the six faces of a cube map, into a cube render texture or, through a temporary
// texture, into a Cubemap asset.
#include "Runtime/Camera/Camera.h"

#include "Runtime/Camera/CameraState.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Rows of each face's rotation.
const float kCubeFaceBasis[6][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

// Moves a world point by minus the position first and turns it by the face's rows second, so the
// product must stay rotation times translation. With the camera at (2,0,0), face 0 takes the point
// (5,0,0) to (3,0,0) and then to (0,0,-3), straight ahead along negative z.
Matrix4x4f CubeFaceViewMatrix(int face, const Vector3f& position)
{
    Matrix4x4f rotation;
    rotation.SetIdentity();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            rotation.Get(row, column) = kCubeFaceBasis[face][row][column];
    Matrix4x4f translation;
    translation.SetIdentity();
    translation.Get(0, 3) = -position.x;
    translation.Get(1, 3) = -position.y;
    translation.Get(2, 3) = -position.z;
    return rotation * translation;
}

// What a cube render changes on the camera, put back afterwards.
struct CubeRenderSettings
{
    PPtr<RenderTexture> target;
    float fieldOfView;
    float aspect;
    // Decides whether EndCubeRender resets the aspect or writes the saved number back.
    bool implicitAspect;
    int renderingPath;
};

// The settings are read before the setters below overwrite them, so the caller must keep the
// result for EndCubeRender. A 90 degree field of view with aspect 1 gives six square views that
// meet at their edges and together cover all directions.
CubeRenderSettings BeginCubeRender(Camera& camera, RenderTexture* target)
{
    CubeRenderSettings saved{camera.GetTargetTexture(), camera.GetFov(), camera.GetAspect(), camera.IsImplicitAspect(),
                             camera.GetRenderingPathSetting()};
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(&camera);
    camera.SetTargetTexture(PPtr<RenderTexture>(target));
    camera.SetFov(90.0F);
    camera.SetAspect(1.0F);
    return saved;
}

// Camera::Render draws the visible list it finds and does not cull, so the face's matrix is set
// first and the cull repeated for each face. The null shader leaves the camera's own replacement
// shader in force, if it has one.
void RenderCubeFace(Camera& camera, int face)
{
    // Stays set on the device after the face; both RenderToCubemap overloads turn it off after
    // their loop.
    GetGfxDevice().SetRevertBackfacing(true);
    camera.SetWorldToCameraMatrix(CubeFaceViewMatrix(face, camera.GetPosition()));
    camera.ForcedCullFromCameraPosition();
    camera.Render(Camera::kRenderFlagStandalone, nullptr, std::string());
}

void EndCubeRender(Camera& camera, const CubeRenderSettings& saved)
{
    camera.ResetWorldToCameraMatrix();
    camera.SetFov(saved.fieldOfView);
    if (saved.implicitAspect)
        camera.ResetAspect();
    else
        camera.SetAspect(saved.aspect);
    camera.SetRenderingPath(saved.renderingPath);
    camera.SetTargetTexture(saved.target);
    camera.SetTargetCubeFace(-1);
}
} // namespace

// Bit n of the mask selects face n, so mask 5 renders faces 0 and 2. False means that no rendering
// was started; a render cut short by a destroyed object still returns true.
bool Camera::RenderToCubemap(RenderTexture* target, int faceMask)
{
    if (target == nullptr || !target->GetIsCubemap())
    {
        ErrorStringObject("Render texture must be a cubemap", this);
        return false;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasCubemaps || !RenderTexture::IsEnabled() || !caps.hasRenderToCubemap)
        return false;
    const int selfID = GetInstanceID();
    const int targetID = target->GetInstanceID();
    CameraState state;
    // Saved before BeginCubeRender makes this camera current, and restored after EndCubeRender,
    // because Restore sets up the saved camera again and that may be this one.
    state.Save();
    const CubeRenderSettings saved = BeginCubeRender(*this, target);
    for (int face = 0; face < 6; ++face)
    {
        if ((faceMask & (1 << face)) == 0)
            continue;
        SetTargetCubeFace(face);
        // RenderCubeFace does not pass the flag that makes SetupRender bind a target, so the face
        // is bound here.
        RenderTexture::SetActive(target, face);
        RenderCubeFace(*this, face);
        // Scripts of the render may destroy the camera or the cube texture: no further face then.
        if (Object::IDToPointer(selfID) != this || Object::IDToPointer(targetID) != target)
            break;
    }
    if (Object::IDToPointer(selfID) == this)
        EndCubeRender(*this, saved);
    state.Restore();
    GetGfxDevice().SetRevertBackfacing(false);
    return true;
}

bool Camera::RenderToCubemap(Cubemap* target, int faceMask)
{
    if (target == nullptr)
    {
        ErrorStringObject("Cubemap is null", this);
        return false;
    }
    const int format = target->GetTextureFormat();
    if (format != kTexFormatARGB32 && format != kTexFormatRGB24)
    {
        ErrorStringObject("Unsupported cubemap format - needs to be ARGB32 or RGB24", this);
        return false;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasCubemaps || !RenderTexture::IsEnabled())
        return false;
    Renderer::UpdateAllRenderers();
    const int size = target->GetDataWidth();
    RenderTexture* temporary = GetRenderBufferManager().GetTempBuffer(size, size, 1, 0, false, false);
    if (temporary == nullptr)
    {
        ErrorStringObject("Error while rendering to cubemap - failed to get temporary render texture", this);
        return false;
    }
    const int selfID = GetInstanceID();
    const int cubemapID = target->GetInstanceID();
    CameraState state;
    state.Save();
    const CubeRenderSettings saved = BeginCubeRender(*this, temporary);
    // Bound once for the whole loop: the faces share this texture, and each is copied out by
    // ReadPixels before the next one is drawn over it.
    RenderTexture::SetActive(temporary);
    for (int face = 0; face < 6; ++face)
    {
        if ((faceMask & (1 << face)) == 0)
            continue;
        RenderCubeFace(*this, face);
        if (Object::IDToPointer(selfID) != this)
            break;
        if (Object::IDToPointer(cubemapID) != target)
            break;
        target->ReadPixels(face, 0, 0, size, size, 0, 0, GetGfxDevice().GetRenderTargetFlip(), false);
    }
    // Also reached when the loop stopped because the cubemap went away, so a living camera still
    // gets its settings back.
    if (Object::IDToPointer(selfID) == this)
        EndCubeRender(*this, saved);
    state.Restore();
    GetGfxDevice().SetRevertBackfacing(false);
    // Comes after Restore, which binds the saved render texture again, so the pool is not handed a
    // texture still in use here.
    GetRenderBufferManager().ReleaseTempBuffer(temporary);
    if (Object::IDToPointer(cubemapID) == target)
        target->Apply(true, false);
    return true;
}
