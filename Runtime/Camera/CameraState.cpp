// CameraState: saving and restoring the render state around a render on demand.
#include "Runtime/Camera/CameraState.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"

void CameraState::Save()
{
    GfxDevice& device = GetGfxDevice();
    device.GetViewport(m_Viewport);
    RenderManager* manager = GetRenderManagerPtr();
    m_CurrentCamera = PPtr<Camera>(manager != nullptr ? manager->GetCurrentCamera() : nullptr);
    m_ActiveRenderTexture = PPtr<RenderTexture>(RenderTexture::GetActive());
    m_World = device.GetWorldMatrix();
    m_View = device.GetViewMatrix();
    m_Projection = device.GetProjectionMatrix();
}

void CameraState::Restore() const
{
    // Scripts ran since the save: the camera and the texture are looked up again by instance ID.
    Camera* camera = dynamic_pptr_cast<Camera>(Object::IDToPointer(m_CurrentCamera.GetInstanceID()));
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(camera);
    if (camera != nullptr)
        camera->SetupRender(0);
    RenderTexture::SetActive(dynamic_pptr_cast<RenderTexture>(Object::IDToPointer(m_ActiveRenderTexture.GetInstanceID())));
    GfxDevice& device = GetGfxDevice();
    device.SetViewport(m_Viewport[0], m_Viewport[1], m_Viewport[2], m_Viewport[3]);
    device.SetViewMatrix(m_View);
    device.SetWorldMatrix(m_World);
    device.SetProjectionMatrix(m_Projection);
}
