// RenderManager: the window rectangle, the camera lists with their deferred changes, and the camera
// stages, and the current viewport.
#include "Runtime/Camera/RenderManager.h"

#include "Runtime/Camera/Camera.h"

#include <algorithm>

IMPLEMENT_CLASS(RenderManager)

RenderManager::RenderManager(BaseAllocator* allocator, ObjectCreationMode mode)
    : GlobalGameManager(allocator, mode), m_Rendering(false), m_WindowRect(0, 0, 128, 128),
      m_CaptureRect(0, 0, 128, 128)
{
}

void RenderManager::SetWindowRect(const Rectf& rect)
{
    SetWindowRect(rect, rect);
}

void RenderManager::SetWindowRect(const Rectf& rect, const Rectf& captureRect)
{
    m_WindowRect = rect;
    m_CaptureRect = captureRect;
    for (const PPtr<Camera>& entry : m_Cameras)
        if (Camera* camera = entry)
            if (camera->IsImplicitAspect())
                camera->ResetAspect();
}

void RenderManager::Erase(CameraContainer& cameras, Camera* camera)
{
    const int id = camera->GetInstanceID();
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [id](const PPtr<Camera>& entry) { return entry.GetInstanceID() == id; }),
                  cameras.end());
}

void RenderManager::AddCamera(Camera* camera)
{
    if (camera == nullptr)
        return;
    if (m_Rendering)
    {
        Erase(m_CamerasToRemove, camera);
        m_CamerasToAdd.push_back(PPtr<Camera>(camera));
        return;
    }
    Erase(m_CamerasToAdd, camera);
    Erase(m_CamerasToRemove, camera);
    Erase(m_Cameras, camera);
    Erase(m_OffScreenCameras, camera);
    CameraContainer& list = camera->GetTargetTextureObject() != nullptr ? m_OffScreenCameras : m_Cameras;
    const float depth = camera->GetDepth();
    auto position = std::find_if(list.begin(), list.end(), [depth](const PPtr<Camera>& entry) {
        const Camera* other = entry;
        return other != nullptr && other->GetDepth() > depth;
    });
    list.insert(position, PPtr<Camera>(camera));
}

void RenderManager::RemoveCamera(Camera* camera)
{
    if (camera == nullptr)
        return;
    Erase(m_CamerasToAdd, camera);
    Erase(m_CamerasToRemove, camera);
    if (m_Rendering)
        m_CamerasToRemove.push_back(PPtr<Camera>(camera));
    else
    {
        Erase(m_Cameras, camera);
        Erase(m_OffScreenCameras, camera);
    }
    if (m_CurrentCamera == camera)
    {
        // During a stage the camera is still listed: hand over to the first other on-screen camera.
        m_CurrentCamera = nullptr;
        for (const PPtr<Camera>& entry : m_Cameras)
        {
            if (entry.GetInstanceID() == camera->GetInstanceID())
                continue;
            m_CurrentCamera = entry;
            break;
        }
    }
}

void RenderManager::AddRemovePendingCameras()
{
    CameraContainer removals;
    CameraContainer additions;
    removals.swap(m_CamerasToRemove);
    additions.swap(m_CamerasToAdd);
    for (const PPtr<Camera>& entry : removals)
        if (Camera* camera = entry)
            RemoveCamera(camera);
        else
        {
            const int id = entry.GetInstanceID();
            auto gone = [id](const PPtr<Camera>& listed) { return listed.GetInstanceID() == id; };
            m_Cameras.erase(std::remove_if(m_Cameras.begin(), m_Cameras.end(), gone), m_Cameras.end());
            m_OffScreenCameras.erase(std::remove_if(m_OffScreenCameras.begin(), m_OffScreenCameras.end(), gone),
                                     m_OffScreenCameras.end());
        }
    for (const PPtr<Camera>& entry : additions)
        if (Camera* camera = entry)
            AddCamera(camera);
}

void RenderManager::RunCameraStage(CameraContainer& cameras)
{
    m_Rendering = true;
    // The list does not change while the stage runs (changes wait), but scripts may destroy cameras:
    // each is resolved by its instance ID when its turn comes.
    for (size_t i = 0; i < cameras.size(); ++i)
    {
        Camera* camera = cameras[i];
        m_CurrentCamera = camera;
        if (camera != nullptr && camera->GetEnabled())
            camera->CullFromCameraPosition();
    }
    m_Rendering = false;
    AddRemovePendingCameras();
}

void RenderManager::RenderOffScreenCameras() { RunCameraStage(m_OffScreenCameras); }

void RenderManager::RenderCameras() { RunCameraStage(m_Cameras); }

RenderManager* GetRenderManagerPtr()
{
    return static_cast<RenderManager*>(GetManagerPtrFromContext(ManagerContext::kRenderManager));
}

RenderManager& GetRenderManager()
{
    return *static_cast<RenderManager*>(GetManagerFromContext(ManagerContext::kRenderManager));
}
