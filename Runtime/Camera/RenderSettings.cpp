// RenderSettings: defaults and the stored form, fog on the device and in the passes, the global light
// textures, the spot-cookie fallback and the scene's light manager.
#include "Runtime/Camera/RenderSettings.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/RenderSeam.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

// Holds a level's fog, ambient, halo, flare and spot-cookie values and hands them on to the
// drawing side. A fog setter stores its value and runs ApplyFog, which writes the device's fog
// vectors and the scene fog mode; the two strength setters store theirs and refresh the lights.
// Loaded values bypass the setters, so AwakeAfterLoad does the whole push again. The built-in
// cookie's ID is shared by all instances and lasts until CleanupClass.
IMPLEMENT_CLASS_HAS_INIT(RenderSettings)
IMPLEMENT_OBJECT_SERIALIZE(RenderSettings)

namespace
{
// The built-in spot cookie, looked up once (0 until then; -1 when the resources have none).
int gBuiltinSpotCookieID = 0;

struct FogVectorParams
{
    // The indices stay -1 until GetFogVectorParams fills them in.
    int start = -1, end = -1, density = -1, color = -1;
};

const FogVectorParams& GetFogVectorParams()
{
    // A function-local static, so the four look-ups by name run on the first call and later fog
    // changes reuse the indices.
    static const FogVectorParams params = [] {
        FogVectorParams p;
        GetBuiltinVectorParamIndex("talmar_FogStart", &p.start);
        GetBuiltinVectorParamIndex("talmar_FogEnd", &p.end);
        GetBuiltinVectorParamIndex("talmar_FogDensity", &p.density);
        GetBuiltinVectorParamIndex("talmar_FogColor", &p.color);
        return p;
    }();
    return params;
}

// Property names are interned on every use: the shader runtime's clean-up forgets them all.
FastPropertyName LightTextureB0Name() { return FastPropertyName("_LightTextureB0"); }
FastPropertyName HaloFalloffName() { return FastPropertyName("_HaloFalloff"); }

// Raises to 0 first, then cuts at 1: -0.5 gives 0 and 3 gives 1. A NaN passes through, because
// both comparisons with it are false.
float Clamp01(float value) { return std::min(std::max(value, 0.0F), 1.0F); }
} // namespace

// Reset repeats these defaults, so a changed value has to be changed in both places.
RenderSettings::RenderSettings(BaseAllocator* allocator, ObjectCreationMode mode)
    : LevelGameManager(allocator, mode), m_LightManager(std::make_unique<LightManager>()), m_Fog(false),
      m_FogColor(0.5F, 0.5F, 0.5F, 1.0F), m_FogMode(kFogExp2), m_FogDensity(0.01F), m_LinearFogStart(0.0F),
      m_LinearFogEnd(300.0F), m_AmbientLight(0.2F, 0.2F, 0.2F, 1.0F), m_HaloStrength(0.5F), m_FlareStrength(1.0F)
{
}

// Defaulted here rather than in the header, where LightManager is only declared: unique_ptr needs
// the complete type to delete it.
RenderSettings::~RenderSettings() = default;

void RenderSettings::InitializeClass()
{
    // Interned at start-up, before any pass asks for them.
    LightTextureB0Name();
    HaloFalloffName();
}

// Makes the next GetSpotCookie look the texture up again instead of using an ID from before the
// clean-up.
void RenderSettings::CleanupClass() { gBuiltinSpotCookieID = 0; }

// Restores the constructor's values and empties the three asset references. The light manager is
// left alone, so the lights it holds stay with it.
void RenderSettings::Reset()
{
    Super::Reset();
    m_Fog = false;
    m_FogColor = ColorRGBAf(0.5F, 0.5F, 0.5F, 1.0F);
    m_FogMode = kFogExp2;
    m_FogDensity = 0.01F;
    m_LinearFogStart = 0.0F;
    m_LinearFogEnd = 300.0F;
    m_AmbientLight = ColorRGBAf(0.2F, 0.2F, 0.2F, 1.0F);
    m_SkyboxMaterial = PPtr<Talmar::Material>();
    m_HaloStrength = 0.5F;
    m_FlareStrength = 1.0F;
    m_HaloTexture = PPtr<Texture2D>();
    m_SpotCookie = PPtr<Texture2D>();
}

void RenderSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if (Texture2D* attenuation = GetBuiltinAttenuationTexture())
        Lumenform::GetGlobalProperties().SetTexture(LightTextureB0Name(), attenuation);
    // Loading fills the fields directly through Transfer, so nothing has pushed the new fog yet.
    ApplyFog();
    BindHaloTexture();
    if (GfxDevice* device = GetGfxDevicePtr())
        device->DisableLights(0);
    if ((mode & kDidLoadFromDisk) == 0)
        UpdateAllLights();
}

// A stored density of 2.5 becomes 1 here; the linear range and the colours are kept as they are.
void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_FogDensity = Clamp01(m_FogDensity);
    m_HaloStrength = Clamp01(m_HaloStrength);
}

