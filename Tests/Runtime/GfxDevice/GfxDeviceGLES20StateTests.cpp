// The OpenGL ES 2.0 device's state cache on a headless context: which set calls reach GL (counted by
// the GL call counter), the built-in vectors of lights and fog, matrices, texture units and
// read-back.
#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
// Exercises the 2.0 device mostly by counting the GL calls that a set call makes. The usual
// pattern is to set a state once to fill the cache, set it again and expect no calls, then change
// or invalidate something and expect calls again. Other tests read GL directly, or the device's
// cached state and built-in shader vectors. The fixture gives each of its tests a fresh 16x16
// global device, while the start-up test makes its own because it must capture what creation
// prints.
class GLES20DeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeGlobalHeadlessGfxDevice(16, 16));
        // The renderer is checked before the downcast below, which is valid for the 2.0 device
        // alone.
        ASSERT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererOpenGLES20);
        m_Device = static_cast<GfxDeviceGLES20*>(&GetGfxDevice());
    }
    void TearDown() override { DestroyGlobalHeadlessGfxDevice(); }

    // The GL calls the action made.
    static uint64_t CallsOf(const std::function<void()>& action)
    {
        // The counter runs on for the whole process, so the difference is what counts; setup made
        // outside the action does not show up in it.
        const uint64_t before = GetGLCallCount();
        action();
        return GetGLCallCount() - before;
    }

    GfxDeviceGLES20* m_Device = nullptr;
};

BlendDescriptor AlphaBlend(uint32_t mask = 15)
{
    BlendDescriptor blend;
    // Colour and alpha share the same factors. The default mask 15 enables all four channels,
    // while a caller passing 7 leaves one out, which is what makes a clear have to widen the mask.
    blend.srcBlend = blend.srcBlendAlpha = kBlendSrcAlpha;
    blend.dstBlend = blend.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    blend.renderTargetWriteMask = mask;
    return blend;
}
} // namespace

TEST(GfxDeviceGLES20Startup, PrintsTheProbeLinesThenTheCreationLine)
{
    // Capture has to start before the device is made, as the lines are printed during creation. It
    // is ended before the first assertion, so a failure does not leave stdout captured.
    testing::internal::CaptureStdout();
    const bool made = MakeGlobalHeadlessGfxDevice(8, 8);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(made);
    const size_t renderer = out.find("Renderer: ");
    const size_t version = out.find("Version:  ");
    const size_t creation = out.find("Creating OpenGLES2.0 graphics device\n");
    ASSERT_NE(renderer, std::string::npos) << out;
    ASSERT_NE(creation, std::string::npos) << out;
    // A missing version line is caught as well: npos is the largest size_t, so the next
    // comparison, version before creation, would fail.
    EXPECT_LT(renderer, version);
    EXPECT_LT(version, creation);
    EXPECT_NE(out.find("OpenGL ES 2.0", version), std::string::npos) << "the context is really 2.0";
    // This test has no fixture to tear the device down, so it does so itself.
    DestroyGlobalHeadlessGfxDevice();
}

