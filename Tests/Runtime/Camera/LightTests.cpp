// The light component: the consistency rules for stored values and cookies, the intensity setter, the
// derived keyword, texture and matrix, the fixed-function record and the light manager membership.
#include "Tests/Runtime/Camera/LightTestSupport.h"

#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Checks what a light stores, derives and hands on. Tests set values through the light's setters,
// then read back the component, the records kept by the recording device, the built-in shader
// values or the light manager's entries. The fixture gives each test the shared device and fresh
// render settings, whose manager holds the enabled lights. The keyword mask and the light limit
// are globals, so the tests that change them set them again before they end.
class LightTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Device = &EnsureLightTestDevice();
        m_Settings = &ResetTestRenderSettings();
        // Some cookie cases use cube maps, so the capability is switched on before a test makes
        // its textures.
        GetGraphicsCaps().hasCubemaps = true;
    }
    void TearDown() override
    {
        // A texture may already be gone by now. Looking it up by ID then gives null and it is
        // skipped, where a kept pointer would dangle.
        for (int id : m_Textures)
            if (Object* texture = Object::IDToPointer(id))
                DestroyObject(texture);
        DestroyLightTestObjects();
    }
    Texture* MakeTexture(int width, int height, bool cube = false)
    {
        // Both kinds share the set-up below through the Texture2D pointer: six images for the
        // faces of a cube, one for a flat texture.
        Texture2D* texture = cube ? CreateObjectFromCode<Cubemap>() : CreateObjectFromCode<Texture2D>();
        texture->InitTexture(width, height, kTexFormatRGBA32, 0, cube ? 6 : 1);
        m_Textures.push_back(texture->GetInstanceID());
        return texture;
    }

    LightTestDevice* m_Device = nullptr;
    // Not owned. TearDown does not read it, so a test may destroy the settings itself, after which
    // this pointer must not be used.
    RenderSettings* m_Settings = nullptr;
    std::vector<int> m_Textures;
};

// Compares with a tolerance, since rotations and matrix products leave rounding errors that an
// exact comparison would report.
void ExpectNear(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5F);
    EXPECT_NEAR(actual.y, expected.y, 1e-5F);
    EXPECT_NEAR(actual.z, expected.z, 1e-5F);
}
} // namespace

