// Camera: defaults and the stored form, the render manager's lists, matrices and rectangles,
// conversions, the rendering path, the validity test and the cull.
#include "Runtime/Camera/Camera.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CameraRenderHooks.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/DeviceHelpers.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"

#include <cmath>
#include <cstring>

// Holds a camera's settings and derives from them its matrices, pixel rectangle, point conversions
// and list of visible objects. Setters only store values and mark what depends on them as dirty;
// the const matrix getters rebuild on demand, clip from projection and view. A transform change
// arrives as a message and dirties the view. Conversions all work on the rounded pixel rectangle,
// so screen and viewport points agree with each other. Culling clears the visible list, runs
// scripts that may destroy the camera, and only then hands the matrix and layer distances to the
// culler.
IMPLEMENT_CLASS_HAS_INIT(Camera)
IMPLEMENT_OBJECT_SERIALIZE(Camera)

namespace
{
const int kVisibleListCapacity = 200;

// The receiver is taken out of void* as Object and then cast down to Camera; a direct cast from
// void* would skip any base offset adjustment.
void OnTransformChanged(void* receiver, int, MessageData&)
{
    static_cast<Camera*>(static_cast<Object*>(receiver))->TransformChanged();
}

// Tells whether the bottom row differs from 0, 0, 0, 1, that is, whether transforming a point
// needs a divide by w. Unproject chooses its depth formula by it.
bool IsProjective(const Matrix4x4f& m)
{
    return m.Get(3, 0) != 0.0F || m.Get(3, 1) != 0.0F || m.Get(3, 2) != 0.0F || m.Get(3, 3) != 1.0F;
}
} // namespace

// Leaves most settings at zero, which is not a renderable state: near equals far, so
// IsValidToRender refuses it. Usable defaults come from Reset or from loaded data.
Camera::Camera(BaseAllocator* allocator, ObjectCreationMode mode)
    : Behaviour(allocator, mode), m_ClearFlags(0), m_BackGroundColor(0, 0, 0, 0), m_CullingMask(0xFFFFFFFFu),
      m_Depth(0), m_Velocity(Vector3f::zero), m_LastPosition(Vector3f::zero), m_OrthographicSize(0),
      m_FieldOfView(0), m_NearClip(0), m_FarClip(0), m_RenderingPath(0), m_Aspect(0), m_Orthographic(false)
{
    m_Enabled = 1;
    std::memset(m_LayerCullDistances, 0, sizeof(m_LayerCullDistances));
    m_VisibleList.reserve(kVisibleListCapacity);
}

Camera::~Camera()
{
    // The hooks receive the camera itself, so they run in the destructor body, while the members
    // still exist. Each hook is optional and is tested before the call.
    const CameraRenderHooks& hooks = GetCameraRenderHooks();
    if (hooks.releaseDepthTextures != nullptr)
        hooks.releaseDepthTextures(*this);
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCamera(this);
    if (hooks.clearIntermediateRenderers != nullptr)
        hooks.clearIntermediateRenderers(*this);
    // Dropped here explicitly, before the members are destroyed, because the culler was built on
    // m_VisibleList.
    m_Culler.reset();
}

// Created at the first request and owned by the camera; later calls answer the same object.
ImageFilters& Camera::GetImageFilters()
{
    if (m_ImageFilters == nullptr)
        m_ImageFilters = std::make_unique<ImageFilters>();
    return *m_ImageFilters;
}

// Also created on demand. Cull passes the raw pointer instead of calling this, so a camera without
// intermediate renderers hands null to the culler and allocates nothing.
IntermediateRenderers& Camera::GetIntermediateRenderers()
{
    if (m_IntermediateRenderers == nullptr)
        m_IntermediateRenderers = std::make_unique<IntermediateRenderers>();
    return *m_IntermediateRenderers;
}

