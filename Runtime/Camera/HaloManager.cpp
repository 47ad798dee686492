// HaloManager: the halo records, their registration as the queue-3000 renderable and their strip.
#include "Runtime/Camera/HaloManager.h"

#include "Runtime/Camera/BuiltinShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>
#include <cmath>

// Draws glow sprites for the current camera from a list that halos fill through keys. AddHalo
// hands out a key, and UpdateHalo and DeleteHalo find the record by it. Once awake has registered
// the manager, RenderRenderable reserves vertex space for the worst case, lets BuildHaloGeometry
// cull, fade and write one strip in camera space, then commits and draws it. The material is
// shared through a global instance ID.
IMPLEMENT_CLASS(HaloManager)
IMPLEMENT_OBJECT_SERIALIZE(HaloManager)

template <class TransferFunction> void HaloManager::Transfer(TransferFunction& transfer)
{
    // The halo records are not stored; each Halo adds its own when it attaches.
    Super::Transfer(transfer);
}

namespace
{
int gHaloMaterialID = 0;

// Must name the channels HaloVertex lays out, since the chunk acquired with this mask is written
// through that struct.
const uint32_t kHaloChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

inline void PutVertex(HaloVertex*& out, float x, float y, float z, const ColorRGBA32& color, float u, float v)
{
    out->position = Vector3f(x, y, z);
    out->color = color;
    out->uv[0] = u;
    out->uv[1] = v;
    ++out;
}
} // namespace

HaloManager::~HaloManager()
{
    if (m_Registered)
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->RemoveCustomRenderable(this);
}

void HaloManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if (RenderManager* manager = GetRenderManagerPtr())
    {
        // A second awake must not enter it twice.
        manager->RemoveCustomRenderable(this);
        manager->AddCustomRenderable(this, kRenderQueue);
        m_Registered = true;
    }
    // The material is made when the first halo is drawn: a level without halos never looks for the
    // built-in shader (a bundle may have no default resources).
}