// Reset is called explicitly, so the values checked are those it gives and not ones left by
// MakeLight. Other tests rely on the range of 10 and the spot angle of 30 without setting them.
TEST_F(LightTest, ResetGivesAPointLightOfRangeTenLitEverywhere)
{
    Light& light = MakeLight("Lamp", Light::kLightPoint, Vector3f::zero);
    light.Reset();
    EXPECT_EQ(light.GetType(), Light::kLightPoint);
    EXPECT_EQ(light.GetIntensity(), 1.0F);
    EXPECT_EQ(light.GetRange(), 10.0F);
    EXPECT_EQ(light.GetSpotAngle(), 30.0F);
    EXPECT_EQ(light.GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(light.GetLightmappingMode(), Light::kLightmappingAuto);
    EXPECT_EQ(light.GetShadowSettings().m_Resolution, -1);
    EXPECT_EQ(light.GetShadowSettings().m_Bias, 0.05F);
}

// Only the state after CheckConsistency is checked. The angle is held between 1 and 179 and the
// range at 0 or more: 200 becomes 179, 0.5 becomes 1 and a range of -3 becomes 0, while a range of
// exactly 0 stays.
TEST_F(LightTest, ConsistencyClampsRangeAndSpotAngle)
{
    const struct
    {
        float spotAngle, range, expectedAngle, expectedRange;
    } cases[] = {
        {200.0F, 5.0F, 179.0F, 5.0F},
        {0.5F, -3.0F, 1.0F, 0.0F},
        {45.0F, 0.0F, 45.0F, 0.0F},
    };
    Light& light = MakeLight("Spot", Light::kLightSpot, Vector3f::zero);
    for (const auto& c : cases)
    {
        // Both values are set in each round, so the one light can be reused with nothing left over
        // from the case before.
        light.SetSpotAngle(c.spotAngle);
        light.SetRange(c.range);
        light.CheckConsistency();
        EXPECT_EQ(light.GetSpotAngle(), c.expectedAngle) << c.spotAngle;
        EXPECT_EQ(light.GetRange(), c.expectedRange) << c.range;
    }
}

// There is no CheckConsistency here: the setter itself must clamp. 9 reads back as 8 and -1 as 0,
// while 2.5 lies within the limits and is unchanged.
TEST_F(LightTest, IntensitySetterClampsToZeroToEight)
{
    Light& light = MakeLight("Lamp", Light::kLightPoint, Vector3f::zero);
    const float cases[][2] = {{9.0F, 8.0F}, {-1.0F, 0.0F}, {2.5F, 2.5F}};
    for (const auto& c : cases)
    {
        light.SetIntensity(c[0]);
        EXPECT_EQ(light.GetIntensity(), c[1]) << c[0];
    }
}

TEST_F(LightTest, CookiesTheLightTypeCannotUseAreDropped)
{
    // In these cases a point light keeps the cube, a directional light the flat texture even when
    // it is not square, and a spot light the flat one only when it is square. Only the oblong spot
    // cookie is dropped with a message. The spot keyword is the same with and without a cookie.
    const struct
    {
        int type;
        int width, height;
        bool cube;
        bool kept;
        int keyword;
        const char* message;
    } cases[] = {
        {Light::kLightPoint, 32, 32, false, false, Light::kKeywordPoint, nullptr},
        {Light::kLightPoint, 32, 32, true, true, Light::kKeywordPointCookie, nullptr},
        {Light::kLightDirectional, 32, 32, true, false, Light::kKeywordDirectional, nullptr},
        {Light::kLightDirectional, 64, 32, false, true, Light::kKeywordDirectionalCookie, nullptr},
        {Light::kLightSpot, 64, 32, false, false, Light::kKeywordSpot,
         "Spotlight cookies must be square (width and height must be equal)"},
        {Light::kLightSpot, 32, 32, false, true, Light::kKeywordSpot, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.cube ? " cube" : ""));
        Light& light = MakeLight("Lamp", c.type, Vector3f::zero);
        Texture* cookie = MakeTexture(c.width, c.height, c.cube);
        // Starts after the light and the texture exist, so only messages logged from SetCookie
        // onwards are counted.
        LogCapture log;
        light.SetCookie(cookie);
        EXPECT_EQ(light.GetCookie().GetInstanceID(), c.kept ? cookie->GetInstanceID() : 0);
        EXPECT_EQ(light.HasCookie(), c.kept);
        EXPECT_EQ(light.GetKeyword(), c.keyword);
        if (c.message != nullptr)
            EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
        else
            EXPECT_EQ(log.Count(), 0u);
        // Without a cookie the texture depends on the light type's fallback, which the next two
        // tests cover for point and spot lights.
        if (c.kept)
        {
            EXPECT_EQ(light.GetLightTexture(), cookie);
        }
    }
}

TEST_F(LightTest, PointLightWithoutCookieUsesTheAttenuationTexture)
{
    Light& light = MakeLight("Lamp", Light::kLightPoint, Vector3f::zero);
    // A flat texture is dropped for a point light, so the light is left without a cookie.
    light.SetCookie(MakeTexture(16, 16));
    // Without this check two null pointers would compare equal and the test would pass with no
    // texture at all.
    ASSERT_NE(GetBuiltinAttenuationTexture(), nullptr);
    EXPECT_EQ(light.GetLightTexture(), GetBuiltinAttenuationTexture());
    EXPECT_EQ(light.GetMatrixKind(), Light::kMatrixPoint);
}

TEST_F(LightTest, SpotLightWithoutAnyCookieHasNoTexture)
{
    // No spot cookie in the settings and no built-in resources in the test program.
    Light& light = MakeLight("Spot", Light::kLightSpot, Vector3f::zero);
    EXPECT_EQ(light.GetLightTexture(), nullptr);
    EXPECT_EQ(m_Settings->GetSpotCookie(), nullptr);
}