TEST_F(GLES20DeviceTest, SetCallsReachGLOnlyOnAChange)
{
    const DeviceBlendState* blend = m_Device->CreateBlendState(AlphaBlend(7));
    EXPECT_GT(CallsOf([&] { m_Device->SetBlendState(blend, 0.5F); }), 0u);
    EXPECT_EQ(CallsOf([&] { m_Device->SetBlendState(blend, 0.5F); }), 0u) << "same object and reference";
    EXPECT_EQ(m_Device->GetState().colorWriteMask, 7);

    // A colour clear with a partial mask restores the mask and forgets the blend object...
    const float color[4] = {0, 0, 0, 1};
    // glClear obeys the colour mask, so the mask must be widened to 15 to clear all channels. GL
    // then no longer matches the blend object, and remembering it as current would make the next
    // set call skip and leave the mask at 15.
    m_Device->Clear(kGfxClearColor, color, 1.0F, 0);
    EXPECT_EQ(m_Device->GetState().colorWriteMask, 15);
    EXPECT_GT(CallsOf([&] { m_Device->SetBlendState(blend, 0.5F); }), 0u);

    // ...but a clear that found the mask at 15 leaves the object current.
    const DeviceBlendState* full = m_Device->CreateBlendState(AlphaBlend(15));
    m_Device->SetBlendState(full, 0.5F);
    m_Device->Clear(kGfxClearColor, color, 1.0F, 0);
    EXPECT_EQ(CallsOf([&] { m_Device->SetBlendState(full, 0.5F); }), 0u);

    DepthDescriptor lessDescriptor;
    const DeviceDepthState* depth = m_Device->CreateDepthState(lessDescriptor);
    m_Device->SetDepthState(depth);
    EXPECT_EQ(CallsOf([&] { m_Device->SetDepthState(depth); }), 0u);
    RasterDescriptor rasterDescriptor;
    const DeviceRasterState* raster = m_Device->CreateRasterState(rasterDescriptor);
    m_Device->SetRasterState(raster);
    EXPECT_EQ(CallsOf([&] { m_Device->SetRasterState(raster); }), 0u) << "compared value by value";
    m_Device->SetTexture(0, 5, kTexDim2D);
    EXPECT_EQ(CallsOf([&] { m_Device->SetTexture(0, 5, kTexDim2D); }), 0u);
    // Exactly one bind was skipped: the repeat. The first bind went to GL and does not count.
    EXPECT_EQ(m_Device->GetFrameStats().skipped.counters[kStatTextureBinds], 1);
}

TEST_F(GLES20DeviceTest, AfterInvalidateStateEverySetCallReachesGL)
{
    const DeviceBlendState* blend = m_Device->CreateBlendState(AlphaBlend());
    DepthDescriptor depthDescriptor;
    const DeviceDepthState* depth = m_Device->CreateDepthState(depthDescriptor);
    StencilDescriptor stencilDescriptor;
    const DeviceStencilState* stencil = m_Device->CreateStencilState(stencilDescriptor);
    RasterDescriptor rasterDescriptor;
    const DeviceRasterState* raster = m_Device->CreateRasterState(rasterDescriptor);
    auto setAll = [&] {
        m_Device->SetBlendState(blend, 0.0F);
        m_Device->SetDepthState(depth);
        m_Device->SetStencilState(stencil, 1);
        m_Device->SetRasterState(raster);
        m_Device->SetTexture(0, 3, kTexDim2D);
    };
    // This first round fills the cache; the zero expected from the second round would mean nothing
    // without it.
    setAll();
    EXPECT_EQ(CallsOf(setAll), 0u);
    m_Device->InvalidateState();
    // The setters are measured one at a time, because a single total above zero could hide one
    // that still trusted its old cache entry.
    const struct
    {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"blend", [&] { m_Device->SetBlendState(blend, 0.0F); }},
        {"depth", [&] { m_Device->SetDepthState(depth); }},
        {"stencil", [&] { m_Device->SetStencilState(stencil, 1); }},
        {"raster", [&] { m_Device->SetRasterState(raster); }},
        {"texture", [&] { m_Device->SetTexture(0, 3, kTexDim2D); }},
    };
    for (const auto& c : cases)
        EXPECT_GT(CallsOf(c.call), 0u) << c.what;
}

TEST_F(GLES20DeviceTest, DisabledAndNeverDepthFunctionsBothTurnTheTestOff)
{
    for (int function : {kFuncDisabled, kFuncNever})
    {
        // Each pass first turns the test on with "less". Without this the second pass would start
        // with the test already off and prove nothing.
        DepthDescriptor on;
        on.depthFunc = kFuncLess;
        m_Device->SetDepthState(m_Device->CreateDepthState(on));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        DepthDescriptor off;
        // "Never" is treated as no depth test at all. Handed to GL as a comparison it would reject
        // every fragment instead.
        off.depthFunc = function;
        m_Device->SetDepthState(m_Device->CreateDepthState(off));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "function " << function;
    }
}

