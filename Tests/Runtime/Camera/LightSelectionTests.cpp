// Per-object light selection: the main light, culling and ranking of the lights that touch an object,
// the forward light block with its fades and spherical harmonics, the vertex-lit list, the buffers,
// and the device constants the forward base pass is given.
#include "Tests/Runtime/Camera/LightTestSupport.h"

#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Builds small scenes of lights, has the light manager choose lights for one object at a time, and
// checks the resulting lists and the shader constants set from them. Forward appends a block to
// m_First and returns a reference into it, so a later append or clear can leave that reference
// stale. Scored reads the ranking from m_Second and empties it again, because Forward uses the
// same buffer as scratch space. Several tests pass the block on to SetupForwardBaseLights and read
// the constants back from the device. The keywords, light limit and render settings are global, so
// SetUp and TearDown reset or restore them.
class LightSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Device = &EnsureLightTestDevice();
        m_Settings = &ResetTestRenderSettings();
        // One test lowers this global limit to 2, so the old value is kept for TearDown to put
        // back.
        m_SavedMaxLights = GetGraphicsCaps().maxLights;
        gShaderKeywords = 0;
    }
    void TearDown() override
    {
        GetGraphicsCaps().maxLights = m_SavedMaxLights;
        gShaderKeywords = 0;
        // Textures are remembered by instance ID and looked up again here, so one that no longer
        // exists is skipped instead of being destroyed twice.
        for (int id : m_Textures)
            if (Object* texture = Object::IDToPointer(id))
                DestroyObject(texture);
        // Goes last because it also destroys the render settings, after which m_Settings and
        // Manager() must not be used.
        DestroyLightTestObjects();
    }
    LightManager& Manager() { return m_Settings->GetLightManager(); }

    // A point light at the position with the intensity (white, range 10, automatic).
    Light& Point(const char* name, const Vector3f& position, float intensity, int mode = Light::kRenderAuto)
    {
        Light& light = MakeLight(name, Light::kLightPoint, position);
        light.SetIntensity(intensity);
        light.SetRenderMode(mode);
        return light;
    }

    // The forward block of the object (defaults: not lightmapped, no fallback, an additive pass).
    const ForwardLightData& Forward(const LitObject& object, int pixelLightCount, bool lightmapped = false,
                                    bool noAdditivePass = false, bool vertexFallback = false)
    {
        // The return value is a byte offset into m_First, not a pointer, since the buffer may move
        // when it grows. The address is worked out only after the call has finished appending.
        const std::size_t offset =
            Manager().FindForwardLights(object.node, object.info, object.layerMask, lightmapped, vertexFallback,
                                        pixelLightCount, noAdditivePass, m_Ambient, m_First, m_Second);
        EXPECT_EQ(m_Second.size(), 0u) << "the scratch buffer is put back";
        return *reinterpret_cast<const ForwardLightData*>(m_First.data() + offset);
    }

    // Returns the lights touching the object, best first. The records are copied out before
    // m_Second is cleared, so the result stays valid across later calls, and Forward finds its
    // scratch buffer empty.
    std::vector<ScoredLight> Scored(const LitObject& object, bool lightmapped = false)
    {
        const int count = Manager().FindLights(object.node, object.info, object.layerMask, m_Second, lightmapped);
        const ScoredLight* scored = reinterpret_cast<const ScoredLight*>(m_Second.data());
        std::vector<ScoredLight> out(scored, scored + count);
        m_Second.clear();
        return out;
    }

    LightTestDevice* m_Device = nullptr;
    RenderSettings* m_Settings = nullptr;
    int m_SavedMaxLights = 8;
    ColorRGBAf m_Ambient = ColorRGBAf(0.2F, 0.2F, 0.2F, 1.0F);
    LightBuffer m_First, m_Second;
    std::vector<int> m_Textures;
};

// Create gives the keyword's bit number, and that bit is tested in the global mask.
bool HasKeyword(const char* name) { return (gShaderKeywords & (1u << ShaderKeyword::Create(name))) != 0; }
} // namespace

// ---- The main light.

