// Light: the light component: its stored description (type, colour, intensity, range, spot angle,
// cookie, shadows, render and baking modes), the values derived from it (world-to-light matrix,
// position, light texture, keyword, fixed-function record) and its entry in the scene's light manager.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/BitField.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <vector>

class LightManager;
class Texture;

// A light's shadow description. Only the type is used for rendering here (a shadowed light ranks
// higher); the rest is stored, clamped and kept for the shadow renderer.
struct ShadowSettings
{
    DECLARE_SERIALIZE_NO_PPTR(ShadowSettings)
    int m_Type = 0; // 0 no shadows
    int m_Resolution = -1;
    float m_Strength = 1.0F;
    float m_Bias = 0.05F;
    float m_Softness = 4.0F;
    float m_SoftnessFade = 1.0F;
};

template <class TransferFunction> void ShadowSettings::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Type);
    TRANSFER(m_Resolution);
    TRANSFER(m_Strength);
    TRANSFER(m_Bias);
    TRANSFER(m_Softness);
    TRANSFER(m_SoftnessFade);
}

class Light : public Behaviour
{
    REGISTER_DERIVED_CLASS(Light, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Light)
public:
    enum LightType
    {
        kLightSpot = 0,
        kLightDirectional = 1,
        kLightPoint = 2,
    };
    enum RenderMode
    {
        kRenderAuto = 0,
        kRenderImportant = 1,    // always per pixel
        kRenderNotImportant = 2, // per vertex or in the spherical harmonics
    };
    enum LightmappingMode
    {
        kLightmappingRealtimeOnly = 0,
        kLightmappingAuto = 1,
        kLightmappingBakedOnly = 2,
    };
    // How _LightMatrix0 is made for the light.
    enum MatrixKind
    {
        kMatrixSpot = 0,
        kMatrixPoint = 1,
        kMatrixDirectionalCookie = 2,
        kMatrixNone = 3,
    };
    // The light keywords, in the order the keyword registry gives them their first indices.
    enum LightKeyword
    {
        kKeywordSpot = 0,
        kKeywordDirectional = 1,
        kKeywordDirectionalCookie = 2,
        kKeywordPoint = 3,
        kKeywordPointCookie = 4,
        kLightKeywordCount = 5,
    };

    Light(BaseAllocator* allocator, ObjectCreationMode mode);
    // Leaves the light manager.
    ~Light() override;

    static void InitializeClass();
    static void CleanupClass() {}

    // ---- Object and behaviour slots.
    void Reset() override;
    // Refreshes an enabled light on an active game object that was not just read from a file, then
    // always rebuilds the derived values.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Drops cookies the light type cannot use (a point light needs a cube map, the others a flat
    // texture, a spot light a square one) and clamps range, spot angle, cookie size and shadows.
    void CheckConsistency() override;
    // Enters the scene's light manager (or waits for one when the scene has no render settings yet).
    void AttachToManager() override;
    void DetachFromManager() override;
    // The transform moved: matrix, position, manager entry and derived values follow.
    void TransformChanged();

