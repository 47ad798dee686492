// QualitySettings: the six named graphics quality levels and the one in force.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"

// One quality level.
struct QualitySetting
{
    DECLARE_SERIALIZE_NO_PPTR(QualitySetting)

    int pixelLightCount = 0;
    int shadows = 0;
    int shadowResolution = 0;
    int shadowProjection = 1;
    int shadowCascades = 1;
    float shadowDistance = 15.0F;
    int blendWeights = 1;
    int textureQuality = 0;
    int anisotropicTextures = 0;
    int antiAliasing = 0;
    bool softParticles = false;
    bool softVegetation = false;
    int vSyncCount = 0;

    // Brings every field into its allowed range.
    void CheckConsistency();
};

template <class TransferFunction> void QualitySetting::Transfer(TransferFunction& transfer)
{
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.SetVersion(2);
    transfer.Transfer(pixelLightCount, "pixelLightCount", kSettingFlag);
    transfer.Transfer(shadows, "shadows", kSettingFlag);
    transfer.Transfer(shadowResolution, "shadowResolution", kSettingFlag);
    transfer.Transfer(shadowProjection, "shadowProjection", kSettingFlag);
    transfer.Transfer(shadowCascades, "shadowCascades", kSettingFlag);
    transfer.Transfer(shadowDistance, "shadowDistance", kSettingFlag);
    transfer.Transfer(blendWeights, "blendWeights", kSettingFlag);
    transfer.Transfer(textureQuality, "textureQuality", kSettingFlag);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", kSettingFlag);
    transfer.Transfer(antiAliasing, "antiAliasing", kSettingFlag);
    transfer.Transfer(softParticles, "softParticles", kSettingFlag);
    transfer.Transfer(softVegetation, "softVegetation", static_cast<TransferMetaFlags>(0x801));
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", kSettingFlag);
    transfer.Align();
}

// Rules shared by the record's consistency check and the setters.
int ClampShadowCascades(int cascades);  // <= 0 -> 1, >= 4 -> 4, 3 -> 2
int ClampBlendWeights(int weights);     // <= 0 -> 1, >= 5 -> 4, 3 -> 2
int ClampAntiAliasing(int samples);     // <= 1 -> 0, 2..3 -> 2, 4..7 -> 4, >= 8 -> 8

// What applying a level does to textures; the texture system installs its functions here
// (anisotropic filtering mode, and the master mip skip count with the reload flag).
struct QualityTextureHooks
{
    void (*setAnisoLimit)(int mode) = nullptr;
    void (*setMasterTextureLimit)(int mipLevelsToSkip, bool reloadTextures) = nullptr;
};
void SetQualityTextureHooks(const QualityTextureHooks& hooks);

class QualitySettings : public GlobalGameManager
{
public:
    REGISTER_DERIVED_CLASS(QualitySettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(QualitySettings)

    enum
    {
        kQualityLevelCount = 6,
    };

    QualitySettings(BaseAllocator* allocator, ObjectCreationMode mode);

    // Fills the default levels.
    void Reset() override;
    // Applies the consistency rules to all six levels, then clamps the current index to 0..5.
    void CheckConsistency() override;
    // Takes the level saved under "TalmarGraphicsQuality" (the current one by default) and applies it.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    int GetCurrentIndex() const { return m_EditorQuality; }
    // Clamps to 0..5; a change is saved in the player preferences and applied.
    void SetCurrentIndex(int level, bool applyExpensiveChanges);
    // Texture limits of the current level; with expensive changes, a framebuffer rebuild when the
    // multisampling or vertical sync differs from the previous level (-1: none to compare).
    void ApplySettings(int previousIndex, bool applyExpensiveChanges);
    // Requests the screen's current resolution again, so the framebuffer is rebuilt.
    void ApplyResolution();

    const QualitySetting& GetCurrent() const { return m_QualitySettings[m_EditorQuality]; }
    const QualitySetting& GetLevel(int index) const { return m_QualitySettings[index]; }
    QualitySetting& GetLevel(int index) { return m_QualitySettings[index]; }

    void SetPixelLightCount(int count);
    // A change of the stored value (after the consistency rules) rebuilds the framebuffer.
    void SetAntiAliasing(int samples);
    void SetVSyncCount(int count);
    void SetSoftVegetation(bool enabled);
    void SetShadowDistance(float distance);
    void SetShadowCascades(int cascades);
    void SetShadowProjection(int projection);

    int m_DefaultStandaloneQuality;
    int m_DefaultWebPlayerQuality;
    int m_DefaultMobileQuality;

private:
    QualitySetting& Current() { return m_QualitySettings[m_EditorQuality]; }
    int ClampedIndex(int level) const;

    int m_EditorQuality; // the current level at run time
    QualitySetting m_QualitySettings[kQualityLevelCount];
};

QualitySettings& GetQualitySettings();
QualitySettings* GetQualitySettingsPtr();