TEST_F(LightSelectionTest, MainLightIsTheBrightestEligibleDirectionalLight)
{
    Light& dim = MakeLight("Dim", Light::kLightDirectional, Vector3f::zero);
    dim.SetIntensity(0.5F);
    Light& bright = MakeLight("Bright", Light::kLightDirectional, Vector3f::zero);
    Light& ignored = MakeLight("Ignored", Light::kLightDirectional, Vector3f::zero);
    ignored.SetIntensity(4);
    ignored.SetRenderMode(Light::kRenderNotImportant);
    // A point light brighter than every directional one shows that the type counts, not just the
    // intensity.
    Point("Point", Vector3f::zero, 8);
    EXPECT_EQ(Manager().GetMainLight(), &bright);

    // A shadowed light counts sixteen times.
    dim.SetShadows(1);
    // Dim now scores 0.5 * 16 = 8 and overtakes the unshadowed light, although nothing about
    // Bright has changed.
    EXPECT_EQ(Manager().GetMainLight(), &dim);
    EXPECT_FLOAT_EQ(Manager().GetMainLightScore(), 0.5F * 16.0F);

    // Dimming or removing the main light chooses again over every entry.
    dim.SetIntensity(0.01F);
    // Dim keeps its shadows but scores just 0.01 * 16 = 0.16. A cached choice that was not looked
    // at again would still name it.
    EXPECT_EQ(Manager().GetMainLight(), &bright);
    bright.SetEnabled(false);
    // Dim wins with 0.16 because the not-important light stays out, even at intensity 4 and with
    // no better candidate.
    EXPECT_EQ(Manager().GetMainLight(), &dim);

    // Baked-only lights never are.
    dim.SetActuallyLightmapped(true);
    dim.SetLightmappingMode(Light::kLightmappingBakedOnly);
    // The intensity goes back up to 1 so that the zero score comes from the baking and not from a
    // dim light.
    dim.SetIntensity(1);
    EXPECT_EQ(LightManager::MainLightScore(dim), 0.0F);
}

// A directional light with a cookie takes the additive path if the pixel budget allows it, and
// otherwise ends up in the harmonics. It does not go to the vertex list.
TEST_F(LightSelectionTest, DirectionalLightWithCookieIsNeverTheObjectsMainLight)
{
    Texture2D* cookie = CreateObjectFromCode<Texture2D>();
    cookie->InitTexture(16, 16, kTexFormatRGBA32);
    // Recorded so that TearDown destroys the texture even if a later assertion ends the test
    // early.
    m_Textures.push_back(cookie->GetInstanceID());
    Light& sun = MakeLight("Sun", Light::kLightDirectional, Vector3f::zero);
    sun.SetCookie(cookie);
    LitObject object(Vector3f::zero);

    const ForwardLightData& withBudget = Forward(object, 1);
    EXPECT_EQ(withBudget.mainLight, nullptr);
    ASSERT_EQ(withBudget.additiveCount, 1);
    EXPECT_EQ(withBudget.GetLights()[0], &sun);

    // Without a budget it goes into the harmonics.
    m_First.clear();
    // The clear above reuses the buffer, so withBudget must not be read from here on.
    const ForwardLightData& noBudget = Forward(object, 0);
    EXPECT_EQ(noBudget.mainLight, nullptr);
    EXPECT_EQ(noBudget.additiveCount, 0);
    EXPECT_EQ(noBudget.vertexCount, 0);
    // Ambient light fills coefficient 0 alone, so a value in coefficient 2 must come from the sun.
    EXPECT_NE(noBudget.sh[2][0], 0.0F);
}

// ---- Finding and ranking.