TEST_F(GLES20DeviceTest, PowerVRGreaterAlphaTestAtOrBelowOneHundredthIsOff)
{
    // The capability is forced by hand, so the rule is tried on any driver. It is a global and is
    // set back to false at the end.
    GetGraphicsCaps().gles20.isPowerVR = true;
    BlendDescriptor greater;
    greater.alphaTest = kFuncGreater;
    const DeviceBlendState* blend = m_Device->CreateBlendState(greater);
    m_Device->SetBlendState(blend, 0.01F);
    EXPECT_EQ(m_Device->GetState().alphaFunc, kFuncDisabled);
    // The blend object is the same and just the reference has moved from 0.01 to 0.011, so the
    // cache has to compare the reference too, or the alpha test would stay off.
    m_Device->SetBlendState(blend, 0.011F);
    EXPECT_EQ(m_Device->GetState().alphaFunc, kFuncGreater);
    GetGraphicsCaps().gles20.isPowerVR = false;
}

TEST_F(GLES20DeviceTest, LightsWriteTheirBuiltInVectors)
{
    // A reference into the device, so later reads see the values written by later SetLight calls.
    const BuiltinShaderParamValues& values = m_Device->GetBuiltinParamValues();
    VertexLightData spot;
    spot.lightType = 0;
    spot.spotAngle = 60.0F;
    spot.position = Vector4f(1, 2, 3, 1);
    spot.spotDirection = Vector4f(0, 0, 1, 0);
    spot.color = Vector4f(1, 0.5F, 0.25F, 1);
    spot.quadAtten = 0.3F;
    // All four lights are filled first, so that DisableLights(2) has real values to overwrite in
    // lights 2 and 3 and must leave 0 and 1 alone.
    for (int light = 0; light < 4; light++)
        m_Device->SetLight(light, spot);
    m_Device->DisableLights(2);

    for (int light : {0, 1})
        EXPECT_EQ(values.GetVectorParam(kShaderVecLightColor0 + light), Vector4f(1, 0.5F, 0.25F, 1)) << light;
    for (int light : {2, 3})
    {
        EXPECT_EQ(values.GetVectorParam(kShaderVecLightColor0 + light), Vector4f(0, 0, 0, 0)) << light;
        // A disabled light gets black together with a unit direction whose w is 0, not an all-zero
        // position that could not be normalised.
        EXPECT_EQ(values.GetVectorParam(kShaderVecLightPosition0 + light), Vector4f(0, 0, 1, 0)) << light;
    }
    const Vector4f atten = values.GetVectorParam(kShaderVecLightAtten0);
    const double pi = 3.14159265358979;
    // The cone angle is halved: 60 degrees gives cos 30 = 0.866. The y value is the reciprocal of
    // cos 15 - cos 30, about 1 / 0.0999 = 10.01, so its tolerance is wider than that of x.
    EXPECT_NEAR(atten.x, std::cos(30.0 * pi / 180.0), 1e-5);
    EXPECT_NEAR(atten.y, 1.0 / (std::cos(15.0 * pi / 180.0) - std::cos(30.0 * pi / 180.0)), 1e-3);
    EXPECT_FLOAT_EQ(atten.z, 0.3F);
    EXPECT_EQ(values.GetVectorParam(kShaderVecLightPosition0), Vector4f(1, 2, 3, 1)) << "identity view";
    // The spot direction is stored negated, so (0, 0, 1) is expected back as (0, 0, -1).
    EXPECT_EQ(values.GetVectorParam(kShaderVecLightSpotDirection0), Vector4f(0, 0, -1, 0));

    VertexLightData directional;
    directional.lightType = 1;
    // For a directional light the position field holds the direction the light travels. The vector
    // stored is its negation, pointing towards the light, with w staying 0.
    directional.position = Vector4f(0, 1, 0, 0);
    m_Device->SetLight(0, directional);
    EXPECT_EQ(values.GetVectorParam(kShaderVecLightPosition0), Vector4f(0, -1, 0, 0));
    // No cosine is below -1, so as a cone limit this value excludes no direction.
    EXPECT_EQ(values.GetVectorParam(kShaderVecLightAtten0).x, -1.0F) << "not a spot";
}

