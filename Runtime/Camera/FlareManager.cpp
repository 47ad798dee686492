// FlareManager: the slots, the per-camera fades, the visibility test and the drawing of the flares.
#include "Runtime/Camera/FlareManager.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Camera/BuiltinShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>

namespace
{
// Keeps a table of flare slots shared between cameras and, for each registered camera, one fade
// value per slot. A camera takes part only between AddCamera and RemoveCamera. RenderFlares first
// lets UpdateVisibility move that camera's fades towards shown or hidden, then draws the used
// slots whose fade is above 0. Fade lists are kept parallel to the slot table, so AddFlare has to
// extend both together.
int gFlareMaterialID = 0;

Talmar::Material* GetFlareMaterial()
{
    // Held by ID, so a destroyed material resolves to null and the next GetFlareManager call tries
    // to make a new one.
    return dynamic_pptr_cast<Talmar::Material>(Object::IDToPointer(gFlareMaterialID));
}

void MakeFlareMaterial()
{
    if (GetFlareMaterial() != nullptr)
        return;
    if (Shader* shader = GetBuiltinShader("Internal-Flare.shader"))
        if (Talmar::Material* material = Talmar::Material::CreateMaterial(*shader, 13))
            gFlareMaterialID = material->GetInstanceID();
}
} // namespace

FlareManager& GetFlareManager()
{
    static FlareManager manager;
    MakeFlareMaterial();
    return manager;
}

int FlareManager::AddFlare()
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (!m_Slots[i].used)
        {
            m_Slots[i].used = true;
            // The slot still carries the fades of its former flare; clearing them lets the new one
            // fade in from nothing.
            for (auto& entry : m_Fades)
                entry.second[i] = 0.0F;
            return static_cast<int>(i);
        }
    m_Slots.push_back(FlareRecord());
    for (auto& entry : m_Fades)
        entry.second.push_back(0.0F);
    return static_cast<int>(m_Slots.size() - 1);
}

void FlareManager::UpdateFlare(int slot, Flare* flare, const Vector3f& position, bool directional, float brightness,
                               const ColorRGBAf& color, UInt32 layerMask, UInt32 ignoreMask)
{
    if (slot < 0 || slot >= static_cast<int>(m_Slots.size()))
        return;
    FlareRecord& record = m_Slots[slot];
    record.flare = PPtr<Flare>(flare);
    record.position = position;
    record.directional = directional;
    record.brightness = brightness;
    record.color = color;
    record.layerMask = layerMask;
    record.ignoreMask = ignoreMask;
}

void FlareManager::DeleteFlare(int slot)
{
    // The slot is marked free and not erased, so the indices of other flares stay valid.
    if (slot >= 0 && slot < static_cast<int>(m_Slots.size()))
        m_Slots[slot].used = false;
}

void FlareManager::AddCamera(Camera& camera)
{
    std::vector<float>& fades = m_Fades[camera.GetInstanceID()];
    fades.clear();
    fades.resize(m_Slots.size(), 0.0F);
}

void FlareManager::RemoveCamera(Camera& camera) { m_Fades.erase(camera.GetInstanceID()); }

const std::vector<float>* FlareManager::GetFades(const Camera& camera) const
{
    auto it = m_Fades.find(camera.GetInstanceID());
    return it != m_Fades.end() ? &it->second : nullptr;
}

void FlareManager::UpdateVisibility(Camera& camera)
{
    auto it = m_Fades.find(camera.GetInstanceID());
    if (it == m_Fades.end())
        return;
    std::vector<float>& fades = it->second;
    const TimeManager* time = GetTimeManagerPtr();
    // In play a full fade in takes a third of a second and a fade out two thirds: with a delta of
    // 0.02 the steps are 0.06 and 0.03. Outside play a step of 3 completes either fade in one
    // update.
    const float fadeIn = IsWorldPlaying() && time != nullptr ? 3.0F * time->GetDeltaTime() : 3.0F;
    const float fadeOut = fadeIn * 0.5F;
    GameManager* physics = GetManagerPtrFromContext(ManagerContext::kPhysicsManager);
    const Vector3f cameraPosition = camera.GetPosition();
    for (size_t i = 0; i < m_Slots.size() && i < fades.size(); ++i)
    {
        const FlareRecord& record = m_Slots[i];
        if (!record.used || (record.layerMask & ~record.ignoreMask) == 0)
            continue;
        // For a directional flare, position acts as a direction pointing away from the source, so
        // the source is looked for against it, starting at the camera.
        const Vector3f source = record.directional ? cameraPosition - record.position : record.position;
        const Vector3f v = camera.WorldToViewportPoint(source);
        float target = 1.0F;
        // The negated comparisons make a NaN coordinate count as hidden. The far plane limits only
        // flares that have a real position.
        if ((!record.directional && !(v.z < camera.GetFar())) || !(v.x > 0.0F && v.x < 1.0F) || !(v.y > 0.0F && v.y < 1.0F))
            target = 0.0F;
        else if (physics != nullptr)
        {
            const Vector3f end = record.directional ? cameraPosition - record.position * 10000.0F : record.position;
            // The inverted mask leaves the ignored layers out of the test, so objects on them do
            // not hide the flare.
            if (physics->IsLineOfSightBlocked(cameraPosition, end, static_cast<int>(~record.ignoreMask)))
                target = 0.0F;
        }
        float& fade = fades[i];
        if (fade < target)
            fade = std::min(fade + fadeIn, 1.0F);
        else if (fade > target)
            fade = std::max(fade - fadeOut, 0.0F);
    }
}

void FlareManager::RenderFlares(Camera& camera)
{
    Talmar::Material* material = GetFlareMaterial();
    if (material == nullptr || material->GetShader() == nullptr)
        return;
    if (m_Fades.find(camera.GetInstanceID()) == m_Fades.end())
        return;
    const float twoNear = 2.0F * camera.GetNear();
    UpdateVisibility(camera);
    const std::vector<float>& fades = m_Fades[camera.GetInstanceID()];

    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    // Flare::Render takes camera-space positions, which are computed below, so the device must not
    // apply the view a second time.
    device.SetViewMatrix(Matrix4x4f());
    const Matrix4x4f& worldToCamera = camera.GetWorldToCameraMatrix();
    static const FastPropertyName flareTexture("_FlareTexture");
    const ShaderChannelBinding* channels = nullptr;
    bool first = true;
    Texture* previous = nullptr;
    for (size_t i = 0; i < m_Slots.size() && i < fades.size(); ++i)
    {
        const FlareRecord& record = m_Slots[i];
        if (!record.used || fades[i] <= 0.0F)
            continue;
        Flare* flare = record.flare.Deref();
        if (flare == nullptr)
            continue;
        // A direction is rotated but not translated, then placed at twice the near distance: 0.6
        // for a near plane of 0.3 and a unit direction. Quad size follows depth, so this choice
        // does not alter the apparent size.
        const Vector3f p = record.directional ? worldToCamera.MultiplyVector3(record.position * -twoNear)
                                              : worldToCamera.MultiplyPoint3(record.position);
        Texture* texture = flare->GetTexture();
        // The separate flag is needed because previous starts as null, which would match a flare
        // without a texture and leave channels unset.
        if (first || texture != previous)
        {
            Lumenform::GetGlobalProperties().SetTexture(flareTexture, texture);
            channels = material->SetPassWithShader(0, material->GetShader(), 0);
            previous = texture;
            first = false;
        }
        if (channels != nullptr)
            flare->Render(p, fades[i] * record.brightness, record.color, *channels);
    }
    // The view goes first because setting it resets the world matrix.
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}
