// QualitySettings: default levels, consistency rules, level changes and their application.
#include "Runtime/Misc/QualitySettings.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/Misc/PlayerPrefs.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>

namespace
{
// Keeps a fixed set of quality records and the index of the one in use, and passes the effects of
// a level on to textures and the screen. The defaults come from one table, used by both the
// constructor and Reset. SetCurrentIndex clamps the index, saves it in the player preferences and
// calls ApplySettings; AwakeAfterLoad lets the saved preference override the loaded index. The
// setters edit the current record in place, and those for anti-aliasing and vertical sync also
// request the resolution again when the value changes. Texture limits go through optional hooks.
const char kQualityPrefsKey[] = "TalmarGraphicsQuality";
// Transfer also uses these as the stored names of the records, so renaming one cuts that level off
// from existing data. The order matches the rows of the defaults table.
const char* const kLevelNames[QualitySettings::kQualityLevelCount] = {"Fastest", "Fast",      "Simple",
                                                                      "Good",    "Beautiful", "Fantastic"};
QualityTextureHooks gTextureHooks;

int Clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

void FillDefaultLevels(QualitySetting* levels)
{
    struct Row
    {
        int pixelLights, shadows, shadowResolution, shadowProjection, shadowCascades;
        float shadowDistance;
        int blendWeights, textureQuality, anisotropic, antiAliasing, vSync;
        bool softParticles, softVegetation;
    };
    // Values are matched to Row's fields by position, so both must be reordered together. The
    // fourth row, index 3, reads as 2 pixel lights, shadows 2, shadow resolution 1, projection 1,
    // 2 cascades, distance 40, 2 blend weights, texture quality 0, anisotropic 1, anti-aliasing 0
    // and vSync 1. The rows already lie within the ranges of CheckConsistency.
    static const Row kRows[QualitySettings::kQualityLevelCount] = {
        {0, 0, 0, 1, 1, 15, 1, 1, 0, 0, 0, false, false},
        {0, 0, 0, 1, 1, 20, 2, 0, 0, 0, 0, false, false},
        {1, 1, 0, 1, 1, 20, 2, 0, 1, 0, 0, false, false},
        {2, 2, 1, 1, 2, 40, 2, 0, 1, 0, 1, false, true},
        {3, 2, 2, 1, 2, 70, 4, 0, 2, 2, 1, true, true},
        {4, 2, 2, 1, 4, 150, 4, 0, 2, 2, 1, true, true},
    };
    for (int i = 0; i < QualitySettings::kQualityLevelCount; ++i)
    {
        const Row& r = kRows[i];
        QualitySetting& q = levels[i];
        q.pixelLightCount = r.pixelLights;
        q.shadows = r.shadows;
        q.shadowResolution = r.shadowResolution;
        q.shadowProjection = r.shadowProjection;
        q.shadowCascades = r.shadowCascades;
        q.shadowDistance = r.shadowDistance;
        q.blendWeights = r.blendWeights;
        q.textureQuality = r.textureQuality;
        q.anisotropicTextures = r.anisotropic;
        q.antiAliasing = r.antiAliasing;
        q.vSyncCount = r.vSync;
        q.softParticles = r.softParticles;
        q.softVegetation = r.softVegetation;
    }
}
} // namespace

// Yields 1, 2 or 4: 0 becomes 1, 3 drops to 2 and 9 becomes 4.
int ClampShadowCascades(int cascades)
{
    if (cascades <= 0)
        return 1;
    if (cascades >= 4)
        return 4;
    return cascades == 3 ? 2 : cascades;
}

// Yields 1, 2 or 4, with 3 dropping to 2; 4 itself passes through the last line.
int ClampBlendWeights(int weights)
{
    if (weights <= 0)
        return 1;
    if (weights >= 5)
        return 4;
    return weights == 3 ? 2 : weights;
}

