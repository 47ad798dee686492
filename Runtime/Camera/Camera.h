// Camera: the component that turns the scene into an image: viewport, projection, clear settings,
// culling mask with per-layer distances and an optional target texture; its matrices with their dirty
// and implicit flags, its rectangles, its conversions between world, screen and viewport space, its
// place in the render manager's lists, its cull and its render sequence (target, viewport, matrices,
// shader globals, clear or skybox, the render loop and the camera messages).
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/BitField.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <memory>
#include <string>

class Cubemap;
class Culler;
class ImageFilters;
class IntermediateRenderers;
class RenderTexture;
class Shader;
class Texture;
namespace Talmar
{
class Material;
}
struct RectInt;
struct RenderLoop;
struct TransformInfo;

// The type name of references to render textures, whose class this header only declares.
template <> struct PPtrClassName<RenderTexture>
{
    static const char* Get() { return "RenderTexture"; }
};

class Camera : public Behaviour
{
    REGISTER_DERIVED_CLASS(Camera, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Camera)
public:
    enum ClearFlags
    {
        kSkybox = 1,
        kSolidColor = 2,
        kDepthOnly = 3,
        kDontClear = 4,
    };
    // Bits of the flags of a render.
    enum RenderFlag
    {
        kRenderFlagStandalone = 1,          // renders even when disabled (scripts, cubemaps)
        kRenderFlagSetRenderTarget = 2,     // activates the target and sets the viewport
        kRenderFlagPrepareImageFilters = 4, // set by the sequence when no replacement shader is given
        kRenderFlagDontRestoreState = 8,    // a stand-alone render leaves its state active
    };
    enum RenderingPath
    {
        kRenderPathUsePlayerSettings = -1,
        kRenderPathVertexLit = 0,
        kRenderPathForward = 1,
        kRenderPathDeferred = 2,
    };

    Camera(BaseAllocator* allocator, ObjectCreationMode mode);
    // Leaves the render manager, flushes and deletes the culler.
    ~Camera() override;

    static void InitializeClass();
    static void CleanupClass() {}

    // ---- Object and behaviour slots.
    void Reset() override;
    // Re-sorts an attached camera, marks the matrices dirty, recomputes an implicit aspect and
    // upgrades old clear flags.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Rendering path clamped to -1..2; a perspective near at least 0.01; far at least near + 0.01.
    void CheckConsistency() override;
    void AttachToManager() override;
    void DetachFromManager() override;

    // ---- Plain properties.
    int GetClearFlags() const { return static_cast<int>(m_ClearFlags); }
    void SetClearFlags(int flags) { m_ClearFlags = static_cast<UInt32>(flags); }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    UInt32 GetCullingMask() const { return m_CullingMask.m_Bits; }
    void SetCullingMask(UInt32 mask) { m_CullingMask.m_Bits = mask; }
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    // Exactly 32 floats.
    void SetLayerCullDistances(const float distances[32]);
    int GetRenderingPathSetting() const { return m_RenderingPath; }
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    const Vector3f& GetVelocity() const { return m_Velocity; }