TEST_F(LightSelectionTest, FindLightsCullsByLayerBoundsRangeAndBaking)
{
    LitObject object(Vector3f::zero);
    Light& near = Point("Near", Vector3f(3, 0, 0), 1);
    Point("Far", Vector3f(20, 0, 0), 1); // range 10 ends before the box
    Light& otherLayer = Point("OtherLayer", Vector3f(2, 0, 0), 1);
    otherLayer.SetCullingMask(1u << 4);
    Light& baked = Point("Baked", Vector3f(1, 0, 0), 1);
    baked.SetActuallyLightmapped(true);
    baked.SetLightmappingMode(Light::kLightmappingBakedOnly);
    Light& automatic = Point("Automatic", Vector3f(0, 2, 0), 1);
    // Marked as lightmapped but left in automatic mode: it still lights objects without a
    // lightmap, and is dropped for those that have one.
    automatic.SetActuallyLightmapped(true);

    std::vector<ScoredLight> scored = Scored(object);
    ASSERT_EQ(scored.size(), 2u);
    EXPECT_EQ(scored[0].light, &automatic); // nearer, so brighter
    EXPECT_EQ(scored[1].light, &near);
    // The falloff is 1 / (distance² * 25 / range² + 1). At distance 3 and range 10 that is 1 /
    // 3.25, about 0.31; the automatic light at distance 2 gets 1 / 2 = 0.5 and so ranks first.
    EXPECT_FLOAT_EQ(scored[1].score, 1.0F / (9.0F * 25.0F / 100.0F + 1.0F));

    // A lightmapped object also leaves out lights baked in automatic mode.
    scored = Scored(object, true);
    ASSERT_EQ(scored.size(), 1u);
    EXPECT_EQ(scored[0].light, &near);
}

TEST_F(LightSelectionTest, LightsWhoseValuesGiveNoScoreAreLeftOut)
{
    // Stored values are not checked for NaN; such a light could not be ranked among the others.
    LitObject object(Vector3f::zero);
    Light& good = Point("Good", Vector3f(1, 0, 0), 1);
    Point("NaN", Vector3f(2, 0, 0), 1).SetColor(ColorRGBAf(std::nanf(""), 1, 1, 1));
    // As near as the good light and well within range, so its colour is the one thing that can
    // exclude it.
    Point("Infinite", Vector3f(0, 1, 0), 1).SetColor(ColorRGBAf(INFINITY, 1, 1, 1));
    const std::vector<ScoredLight> scored = Scored(object);
    ASSERT_EQ(scored.size(), 1u);
    EXPECT_EQ(scored[0].light, &good);
}

TEST_F(LightSelectionTest, PointLightReachTakesTheObjectsScale)
{
    Point("Lamp", Vector3f(12, 0, 0), 1); // range 10
    LitObject object(Vector3f::zero);
    // The near face of the unscaled box is 12 - 0.5 = 11.5 units away, beyond the range of 10.
    EXPECT_TRUE(Scored(object).empty());
    // Scaled by 5 (local half extent 0.5 -> world 2.5): the box comes within 9.5 of the lamp.
    object.info.worldMatrix.SetScale(Vector3f(5, 5, 5));
    // The inverse scale, the matrix and the world box describe one scale and must change together;
    // the local box keeps its half extent of 0.5.
    object.info.invScale = 0.2F;
    object.node.worldAABB = AABB(Vector3f::zero, Vector3f(2.5F, 2.5F, 2.5F));
    EXPECT_EQ(Scored(object).size(), 1u);
}

TEST_F(LightSelectionTest, SpotLightsReachOnlyWhatTheirConeCovers)
{
    LitObject object(Vector3f::zero);
    // At (0, 0, -5) looking along +z at the object.
    Light& spot = MakeLight("Spot", Light::kLightSpot, Vector3f(0, 0, -5));
    EXPECT_EQ(Scored(object).size(), 1u);
    spot.GetGameObject().QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(0, 180, 0));
    EXPECT_TRUE(Scored(object).empty()) << "looking away";
    spot.GetGameObject().QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f::zero);
    spot.SetSpotAngle(0.0005F);
    EXPECT_TRUE(Scored(object).empty()) << "a cone too narrow to light anything";
    // A budget of 4 leaves room for the spot, so an empty result means that it was culled and not
    // merely moved to the vertex list.
    const ForwardLightData& data = Forward(object, 4);
    EXPECT_EQ(data.additiveCount + data.vertexCount, 0);
}