TEST_F(LightTest, VertexRecordOfEachType)
{
    // Rotated 90 degrees about x: the forward axis (0, 0, 1) turns to (0, -1, 0).
    const Vector3f position(1, 2, 3), forward(0, -1, 0);
    // A directional light puts its axis in the position with w 0; the others put their place there
    // with w 1. Only the spot light gives a real direction and cone angle, while the other two get
    // (1, 0, 0, 0) and -1.
    const struct
    {
        int type;
        Vector4f position, direction;
        float atten, spotAngle;
    } cases[] = {
        {Light::kLightDirectional, Vector4f(forward.x, forward.y, forward.z, 0), Vector4f(1, 0, 0, 0), 0.0F, -1.0F},
        {Light::kLightPoint, Vector4f(1, 2, 3, 1), Vector4f(1, 0, 0, 0), 0.25F, -1.0F},
        {Light::kLightSpot, Vector4f(1, 2, 3, 1), Vector4f(forward.x, forward.y, forward.z, 0), 0.25F, 30.0F},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        Light& light = MakeLight("Lamp", c.type, position, Vector3f(90, 0, 0));
        light.SetColor(ColorRGBAf(1, 0.5F, 0.25F, 1));
        light.SetIntensity(2);
        light.SetupVertexLight(3);
        // Reading through operator[] would insert an empty record if the light had never been
        // given, so its presence is checked first.
        ASSERT_EQ(m_Device->lights.count(3), 1u);
        const VertexLightData& d = m_Device->lights[3];
        ExpectNear(Vector3f(d.position.x, d.position.y, d.position.z),
                   Vector3f(c.position.x, c.position.y, c.position.z));
        EXPECT_EQ(d.position.w, c.position.w);
        ExpectNear(Vector3f(d.spotDirection.x, d.spotDirection.y, d.spotDirection.z),
                   Vector3f(c.direction.x, c.direction.y, c.direction.z));
        EXPECT_FLOAT_EQ(d.quadAtten, c.atten);
        EXPECT_EQ(d.spotAngle, c.spotAngle);
        // Colour times intensity 2: (1, 0.5, 0.25) becomes (2, 1, 0.5). These products are exact
        // in floating point, so no tolerance is needed.
        EXPECT_EQ(d.color.x, 2.0F);
        EXPECT_EQ(d.color.y, 1.0F);
        EXPECT_EQ(d.color.z, 0.5F);
        EXPECT_EQ(d.range, 10.0F);
        EXPECT_EQ(d.lightType, c.type);
    }
}

// The second set-up of the same slot must show the new place and colour, so a record kept from the
// first call may not be reused after either change.
TEST_F(LightTest, VertexRecordFollowsAMoveAndAChangeOfColour)
{
    Light& light = MakeLight("Lamp", Light::kLightPoint, Vector3f(1, 0, 0));
    light.SetupVertexLight(0);
    EXPECT_EQ(m_Device->lights[0].position.x, 1.0F);
    light.GetGameObject().QueryComponent<Transform>()->SetPosition(Vector3f(5, 0, 0));
    light.SetColor(ColorRGBAf(0, 1, 0, 1));
    light.SetupVertexLight(0);
    EXPECT_EQ(m_Device->lights[0].position.x, 5.0F);
    EXPECT_EQ(m_Device->lights[0].color.x, 0.0F);
    EXPECT_EQ(m_Device->lights[0].color.y, 1.0F);
}

TEST_F(LightTest, UnsupportedTypeIsLoggedAndKeepsPositionAndDirection)
{
    Light& light = MakeLight("Odd", 7, Vector3f(1, 2, 3));
    VertexLightData data;
    // A marker value that survives only if ComputeVertexLight leaves the position alone for a type
    // it does not know. The type number is still written, hence the 7 below.
    data.position = Vector4f(9, 9, 9, 9);
    LogCapture log;
    light.ComputeVertexLight(data);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Unsupported light type"});
    EXPECT_EQ(data.position.x, 9.0F);
    EXPECT_EQ(data.lightType, 7);
}

