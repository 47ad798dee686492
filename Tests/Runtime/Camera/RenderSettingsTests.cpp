// Render settings: defaults, the clamps a loaded copy goes through, fog on the device and in the
// passes, the global light textures and the device lights at wake-up.
#include "Tests/Runtime/Camera/LightTestSupport.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/RenderSeam.h"
#include "External/lumenform/Library/TexEnv.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferUtility.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Each test drives the settings through their setters, then reads the result back from the
// settings object, the Lumenform globals or the test device.
class RenderSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Device = &EnsureLightTestDevice();
        m_Settings = &ResetTestRenderSettings();
    }
    void TearDown() override
    {
        // The scene fog mode is Lumenform state outside the settings object. One test ends with
        // linear fog on, so it is set back to 0 here to keep it out of the next test.
        Lumenform::SetSceneFogMode(0);
        DestroyLightTestObjects();
    }
    LightTestDevice* m_Device = nullptr;
    RenderSettings* m_Settings = nullptr;
};
} // namespace

TEST_F(RenderSettingsTest, ResetGivesGreyExpSquaredFogThatIsOff)
{
    m_Settings->Reset();
    EXPECT_FALSE(m_Settings->GetUseFog());
    EXPECT_EQ(m_Settings->GetFogMode(), RenderSettings::kFogExp2);
    EXPECT_EQ(m_Settings->GetFogDensity(), 0.01F);
    EXPECT_EQ(m_Settings->GetLinearFogEnd(), 300.0F);
    EXPECT_EQ(m_Settings->GetFogColor().r, 0.5F);
    EXPECT_EQ(m_Settings->GetAmbientLight().g, 0.2F);
    EXPECT_EQ(m_Settings->GetHaloStrength(), 0.5F);
    EXPECT_EQ(m_Settings->GetFlareStrength(), 1.0F);
    EXPECT_EQ(m_Settings->GetSkyboxMaterial().GetInstanceID(), 0);
}

TEST_F(RenderSettingsTest, LoadedCopyClampsFogDensityAndHaloStrength)
{
    // Density 2.0 must reach the copy as 1.0 and halo strength -1.0 as 0.0. The fog end of 50.0 is
    // in range and must arrive unchanged; as it differs from the default 300.0, it also shows that
    // the values were really transferred.
    m_Settings->SetFogDensity(2.0F);
    m_Settings->SetHaloStrength(-1.0F);
    m_Settings->SetLinearFogEnd(50.0F);
    RenderSettings* copy = CreateObjectFromCode<RenderSettings>();
    ASSERT_TRUE(CopySerializedObject(*m_Settings, *copy));
    EXPECT_EQ(copy->GetFogDensity(), 1.0F);
    EXPECT_EQ(copy->GetHaloStrength(), 0.0F);
    EXPECT_EQ(copy->GetLinearFogEnd(), 50.0F);
    DestroyObject(copy);
}

TEST_F(RenderSettingsTest, FogOffGivesModeZeroAndNoFogFactor)
{
    m_Settings->SetFogMode(RenderSettings::kFogLinear);
    m_Settings->SetFogDensity(0.5F);
    // Mode and density are set before fog is switched off, so the zero mode and zero factor come
    // from the switch alone. The stored linear mode must return when fog is switched on again.
    m_Settings->SetUseFog(false);
    EXPECT_EQ(Lumenform::GetSceneFogMode(), 0);
    EXPECT_EQ(m_Settings->CalcFogFactor(10.0F), 0.0F);

    m_Settings->SetUseFog(true);
    EXPECT_EQ(Lumenform::GetSceneFogMode(), RenderSettings::kFogLinear);
    // Density times distance is 0.5 * 2 = 1, so the factor is 1 - e^-1, about 0.632. It is taken
    // from the density even though the mode is linear, and 1 squared is still 1, so the number
    // fits both exponential curves.
    EXPECT_FLOAT_EQ(m_Settings->CalcFogFactor(2.0F), 1.0F - std::exp(-1.0F));
    EXPECT_EQ(m_Settings->CalcFogFactor(0.0F), 0.0F);
}

TEST_F(RenderSettingsTest, ApplyFogWritesTheFogVectors)
{
    m_Settings->SetLinearFogStart(5.0F);
    m_Settings->SetLinearFogEnd(80.0F);
    m_Settings->SetFogDensity(0.25F);
    m_Settings->SetFogColor(ColorRGBAf(0.1F, 0.2F, 0.3F, 1.0F));
    // No apply call is made: the setters alone must bring the values to the built-in vectors. Each
    // value is read from a different component: start from w, end from x, density from y.
    EXPECT_EQ(BuiltinVector("talmar_FogStart").w, 5.0F);
    EXPECT_EQ(BuiltinVector("talmar_FogEnd").x, 80.0F);
    EXPECT_EQ(BuiltinVector("talmar_FogDensity").y, 0.25F);
    const Vector4f color = BuiltinVector("talmar_FogColor");
    EXPECT_EQ(color.x, 0.1F);
    EXPECT_EQ(color.z, 0.3F);
}

TEST_F(RenderSettingsTest, WakingBindsTheLightTexturesAndTurnsDeviceLightsOff)
{
    // A starting value of -1 means that the 0 checked below can only have been written by the
    // wake-up.
    m_Device->disabledFrom = -1;
    m_Settings->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(m_Device->disabledFrom, 0);
    Lumenform::PropertySheet& global = Lumenform::GetGlobalProperties();
    const Lumenform::TexEnv* attenuation = global.GetTexEnv(FastPropertyName("_LightTextureB0"));
    ASSERT_NE(attenuation, nullptr);
    EXPECT_EQ(attenuation->textureID, GetBuiltinAttenuationTexture()->GetTextureID());
    const Lumenform::TexEnv* halo = global.GetTexEnv(FastPropertyName("_HaloFalloff"));
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->textureID, GetBuiltinHaloTexture()->GetTextureID());
}