// Ties the transform's change message to the handler above; without this registration the cached
// view matrix would go stale when the object moves.
void Camera::InitializeClass() { RegisterMessageHandler(CLASS_Camera, kTransformChanged, &OnTransformChanged, ClassID_int); }

void Camera::Reset()
{
    Super::Reset();
    m_NormalizedViewPortRect = Rectf(0, 0, 1, 1);
    m_BackGroundColor = ColorRGBAf(49.0F / 255.0F, 77.0F / 255.0F, 121.0F / 255.0F, 5.0F / 255.0F);
    m_Depth = 0;
    m_Aspect = 1;
    m_NearClip = 0.3F;
    m_FarClip = 1000;
    m_RenderingPath = kRenderPathUsePlayerSettings;
    m_Orthographic = false;
    m_OrthographicSize = 100;
    m_FieldOfView = 60;
    m_ClearFlags = kSkybox;
    // The matrices cached so far were built from the old settings, so all three must be rebuilt at
    // the next request.
    m_DirtyView = m_DirtyProjection = m_DirtyClip = true;
}

// Values 1 to 4 are already current and pass through, so upgrading twice changes nothing. For
// others a skybox that applies wins over the stored number: 256 gives kSkybox with one and
// kDepthOnly without. Unknown numbers become kSkybox.
int Camera::UpgradeOldClearFlags(UInt32 stored, bool skyboxApplies)
{
    if (stored >= 1 && stored <= 4)
        return static_cast<int>(stored);
    if (skyboxApplies)
        return kSkybox;
    switch (stored)
    {
    case 256:
        return kDepthOnly;
    case 16384:
    case 16640:
        return kSolidColor;
    case 0:
        return kDontClear;
    default:
        return kSkybox;
    }
}

void Camera::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // A camera already in the manager's lists is taken out and added again, since the fields the
    // manager goes by may have changed. Data fresh from disk skips this.
    if ((mode & kDidLoadFromDisk) == 0 && IsAddedToManager())
    {
        if (RenderManager* manager = GetRenderManagerPtr())
        {
            manager->RemoveCamera(this);
            manager->AddCamera(this);
        }
    }
    m_DirtyView = m_DirtyProjection = m_DirtyClip = true;
    UpdateImplicitAspect();
    // Old flags become the skybox when an enabled Skybox sits beside the camera, the scene has a
    // skybox material and the camera is perspective.
    bool skyboxApplies = false;
    // The component and settings lookups are needed only for old values; current flags leave
    // skyboxApplies false, which the upgrade then ignores.
    if (m_ClearFlags < 1 || m_ClearFlags > 4)
    {
        const Skybox* skybox = QueryComponent<Skybox>();
        const RenderSettings* settings = GetRenderSettingsPtr();
        skyboxApplies = skybox != nullptr && skybox->GetEnabled() && settings != nullptr &&
                        settings->GetSkyboxMaterial().Deref() != nullptr && !m_Orthographic;
    }
    m_ClearFlags = static_cast<UInt32>(UpgradeOldClearFlags(m_ClearFlags, skyboxApplies));
}

// Forces loaded or edited values into range. An orthographic camera keeps a near plane of zero or
// below, while a perspective one is raised to 0.01.
void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_RenderingPath < kRenderPathUsePlayerSettings)
        m_RenderingPath = kRenderPathUsePlayerSettings;
    if (m_RenderingPath > kRenderPathDeferred)
        m_RenderingPath = kRenderPathDeferred;
    if (!m_Orthographic && m_NearClip < 0.01F)
        m_NearClip = 0.01F;
    // Comes after the near plane is clamped, so the gap is measured from the final value: a
    // perspective camera with near 0 and far 0 ends with 0.01 and 0.02.
    if (m_FarClip < m_NearClip + 0.01F)
        m_FarClip = m_NearClip + 0.01F;
}

// Motion tracking restarts here: the last position becomes the present one and the velocity zero,
// so nothing carries over from before the camera was attached.
void Camera::AttachToManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->AddCamera(this);
    UpdateImplicitAspect();
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f::zero;
}