TEST_F(LightTest, KeywordReplacesOnlyTheLightKeywords)
{
    const int vertexLightOn = ShaderKeyword::Create("VERTEXLIGHT_ON");
    // Keywords are bits in one global mask. POINT must give way to DIRECTIONAL, while
    // VERTEXLIGHT_ON is not a light type's keyword and stays set.
    gShaderKeywords = (1u << vertexLightOn) | (1u << ShaderKeyword::Create("POINT"));
    Light& light = MakeLight("Sun", Light::kLightDirectional, Vector3f::zero);
    light.SetLightKeyword();
    EXPECT_EQ(gShaderKeywords, (1u << vertexLightOn) | (1u << ShaderKeyword::Create("DIRECTIONAL")));
    // The mask outlives the test, so it is cleared for the next one.
    gShaderKeywords = 0;
}

TEST_F(LightTest, LightMatrixMapsTheRangeToTheUnitSphere)
{
    Light& light = MakeLight("Lamp", Light::kLightPoint, Vector3f(1, 2, 3));
    light.SetRange(4);
    light.SetupLightMatrix();
    int index = -1;
    ASSERT_TRUE(GetBuiltinMatrixParamIndex("_LightMatrix0", &index));
    const Matrix4x4f& m = m_Device->GetBuiltinParamValues().GetMatrixParam(index);
    // The matrix takes away the light's position and divides by the range: (5, 2, 3) less (1, 2,
    // 3) is (4, 0, 0), and over 4 that is (1, 0, 0).
    ExpectNear(m.MultiplyPoint3(Vector3f(5, 2, 3)), Vector3f(1, 0, 0));
    ExpectNear(m.MultiplyPoint3(Vector3f(1, 2, 3)), Vector3f(0, 0, 0));
}

TEST_F(LightTest, SpotLightMatrixProjectsTheConeEdgeToHalfTheCookie)
{
    Light& light = MakeLight("Spot", Light::kLightSpot, Vector3f::zero);
    light.SetSpotAngle(90);
    light.SetRange(10);
    light.SetupLightMatrix();
    int index = -1;
    ASSERT_TRUE(GetBuiltinMatrixParamIndex("_LightMatrix0", &index));
    const Matrix4x4f& m = m_Device->GetBuiltinParamValues().GetMatrixParam(index);
    // A point on the cone's edge (45 degrees off the axis) lands at x / w = 0.5.
    Vector3f projected;
    // A cone of 90 degrees has a half angle of 45, so at depth 5 its edge lies 5 off the axis. The
    // 0.5 appears only after the divide by w.
    ASSERT_TRUE(m.PerspectiveMultiplyPoint3(Vector3f(5, 0, 5), projected));
    EXPECT_NEAR(projected.x, 0.5F, 1e-5F);
}

TEST_F(LightTest, PixelLightColourIsColourTimesIntensityTimesFade)
{
    Light& light = MakeLight("Lamp", Light::kLightPoint, Vector3f::zero);
    light.SetColor(ColorRGBAf(1, 0.5F, 0, 1));
    light.SetIntensity(2);
    // Intensity 2 times fade 0.5 is 1, so the light's colour comes back unchanged, alpha included.
    light.SetupPixelLightColor(0.5F);
    const Vector4f& c = m_Device->GetBuiltinParamValues().GetVectorParam(kShaderVecLightColor0ForPixel);
    EXPECT_EQ(c.x, 1.0F);
    EXPECT_EQ(c.y, 0.5F);
    EXPECT_EQ(c.z, 0.0F);
    EXPECT_EQ(c.w, 1.0F);
}

// Follows the count through each change: A and B give 2, disabling A gives 1, C brings it to 2,
// destroying B to 1 and enabling A again to 2. An index of -1 marks a light that is not in the
// manager.
TEST_F(LightTest, EnabledLightsAreRegisteredUntilDisabledOrDestroyed)
{
    LightManager& manager = m_Settings->GetLightManager();
    Light& a = MakeLight("A", Light::kLightPoint, Vector3f::zero);
    Light& b = MakeLight("B", Light::kLightPoint, Vector3f::zero);
    EXPECT_EQ(manager.GetLightCount(), 2);
    EXPECT_EQ(a.GetLightManagerIndex(), 0);
    EXPECT_EQ(b.GetLightManagerIndex(), 1);
    a.SetEnabled(false);
    EXPECT_EQ(a.GetLightManagerIndex(), -1);
    EXPECT_EQ(manager.GetLightCount(), 1);
    // The freed entry is reused.
    Light& c = MakeLight("C", Light::kLightSpot, Vector3f::zero);
    EXPECT_EQ(c.GetLightManagerIndex(), 0);
    DestroyObjectImmediate(&b.GetGameObject());
    EXPECT_EQ(manager.GetLightCount(), 1);
    a.SetEnabled(true);
    EXPECT_EQ(manager.GetLightCount(), 2);
}

