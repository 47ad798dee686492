// TextureSettings: consistency, the effective anisotropy and applying the settings to the device.
#include "Runtime/Graphics/TextureSettings.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
// Keeps one texture's sampling values in range and passes them to the device. Apply takes the
// anisotropy from GetEffectiveAniso, which clamps it into the two process-wide limits below.
// SetAnisoLimits just stores new limits, so a texture keeps its old anisotropy on the device until
// Apply runs for it again.
int gUserMinAniso = 1;
int gUserMaxAniso = 16;
} // namespace

void TextureSettings::CheckConsistency()
{
    m_FilterMode = std::clamp(m_FilterMode, 0, 2);
    m_WrapMode = std::clamp(m_WrapMode, 0, 1);
}

int TextureSettings::GetEffectiveAniso() const
{
    // Tested before the limits, so a request of 0 gives 1 even under a minimum of 4, while a
    // request of 2 is raised to 4.
    if (m_Aniso == 0 || m_FilterMode == kTexFilterNearest)
        return 1;
    if (m_Aniso < gUserMinAniso)
        return gUserMinAniso;
    if (m_Aniso > gUserMaxAniso)
        return gUserMaxAniso;
    return m_Aniso;
}

void TextureSettings::Apply(int textureID, int dimension, bool hasMipMap) const
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || !device->IsTextureIDValid(textureID))
        return;
    TextureSamplingParams sampling;
    sampling.wrapMode = m_WrapMode;
    sampling.anisoLevel = GetEffectiveAniso();
    sampling.hasMipMaps = hasMipMap;
    device->SetTextureParams(textureID, dimension, m_FilterMode, sampling);
}

void TextureSettings::SetAnisoLimits(int minAniso, int maxAniso)
{
    gUserMinAniso = minAniso;
    gUserMaxAniso = maxAniso;
    if (minAniso < 1)
        AssertString("gUserMinAniso < 1");
    if (maxAniso > 16)
        AssertString("gUserMaxAniso > 16");
}

int TextureSettings::GetUserMinAniso() { return gUserMinAniso; }
int TextureSettings::GetUserMaxAniso() { return gUserMaxAniso; }