// ---- Fog and ambient.

void RenderSettings::ApplyFog() const
{
    // Only the vectors need a device; the scene fog mode below is set without one too.
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        const FogVectorParams& p = GetFogVectorParams();
        BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
        // Each single value is spread over all four components, so any component reads the same;
        // only the colour uses them separately.
        values.SetVectorParam(p.start, Vector4f(m_LinearFogStart, m_LinearFogStart, m_LinearFogStart, m_LinearFogStart));
        values.SetVectorParam(p.end, Vector4f(m_LinearFogEnd, m_LinearFogEnd, m_LinearFogEnd, m_LinearFogEnd));
        values.SetVectorParam(p.density, Vector4f(m_FogDensity, m_FogDensity, m_FogDensity, m_FogDensity));
        values.SetVectorParam(p.color, Vector4f(m_FogColor.r, m_FogColor.g, m_FogColor.b, m_FogColor.a));
    }
    Lumenform::SetSceneFogMode(GetSceneFogMode());
}

float RenderSettings::CalcFogFactor(float distance) const
{
    // With density 0.01 and distance 100 the exponent is -(0.0001 * 10000) = -1, so the factor is
    // 1 - 0.368, about 0.632.
    if (!m_Fog)
        return 0.0F;
    return 1.0F - std::exp(-(m_FogDensity * m_FogDensity * distance * distance));
}

void RenderSettings::SetUseFog(bool fog)
{
    // m_FogMode is kept while fog is off: with mode 3 the passes get 0 now and 3 again once fog is
    // switched back on.
    m_Fog = fog;
    ApplyFog();
}

void RenderSettings::SetFogMode(int mode)
{
    m_FogMode = mode;
    ApplyFog();
}

void RenderSettings::SetFogDensity(float density)
{
    m_FogDensity = density;
    ApplyFog();
}

void RenderSettings::SetLinearFogStart(float start)
{
    m_LinearFogStart = start;
    ApplyFog();
}

void RenderSettings::SetLinearFogEnd(float end)
{
    m_LinearFogEnd = end;
    ApplyFog();
}

void RenderSettings::SetFogColor(const ColorRGBAf& color)
{
    m_FogColor = color;
    ApplyFog();
}

void RenderSettings::SetAmbientLight(const ColorRGBAf& color)
{
    m_AmbientLight = color;
    ApplyFog();
}

// ---- Skybox, halos and flares.

void RenderSettings::SetHaloStrength(float strength)
{
    m_HaloStrength = strength;
    UpdateAllLights();
}

void RenderSettings::SetFlareStrength(float strength)
{
    m_FlareStrength = strength;
    UpdateAllLights();
}

// Finds the lights by object type, not through a light manager, so it needs no settings object.
// Each call searches again, so the cost grows with the number of lights.
void RenderSettings::UpdateAllLights()
{
    std::vector<Light*> lights;
    Object::FindObjectsOfType(&lights);
    for (Light* light : lights)
    {
        light->UpdateHalo();
        light->UpdateFlare();
    }
}

void RenderSettings::BindHaloTexture() const
{
    Texture2D* texture = m_HaloTexture;
    // With neither a texture of its own nor a built-in one, the global property keeps what it had.
    if (texture == nullptr)
        texture = GetBuiltinHaloTexture();
    if (texture != nullptr)
        Lumenform::GetGlobalProperties().SetTexture(HaloFalloffName(), texture);
}

Texture2D* RenderSettings::GetSpotCookie() const
{
    if (Texture2D* cookie = m_SpotCookie)
        return cookie;
    if (gBuiltinSpotCookieID == 0)
    {
        Texture2D* builtin = GetBuiltinResourceManager().GetResource<Texture2D>("Soft.psd");
        // A failed look-up is stored as -1, so that it is not tried again on each call.
        gBuiltinSpotCookieID = builtin != nullptr ? builtin->GetInstanceID() : -1;
    }
    if (gBuiltinSpotCookieID == -1)
        return nullptr;
    // Resolved from the ID on each call, so no raw texture pointer is held between calls.
    return dynamic_pptr_cast<Texture2D>(Object::IDToPointer(gBuiltinSpotCookieID));
}

LightManager& RenderSettings::GetLightManager()
{
    // Pending lights go only to the scene's current settings; another instance returns its manager
    // without claiming them.
    if (this == GetRenderSettingsPtr())
        m_LightManager->AdoptPendingLights();
    return *m_LightManager;
}

RenderSettings* GetRenderSettingsPtr()
{
    return static_cast<RenderSettings*>(GetManagerPtrFromContext(ManagerContext::kRenderSettings));
}

// Dereferences without a check, so call it only once a level has its settings; otherwise test
// GetRenderSettingsPtr.
RenderSettings& GetRenderSettings() { return *GetRenderSettingsPtr(); }