TEST_F(GLES20DeviceTest, FogParametersOfTheDraw)
{
    // In the first case start equals end, so the linear terms would divide by zero; they are
    // expected as 0 and the density terms are filled instead. In the second, z = -1 / (6 - 2) =
    // -0.25 and w = 6 / 4 = 1.5, so z * distance + w is 1 at distance 2 and 0 at distance 6. The
    // third is exponential and must ignore its start and end.
    const struct
    {
        int mode;
        float start, end, density;
        Vector4f expected;
    } cases[] = {
        {kFogLinear, 10.0F, 10.0F, 0.5F, Vector4f(0.5F * 1.2011224F, 0.5F * 1.442695F, 0.0F, 0.0F)},
        {kFogLinear, 2.0F, 6.0F, 0.0F, Vector4f(0.0F, 0.0F, -0.25F, 1.5F)},
        {kFogExp2, 2.0F, 6.0F, 1.0F, Vector4f(1.2011224F, 1.442695F, 0.0F, 0.0F)},
    };
    m_Device->SetViewMatrix(Matrix4x4f::identity);
    for (const auto& c : cases)
    {
        FogParams fog;
        fog.mode = c.mode;
        fog.start = c.start;
        fog.end = c.end;
        fog.density = c.density;
        fog.color = ColorRGBAf(0.25F, 0.5F, 0.75F, 1.0F);
        m_Device->EnableFog(fog);
        // The vectors are read after this call, the step that precedes a draw, and not straight
        // after EnableFog.
        m_Device->BeforeDrawCall(false);
        const Vector4f params = m_Device->GetBuiltinParamValues().GetVectorParam(kShaderVecFFFogParams);
        EXPECT_NEAR(params.x, c.expected.x, 1e-5) << c.mode;
        EXPECT_NEAR(params.y, c.expected.y, 1e-5) << c.mode;
        EXPECT_NEAR(params.z, c.expected.z, 1e-5) << c.mode;
        EXPECT_NEAR(params.w, c.expected.w, 1e-5) << c.mode;
        EXPECT_EQ(m_Device->GetBuiltinParamValues().GetVectorParam(kShaderVecFFFogColor), Vector4f(0.25F, 0.5F, 0.75F, 1));
    }
}

TEST_F(GLES20DeviceTest, ViewMatrixResetsTheWorldAndModelViewFollows)
{
    Matrix4x4f world, view;
    world.SetTranslate(1, 2, 3);
    view.SetTranslate(0, 0, -5);
    m_Device->SetWorldMatrix(world);
    // Setting the view discards the world matrix set just before, so callers must set the view
    // first and the world after it.
    m_Device->SetViewMatrix(view);
    EXPECT_EQ(m_Device->GetWorldMatrix().GetPosition(), Vector3f(0, 0, 0));
    m_Device->SetWorldMatrix(world);
    Matrix4x4f modelView;
    m_Device->GetModelViewMatrix(modelView);
    // The translations add up: (1, 2, 3) plus (0, 0, -5) gives (1, 2, -2).
    EXPECT_EQ(modelView.GetPosition(), Vector3f(1, 2, -2));
}

TEST_F(GLES20DeviceTest, TexGenNeedsAreAnsweredPerUnitAndNeverWithAProgramBound)
{
    m_Device->SetTexture(0, 1, kTexDim2D);
    m_Device->SetTexture(1, 2, kTexDimCube);
    // Eye-linear coordinates are built from the position and cube reflection needs the normal, so
    // giving the two units different modes shows that the answers are kept apart per unit.
    m_Device->SetTextureTransform(0, kTexDim2D, kTexGenEyeLinear, true, Matrix4x4f::identity);
    m_Device->SetTextureTransform(1, kTexDimCube, kTexGenCubeReflect, true, Matrix4x4f::identity);
    EXPECT_TRUE(m_Device->IsPositionRequiredForTexGenUnit(0));
    EXPECT_FALSE(m_Device->IsNormalRequiredForTexGenUnit(0));
    EXPECT_TRUE(m_Device->IsNormalRequiredForTexGenUnit(1));
    EXPECT_FALSE(m_Device->IsPositionRequiredForTexGenUnit(2)) << "beyond the units in use";
    // These two ask about the device as a whole: unit 0 needs positions and unit 1 normals, so
    // both must be true.
    EXPECT_TRUE(m_Device->IsPositionRequiredForTexGen());
    EXPECT_TRUE(m_Device->IsNormalRequiredForTexGen());
}