void Camera::DetachFromManager()
{
    // The culler is flushed before the camera leaves the lists. GetCuller creates one if there was
    // none, so this call is valid for a camera that never culled.
    GetCuller().Flush();
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCamera(this);
}

// ---- Properties.

void Camera::SetLayerCullDistances(const float distances[32])
{
    // Copies the full member array, so the caller must pass at least 32 floats; the parameter's
    // array size is not enforced by the language. An entry of 0 means no distance of its own, as
    // Cull shows.
    std::memcpy(m_LayerCullDistances, distances, sizeof(m_LayerCullDistances));
}

void Camera::SetNear(float value)
{
    m_NearClip = value;
    MarkProjectionDirty();
}

void Camera::SetFar(float value)
{
    m_FarClip = value;
    MarkProjectionDirty();
}

void Camera::SetFov(float value)
{
    m_FieldOfView = value;
    MarkProjectionDirty();
}

void Camera::SetOrthographic(bool value)
{
    m_Orthographic = value;
    MarkProjectionDirty();
}

void Camera::SetOrthographicSize(float value)
{
    m_OrthographicSize = value;
    MarkProjectionDirty();
}

// Fixes the ratio by hand: with m_ImplicitAspect off, later viewport changes no longer alter it
// until ResetAspect is called.
void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    m_ImplicitAspect = false;
    MarkProjectionDirty();
}

// Takes the ratio from the clipped pixel rectangle, 800 by 400 giving 2, and lets it follow the
// viewport again. A rectangle of zero height gives 1 instead of a division by zero.
void Camera::ResetAspect()
{
    const Rectf r = GetScreenViewportRect();
    m_Aspect = r.height != 0.0F ? r.width / r.height : 1.0F;
    m_ImplicitAspect = true;
    MarkProjectionDirty();
}

void Camera::UpdateImplicitAspect()
{
    if (m_ImplicitAspect)
        ResetAspect();
}

void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    // An active, enabled camera leaves and rejoins the manager after the new depth is stored. This
    // also flushes the culler and resets the velocity, as any detach and attach does.
    if (IsActive() && GetEnabled())
    {
        DetachFromManager();
        AttachToManager();
    }
}

void Camera::SetTargetTexture(const PPtr<RenderTexture>& texture)
{
    // Compares instance IDs, so setting the same texture again causes no list changes and does not
    // load anything.
    if (m_TargetTexture.GetInstanceID() == texture.GetInstanceID())
        return;
    // Must be read before the assignment, as the old target cannot be looked up afterwards.
    const bool hadTarget = GetTargetTextureObject() != nullptr;
    m_TargetTexture = texture;
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr || !IsAddedToManager())
        return;
    // Asked before RemoveCamera, which may change the manager's current camera. The role is given
    // back below only when both the old and the new target exist as objects.
    const bool wasCurrent = manager->GetCurrentCamera() == this;
    manager->RemoveCamera(this);
    manager->AddCamera(this);
    if (wasCurrent && hadTarget && GetTargetTextureObject() != nullptr)
        manager->SetCurrentCamera(this);
}

// Answers null for an ID with no object in memory and for an object that is not a render texture,
// so the cast is made only after the type test.
Texture* Camera::GetTargetTextureObject() const
{
    Object* object = Object::IDToPointer(m_TargetTexture.GetInstanceID());
    if (object == nullptr || !object->IsDerivedFrom(CLASS_RenderTexture))
        return nullptr;
    return static_cast<Texture*>(object);
}

// ---- Matrices.

Vector3f Camera::GetPosition() const
{
    Transform* transform = GetTransformPtr();
    return transform != nullptr ? transform->GetPosition() : Vector3f::zero;
}

void Camera::TransformChanged() { MarkViewDirty(); }