// Auto and Minor share position and intensity, so the render mode alone separates them. Important
// is both dimmer and farther away, yet must come first: the mode shifts the score by far more than
// brightness can make up here.
TEST_F(LightSelectionTest, RenderModesBiasTheRanking)
{
    LitObject object(Vector3f::zero);
    Light& important = Point("Important", Vector3f(5, 0, 0), 0.1F, Light::kRenderImportant);
    Light& automatic = Point("Auto", Vector3f(1, 0, 0), 8);
    Light& minor = Point("Minor", Vector3f(1, 0, 0), 8, Light::kRenderNotImportant);
    const std::vector<ScoredLight> scored = Scored(object);
    ASSERT_EQ(scored.size(), 3u);
    EXPECT_EQ(scored[0].light, &important);
    EXPECT_EQ(scored[1].light, &automatic);
    EXPECT_EQ(scored[2].light, &minor);
    EXPECT_GT(scored[0].score, 1000.0F);
    EXPECT_LT(scored[2].score, -990.0F);
}

// ---- The forward block.

TEST_F(LightSelectionTest, SecondOfThreeSimilarPixelLightsFadesIntoTheFirstVertexLight)
{
    LitObject object(Vector3f::zero);
    Light& a = Point("A", Vector3f(3, 0, 0), 1.0F);
    Light& b = Point("B", Vector3f(0, 3, 0), 0.96F);
    Light& c = Point("C", Vector3f(0, 0, 3), 0.9F);
    const std::vector<ScoredLight> scored = Scored(object);
    ASSERT_EQ(scored.size(), 3u);
    // The fade is where the last pixel light's score lies between the first light left out (0) and
    // the best light (1). With scores of about 0.308, 0.295 and 0.277 it is 0.0185 / 0.0318, about
    // 0.58. The 0.001 keeps the divisor above zero when the scores are equal.
    const float expectedFade = (scored[1].score - scored[2].score) / (scored[0].score - scored[2].score + 0.001F);

    const ForwardLightData& data = Forward(object, 2);
    ASSERT_EQ(data.additiveCount, 2);
    EXPECT_EQ(data.GetLights()[0], &a);
    EXPECT_EQ(data.GetLights()[1], &b);
    EXPECT_FLOAT_EQ(data.pixelFade, expectedFade);
    EXPECT_GT(data.pixelFade, 0.0F);
    EXPECT_LT(data.pixelFade, 1.0F);
    ASSERT_EQ(data.vertexCount, 2);
    // B is in both lists on purpose: what it loses per pixel it gains per vertex, so it does not
    // pop when the ranking changes.
    EXPECT_EQ(data.GetVertexLights()[0], &b);
    EXPECT_EQ(data.GetVertexLights()[1], &c);
    // With two vertex lights there is no fifth candidate to fade against, so the last one keeps
    // its full strength.
    EXPECT_EQ(data.vertexFade, 1.0F);

    // The vertex part gets the faded light with the complementary factor.
    SetupForwardBaseLights(data);
    EXPECT_TRUE(HasKeyword("VERTEXLIGHT_ON"));
    EXPECT_FLOAT_EQ(BuiltinVector("talmar_LightColor0").x, 2.0F * 0.96F * (1.0F - data.pixelFade));
    EXPECT_FLOAT_EQ(BuiltinVector("talmar_LightColor1").x, 2.0F * 0.9F);
    // Unused slots must be set to black, or the shader would add a light left over from an earlier
    // object.
    EXPECT_EQ(BuiltinVector("talmar_LightColor2").x, 0.0F);
    // Each of these vectors holds one value for four lights, a component per light. B at (0, 3, 0)
    // gives y = 3 in x, C gives 0 in y. The attenuation is 25 / range² = 0.25, and empty slots get
    // 1.
    const Vector4f posY = BuiltinVector("talmar_4LightPosY0"), atten = BuiltinVector("talmar_4LightAtten0");
    EXPECT_EQ(posY.x, 3.0F);
    EXPECT_EQ(posY.y, 0.0F);
    EXPECT_FLOAT_EQ(atten.x, 0.25F);
    EXPECT_EQ(atten.z, 1.0F);
    EXPECT_EQ(atten.w, 1.0F);
}