    // ---- Projection inputs: each change marks projection and clip dirty.
    float GetNear() const { return m_NearClip; }
    void SetNear(float value);
    float GetFar() const { return m_FarClip; }
    void SetFar(float value);
    float GetFov() const { return m_FieldOfView; }
    void SetFov(float value);
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool value);
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float value);
    float GetAspect() const { return m_Aspect; }
    // Makes the aspect user-set.
    void SetAspect(float aspect);
    // Back to the pixel rect's width / height.
    void ResetAspect();

    float GetDepth() const { return m_Depth; }
    // Re-sorts an active, enabled camera in the render manager.
    void SetDepth(float depth);
    const PPtr<RenderTexture>& GetTargetTexture() const { return m_TargetTexture; }
    // Moves an attached camera between the on-screen and off-screen lists.
    void SetTargetTexture(const PPtr<RenderTexture>& texture);

    // ---- Matrices.
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    Matrix4x4f GetCameraToWorldMatrix() const;
    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    Matrix4x4f GetClipToWorldMatrix() const;
    // The projection of this camera with another near plane, ignoring the dirty state.
    void GetProjectionMatrixForNear(float nearPlane, Matrix4x4f& out) const;
    // User-set matrices stay until reset.
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    bool IsImplicitProjection() const { return m_ImplicitProjection; }
    bool IsImplicitView() const { return m_ImplicitView; }
    bool IsImplicitAspect() const { return m_ImplicitAspect; }
    // The transform moved: view and clip dirty.
    void TransformChanged();

    // ---- Rectangles.
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    // The viewport in pixels of the target (the target texture, else the window), clipped to it.
    Rectf GetScreenViewportRect() const;
    Rectf GetPixelRect() const { return GetScreenViewportRect(); }
    void SetPixelRect(const Rectf& rect);

    // ---- Conversions.
    Vector3f ViewportToScreenPoint(const Vector3f& viewport) const;
    Vector3f ScreenToViewportPoint(const Vector3f& screen) const;
    // (0, 0, 0) when the point cannot be unprojected.
    Vector3f ScreenToWorldPoint(const Vector3f& screen) const;
    Vector3f ViewportToWorldPoint(const Vector3f& viewport) const;
    Vector3f WorldToScreenPoint(const Vector3f& world, bool* canProject = nullptr) const;
    Vector3f WorldToViewportPoint(const Vector3f& world) const;
    // From the unprojected near point towards the one a unit further; from the camera along (0, 0, 1)
    // when either cannot be unprojected.
    Ray ScreenPointToRay(float x, float y) const;
    Ray ViewportPointToRay(float x, float y) const;

    // ---- Rendering queries.
    // The camera's path or the player setting's; forward or deferred become forward on programmable
    // devices and vertex-lit on fixed-function ones.
    int GetRenderingPath() const;
    bool IsValidToRender() const;
    // The target texture when it resolves to a render texture.
    Texture* GetTargetTextureObject() const;

    // ---- Culling.
    // Empties the visible list; a camera valid to render sends "OnPreCull" and, when active and
    // enabled or forced, culls the scene from the position with the matrix (its own without one).
    void Cull(const Vector3f& position, const Matrix4x4f* worldToClip, bool useVisibilityData, bool force);
    void CullFromCameraPosition();
    // The stand-alone renders' and cubemap faces' cull.
    void ForcedCullFromCameraPosition();
    const dynamic_array<TransformInfo*>& GetVisibleList() const { return m_VisibleList; }
    // The culler, created on first use.
    Culler& GetCuller();

    Vector3f GetPosition() const;

    // Takes over the other camera's transform (world position, rotation, local scale), game-object
    // layer and settings; not its implicit-projection flag, rendering path or layer distances.
    void CopyFrom(const Camera& other);

    // ---- Replacement shader: replaces every material's shader when the camera renders.
    Shader* GetReplacementShader() const;
    const std::string& GetReplacementTag() const { return m_ReplacementTag; }
    void SetReplacementShader(Shader* shader, const std::string& tag);
    void ResetReplacementShader();

    // ---- The render sequence.
    // One render of the culled camera: nothing when it is not valid to render. Without a shader the
    // camera's own replacement shader (maybe none) applies and the image filters, the camera
    // messages and the GUI layer take part; with one (an explicit replacement) they do not.
    void Render(int flags, Shader* replacementShader, const std::string& replacementTag);
    // A render on demand (Camera.Render flags 2, RenderWithShader 2 with a shader, RenderDontRestore
    // 10): pending renderer updates first, the render state saved and restored unless flags has 8,
    // the camera made current and culled by force, then Render with flags | 1.
    void StandaloneRender(int flags, Shader* replacementShader, const std::string& replacementTag);
    // Chooses the target, stores the rounded pixel rect as the current viewport, activates target
    // and viewport with flags 2, loads the matrices and sets the shader globals.
    void SetupRender(int flags);
    // Makes the camera current and sets it up with flags 3.
    void SetupCurrent();
    // "OnPreRender", clear, render loop, "OnPostRender" (the messages only without an explicit
    // replacement). False when a script destroyed the camera meanwhile.
    bool DoRender(bool explicitReplacement, Shader* shader, const std::string& tag);
    // Clears the render-target rect as the clear flags say, then draws the skybox with clear flags 1.
    void Clear();
    // An enabled Skybox's material on the game object, else the scene's.
    Talmar::Material* GetSkyboxMaterial() const;
    // Where the camera renders now (null: the back buffer); set by the set-up.
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    int GetTargetCubeFace() const { return m_TargetCubeFace; }
    void SetTargetCubeFace(int face) { m_TargetCubeFace = face; }
    // The whole current target when it is an intermediate texture of the image filters, else the
    // pixel rect.
    Rectf GetRenderRectangle() const;
    // No target texture, and multisampling or clear flags other than 1 and 2: the image filters then
    // take the camera's pixels from the back buffer.
    bool RendersThroughBackBuffer() const;
    // The shader globals of the camera: position, its matrices, the times, projection, screen and
    // depth-buffer parameters.
    void SetCameraShaderProps();

    // The camera's render loop: made by the render loops on its first render, deleted with the
    // camera through the deleter given with it.
    RenderLoop* GetRenderLoop() const { return m_RenderLoop.get(); }
    void SetRenderLoop(RenderLoop* loop, void (*deleteLoop)(RenderLoop*)) { m_RenderLoop = RenderLoopHolder(loop, deleteLoop); }

    // ---- Image filters, intermediate renderers and depth textures of this camera.
    ImageFilters& GetImageFilters();
    // Drawn by this camera only; emptied after each of its renders.
    IntermediateRenderers& GetIntermediateRenderers();
    // The depth (mode bit 1) and depth-normals (bit 2) textures while a render uses them, else null.
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    RenderTexture*& DepthTextureField() { return m_DepthTexture; }
    RenderTexture*& DepthNormalsTextureField() { return m_DepthNormalsTexture; }

    // ---- Cubemaps: the faces whose bits are set in the mask (bit i for face i), each rendered with a
    // 90 degree square view from the camera's position. True when it rendered (a mask of 0 too).
    bool RenderToCubemap(RenderTexture* target, int faceMask);
    bool RenderToCubemap(Cubemap* target, int faceMask);

    // ---- Old stored clear flags (not 1-4): a bit mask from before.
    static int UpgradeOldClearFlags(UInt32 stored, bool skyboxApplies);

