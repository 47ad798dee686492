// Light: the halo record and the lens-flare slot that follow an enabled, active light.
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"

namespace
{
// Gives the layer as a one-bit mask: layer 5 becomes 32. A component without a game object counts
// as layer 0, mask 1. Layers outside 0 to 31 give 0, since a 32-bit value can't be shifted that
// far.
UInt32 LayerBitOf(const Talmar::Component& component)
{
    const Talmar::GameObject* go = component.GetGameObjectPtr();
    const int layer = go != nullptr ? go->GetLayer() : 0;
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}
} // namespace

// Handle 0 means that no halo record is held. The first call that passes the checks adds one, and
// later calls rewrite that same record.
void Light::UpdateHalo()
{
    HaloManager* manager = GetHaloManagerPtr();
    const Transform* transform = GetTransformPtr();
    if (!m_DrawHalo || !GetEnabled() || !IsActive() || manager == nullptr || transform == nullptr)
    {
        // Without a manager there is nothing to delete from, so the handle is just forgotten.
        if (m_HaloHandle != 0 && manager != nullptr)
            manager->DeleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
        return;
    }
    if (m_HaloHandle == 0)
        m_HaloHandle = manager->AddHalo();
    const RenderSettings* settings = GetRenderSettingsPtr();
    const float strength = settings != nullptr ? settings->GetHaloStrength() : 0.0F;
    // With strength 0.5, intensity 2 and alpha 0.5 the colour is scaled by 0.5, and a range of 10
    // gives size 5. Without render settings the strength is 0, but the record is kept.
    const ColorRGBAf color = m_Color * (strength * m_Intensity * m_Color.a);
    manager->UpdateHalo(m_HaloHandle, transform->GetPosition(), ColorRGBA32::FromColorRGBAf(color), strength * m_Range,
                        LayerBitOf(*this));
}

// Works like UpdateHalo, except that the empty handle here is -1, so 0 is a usable slot.
void Light::UpdateFlare()
{
    Flare* flare = m_Flare.Deref();
    const Transform* transform = GetTransformPtr();
    if (flare == nullptr || !GetEnabled() || !IsActive() || transform == nullptr)
    {
        if (m_FlareHandle != -1)
            GetFlareManager().DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
        return;
    }
    FlareManager& manager = GetFlareManager();
    if (m_FlareHandle == -1)
        m_FlareHandle = manager.AddFlare();
    const bool directional = m_Type == kLightDirectional;
    // For a directional light the position argument carries its world-space forward direction, and
    // the directional flag tells the manager which of the two it gets.
    const Vector3f position = directional ? transform->TransformDirection(Vector3f(0, 0, 1)) : transform->GetPosition();
    const RenderSettings* settings = GetRenderSettingsPtr();
    manager.UpdateFlare(m_FlareHandle, flare, position, directional, settings != nullptr ? settings->GetFlareStrength() : 0.0F,
                        m_Color * m_Intensity, LayerBitOf(*this), 6u);
}

// Resetting both handles makes a second call harmless and lets a later update start with new
// records.
void Light::ReleaseHaloAndFlare()
{
    if (m_HaloHandle != 0)
        if (HaloManager* manager = GetHaloManagerPtr())
            manager->DeleteHalo(m_HaloHandle);
    m_HaloHandle = 0;
    if (m_FlareHandle != -1)
        GetFlareManager().DeleteFlare(m_FlareHandle);
    m_FlareHandle = -1;
}
