// TextureSettings: the sampling state of one texture (filter, anisotropy, mip bias, wrap), its
// serialized form "GLTextureSettings", and the process-wide anisotropy limits it is applied within.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

class TextureSettings
{
public:
    DECLARE_SERIALIZE_NO_PPTR(GLTextureSettings)

    int m_FilterMode = 1; // 0 point, 1 bilinear, 2 trilinear
    int m_Aniso = 1;      // requested anisotropy; 0 means none
    float m_MipBias = 0.0F;
    int m_WrapMode = 0; // 0 repeat, 1 clamp

    // Brings the filter mode into 0..2 and the wrap mode into 0..1 (outside values become the
    // nearest bound).
    void CheckConsistency();

    // The anisotropy the device is given: 1 without anisotropy or with point filtering, else the
    // requested level clamped into the user limits.
    int GetEffectiveAniso() const;

    // Sets the texture's filtering, wrap and anisotropy on the device; nothing for a texture ID the
    // device does not know yet (never uploaded), as the upload applies the settings itself.
    void Apply(int textureID, int dimension, bool hasMipMap) const;

    // The range every texture's anisotropy is clamped into (main thread). Both values are stored;
    // a minimum below 1 or a maximum above 16 is reported ("gUserMinAniso < 1", "gUserMaxAniso > 16").
    static void SetAnisoLimits(int minAniso, int maxAniso);
    static int GetUserMinAniso();
    static int GetUserMaxAniso();
};

template <class TransferFunction> void TextureSettings::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_FilterMode);
    TRANSFER(m_Aniso);
    TRANSFER(m_MipBias);
    TRANSFER(m_WrapMode);
}