void Camera::CopyFrom(const Camera& other)
{
    Transform* transform = GetTransformPtr();
    const Transform* source = other.GetTransformPtr();
    if (transform != nullptr && source != nullptr)
    {
        // Moving the transform sends the change message, which marks this view dirty. The view
        // matrix and its flags are copied further down, so they replace that mark with the
        // source's own state.
        transform->SetPositionAndRotation(source->GetPosition(), source->GetRotation());
        transform->SetLocalScale(source->GetLocalScale());
    }
    Talmar::GameObject* go = GetGameObjectPtr();
    const Talmar::GameObject* otherGo = other.GetGameObjectPtr();
    if (go != nullptr && otherGo != nullptr)
        go->SetLayer(otherGo->GetLayer());
    m_ClearFlags = other.m_ClearFlags;
    m_BackGroundColor = other.m_BackGroundColor;
    m_NormalizedViewPortRect = other.m_NormalizedViewPortRect;
    m_CullingMask = other.m_CullingMask;
    m_Depth = other.m_Depth;
    m_Velocity = other.m_Velocity;
    m_LastPosition = other.m_LastPosition;
    m_OrthographicSize = other.m_OrthographicSize;
    m_FieldOfView = other.m_FieldOfView;
    m_NearClip = other.m_NearClip;
    m_FarClip = other.m_FarClip;
    m_Aspect = other.m_Aspect;
    m_WorldToCameraMatrix = other.m_WorldToCameraMatrix;
    m_ProjectionMatrix = other.m_ProjectionMatrix;
    m_WorldToClipMatrix = other.m_WorldToClipMatrix;
    m_DirtyView = other.m_DirtyView;
    m_DirtyProjection = other.m_DirtyProjection;
    m_DirtyClip = other.m_DirtyClip;
    m_ImplicitView = other.m_ImplicitView;
    m_ImplicitAspect = other.m_ImplicitAspect;
    m_Orthographic = other.m_Orthographic;
    m_TargetTexture = other.m_TargetTexture;
    m_CurrentTargetTexture = other.m_CurrentTargetTexture;
    m_ReplacementShader = other.m_ReplacementShader;
    m_ReplacementTag = other.m_ReplacementTag;
    m_DepthTextureMode = other.m_DepthTextureMode;
}

// Builds the projection for any near plane without touching the cached one. The orthographic size
// is half the height: size 100 with aspect 2 spans -200 to 200 across and -100 to 100 up.
void Camera::GetProjectionMatrixForNear(float nearPlane, Matrix4x4f& out) const
{
    if (m_Orthographic)
        out.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect, -m_OrthographicSize,
                     m_OrthographicSize, nearPlane, m_FarClip);
    else
        out.SetPerspective(m_FieldOfView, m_Aspect, nearPlane, m_FarClip);
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    // A matrix set by hand is never overwritten: with m_ImplicitProjection off the dirty flag is
    // ignored until ResetProjectionMatrix turns it on again.
    if (m_DirtyProjection && m_ImplicitProjection)
    {
        GetProjectionMatrixForNear(m_NearClip, m_ProjectionMatrix);
        m_DirtyProjection = false;
    }
    return m_ProjectionMatrix;
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    if (m_DirtyView && m_ImplicitView)
    {
        // View space looks down negative z, so the transform's z axis is mirrored: a point 5 units
        // in front of the camera gets z = -5. Scale is left out, so scaling the object does not
        // scale the view.
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1, 1, -1));
        Transform* transform = GetTransformPtr();
        m_WorldToCameraMatrix = transform != nullptr ? flip * transform->GetWorldToLocalMatrixNoScale() : flip;
        m_DirtyView = false;
    }
    return m_WorldToCameraMatrix;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    if (m_DirtyClip)
    {
        // The view applies first and the projection second. Both getters refresh their own caches
        // if dirty, so the product is built from current matrices.
        m_WorldToClipMatrix = GetProjectionMatrix() * GetWorldToCameraMatrix();
        m_DirtyClip = false;
    }
    return m_WorldToClipMatrix;
}