    // ---- Stored properties.
    int GetType() const { return m_Type; }
    // Invalidates the vertex record, rebuilds the derived values and re-scores the main light.
    void SetType(int type);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetIntensity() const { return m_Intensity; }
    // Clamped to 0..8.
    void SetIntensity(float intensity);
    float GetRange() const { return m_Range; }
    void SetRange(float range);
    float GetSpotAngle() const { return m_SpotAngle; }
    void SetSpotAngle(float angle);
    float GetCookieSize() const { return m_CookieSize; }
    const PPtr<Texture>& GetCookie() const { return m_Cookie; }
    // Stores the reference, then checks it and rebuilds the derived values.
    void SetCookie(const PPtr<Texture>& cookie);
    int GetShadows() const { return m_Shadows.m_Type; }
    void SetShadows(int type);
    const ShadowSettings& GetShadowSettings() const { return m_Shadows; }
    // Stored as given; the shadow renderer reads them.
    void SetShadowStrength(float value) { m_Shadows.m_Strength = value; }
    void SetShadowBias(float value) { m_Shadows.m_Bias = value; }
    void SetShadowSoftness(float value) { m_Shadows.m_Softness = value; }
    void SetShadowSoftnessFade(float value) { m_Shadows.m_SoftnessFade = value; }
    const PPtr<Flare>& GetFlare() const { return m_Flare; }
    void SetFlare(const PPtr<Flare>& flare);
    bool GetDrawHalo() const { return m_DrawHalo; }
    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode);
    UInt32 GetCullingMask() const { return m_CullingMask.m_Bits; }
    void SetCullingMask(UInt32 mask);
    int GetLightmappingMode() const { return m_Lightmapping; }
    void SetLightmappingMode(int mode) { m_Lightmapping = mode; }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    void SetActuallyLightmapped(bool baked) { m_ActuallyLightmapped = baked; }
    // The baking that applies: the lightmapping mode when the light was baked, else realtime only.
    int GetBakedMode() const { return m_ActuallyLightmapped ? m_Lightmapping : kLightmappingRealtimeOnly; }

    // ---- Derived state.
    const Matrix4x4f& GetWorldToLightMatrix() const { return m_WorldToLightMatrix; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    // The transform's forward axis (direction (0, 0, 1) in world space).
    Vector3f GetForwardAxis() const;
    // The cookie, the attenuation texture of a point light or the default spot cookie; may be null.
    Texture* GetLightTexture() const;
    // The light has a usable cookie (derived values already checked).
    bool HasCookie() const { return m_HasCookie; }
    int GetMatrixKind() const { return m_MatrixKind; }
    int GetKeyword() const { return m_Keyword; }
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    int GetLightManagerIndex() const { return m_LightManagerIndex; }
    // The manager holding the light's entry; null when it has none.
    LightManager* GetLightManager() const { return m_LightManager; }

    // ---- Drawing helpers.
    // The fixed-function record of the light's type; another type logs "Unsupported light type" and
    // leaves position and direction as they were.
    void ComputeVertexLight(VertexLightData& data) const;
    const VertexLightData& GetVertexLightData();
    // Device light i from the (lazily rebuilt) record.
    void SetupVertexLight(int index);
    // _LightColor0 = colour * intensity * fade; the light texture bound as _LightTexture0.
    void SetupPixelLightColor(float fade);
    // _LightMatrix0 from the world-to-light matrix (a light without matrix writes nothing).
    void SetupLightMatrix() const;
    // The light's keyword replaces the light keywords of the global keyword set.
    void SetLightKeyword() const;

    // ---- Halo and lens flare: while the light is enabled and active, a halo record (with its halo
    // switch on) and a flare slot (with a flare) follow it; otherwise it holds neither.
    void UpdateHalo();
    void UpdateFlare();
    void ReleaseHaloAndFlare();
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }

    // ---- Light manager bookkeeping (LightManager only).
    void SetLightManagerEntry(LightManager* manager, int index)
    {
        m_LightManager = manager;
        m_LightManagerIndex = index;
    }

private:
    // Position and world-to-light matrix from the transform (scale ignored).
    void CopyTransform();
    // Light texture, matrix kind, keyword and spot cotangent from the stored values.
    void Precalc();
    // After a change of type, colour or intensity.
    void ChangedLook();
    // The manager entry follows the stored values (after a move or a change of range).
    void RefreshManagerEntry();

    int m_Type;
    ColorRGBAf m_Color;
    float m_Intensity;
    float m_Range;
    float m_SpotAngle;
    float m_CookieSize;
    ShadowSettings m_Shadows;
    PPtr<Texture> m_Cookie;
    bool m_DrawHalo;
    bool m_ActuallyLightmapped;
    PPtr<Flare> m_Flare;
    int m_RenderMode;
    BitField m_CullingMask;
    int m_Lightmapping;

    Matrix4x4f m_WorldToLightMatrix;
    Vector3f m_WorldPosition;
    PPtr<Texture> m_LightTexture;
    bool m_HasCookie = false;
    int m_MatrixKind = kMatrixNone;
    int m_Keyword = kKeywordPoint;
    float m_CotanHalfSpotAngle = 0.0F;
    LightManager* m_LightManager = nullptr;
    int m_LightManagerIndex = -1;
    int m_HaloHandle = 0;  // 0: none
    int m_FlareHandle = -1; // -1: none
    VertexLightData m_VertexLightData;
    bool m_VertexLightDataValid = false;
};

template <class TransferFunction> void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    TRANSFER(m_Type);
    TRANSFER(m_Color);
    TRANSFER(m_Intensity);
    TRANSFER(m_Range);
    TRANSFER(m_SpotAngle);
    TRANSFER(m_CookieSize);
    TRANSFER(m_Shadows);
    TRANSFER(m_Cookie);
    TRANSFER(m_DrawHalo);
    TRANSFER(m_ActuallyLightmapped);
    transfer.Align();
    TRANSFER(m_Flare);
    TRANSFER(m_RenderMode);
    TRANSFER(m_CullingMask);
    TRANSFER(m_Lightmapping);
}

// The scripting call that sets vertex lights directly: device ambient from the render settings at
// half strength, each non-null light into the next device light (up to the device's fixed-function
// light count), the remaining device lights off.
void GraphicsSetupVertexLights(const std::vector<Light*>& lights);