TEST_F(LightSelectionTest, ImportantLightIsPerPixelEvenWithNoPixelLights)
{
    LitObject object(Vector3f::zero);
    Light& important = Point("Important", Vector3f(2, 0, 0), 1, Light::kRenderImportant);
    // The budget of 0 does not hold back an important light; it still gets its additive pass.
    const ForwardLightData& data = Forward(object, 0);
    ASSERT_EQ(data.additiveCount, 1);
    EXPECT_EQ(data.GetLights()[0], &important);
    EXPECT_EQ(data.vertexCount, 0);

    // A subshader without an additive pass lights it per vertex.
    m_First.clear();
    const ForwardLightData& noAdd = Forward(object, 0, false, true);
    EXPECT_EQ(noAdd.additiveCount, 0);
    ASSERT_EQ(noAdd.vertexCount, 1);
    EXPECT_EQ(noAdd.GetVertexLights()[0], &important);
}

// Three kinds of light are offered to a lightmapped object: one baked in automatic mode, a minor
// point light and a minor directional light. None may reach the lists or the harmonics.
TEST_F(LightSelectionTest, LightmappedObjectGetsTheAmbientTermOnly)
{
    LitObject object(Vector3f::zero);
    Light& baked = Point("Baked", Vector3f(2, 0, 0), 1);
    baked.SetActuallyLightmapped(true);
    Point("Minor", Vector3f(0, 2, 0), 1, Light::kRenderNotImportant);
    Light& sun = MakeLight("Fill", Light::kLightDirectional, Vector3f::zero);
    sun.SetRenderMode(Light::kRenderNotImportant);

    const ForwardLightData& data = Forward(object, 1, true);
    EXPECT_EQ(data.additiveCount, 0);
    EXPECT_EQ(data.vertexCount, 0);
    // The factor is 2 * sqrt(pi), the inverse of the constant basis function 0.2820948, so
    // evaluating the harmonics gives back 0.2.
    EXPECT_FLOAT_EQ(data.sh[0][0], 0.2F * 3.5449078F);
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(data.sh[i][0], 0.0F) << i;

    // Evaluated in the shader's terms, ambient-only harmonics give the ambient colour everywhere.
    SetupForwardBaseLights(data);
    EXPECT_FALSE(HasKeyword("VERTEXLIGHT_ON"));
    EXPECT_NEAR(EvaluateSHRed(Vector3f(0, 1, 0)), 0.2F, 1e-5F);
    EXPECT_NEAR(EvaluateSHRed(Vector3f(-1, 0, 0)), 0.2F, 1e-5F);
}

TEST_F(LightSelectionTest, FifthVertexEligibleLightGoesIntoTheHarmonics)
{
    LitObject object(Vector3f::zero);
    const float intensities[] = {1.0F, 0.9F, 0.8F, 0.7F, 0.6F};
    Light* lights[5];
    // Same place and range for all, so the falling intensities alone fix the order that is checked
    // below.
    for (int i = 0; i < 5; ++i)
        lights[i] = &Point("Minor", Vector3f(0, 0, 3), intensities[i], Light::kRenderNotImportant);
    // The weakest comes from above, so that the harmonics show it.
    lights[4]->GetGameObject().QueryComponent<Transform>()->SetPosition(Vector3f(0, 3, 0));

    // The budget of 4 stays unused, because not-important lights are not drawn per pixel here.
    const ForwardLightData& data = Forward(object, 4);
    EXPECT_EQ(data.additiveCount, 0);
    ASSERT_EQ(data.vertexCount, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data.GetVertexLights()[i], lights[i]);
    SetupForwardBaseLights(data);
    EXPECT_GT(EvaluateSHRed(Vector3f(0, 1, 0)), EvaluateSHRed(Vector3f(0, -1, 0)) + 0.01F);
}

