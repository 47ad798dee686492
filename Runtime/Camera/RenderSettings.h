// RenderSettings: the level's lighting look (class 104, manager-context slot 18): fog, ambient light,
// the default skybox material, halo and flare strength, the halo fall-off texture and the default
// spot-light cookie; it owns the scene's light manager and pushes fog and the light textures to the
// device.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <memory>

class LightManager;
class Texture2D;

class RenderSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(RenderSettings, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE(RenderSettings)
public:
    enum FogMode
    {
        kFogLinear = 1,
        kFogExp = 2,
        kFogExp2 = 3,
    };

    RenderSettings(BaseAllocator* allocator, ObjectCreationMode mode);
    ~RenderSettings() override;

    static void InitializeClass();
    static void CleanupClass();

    // ---- Object slots.
    void Reset() override;
    // Binds the attenuation and halo textures, applies fog, turns the device lights off and, unless
    // just read from a file, refreshes every light's halo and flare.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Fog density and halo strength clamped to 0..1.
    void CheckConsistency() override;

    // ---- Fog and ambient; each setter applies the fog again.
    bool GetUseFog() const { return m_Fog; }
    void SetUseFog(bool fog);
    int GetFogMode() const { return m_FogMode; }
    void SetFogMode(int mode);
    float GetFogDensity() const { return m_FogDensity; }
    void SetFogDensity(float density);
    float GetLinearFogStart() const { return m_LinearFogStart; }
    void SetLinearFogStart(float start);
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    void SetLinearFogEnd(float end);
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    void SetFogColor(const ColorRGBAf& color);
    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    void SetAmbientLight(const ColorRGBAf& color);
    // The device's fog vectors (talmar_FogStart, _FogEnd, _FogDensity, _FogColor) and the scene fog
    // mode the passes use: m_FogMode while fog is on, else 0.
    void ApplyFog() const;
    // The scene fog mode ApplyFog hands to the passes.
    int GetSceneFogMode() const { return m_Fog ? m_FogMode : 0; }
    // 0 with fog off, else 1 - exp(-(density^2 * distance^2)).
    float CalcFogFactor(float distance) const;

    // ---- Skybox, halos and flares.
    // The scene's skybox material (the drawing code resolves it).
    const PPtr<Talmar::Material>& GetSkyboxMaterial() const { return m_SkyboxMaterial; }
    void SetSkyboxMaterial(const PPtr<Talmar::Material>& material) { m_SkyboxMaterial = material; }
    float GetHaloStrength() const { return m_HaloStrength; }
    void SetHaloStrength(float strength);
    float GetFlareStrength() const { return m_FlareStrength; }
    void SetFlareStrength(float strength);
    // Every light in memory refreshes its halo and lens flare.
    static void UpdateAllLights();

    // The spot cookie when it resolves, else the built-in "Soft.psd" (looked up once; may be null).
    Texture2D* GetSpotCookie() const;

    // The scene's lights. Lights that attached while no render settings were the scene's join this
    // manager here once these settings are the scene's.
    LightManager& GetLightManager();

private:
    // _HaloFalloff: the halo texture, else the built-in halo fall-off.
    void BindHaloTexture() const;

    std::unique_ptr<LightManager> m_LightManager;
    bool m_Fog;
    ColorRGBAf m_FogColor;
    int m_FogMode;
    float m_FogDensity;
    float m_LinearFogStart;
    float m_LinearFogEnd;
    ColorRGBAf m_AmbientLight;
    PPtr<Talmar::Material> m_SkyboxMaterial;
    float m_HaloStrength;
    float m_FlareStrength;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Texture2D> m_SpotCookie;
};

template <class TransferFunction> void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Fog);
    transfer.Align();
    TRANSFER(m_FogColor);
    TRANSFER(m_FogMode);
    TRANSFER(m_FogDensity);
    TRANSFER(m_LinearFogStart);
    TRANSFER(m_LinearFogEnd);
    TRANSFER(m_AmbientLight);
    TRANSFER(m_SkyboxMaterial);
    TRANSFER(m_HaloStrength);
    TRANSFER(m_FlareStrength);
    TRANSFER(m_HaloTexture);
    TRANSFER(m_SpotCookie);
}

// The scene's render settings (manager-context slot 18); null before a level is loaded.
RenderSettings* GetRenderSettingsPtr();
RenderSettings& GetRenderSettings();
