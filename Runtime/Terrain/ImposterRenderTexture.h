// ImposterRenderTexture: the pictures of a terrain's tree prototypes that its distant billboards show.
// One render texture 256 texels high holds a vertical strip per prototype, drawn by a hidden
// orthographic camera from the viewing camera's pitch and yaw, and redrawn only when either turns by
// 0.1 degrees or more. A plain object owned by the tree renderer.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

#include <vector>

class Camera;
class RenderTexture;
class TerrainData;
namespace Talmar
{
class GameObject;
} // namespace Talmar

// Render textures are on and the device runs vertex programs: billboards can be drawn.
bool TreeImpostersSupported();

// The strips of prototypes of these aspects (width / height) side by side, each as wide as its aspect
// (at most 1) with a texel kept free at either side (empty, not negative, when narrower), in normalized texture coordinates; answers the
// texture width (a power of two near the strips' total, at most maxWidth).
int LayOutImposterStrips(const std::vector<float>& aspects, int textureHeight, int maxWidth, std::vector<Rectf>& rects);

// How far billboards seen at this pitch (radians) lean: the plane offset 1 - cos(pitch) and the squash
// floor, 0.1 up to 40 degrees and rising smoothly to 1 at 90.
void ImposterSquashValues(float pitch, float& planeOffset, float& squashFloor);

class ImposterRenderTexture
{
public:
    // Makes the texture and its camera when imposters are supported; otherwise nothing.
    explicit ImposterRenderTexture(PPtr<TerrainData> terrainData);
    // Destroys the camera's game object, then the texture.
    ~ImposterRenderTexture();
    ImposterRenderTexture(const ImposterRenderTexture&) = delete;
    ImposterRenderTexture& operator=(const ImposterRenderTexture&) = delete;

    // Redraws the pictures for the camera's pitch and yaw unless the texture exists and was drawn
    // within 0.1 degrees of both. The render manager's current camera is put back afterwards.
    void UpdateImposters(const Camera& camera);
    // The next update redraws.
    void Invalidate();
    // The squash values of the pitch of the last redraw.
    void GetSquashValues(float& planeOffset, float& squashFloor) const;

    bool IsSupported() const { return m_Supported; }
    RenderTexture* GetTexture() const;
    Camera* GetCamera() const;
    // The prototype's strip; an empty rectangle for an index without one.
    Rectf GetRect(int prototype) const;
    const Matrix4x4f& GetCameraToWorld() const { return m_CameraToWorld; }
    float GetLastPitch() const { return m_LastPitch; }
    float GetLastYaw() const { return m_LastYaw; }

    static constexpr int kTextureHeight = 256;
    static constexpr int kMaxTextureWidth = 2048;

private:
    void DrawPictures();

    PPtr<TerrainData> m_TerrainData;
    std::vector<Rectf> m_Rects;
    PPtr<Talmar::GameObject> m_CameraObject;
    PPtr<RenderTexture> m_Texture;
    bool m_Supported = false;
    float m_LastPitch;
    float m_LastYaw;
    Matrix4x4f m_CameraToWorld;
};