Talmar::Material* HaloManager::GetHaloMaterial()
{
    // Looking the ID up each time, rather than keeping a pointer, lets a destroyed material be
    // noticed and made anew.
    if (Talmar::Material* material = dynamic_pptr_cast<Talmar::Material>(Object::IDToPointer(gHaloMaterialID)))
        return material;
    Shader* shader = GetBuiltinShader("Internal-Halo.shader");
    if (shader == nullptr)
        return nullptr;
    Talmar::Material* material = Talmar::Material::CreateMaterial(*shader, 13);
    gHaloMaterialID = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

int HaloManager::AddHalo()
{
    HaloRecord record;
    // Keys rise along the list, so the last plus one is unique among live records. With 1, 2, 3,
    // deleting 3 makes the next key 3 again.
    record.key = m_Halos.empty() ? 1 : m_Halos.back().key + 1;
    m_Halos.push_back(record);
    return record.key;
}

void HaloManager::UpdateHalo(int key, const Vector3f& position, const ColorRGBA32& color, float size, UInt32 layerMask)
{
    for (HaloRecord& record : m_Halos)
        if (record.key == key)
        {
            record.position = position;
            record.color = color;
            record.size = size;
            record.layerMask = layerMask;
            return;
        }
}

void HaloManager::DeleteHalo(int key)
{
    for (auto it = m_Halos.begin(); it != m_Halos.end(); ++it)
        if (it->key == key)
        {
            // Erasing must keep the order: moving the last record into the gap would turn 1, 2, 3
            // into 3, 2 and make the next key a second 3.
            m_Halos.erase(it);
            return;
        }
}

int HaloManager::BuildHaloGeometry(const HaloRecord* halos, int count, const Matrix4x4f& worldToCamera,
                                   UInt32 cullingMask, HaloVertex* out)
{
    // The cap comes before culling, so records past the first 3120 stay undrawn even when earlier
    // ones are skipped.
    count = std::min(count, static_cast<int>(kMaxHalos));
    int drawn = 0;
    for (int i = 0; i < count; ++i)
    {
        const HaloRecord& halo = halos[i];
        const Vector3f c = worldToCamera.MultiplyPoint3(halo.position);
        const float s = halo.size;
        // The camera looks along negative z: with size 5, a centre at z -4 is skipped, as is one
        // behind the camera.
        if (c.z > -s || (halo.layerMask & cullingMask) == 0)
            continue;
        ColorRGBA32 color = halo.color;
        // Size 5 at z -7.5 gives k = 128, so a channel of 128 becomes 64. The skip above keeps k
        // from going negative, and a size of 0 never enters this branch, so nothing divides by
        // zero.
        if (c.z > -2.0F * s)
        {
            // 0 at the halo's size in front of the camera, 255 at twice that.
            const int k = static_cast<int>(std::floor(-255.0F * c.z / s - 255.0F + 0.5F));
            for (int channel = 0; channel < 4; ++channel)
                color[channel] = static_cast<std::uint8_t>((color[channel] * k) >> 8);
        }
        // The centre moves a third of the size towards the camera while the rim stays at c.z,
        // which makes the fan a shallow cone.
        const float cz = c.z + 0.333F * s;
        const float x0 = c.x - s, x1 = c.x + s, y0 = c.y - s, y1 = c.y + s;
        // A fan of eight triangles around the centre, as one stretch of the shared strip; the doubled
        // centres at both ends join it to its neighbours with degenerate triangles.
        PutVertex(out, c.x, c.y, cz, color, 0.5F, 0.5F);
        PutVertex(out, c.x, c.y, cz, color, 0.5F, 0.5F);
        const float rim[9][4] = {{x0, c.y, 0, 0.5F}, {x0, y0, 0, 0},    {c.x, y0, 0.5F, 0}, {x1, y0, 1, 0},  {x1, c.y, 1, 0.5F},
                                 {x1, y1, 1, 1},     {c.x, y1, 0.5F, 1}, {x0, y1, 0, 1},     {x0, c.y, 0, 0.5F}};
        // Nine rim points, the last repeating the first, close the ring. With the centres that
        // makes 2 + 18 + 1 = 21 vertices, which must equal kVerticesPerHalo.
        for (int r = 0; r < 9; ++r)
        {
            PutVertex(out, rim[r][0], rim[r][1], c.z, color, rim[r][2], rim[r][3]);
            PutVertex(out, c.x, c.y, cz, color, 0.5F, 0.5F);
        }
        PutVertex(out, c.x, c.y, cz, color, 0.5F, 0.5F);
        ++drawn;
    }
    return drawn;
}

void HaloManager::RenderRenderable()
{
    if (m_Halos.empty())
        return;
    Talmar::Material* material = GetHaloMaterial();
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (material == nullptr || camera == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO* vbo = device.GetDynamicVBO();
    if (vbo == nullptr)
        return;
    const int count = std::min(static_cast<int>(m_Halos.size()), static_cast<int>(kMaxHalos));
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo->AcquireChunk(kHaloChannels, static_cast<uint32_t>(count * kVerticesPerHalo), 0, kDynamicVBOTriangleStrip,
                           &vertices, &indices))
        return;
    const int drawn = BuildHaloGeometry(m_Halos.data(), count, camera->GetWorldToCameraMatrix(), camera->GetCullingMask(),
                                        static_cast<HaloVertex*>(vertices));
    vbo->CommitChunk(static_cast<uint32_t>(drawn * kVerticesPerHalo), 0);

    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    // The strip is already in camera space, so the camera's view matrix must not apply to it
    // again.
    device.SetViewMatrix(Matrix4x4f());
    if (const ShaderChannelBinding* channels = material->SetPassWithShader(0, material->GetShader(), 0))
        vbo->DrawChunk(*channels, static_cast<uint32_t>(drawn * kTrianglesPerHalo));
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}

HaloManager* GetHaloManagerPtr()
{
    return static_cast<HaloManager*>(GetManagerPtrFromContext(ManagerContext::kHaloManager));
}