// Rounds down to 0, 2, 4 or 8: 1 gives 0, 3 gives 2, 7 gives 4 and 16 gives 8.
int ClampAntiAliasing(int samples)
{
    if (samples <= 1)
        return 0;
    if (samples <= 3)
        return 2;
    if (samples <= 7)
        return 4;
    return 8;
}

// Out-of-range values are repaired, not rejected, and a second run changes nothing, so it can be
// called after any edit.
void QualitySetting::CheckConsistency()
{
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = Clamp(shadows, 0, 2);
    shadowResolution = Clamp(shadowResolution, 0, 3);
    shadowProjection = Clamp(shadowProjection, 0, 1);
    shadowCascades = ClampShadowCascades(shadowCascades);
    if (shadowDistance < 0.0F)
        shadowDistance = 0.0F;
    blendWeights = ClampBlendWeights(blendWeights);
    textureQuality = Clamp(textureQuality, 0, 3);
    anisotropicTextures = Clamp(anisotropicTextures, 0, 3);
    antiAliasing = ClampAntiAliasing(antiAliasing);
    vSyncCount = Clamp(vSyncCount, 0, 2);
}

void SetQualityTextureHooks(const QualityTextureHooks& hooks)
{
    // Storing the hooks calls none of them; they first take effect at the next ApplySettings.
    gTextureHooks = hooks;
}

QualitySettings::QualitySettings(BaseAllocator* allocator, ObjectCreationMode mode) : Super(allocator, mode)
{
    // The defaults are Reset's; they are filled here too so that no field is ever left undefined.
    m_DefaultStandaloneQuality = 3;
    m_DefaultWebPlayerQuality = 3;
    m_DefaultMobileQuality = 2;
    m_EditorQuality = 3;
    FillDefaultLevels(m_QualitySettings);
}

void QualitySettings::Reset()
{
    Super::Reset();
    m_DefaultStandaloneQuality = 3;
    m_DefaultWebPlayerQuality = 3;
    m_DefaultMobileQuality = 2;
    m_EditorQuality = 3;
    FillDefaultLevels(m_QualitySettings);
}

int QualitySettings::ClampedIndex(int level) const
{
    return Clamp(level, 0, kQualityLevelCount - 1);
}

void QualitySettings::CheckConsistency()
{
    Super::CheckConsistency();
    for (QualitySetting& level : m_QualitySettings)
        level.CheckConsistency();
    // This index selects a record, so it must stay inside the array. The default indices are left
    // as they are here; Transfer clamps the mobile one when it uses it.
    m_EditorQuality = ClampedIndex(m_EditorQuality);
}

void QualitySettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // The loaded index serves only as the fallback when no preference is saved. The clamp covers a
    // saved number outside the present levels.
    m_EditorQuality = ClampedIndex(PlayerPrefs::GetInt(kQualityPrefsKey, m_EditorQuality));
    // There is no previous level to compare with at load time, so the hooks run but no resolution
    // is requested.
    ApplySettings(-1, false);
}

void QualitySettings::SetCurrentIndex(int level, bool applyExpensiveChanges)
{
    // Clamping comes before the comparison, so asking for level 99 while on the highest level
    // counts as no change and writes no preference.
    level = ClampedIndex(level);
    if (level == m_EditorQuality)
        return;
    const int previous = m_EditorQuality;
    // The index must change before ApplySettings, which reads the new level through GetCurrent and
    // gets the old one only as an argument.
    m_EditorQuality = level;
    PlayerPrefs::SetInt(kQualityPrefsKey, level);
    ApplySettings(previous, applyExpensiveChanges);
}

void QualitySettings::ApplySettings(int previousIndex, bool applyExpensiveChanges)
{
    const QualitySetting& current = GetCurrent();
    if (gTextureHooks.setAnisoLimit != nullptr)
        gTextureHooks.setAnisoLimit(current.anisotropicTextures);
    if (gTextureHooks.setMasterTextureLimit != nullptr)
        gTextureHooks.setMasterTextureLimit(current.textureQuality, true);
    // The previous record is read only for a real level (-1 comes with expensive changes off).
    if (applyExpensiveChanges && previousIndex >= 0 && previousIndex < kQualityLevelCount)
    {
        const QualitySetting& previous = m_QualitySettings[previousIndex];
        // With the default table, going from level 3 to 4 changes anti-aliasing from 0 to 2 and
        // requests the resolution, while 4 to 5 keeps both values and does not.
        if (previous.antiAliasing != current.antiAliasing || previous.vSyncCount != current.vSyncCount)
            ApplyResolution();
    }
}

