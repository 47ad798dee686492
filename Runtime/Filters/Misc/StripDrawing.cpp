// StripDrawing: the world-point scratch array and the eye-space draw of a camera-facing strip.
#include "Runtime/Filters/Misc/StripDrawing.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"

namespace
{
// Position, colour and first texture coordinate.
const uint32_t kStripChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
} // namespace

// 166 points still fit the inline array; 167 go to the heap. For small counts Get() points into
// this object, so the pointer must not outlive it.
StripPointScratch::StripPointScratch(int count) : m_Points(m_Stack)
{
    if (count > kStackPoints)
    {
        m_Heap = std::make_unique<Vector3f[]>(static_cast<size_t>(count));
        m_Points = m_Heap.get();
    }
}

bool DrawCameraFacingStrip(LineParameters& parameters, const Vector3f* points, int count,
                           const ShaderChannelBinding& channels)
{
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO* vbo = device.GetDynamicVBO();
    // Checked before a chunk is acquired, so this return leaves nothing to commit.
    if (camera == nullptr || vbo == nullptr || count < 2)
        return false;
    const uint32_t vertexCount = static_cast<uint32_t>(count) * 2;
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo->AcquireChunk(kStripChannels, vertexCount, 0, kDynamicVBOTriangleStrip, &vertices, &indices))
        return false;
    parameters.outVertices = static_cast<StripVertex*>(vertices);
    parameters.worldToCamera = camera->GetWorldToCameraMatrix();
    BuildCameraFacingStrip(parameters, points, count);
    // The chunk's memory is given back by the commit, so the parameters must not go on pointing at
    // it.
    parameters.outVertices = nullptr;
    vbo->CommitChunk(vertexCount, 0);

    const Matrix4x4f savedView = device.GetViewMatrix();
    // The vertices were already built in eye space; the camera's view matrix would transform them
    // a second time.
    device.SetViewMatrix(Matrix4x4f());
    // A strip of n vertices has n - 2 triangles: 5 points give 10 vertices and 8 triangles.
    vbo->DrawChunk(channels, vertexCount - 2);
    device.SetViewMatrix(savedView);
    return true;
}
