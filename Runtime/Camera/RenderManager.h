// RenderManager: the global manager that knows every enabled camera, in two lists sorted by depth
// (on-screen cameras and those with a target texture), with the changes made while a camera stage
// runs deferred to its end; the window rectangle on-screen cameras map their viewports into; the
// custom renderables every camera draws and the scripts that want "OnRenderObject". Beside it the
// small rendering services the render loops share: the object matrix, the lightmap set-up, the
// pass check of Material.SetPass and the shader warm-up.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Utilities/LinkedList.h"

#include <map>
#include <vector>

class Behaviour;
class Camera;
class LightmapSettings;
class Matrix4x4f;
class Renderable;
class Transform;
class Vector4f;
namespace Talmar
{
class Material;
}

class RenderManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(RenderManager, GlobalGameManager)
public:
    typedef std::vector<PPtr<Camera>> CameraContainer;

    RenderManager(BaseAllocator* allocator, ObjectCreationMode mode);

    // Stores the view's rectangle in pixels (the capture rectangle follows it unless given
    // separately) and recomputes the implicit aspect of every on-screen camera.
    void SetWindowRect(const Rectf& rect);
    void SetWindowRect(const Rectf& rect, const Rectf& captureRect);
    const Rectf& GetWindowRect() const { return m_WindowRect; }
    const Rectf& GetCaptureRect() const { return m_CaptureRect; }
    bool IsRendering() const { return m_Rendering; }
    // The viewport of the camera being set up, in pixels; render textures restore it when the back
    // buffer becomes the target again.
    const Rectf& GetCurrentViewport() const { return m_CurrentViewport; }
    void SetCurrentViewport(const Rectf& viewport) { m_CurrentViewport = viewport; }

    // ---- Cameras.
    // Into its list by depth (after the cameras of equal depth); while a stage runs, at its end.
    void AddCamera(Camera* camera);
    // Out of both lists (while a stage runs, at its end); a current camera hands over to the first
    // on-screen camera.
    void RemoveCamera(Camera* camera);
    void AddRemovePendingCameras();
    const CameraContainer& GetOnscreenCameras() const { return m_Cameras; }
    const CameraContainer& GetOffscreenCameras() const { return m_OffScreenCameras; }
    Camera* GetCurrentCamera() const { return m_CurrentCamera; }
    void SetCurrentCamera(Camera* camera) { m_CurrentCamera = camera; }

    // The camera stages: each camera of the list, in order, is made current; an enabled one is culled
    // from its position and, still enabled, rendered with flags 2. Each answers how many rendered.
    int RenderOffScreenCameras();
    int RenderCameras();
    // Called after each camera of a stage has rendered, with the camera still alive (the player's
    // per-camera frame figures); null calls nothing.
    static void SetCameraRenderedObserver(void (*observe)(Camera& camera));

    // ---- Custom renderables, by key (their queue); equal keys keep the order of addition.
    typedef std::multimap<int, Renderable*> Renderables;
    void AddCustomRenderable(Renderable* renderable, int key);
    // Every entry of the renderable goes.
    void RemoveCustomRenderable(Renderable* renderable);
    const Renderables& GetCustomRenderables() const { return m_CustomRenderables; }

    // ---- Scripts with an "OnRenderObject" method (the scripting host enters and removes them).
    void AddRenderObjectScript(ListNode<Behaviour>& node) { m_RenderObjectScripts.push_back(node); }
    // What calls a script's "OnRenderObject" (when it has a live instance); set by the scripting host.
    static void SetRenderObjectInvoker(void (*invoke)(Behaviour& script));
    // Each listed script in list order; the list may change under the calls.
    void InvokeScriptCallbacks();

private:
    int RunCameraStage(CameraContainer& cameras);
    static void Erase(CameraContainer& cameras, Camera* camera);

    Camera* m_CurrentCamera = nullptr;
    CameraContainer m_Cameras;
    CameraContainer m_OffScreenCameras;
    CameraContainer m_CamerasToAdd;
    CameraContainer m_CamerasToRemove;
    bool m_Rendering;
    Rectf m_WindowRect;
    Rectf m_CaptureRect;
    Rectf m_CurrentViewport;
    Renderables m_CustomRenderables;
    List<Behaviour> m_RenderObjectScripts;
};

// The manager in context slot 6.
RenderManager& GetRenderManager();
RenderManager* GetRenderManagerPtr();

// The world matrix on the device, then normalization (transform type & 6: 2 uniform, 4 non-uniform
// scale) and back faces flipped for a mirrored transform (bit 8).
void SetupObjectMatrix(const Matrix4x4f& matrix, int transformType);
// The same with the transform's world matrix and scale kind (Renderer.Render from scripts).
void SetupObjectMatrixFromTransform(const Transform& transform);

// The lightmap keywords and textures for a renderer: without a main lightmap at the index,
// "LIGHTMAP_OFF" on, "LIGHTMAP_ON" off and false. Otherwise "LIGHTMAP_ON", the main and indirect
// (else black) lightmap textures, the tiling and offset, and with setMatrix the lightmap matrix;
// true.
bool SetupLightmaps(const LightmapSettings* settings, int lightmapIndex, const Vector4f& tilingOffset,
                    bool setMatrix);
// Material.SetPass: every required-feature bit of the pass must be offered by the quality level
// (bit 0 soft vegetation).
bool CanUseMaterialPass(const Talmar::Material& material, int pass);
// Applies every pass of every loaded shader once per keyword variant of its programs, drawing one
// all-zero triangle each, so the driver compiles them now; prints the counts and the time.
void WarmupAllShaders();