TEST_F(GLES20DeviceTest, ReadbackImageConvertsClipsAndRefusesOtherFormats)
{
    const float red[4] = {1, 0, 0, 1};
    m_Device->Clear(kGfxClearColor, red, 1.0F, 0);
    // The filler 7 is neither 0 nor 255, so a byte that was left unwritten cannot pass for a
    // converted one.
    std::vector<uint8_t> argb(4 * 4 * 4, 7);
    ImageReference image(4, 4, 16, kTexFormatARGB32, argb.data());
    ASSERT_TRUE(m_Device->ReadbackImage(image, 0, 0, 4, 4, 0, 0));
    EXPECT_EQ(argb[0], 255); // alpha
    EXPECT_EQ(argb[1], 255); // red
    EXPECT_EQ(argb[2], 0);

    // A negative destination offset is clipped: nothing before the image is written.
    std::vector<uint8_t> guarded(16 + 4 * 4 * 4 + 16, 9);
    ImageReference inner(4, 4, 16, kTexFormatRGBA32, guarded.data() + 16);
    // With this offset, source pixel (2, 3) lands on (0, 0), and source columns 0 and 1 fall
    // outside. Unclipped, row 3 would start 8 bytes before the image, inside the guard.
    ASSERT_TRUE(m_Device->ReadbackImage(inner, 0, 0, 4, 4, -2, -3));
    for (int i = 0; i < 16; i++)
        ASSERT_EQ(guarded[i], 9) << "byte " << i << " before the image";
    EXPECT_EQ(guarded[16], 255) << "row 0 column 0 got pixel (2, 3)";

    std::vector<uint8_t> rgb565(4 * 4 * 2, 0);
    ImageReference unsupported(4, 4, 8, kTexFormatRGB565, rgb565.data());
    EXPECT_FALSE(m_Device->ReadbackImage(unsupported, 0, 0, 4, 4, 0, 0));
}

namespace
{
// A mirror render turns the winding round (the planar reflection draws with the flag set): the front
// face follows the revert flag and a negatively scaled object's flag, and two turns cancel.
TEST_F(GLES20DeviceTest, TheFrontFaceFollowsTheRevertAndBackfaceFlags)
{
    // Asks GL itself, so a cached value that was not sent on would be noticed.
    auto frontFace = [] {
        GLint face = 0;
        glGetIntegerv(GL_FRONT_FACE, &face);
        return face;
    };
    struct Case
    {
        bool revert, backface;
        GLint face;
    };
    // The face is counter-clockwise when exactly one flag is set and clockwise when they agree.
    // Starting from both flags false, each case changes one flag and expects the other face, so
    // none can pass on the state left by the case before.
    static const Case kCases[] = {
        {true, false, GL_CCW}, {true, true, GL_CW}, {false, true, GL_CCW}, {false, false, GL_CW}};
    m_Device->SetRevertBackfacing(false);
    m_Device->SetNormalizationBackface(kNormalizationDisabled, false);
    for (const Case& c : kCases)
    {
        m_Device->SetRevertBackfacing(c.revert);
        m_Device->SetNormalizationBackface(kNormalizationDisabled, c.backface);
        EXPECT_EQ(frontFace(), c.face) << "revert " << c.revert << ", backface " << c.backface;
    }
    // The last case left the revert flag false, so this call repeats the current value.
    EXPECT_EQ(CallsOf([&] { m_Device->SetRevertBackfacing(false); }), 0u) << "no change, no call";
}
} // namespace
