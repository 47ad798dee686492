// RenderManager: the global manager that knows every enabled camera, in two lists sorted by depth
// (on-screen cameras and those with a target texture), with the changes made while a camera stage
// runs deferred to its end; and the window rectangle on-screen cameras map their viewports into.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Rect.h"

#include <vector>

class Camera;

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

    // The camera stages: each enabled camera of the list, in order, is made current and culled from
    // its position. (Drawing what it sees comes with the camera render sequence.)
    void RenderOffScreenCameras();
    void RenderCameras();

private:
    void RunCameraStage(CameraContainer& cameras);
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
};

// The manager in context slot 6.
RenderManager& GetRenderManager();
RenderManager* GetRenderManagerPtr();
