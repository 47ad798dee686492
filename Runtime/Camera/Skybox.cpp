// Skybox: the camera's own skybox material, and the drawing of a skybox around a camera.
#include "Runtime/Camera/Skybox.h"

#include "External/lumenform/Library/IntShader.h"
#include "External/lumenform/Library/SubShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/DeviceHelpers.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <cstring>

IMPLEMENT_CLASS(Skybox)
IMPLEMENT_OBJECT_SERIALIZE(Skybox)

template <class TransferFunction> void Skybox::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_CustomSkybox);
}

Talmar::Material* Skybox::GetMaterial() const
{
    return m_CustomSkybox.Deref();
}

void Skybox::SetMaterial(Talmar::Material* material) { m_CustomSkybox = PPtr<Talmar::Material>(material); }

const float kSkyboxQuads[7][4][5] = {
    {{-1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}, {1, -1, 1, 1, 0}, {-1, -1, 1, 0, 0}},
    {{1, 1, -1, 0, 1}, {-1, 1, -1, 1, 1}, {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0}},
    {{1, 1, 1, 0, 1}, {1, 1, -1, 1, 1}, {1, -1, -1, 1, 0}, {1, -1, 1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {-1, 1, 1, 1, 1}, {-1, -1, 1, 1, 0}, {-1, -1, -1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1}, {1, 1, 1, 1, 0}, {-1, 1, 1, 0, 0}},
    {{-1, -1, 1, 0, 1}, {1, -1, 1, 1, 1}, {1, -1, -1, 1, 0}, {-1, -1, -1, 0, 0}},
    {{1, 1, -1, 0, 1}, {-1, 1, -1, 1, 1}, {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0}},
};

namespace
{
const uint32_t kSkyboxChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);

// One quad of the table through the dynamic buffer with the pass applied; nothing when the buffer
// refuses the chunk or the pass gives no channels.
void DrawSkyboxQuad(Talmar::Material& material, Shader* shader, int quad, int pass)
{
    DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
    if (vbo == nullptr)
        return;
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo->AcquireChunk(kSkyboxChannels, 4, 0, kDynamicVBOQuads, &vertices, &indices))
        return;
    std::memcpy(vertices, kSkyboxQuads[quad], sizeof(kSkyboxQuads[quad]));
    vbo->CommitChunk(4, 0);
    if (const ShaderChannelBinding* channels = material.SetPassWithShader(pass, shader, 0))
        vbo->DrawChunk(*channels, 2);
}
} // namespace

void RenderSkybox(Talmar::Material* material, const Camera& camera)
{
    if (material == nullptr)
        return;
    Shader* shader = material->GetShader();
    GfxDevice& device = GetGfxDevice();
    DeviceMatricesState saved;
    saved.Save();

    const float nearPlane = camera.GetNear() * 0.01F;
    const float size = camera.GetFar() * 10.0F;
    // A projection without far plane, so the box of any size lies in front of it.
    Matrix4x4f projection;
    if (camera.GetOrthographic())
        projection.SetIdentity();
    else
        camera.GetProjectionMatrixForNear(nearPlane, projection);
    projection.Get(2, 2) = -0.999999F;
    projection.Get(3, 2) = -1.0F;
    projection.Get(2, 3) = -1.999999F * nearPlane;
    device.SetProjectionMatrix(projection);

    Matrix4x4f world;
    world.SetScale(Vector3f(size, size, size));
    world.SetPosition(camera.GetPosition());
    device.SetWorldMatrix(world);

    const Lumenform::IntShader* parsed = shader != nullptr ? shader->GetLumenformShader() : nullptr;
    const bool sixPasses = parsed != nullptr && !parsed->subShaders.empty() && parsed->subShaders[0]->GetPassCount() == 6;
    if (sixPasses)
    {
        for (int face = 0; face < 6; ++face)
            DrawSkyboxQuad(*material, shader, face, face);
    }
    else
    {
        device.SetViewMatrix(Matrix4x4f());
        Matrix4x4f scale;
        scale.SetScale(Vector3f(size, size, size));
        device.SetWorldMatrix(scale);
        DrawSkyboxQuad(*material, shader, 6, 0);
    }
    saved.Restore();
}