private:
    void MarkProjectionDirty()
    {
        m_DirtyProjection = true;
        m_DirtyClip = true;
    }
    void MarkViewDirty()
    {
        m_DirtyView = true;
        m_DirtyClip = true;
    }
    // Recomputes the aspect when it is implicit.
    void UpdateImplicitAspect();
    // The target's size: the target texture's, else the window rect's.
    void GetTargetSize(float& width, float& height) const;
    bool Unproject(const Vector3f& screen, Vector3f& out) const;
    RectInt GetRoundedPixelRect() const;

    dynamic_array<TransformInfo*> m_VisibleList;
    UInt32 m_ClearFlags;
    ColorRGBAf m_BackGroundColor;
    Rectf m_NormalizedViewPortRect;
    BitField m_CullingMask;
    float m_Depth;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    float m_OrthographicSize;
    float m_FieldOfView;
    float m_NearClip;
    float m_FarClip;
    int m_RenderingPath;
    float m_LayerCullDistances[32];
    float m_Aspect;
    std::unique_ptr<Culler> m_Culler;
    mutable Matrix4x4f m_WorldToCameraMatrix;
    mutable Matrix4x4f m_ProjectionMatrix;
    mutable Matrix4x4f m_WorldToClipMatrix;
    mutable bool m_DirtyView = true;
    mutable bool m_DirtyProjection = true;
    mutable bool m_DirtyClip = true;
    bool m_ImplicitView = true;
    bool m_ImplicitProjection = true;
    bool m_ImplicitAspect = true;
    bool m_Orthographic;
    PPtr<RenderTexture> m_TargetTexture;
    RenderTexture* m_CurrentTargetTexture = nullptr;
    int m_TargetCubeFace = -1;
    PPtr<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;
    int m_DepthTextureMode = 0;
    std::unique_ptr<ImageFilters> m_ImageFilters;
    std::unique_ptr<IntermediateRenderers> m_IntermediateRenderers;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    typedef std::unique_ptr<RenderLoop, void (*)(RenderLoop*)> RenderLoopHolder;
    RenderLoopHolder m_RenderLoop{nullptr, nullptr};
};

template <class TransferFunction> void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", static_cast<TransferMetaFlags>(2048));
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", static_cast<TransferMetaFlags>(2048));
    TRANSFER(m_NormalizedViewPortRect);
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", static_cast<TransferMetaFlags>(2048));
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    TRANSFER(m_Depth);
    TRANSFER(m_CullingMask);
    TRANSFER(m_RenderingPath);
    TRANSFER(m_TargetTexture);
}