void QualitySettings::ApplyResolution()
{
    // Requests the size, full-screen state and refresh rate already in use; the point is to have
    // the screen set up again with the new values.
    ScreenManager& screen = GetScreenManager();
    const Resolution resolution = screen.GetCurrentResolution();
    screen.RequestResolution(resolution.width, resolution.height, screen.IsFullScreen(), resolution.refreshRate);
}

void QualitySettings::SetPixelLightCount(int count)
{
    Current().pixelLightCount = count;
}

void QualitySettings::SetAntiAliasing(int samples)
{
    const int before = Current().antiAliasing;
    if (samples == before)
        return;
    Current().antiAliasing = samples;
    // The raw number is stored first and brought into range here, so the test below compares
    // stored values: 5 over 0 ends as 4 and requests the resolution, 5 over 4 does not.
    CheckConsistency();
    // Rebuild only when the stored value really changed (3 over 2 stays 2).
    if (Current().antiAliasing != before)
        ApplyResolution();
}

void QualitySettings::SetVSyncCount(int count)
{
    const int before = Current().vSyncCount;
    if (count == before)
        return;
    // 7 over 1 is stored as 2 and requests the resolution; 7 over 2 comes back to 2 and requests
    // nothing.
    Current().vSyncCount = count;
    CheckConsistency();
    if (Current().vSyncCount != before)
        ApplyResolution();
}

void QualitySettings::SetSoftVegetation(bool enabled)
{
    Current().softVegetation = enabled;
}

void QualitySettings::SetShadowDistance(float distance)
{
    Current().shadowDistance = std::max(distance, 0.0F);
}

void QualitySettings::SetShadowCascades(int cascades)
{
    // Only this field is brought into range, and neither the hooks nor the screen are involved.
    Current().shadowCascades = ClampShadowCascades(cascades);
}

void QualitySettings::SetShadowProjection(int projection)
{
    Current().shadowProjection = Clamp(projection, 0, 1);
}

template <class TransferFunction> void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.SetVersion(3);
    transfer.Transfer(m_DefaultStandaloneQuality, "m_DefaultStandaloneQuality", kSettingFlag);
    transfer.Transfer(m_DefaultWebPlayerQuality, "m_DefaultWebPlayerQuality", kSettingFlag);
    transfer.Transfer(m_DefaultMobileQuality, "m_DefaultMobileQuality", kSettingFlag);
    // When reading, this value is replaced at the end by the clamped mobile default, which
    // AwakeAfterLoad then uses as its fallback for the saved preference.
    transfer.Transfer(m_EditorQuality, "m_EditorQuality", kSettingFlag);
    for (int i = 0; i < kQualityLevelCount; ++i)
        transfer.Transfer(m_QualitySettings[i], kLevelNames[i], kSettingFlag);
    // Data chooses the level to start with through the mobile default.
    if (transfer.IsReading())
        m_EditorQuality = ClampedIndex(m_DefaultMobileQuality);
}

QualitySettings& GetQualitySettings()
{
    // The cast is unchecked, so the context slot must hold a QualitySettings.
    return *static_cast<QualitySettings*>(GetManagerFromContext(ManagerContext::kQualitySettings));
}

QualitySettings* GetQualitySettingsPtr()
{
    return static_cast<QualitySettings*>(GetManagerPtrFromContext(ManagerContext::kQualitySettings));
}

IMPLEMENT_CLASS(QualitySettings)
IMPLEMENT_OBJECT_SERIALIZE(QualitySettings)