TEST_F(LightTest, LightsAttachedBeforeTheSettingsJoinThemLater)
{
    // As in a level load: the lights wake before the level's settings are the scene's.
    SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
    Light& light = MakeLight("Early", Light::kLightDirectional, Vector3f::zero);
    EXPECT_EQ(light.GetLightManager(), nullptr);
    // Filling the slot is enough: the waiting light joins without being enabled again, and becomes
    // the main light.
    SetManagerInContext(ManagerContext::kRenderSettings, m_Settings);
    LightManager& manager = m_Settings->GetLightManager();
    EXPECT_EQ(light.GetLightManager(), &manager);
    EXPECT_EQ(manager.GetMainLight(), &light);

    // When the settings go, the light waits for the next ones.
    SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
    // The slot was emptied first, so ResetTestRenderSettings finds no old settings there to
    // destroy a second time. From here on m_Settings is stale.
    DestroyObject(m_Settings);
    EXPECT_EQ(light.GetLightManager(), nullptr);
    RenderSettings& next = ResetTestRenderSettings();
    EXPECT_EQ(next.GetLightManager().GetMainLight(), &light);
}

TEST_F(LightTest, TransformChangeMovesTheManagerEntry)
{
    Light& light = MakeLight("Lamp", Light::kLightPoint, Vector3f(1, 0, 0));
    LightManager& manager = m_Settings->GetLightManager();
    light.GetGameObject().QueryComponent<Transform>()->SetPosition(Vector3f(0, 7, 0));
    // The light's index is its place in the entry list. The extents checked below are the default
    // range of 10 on each axis.
    const LightEntry& entry = manager.GetEntries()[static_cast<size_t>(light.GetLightManagerIndex())];
    ExpectNear(entry.center, Vector3f(0, 7, 0));
    ExpectNear(entry.extents, Vector3f(10, 10, 10));
}

TEST_F(LightTest, GraphicsSetupVertexLightsSkipsNullsAndStopsAtTheDeviceCount)
{
    const int saved = GetGraphicsCaps().maxLights;
    GetGraphicsCaps().maxLights = 2;
    m_Settings->SetAmbientLight(ColorRGBAf(0.5F, 0.5F, 0.5F, 1));
    Light& a = MakeLight("A", Light::kLightPoint, Vector3f(1, 0, 0));
    Light& b = MakeLight("B", Light::kLightPoint, Vector3f(2, 0, 0));
    Light& c = MakeLight("C", Light::kLightPoint, Vector3f(3, 0, 0));
    // Other tests write to the same device, so its records are cleared to make the count of 2 mean
    // this call alone.
    m_Device->lights.clear();
    m_Device->ClearCalls();
    // The null takes no slot, so b lands in slot 1. With the limit at 2, c is left out and the
    // lights from 2 on are disabled.
    GraphicsSetupVertexLights({&a, nullptr, &b, &c});
    // Restored before the ASSERT below, which could leave the function early and pass the lowered
    // limit on to later tests.
    GetGraphicsCaps().maxLights = saved;
    EXPECT_EQ(m_Device->lights.size(), 2u);
    EXPECT_EQ(m_Device->lights[0].position.x, 1.0F);
    EXPECT_EQ(m_Device->lights[1].position.x, 2.0F);
    EXPECT_EQ(m_Device->disabledFrom, 2);
    ASSERT_EQ(m_Device->CountCalls("SetAmbient"), 1u);
    // The ambient light of 0.5 is expected halved, as 0.25, and is looked for as text in the
    // recorded arguments.
    EXPECT_NE(m_Device->GetCallsNamed("SetAmbient")[0].args.find("0.25"), std::string::npos)
        << m_Device->GetCallsNamed("SetAmbient")[0].args;
}
