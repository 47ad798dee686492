// CameraState: what a render on demand saves around itself and puts back: the device viewport, the
// current camera, the active render texture and the device's world, view and projection matrices.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Matrix4x4.h"

class Camera;
class RenderTexture;

class CameraState
{
public:
    void Save();
    // The saved camera current again (set up with flags 0 when it still exists), the saved render
    // texture active (the back buffer when it is gone or was none), the viewport, then the view,
    // world and projection matrices in that order.
    void Restore() const;

private:
    int m_Viewport[4] = {0, 0, 0, 0};
    PPtr<Camera> m_CurrentCamera;
    PPtr<RenderTexture> m_ActiveRenderTexture;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};