TEST_F(LightSelectionTest, LastVertexLightFadesWhenTheNextOneIsSimilar)
{
    LitObject object(Vector3f::zero);
    const float intensities[] = {1.0F, 0.95F, 0.9F, 0.85F, 0.8F};
    for (float intensity : intensities)
        Point("Lamp", Vector3f(3, 0, 0), intensity);
    const std::vector<ScoredLight> scored = Scored(object);
    ASSERT_EQ(scored.size(), 5u);
    // The same formula as for pixel lights, applied to the last vertex slot: the third score is
    // the top and the fifth the bottom. Intensities 0.9, 0.85 and 0.8 at distance 3 give about
    // 0.0154 / 0.0318 = 0.48.
    const float expected = (scored[3].score - scored[4].score) / (scored[2].score - scored[4].score + 0.001F);

    const ForwardLightData& data = Forward(object, 0);
    ASSERT_EQ(data.vertexCount, 4);
    // No light is drawn per pixel, so there is no pixel fade to share with the vertex list.
    EXPECT_EQ(data.pixelFade, 1.0F);
    EXPECT_FLOAT_EQ(data.vertexFade, expected);
    SetupForwardBaseLights(data);
    EXPECT_FLOAT_EQ(BuiltinVector("talmar_LightColor3").x, 2.0F * 0.85F * expected);
    EXPECT_FLOAT_EQ(BuiltinVector("talmar_LightColor0").x, 2.0F);
}

TEST_F(LightSelectionTest, MainLightLightsTheBasePassWithItsDirection)
{
    LitObject object(Vector3f::zero);
    // Turned 90 degrees about x: shines down -y, so the light comes from +y.
    Light& sun = MakeLight("Sun", Light::kLightDirectional, Vector3f::zero, Vector3f(90, 0, 0));
    sun.SetColor(ColorRGBAf(1, 0.5F, 0.5F, 1));
    const ForwardLightData& data = Forward(object, 1);
    EXPECT_EQ(data.mainLight, &sun);
    // The base pass already draws the main light, so listing it here as well would light the
    // object twice.
    EXPECT_EQ(data.additiveCount, 0);
    SetupForwardBaseLights(data);
    const Vector4f position = m_Device->GetBuiltinParamValues().GetVectorParam(kShaderVecWorldSpaceLightPos0);
    EXPECT_NEAR(position.y, 1.0F, 1e-5F);
    // A w of 0 marks a direction rather than a position; xyz points towards the light.
    EXPECT_EQ(position.w, 0.0F);
    // The per-pixel colour is passed as it is, while the vertex light colours are doubled.
    EXPECT_EQ(m_Device->GetBuiltinParamValues().GetVectorParam(kShaderVecLightColor0ForPixel).y, 0.5F);
    EXPECT_TRUE(HasKeyword("DIRECTIONAL"));

    // An object on a layer the main light leaves out has none.
    LitObject hidden(Vector3f::zero);
    hidden.layerMask = 1u << 3;
    sun.SetCullingMask(~(1u << 3));
    const ForwardLightData& none = Forward(hidden, 1);
    EXPECT_EQ(none.mainLight, nullptr);
    SetupForwardBaseLights(none);
    // The device keeps its constants between objects, so the colour of the previous object's sun
    // has to be overwritten with black.
    EXPECT_EQ(m_Device->GetBuiltinParamValues().GetVectorParam(kShaderVecLightColor0ForPixel).y, 0.0F);
}

// A minor directional light goes to the harmonics even though the pixel budget and all vertex
// slots are free. Harmonics vary smoothly, so the side facing across the light lands between the
// lit and the unlit one.
TEST_F(LightSelectionTest, DirectionalLightInTheHarmonicsBrightensTheSideItComesFrom)
{
    LitObject object(Vector3f::zero);
    Light& sun = MakeLight("Sun", Light::kLightDirectional, Vector3f::zero, Vector3f(90, 0, 0));
    sun.SetRenderMode(Light::kRenderNotImportant);
    const ForwardLightData& data = Forward(object, 4);
    EXPECT_EQ(data.mainLight, nullptr);
    EXPECT_EQ(data.vertexCount, 0);
    SetupForwardBaseLights(data);
    const float up = EvaluateSHRed(Vector3f(0, 1, 0)), down = EvaluateSHRed(Vector3f(0, -1, 0));
    const float side = EvaluateSHRed(Vector3f(1, 0, 0));
    EXPECT_GT(up, side);
    EXPECT_GT(side, down);
    EXPECT_GT(up, 1.0F);
}