Matrix4x4f Camera::GetCameraToWorldMatrix() const
{
    Matrix4x4f m = GetWorldToCameraMatrix();
    m.Invert_Full();
    return m;
}

Matrix4x4f Camera::GetClipToWorldMatrix() const
{
    Matrix4x4f m = GetWorldToClipMatrix();
    m.Invert_General();
    return m;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    m_ImplicitView = false;
    // The combined matrix was built with the old view and must be rebuilt; the projection is
    // unaffected.
    m_DirtyClip = true;
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitView = true;
    MarkViewDirty();
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ImplicitProjection = false;
    m_DirtyClip = true;
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = true;
    MarkProjectionDirty();
}

// ---- Rectangles.

void Camera::GetTargetSize(float& width, float& height) const
{
    if (Texture* target = GetTargetTextureObject())
    {
        width = static_cast<float>(target->GetGLWidth());
        height = static_cast<float>(target->GetGLHeight());
        return;
    }
    const RenderManager* manager = GetRenderManagerPtr();
    const Rectf window = manager != nullptr ? manager->GetWindowRect() : Rectf(0, 0, 128, 128);
    width = window.width;
    height = window.height;
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    UpdateImplicitAspect();
}

// Scales the normalized rectangle to pixels and clips it to the target. With a width of 800, x =
// -0.25 and width 1 give -200 and 800, which become 0 and 600.
Rectf Camera::GetScreenViewportRect() const
{
    float w = 0;
    float h = 0;
    GetTargetSize(w, h);
    const Rectf& v = m_NormalizedViewPortRect;
    Rectf r(v.x * w, v.y * h, v.width * w, v.height * h);
    if (r.x < 0)
    {
        r.width += r.x;
        r.x = 0;
    }
    if (r.y < 0)
    {
        r.height += r.y;
        r.y = 0;
    }
    // Cuts the far edges as well; a rectangle wholly outside the target ends with size 0, not a
    // negative one.
    r.width = std::max(0.0F, std::min(r.width, w - r.x));
    r.height = std::max(0.0F, std::min(r.height, h - r.y));
    return r;
}

void Camera::SetPixelRect(const Rectf& rect)
{
    float w = 0;
    float h = 0;
    GetTargetSize(w, h);
    // Pixels become fractions of the target, 200 of 800 giving 0.25. An empty target would divide
    // by zero, so an empty rectangle is stored, which IsValidToRender refuses.
    if (w > 0 && h > 0)
        SetNormalizedViewportRect(Rectf(rect.x / w, rect.y / h, rect.width / w, rect.height / h));
    else
        SetNormalizedViewportRect(Rectf(0, 0, 0, 0));
}

RectInt Camera::GetRoundedPixelRect() const { return RectfToRectInt(GetScreenViewportRect()); }

// ---- Conversions.

Vector3f Camera::ViewportToScreenPoint(const Vector3f& p) const
{
    const RectInt r = GetRoundedPixelRect();
    return Vector3f(p.x * static_cast<float>(r.width) + static_cast<float>(r.x),
                    p.y * static_cast<float>(r.height) + static_cast<float>(r.y), p.z);
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& p) const
{
    const RectInt r = GetRoundedPixelRect();
    return Vector3f((p.x - static_cast<float>(r.x)) / static_cast<float>(r.width),
                    (p.y - static_cast<float>(r.y)) / static_cast<float>(r.height), p.z);
}

// Finds the world point under a pixel at the depth given in screen.z, measured along the view
// direction. It first takes any point on the pixel's line, then slides it to that depth. On
// failure it writes zero and answers false, so out is always set.
bool Camera::Unproject(const Vector3f& screen, Vector3f& out) const
{
    const RectInt v = GetRoundedPixelRect();
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Matrix4x4f clipToWorld = GetClipToWorldMatrix();
    // Maps pixels to -1 to 1: in a rectangle at 0 with width 200, x = 150 gives 0.5. The depth
    // 0.95 only picks a point on the line; the steps below correct it.
    const Vector3f normalized((screen.x - static_cast<float>(v.x)) * 2.0F / static_cast<float>(v.width) - 1.0F,
                              (screen.y - static_cast<float>(v.y)) * 2.0F / static_cast<float>(v.height) - 1.0F, 0.95F);
    Vector3f p;
    if (!clipToWorld.PerspectiveMultiplyPoint3(normalized, p))
    {
        out = Vector3f::zero;
        return false;
    }
    const Vector3f position = cameraToWorld.GetPosition();
    const Vector3f forward = cameraToWorld.GetAxisZ();
    // The z axis of camera-to-world points backwards, so the negated dot product is the depth of p
    // in front of the camera. Near zero it cannot serve as a divisor.
    const float d = -Dot(forward, p - position);
    if (std::fabs(d) < 0.000001F)
    {
        out = Vector3f::zero;
        return false;
    }
    // In perspective the pixel's line passes through the camera, so the offset is scaled: d = 20
    // and z = 5 keep a quarter of it. In an orthographic view the lines are parallel, so p moves
    // 15 units back along the axis instead.
    if (IsProjective(clipToWorld))
        out = position + (p - position) * (screen.z / d);
    else
        out = p + forward * (d - screen.z);
    return true;
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& screen) const
{
    // The result of Unproject can be ignored here because a failure already leaves zero in out.
    Vector3f out;
    Unproject(screen, out);
    return out;
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& viewport) const
{
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

// Projects the point and rescales -1 to 1 to pixels: 0.5 in a width of 200 gives 150, the reverse
// of Unproject. The answered z is the distance in front of the camera, negative behind it. A
// failed projection answers zero, which only canProject tells apart from a real result.
Vector3f Camera::WorldToScreenPoint(const Vector3f& world, bool* canProject) const
{
    const RectInt v = GetRoundedPixelRect();
    Vector3f clip;
    const bool ok = GetWorldToClipMatrix().PerspectiveMultiplyPoint3(world, clip);
    if (canProject != nullptr)
        *canProject = ok;
    if (!ok)
        return Vector3f::zero;
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const float z = -Dot(cameraToWorld.GetAxisZ(), world - cameraToWorld.GetPosition());
    return Vector3f(static_cast<float>(v.x) + (clip.x + 1.0F) * static_cast<float>(v.width) * 0.5F,
                    static_cast<float>(v.y) + (clip.y + 1.0F) * static_cast<float>(v.height) * 0.5F, z);
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& world) const
{
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Ray Camera::ScreenPointToRay(float x, float y) const
{
    Vector3f a;
    Vector3f b;
    // Two points on the pixel's line, one unit of depth apart, give the direction. The origin
    // therefore lies on the near plane, not at the camera.
    if (Unproject(Vector3f(x, y, m_NearClip), a) && Unproject(Vector3f(x, y, m_NearClip + 1.0F), b))
        return Ray(a, b - a);
    // When either point fails, the ray starts at the camera and runs along the world's z axis,
    // whatever way the camera faces.
    return Ray(GetPosition(), Vector3f(0, 0, 1));
}

Ray Camera::ViewportPointToRay(float x, float y) const
{
    const Vector3f screen = ViewportToScreenPoint(Vector3f(x, y, 0));
    return ScreenPointToRay(screen.x, screen.y);
}

// ---- Rendering queries.

int Camera::GetRenderingPath() const
{
    int path = m_RenderingPath;
    // The camera's own choice wins; only the player-settings value is looked up, with forward when
    // no settings exist.
    if (path == kRenderPathUsePlayerSettings)
    {
        const PlayerSettings* settings = GetPlayerSettingsPtr();
        path = settings != nullptr ? settings->m_RenderingPath : kRenderPathForward;
    }
    // Forward and deferred both resolve to forward from shader level 20 up and to vertex lit below
    // it, so this method does not answer kRenderPathDeferred.
    if (path == kRenderPathForward || path == kRenderPathDeferred)
        return GetGraphicsCaps().shaderLevel >= 20 ? kRenderPathForward : kRenderPathVertexLit;
    return path;
}

// Rejects cameras whose matrices or rectangle would be degenerate: an empty or fully off-target
// viewport, near not below far, or a size or field of view near zero. Only perspective needs a
// near plane above 0. The absolute values let negative sizes through.
bool Camera::IsValidToRender() const
{
    const Rectf& v = m_NormalizedViewPortRect;
    if (v.width <= 0.00001F || v.height <= 0.00001F)
        return false;
    if (v.x > 1.0F || v.x + v.width < 0.0F || v.y > 1.0F || v.y + v.height < 0.0F)
        return false;
    if (m_NearClip >= m_FarClip)
        return false;
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 0.000001F;
    return m_NearClip > 0.0F && std::fabs(m_FieldOfView) >= 0.000001F;
}

// ---- Culling.

Culler& Camera::GetCuller()
{
    if (!m_Culler)
        m_Culler = std::make_unique<Culler>(m_VisibleList);
    return *m_Culler;
}

void Camera::Cull(const Vector3f& position, const Matrix4x4f* worldToClip, bool useVisibilityData, bool force)
{
    // A cull started from inside this camera's own cull is refused by the culler; the list it is
    // filling stays as it is.
    if (m_Culler == nullptr || !m_Culler->IsBusy())
        m_VisibleList.clear();
    // Tested after the list is cleared, so an invalid camera leaves an empty list, not the last
    // cull's objects.
    if (!IsValidToRender())
        return;
    // Kept in a local because the member cannot be read once a script has destroyed the camera.
    // The render depth raised next must be lowered on each way out.
    const int selfID = GetInstanceID();
    IncrementRenderDepth();
    SendMessage(kPreCull);
    // "OnPreCull" runs scripts: the camera may be gone.
    if (Object::IDToPointer(selfID) != this)
    {
        DecrementRenderDepth();
        return;
    }
    // Taken after the pre-cull message, so a view changed by its scripts counts. It is a copy,
    // since the cached member may be rebuilt or destroyed during the terrain call.
    const Matrix4x4f matrix = worldToClip != nullptr ? *worldToClip : GetWorldToClipMatrix();
    if (m_CullingMask.m_Bits != 0 && GetCameraRenderHooks().cullTerrains != nullptr)
    {
        GetCameraRenderHooks().cullTerrains(*this, static_cast<int>(m_CullingMask.m_Bits));
        // The terrain scripts may have destroyed the camera.
        if (Object::IDToPointer(selfID) != this)
        {
            DecrementRenderDepth();
            return;
        }
    }
    // The state is read only now, because the scripts above may have disabled the camera; force
    // culls it regardless.
    if ((IsActive() && GetEnabled()) || force)
    {
        float offsets[32];
        // The culler gets each layer's distance relative to the far plane: 300 with a far plane of
        // 1000 gives -700, while 0 stays 0 and leaves the layer without an offset.
        for (int i = 0; i < 32; ++i)
            offsets[i] = m_LayerCullDistances[i] == 0.0F ? 0.0F : m_LayerCullDistances[i] - m_FarClip;
        const TimeManager* time = GetTimeManagerPtr();
        const int frame = time != nullptr ? time->GetCullFrameIndex() : 0;
        GetCuller().Run(selfID, position, matrix, m_CullingMask.m_Bits, offsets, useVisibilityData, frame,
                        m_IntermediateRenderers.get());
    }
    DecrementRenderDepth();
}

void Camera::CullFromCameraPosition() { Cull(GetPosition(), nullptr, true, false); }

// Differs from the cull above only in force, so a disabled or inactive camera also fills its list;
// an invalid one still does not.
void Camera::ForcedCullFromCameraPosition() { Cull(GetPosition(), nullptr, true, true); }