TEST_F(LightSelectionTest, VertexFallbackAndVertexListKeepTheBestUpToTheDeviceCount)
{
    GetGraphicsCaps().maxLights = 2;
    LitObject object(Vector3f::zero);
    Light& a = Point("A", Vector3f(1, 0, 0), 1);
    Light& b = Point("B", Vector3f(2, 0, 0), 1);
    Point("C", Vector3f(3, 0, 0), 1);

    // With the vertex fallback the pixel budget of 4 is ignored, and the device limit of 2 cuts
    // off C, the farthest light.
    const ForwardLightData& fallback = Forward(object, 4, false, false, true);
    EXPECT_EQ(fallback.additiveCount, 0);
    ASSERT_EQ(fallback.vertexCount, 2);
    EXPECT_EQ(fallback.GetVertexLights()[0], &a);
    EXPECT_EQ(fallback.GetVertexLights()[1], &b);
    // The fallback block leaves the harmonics at zero, the ambient term included.
    EXPECT_EQ(fallback.sh[0][0], 0.0F);

    // Appends behind the fallback block and may move the buffer, so fallback is not used after
    // this call.
    const std::size_t offset = Manager().FindVertexLights(object.node, object.info, 1, false, m_First, m_Second);
    const VertexLightList& list = *reinterpret_cast<const VertexLightList*>(m_First.data() + offset);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.GetLights()[0], &a);
    EXPECT_EQ(list.GetLights()[1], &b);

    m_Device->lights.clear();
    // Asks for 3 lights while the list holds 2 pointers; the device limit cuts the count to 2, and
    // slots from index 2 on are switched off.
    SetupVertexLights(3, list.GetLights());
    EXPECT_EQ(m_Device->lights.size(), 2u);
    EXPECT_EQ(m_Device->disabledFrom, 2);
}

// ---- The buffers.

TEST_F(LightSelectionTest, BlocksOfManyObjectsStayAddressableAsTheBufferGrows)
{
    Light& lamp = Point("Lamp", Vector3f(1, 0, 0), 1);
    std::vector<std::size_t> offsets;
    for (int i = 0; i < 50; ++i)
    {
        LitObject object(Vector3f(static_cast<float>(i % 3), 0, 0));
        // Offsets are collected instead of pointers because 50 appends make the buffer grow and
        // move. The objects are gone by the time the blocks are read; the lamp lives on.
        offsets.push_back(Manager().FindForwardLights(object.node, object.info, 1, false, false, 1, false, m_Ambient,
                                                      m_First, m_Second));
    }
    for (std::size_t offset : offsets)
    {
        const ForwardLightData& data = *reinterpret_cast<const ForwardLightData*>(m_First.data() + offset);
        ASSERT_EQ(data.additiveCount, 1);
        EXPECT_EQ(data.GetLights()[0], &lamp);
    }
    EXPECT_EQ(m_Second.size(), 0u);
}

// Each call returns the old size as the offset of the new bytes. 10 bytes reserve 20, and 5 more
// fit. Another 8 need 23, so the capacity becomes the larger of 2 * 20 and 2 * 23 = 46. Then 30
// more need 53, giving 106.
TEST(LightBufferTest, GrowsToTwiceTheOldCapacityOrTwiceTheNeed)
{
    LightBuffer buffer;
    EXPECT_EQ(AppendLightBuffer(buffer, 10), 0u);
    EXPECT_EQ(buffer.size(), 10u);
    EXPECT_EQ(buffer.capacity(), 20u);
    EXPECT_EQ(AppendLightBuffer(buffer, 5), 10u);
    EXPECT_EQ(buffer.capacity(), 20u);
    EXPECT_EQ(AppendLightBuffer(buffer, 8), 15u);
    EXPECT_EQ(buffer.capacity(), 46u);
    AppendLightBuffer(buffer, 30);
    EXPECT_EQ(buffer.capacity(), 106u);
}
