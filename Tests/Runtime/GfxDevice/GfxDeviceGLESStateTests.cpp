// The OpenGL ES 1.x device on a headless OpenGL ES 1.1 context: start-up, which set calls reach GL
// (counted by the GL call counter), and the fixed-function state they leave, read back from GL
// (glIsEnabled, glGetLightfv, glGetTexEnviv, the matrix queries).
#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/CombinerGLES.h"
#include "Runtime/GfxDevice/opengles/GLESCalls.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

namespace
{
// Every TEST_F below gets its own device: gtest builds a new fixture object for each test, SetUp
// makes the global device and TearDown destroys it. Caches and GL state therefore start afresh
// each time, and a test may leave lights, fog or matrices as they are.
class GLESDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body but still run TearDown, so the
        // tests can use m_Device without checking it.
        ASSERT_TRUE(MakeGlobalHeadlessGfxDeviceOfVersion(1, 16, 16)) << "no OpenGL ES 1.1 context";
        ASSERT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererOpenGLES);
        // The static_cast is unchecked. The renderer comparison on the line before is what makes
        // it valid, so the two have to stay in this order.
        m_Device = static_cast<GfxDeviceGLES*>(&GetGfxDevice());
        // LightValue and TexEnv go through the function pointers of GetGLESCalls(), because gl2.h
        // declares no fixed-function queries. This has to hold before either helper is called.
        ASSERT_TRUE(GetGLESCalls().hasFixedFunctionCalls);
    }
    void TearDown() override
    {
        // The capabilities are reached through a global function and not through the device, so a
        // flag written by a test is put back here instead of being left to whichever test runs
        // next.
        GetGraphicsCaps().gles.isPowerVR = false;
        DestroyGlobalHeadlessGfxDevice();
    }

    // The result is the growth of one running counter, so every counted GL call made inside the
    // action is included. Keep read-backs and set-up out of the lambda, or an exact expectation
    // such as 0 or 1 no longer speaks of the device call alone.
    static uint64_t CallsOf(const std::function<void()>& action)
    {
        const uint64_t before = GetGLCallCount();
        action();
        return GetGLCallCount() - before;
    }
    static bool Enabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }
    // A position or colour query fills four floats, a cutoff or attenuation query just the first,
    // hence the array. The -7 stays wherever GL writes nothing, so a rejected query shows up as -7
    // and cannot pass for a real 0. Light names are consecutive, which allows adding the index to
    // kGLLight0.
    static float LightValue(int light, GLenum name, int component = 0)
    {
        float value[4] = {-7.0F, -7.0F, -7.0F, -7.0F};
        GetGLESCalls().getLightfv(kGLLight0 + static_cast<GLenum>(light), name, value);
        return value[component];
    }
    // GL answers for the texture unit that is active at the time of the call. As in LightValue, -7
    // marks a query that wrote nothing.
    static GLint TexEnv(GLenum name)
    {
        GLint value = -7;
        GetGLESCalls().getTexEnviv(kGLTextureEnv, name, &value);
        return value;
    }
    // Indices 0, 5, 10 and 15 are the diagonal in row order as well as in column order, so i % 5
    // == 0 works for both. The comparison is exact on purpose: a loaded identity has exact ones
    // and zeros, and a nearly identical product must not pass.
    static bool IsIdentity(const float (&m)[16])
    {
        for (int i = 0; i < 16; i++)
            if (m[i] != (i % 5 == 0 ? 1.0F : 0.0F))
                return false;
        return true;
    }

    void SetBlend(int src, int dst, int srcAlpha, int dstAlpha, int alphaTest = kFuncDisabled, float ref = 0.0F)
    {
        BlendDescriptor blend;
        blend.srcBlend = src;
        blend.dstBlend = dst;
        blend.srcBlendAlpha = srcAlpha;
        blend.dstBlendAlpha = dstAlpha;
        blend.alphaTest = alphaTest;
        m_Device->SetBlendState(m_Device->CreateBlendState(blend), ref);
    }

    GfxDeviceGLES* m_Device = nullptr;
};
} // namespace

// This is a plain TEST because the fixture would create its device before the capture of stdout
// could begin.
TEST(GfxDeviceGLESStartup, PrintsTheProbeLinesTheExtensionsThenTheCreationLine)
{
    testing::internal::CaptureStdout();
    const bool made = MakeGlobalHeadlessGfxDeviceOfVersion(1, 8, 8);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(made) << out;
    const size_t version = out.find("Version:  ");
    const size_t creation = out.find("Creating OpenGLES1.x graphics device\n");
    // Both searches are checked before their positions are compared. npos is the largest size_t,
    // so with the creation line missing the "less than" below would still hold.
    ASSERT_NE(version, std::string::npos) << out;
    ASSERT_NE(creation, std::string::npos) << out;
    EXPECT_LT(version, creation);
    EXPECT_NE(out.find("OpenGL ES-CM 1.1", version), std::string::npos) << "the context is really 1.1";
    // The string belongs to the GL context, so it is fetched and used while the device still
    // exists, before the destroy call at the end.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(extensions, nullptr);
    EXPECT_NE(out.find(extensions), std::string::npos) << "the probe prints the extension string";
    std::cout << "OpenGL ES 1.1 extensions: " << extensions << "\n";
    EXPECT_EQ(GetGraphicsCaps().shaderLevel, 6);
    EXPECT_FALSE(GetGfxDevice().IsProgrammablePipeline());
    DestroyGlobalHeadlessGfxDevice();
}

TEST_F(GLESDeviceTest, BlendFactorsTheFixedFunctionGLLacksTurnBlendingOffWithTheirMessage)
{
    struct Case
    {
        int src, dst, srcAlpha, dstAlpha;
        const char* message; // null: no message
        bool blending;
    };
    // OpenGL ES 1.x takes no destination colour as a destination factor and no source colour as a
    // source factor, which rows two and three try. One/Zero in row four is a plain overwrite, so
    // blending goes off there too, but silently. One/One shows that a factor of One alone does not
    // switch it off.
    const Case cases[] = {
        {kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendSrcAlpha, kBlendOneMinusSrcAlpha, nullptr, true},
        {kBlendOne, kBlendDstColor, kBlendOne, kBlendZero,
         "Blend mode not supported by OpenGLES! Check destination factor", false},
        {kBlendSrcColor, kBlendOne, kBlendOne, kBlendZero, "Blend mode not supported by OpenGLES! Check source factor",
         false},
        {kBlendOne, kBlendZero, kBlendOne, kBlendZero, nullptr, false},
        {kBlendOne, kBlendOne, kBlendOne, kBlendOne, nullptr, true},
    };
    for (const Case& c : cases)
    {
        SetBlend(kBlendSrcAlpha, kBlendOne, kBlendSrcAlpha, kBlendOne); // blending on before each case
        ASSERT_TRUE(Enabled(GL_BLEND));
        // The capture starts after the preparing SetBlend, so the entry count below covers this
        // case's call alone.
        LogCapture log;
        SetBlend(c.src, c.dst, c.srcAlpha, c.dstAlpha);
        EXPECT_EQ(Enabled(GL_BLEND), c.blending) << c.src << " " << c.dst;
        if (c.message)
        {
            ASSERT_EQ(log.Entries().size(), 1u) << c.message;
            EXPECT_EQ(log.Entries()[0].message, c.message);
            EXPECT_EQ(log.Entries()[0].file, "Runtime/GfxDevice/opengles/GfxDeviceGLES");
        }
        else
            EXPECT_TRUE(log.Entries().empty()) << c.src << " " << c.dst;
    }
    GLint src = 0, dst = 0;
    // The alpha pair One/Zero differs from the colour pair here. The fixed-function GL has a
    // single pair of factors, and the values read back show that the colour pair is the one sent.
    // gl2.h lacks the names of these two queries, so they are given as numbers.
    SetBlend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOne, kBlendZero);
    glGetIntegerv(0x0BE1 /* GL_BLEND_SRC */, &src);
    glGetIntegerv(0x0BE0 /* GL_BLEND_DST */, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(GLESDeviceTest, OnPowerVRAGreaterAlphaTestWithATinyReferenceIsSwitchedOff)
{
    struct Case
    {
        bool powerVR;
        float reference;
        bool alphaTest;
    };
    // The alpha test goes off just when both conditions meet. A reference of 0.5 with the flag set
    // keeps it on, and so does 0.005 with the flag clear. The cases place the limit somewhere
    // between 0.005 and 0.5 and do not pin it further.
    for (const Case& c : {Case{true, 0.005F, false}, Case{true, 0.5F, true}, Case{false, 0.005F, true}})
    {
        GetGraphicsCaps().gles.isPowerVR = c.powerVR;
        // The PowerVR flag is not an argument of SetBlendState, so a change of the flag alone
        // would not make a state look new. Invalidating first makes each case go through the full
        // path.
        m_Device->InvalidateState();
        SetBlend(kBlendOne, kBlendZero, kBlendOne, kBlendZero, kFuncGreater, c.reference);
        EXPECT_EQ(Enabled(kGLAlphaTest), c.alphaTest) << c.powerVR << " " << c.reference;
    }
    // The last case ran with the flag clear, so its reference of 0.005 must have reached GL
    // unaltered.
    float reference = 0.0F;
    glGetFloatv(0x0BC2 /* GL_ALPHA_TEST_REF */, &reference);
    EXPECT_FLOAT_EQ(reference, 0.005F);
}

TEST_F(GLESDeviceTest, LightsGoUpAsTheFixedFunctionGLWantsThem)
{
    VertexLightData spot;
    spot.lightType = 0;
    spot.position = Vector4f(1.0F, 2.0F, 3.0F, 1.0F);
    spot.spotDirection = Vector4f(0.0F, 0.0F, -1.0F, 0.0F);
    spot.color = Vector4f(0.5F, 0.25F, 1.0F, 1.0F);
    spot.quadAtten = 0.25F;
    spot.spotAngle = 30.0F;
    m_Device->SetLight(0, spot);
    EXPECT_TRUE(Enabled(kGLLight0));
    // spotAngle is the full cone and GL's cutoff is measured from the axis to the edge, so 30
    // degrees become 30 / 2 = 15.
    EXPECT_FLOAT_EQ(LightValue(0, kGLSpotCutoff), 15.0F);
    EXPECT_FLOAT_EQ(LightValue(0, kGLSpotExponent), 15.0F);
    EXPECT_FLOAT_EQ(LightValue(0, kGLQuadraticAttenuation), 0.25F);
    EXPECT_FLOAT_EQ(LightValue(0, kGLConstantAttenuation), 1.0F);
    // Component 2 is blue, which is 1.0 in spot.color: the specular colour follows the light's
    // colour, while the light's own ambient stays black.
    EXPECT_FLOAT_EQ(LightValue(0, kGLSpecular, 2), 1.0F);
    EXPECT_FLOAT_EQ(LightValue(0, kGLAmbient, 0), 0.0F);
    // GL multiplies a light position by the model-view matrix that is current during the call and
    // hands back the product. Reading 2 again thus also shows that no other transform was on the
    // stack at that moment.
    EXPECT_FLOAT_EQ(LightValue(0, kGLPosition, 1), 2.0F) << "a point position goes up unchanged";

    VertexLightData directional;
    directional.lightType = 1;
    directional.position = Vector4f(0.0F, -1.0F, 0.0F, 0.0F);
    directional.color = Vector4f(1.0F, 1.0F, 1.0F, 1.0F);
    m_Device->SetLight(1, directional);
    // A directional light carries the way it shines, and GL wants the vector towards the light
    // with w = 0, so (0, -1, 0, 0) turns into (0, 1, 0, 0). A zero that becomes -0.0 on negation
    // still compares equal.
    const float expected[4] = {0.0F, 1.0F, 0.0F, 0.0F};
    for (int i = 0; i < 4; i++)
        EXPECT_FLOAT_EQ(LightValue(1, kGLPosition, i), expected[i]) << i;
    // In GL a cutoff of 180 means no cone at all, so this light is not treated as a spot.
    EXPECT_FLOAT_EQ(LightValue(1, kGLSpotCutoff), 180.0F);

    // The same light again sends no attenuation or cone; lights from 1 on go off with black diffuse.
    EXPECT_LT(CallsOf([&] { m_Device->SetLight(0, spot); }), 6u);
    m_Device->DisableLights(1);
    EXPECT_TRUE(Enabled(kGLLight0));
    EXPECT_FALSE(Enabled(kGLLight0 + 1));
    EXPECT_FLOAT_EQ(LightValue(1, kGLDiffuse, 0), 0.0F);
    EXPECT_EQ(CallsOf([&] { m_Device->DisableLights(1); }), 0u) << "their caches say off";
    // Invalidation makes the cached "off" unknown instead of off. Lights that are in fact disabled
    // already are therefore sent once more.
    m_Device->InvalidateState();
    EXPECT_EQ(CallsOf([&] { m_Device->DisableLights(2); }), 6u * 2u) << "lights 2-7: diffuse and disable";
}

TEST_F(GLESDeviceTest, ColourMaterialOnlyAmbientAndDiffuseWithoutAMessage)
{
    struct Case
    {
        int mode;
        bool message;
        bool enabled;
    };
    // The order matters. The first case switches colour material on and the third switches it off,
    // so the fourth proves that an unsupported mode turns it on by itself and did not just find it
    // on. ES 1.1 has no call to choose the tracked colours, so the device can merely report the
    // mode.
    for (const Case& c : {Case{kColorMatEmission, true, true}, Case{kColorMatAmbientAndDiffuse, false, true},
                          Case{kColorMatDisabled, false, false}, Case{3, true, true}})
    {
        LogCapture log;
        m_Device->SetFFLighting(true, false, c.mode);
        EXPECT_EQ(Enabled(kGLColorMaterial), c.enabled) << c.mode;
        EXPECT_EQ(log.Contains("Unsupported color material mode (only AmbientAndDiffuse is supported by OpenGLES)!"),
                  c.message)
            << c.mode;
    }
    EXPECT_TRUE(Enabled(kGLLighting));
    m_Device->SetFFLighting(false, false, kColorMatDisabled);
    EXPECT_FALSE(Enabled(kGLLighting));
}

TEST_F(GLESDeviceTest, ShadersAreRefusedAndTwoNullsSayNothing)
{
    LogCapture log;
    m_Device->SetShaders(nullptr, nullptr, nullptr);
    EXPECT_TRUE(log.Entries().empty());
    // The device refuses any program without looking at it.
    int notAProgram = 0;
    // The pointer leads to an int and not to a program. This works as long as SetShaders refuses
    // before reading through it; code that asks the program for its kind first would need a real
    // object here.
    m_Device->SetShaders(reinterpret_cast<GpuProgram*>(&notAProgram), nullptr, nullptr);
    EXPECT_TRUE(log.Contains("Shaders are not supported by OpenGLES!"));
    EXPECT_FALSE(m_Device->IsShaderActive());
    EXPECT_EQ(m_Device->GetCurrentProgram(), nullptr);
}

TEST_F(GLESDeviceTest, TexGenFoldsIntoTheTextureMatrixAndCubeModesLoadIdentity)
{
    const TextureID texture = m_Device->CreateTextureID();
    m_Device->SetTexture(0, texture, kTexDim2D);
    m_Device->SetTextureTransform(0, kTexDim2D, kTexGenSphereMap, true, Matrix4x4f::identity);
    EXPECT_TRUE(m_Device->IsNormalRequiredForTexGen());
    EXPECT_TRUE(m_Device->IsNormalRequiredForTexGenUnit(0));
    EXPECT_FALSE(m_Device->IsPositionRequiredForTexGen());
    // The texture matrix is read after this call because BeforeDrawCall is what brings the
    // matrices up to date. SetTextureTransform alone is not relied on to do so.
    m_Device->BeforeDrawCall(false);
    float matrix[16];
    glGetFloatv(kGLTextureMatrix, matrix);
    EXPECT_FALSE(IsIdentity(matrix));
    // GL matrices are stored by columns, so element 0 scales x and element 12 is added to x. A
    // normal component of -1 gives -0.5 + 0.5 = 0 and one of 1 gives 1, which maps the range -1..1
    // onto texture space 0..1.
    EXPECT_FLOAT_EQ(matrix[0], 0.5F) << "normals halved";
    EXPECT_FLOAT_EQ(matrix[12], 0.5F) << "and centred on 0.5";
    GLint mode = 0;
    glGetIntegerv(0x0BA0 /* GL_MATRIX_MODE */, &mode);
    EXPECT_EQ(mode, static_cast<GLint>(kGLModelView)) << "the model-view stack is current again";

    m_Device->SetTextureTransform(0, kTexDim2D, kTexGenEyeLinear, true, Matrix4x4f::identity);
    EXPECT_TRUE(m_Device->IsPositionRequiredForTexGenUnit(0));
    EXPECT_FALSE(m_Device->IsNormalRequiredForTexGen());

    for (int cubeMode : {kTexGenCubeReflect, kTexGenCubeNormal})
    {
        m_Device->SetTextureTransform(0, kTexDim2D, cubeMode, true, Matrix4x4f::identity);
        // A new capture for each cube mode makes the two BeforeDrawCall calls below yield exactly
        // two messages. The message is repeated for each draw, not given once per change of mode.
        LogCapture log;
        m_Device->BeforeDrawCall(false);
        m_Device->BeforeDrawCall(false);
        glGetFloatv(kGLTextureMatrix, matrix);
        EXPECT_TRUE(IsIdentity(matrix)) << cubeMode;
        EXPECT_EQ(log.Messages(), std::vector<std::string>(2, "TexGen cube modes are not supported by OpenGLES!"))
            << "on every draw";
    }

    // Without generation the identity is loaded once and then left alone.
    m_Device->SetTextureTransform(0, kTexDim2D, kTexGenNone, true, Matrix4x4f::identity);
    EXPECT_GT(CallsOf([&] { m_Device->BeforeDrawCall(false); }), 0u);
    EXPECT_EQ(CallsOf([&] { m_Device->BeforeDrawCall(false); }), 0u);
}

TEST_F(GLESDeviceTest, SetCallsReachGLOnlyOnAChangeAndInvalidateStateForgetsTheStateObjects)
{
    BlendDescriptor alpha;
    alpha.srcBlend = alpha.srcBlendAlpha = kBlendSrcAlpha;
    alpha.dstBlend = alpha.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    const DeviceBlendState* blend = m_Device->CreateBlendState(alpha);
    DepthDescriptor lequal;
    lequal.depthFunc = kFuncLEqual;
    const DeviceDepthState* depth = m_Device->CreateDepthState(lequal);
    RasterDescriptor front;
    front.cullMode = kCullFront;
    const DeviceRasterState* raster = m_Device->CreateRasterState(front);
    auto setAll = [&] {
        m_Device->SetBlendState(blend, 0.5F);
        m_Device->SetDepthState(depth);
        m_Device->SetRasterState(raster);
    };
    EXPECT_GT(CallsOf(setAll), 0u);
    EXPECT_EQ(CallsOf(setAll), 0u) << "same objects, same values";

    // Something outside the device changes GL; after InvalidateState every state goes up again,
    // depth and cull included.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    m_Device->InvalidateState();
    setAll();
    EXPECT_TRUE(Enabled(GL_DEPTH_TEST));
    EXPECT_TRUE(Enabled(GL_CULL_FACE));
    EXPECT_TRUE(Enabled(GL_BLEND));
    GLint function = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &function);
    // GL starts with GL_LESS, so GL_LEQUAL can come from the descriptor alone.
    EXPECT_EQ(function, GL_LEQUAL);

    // Material, colour and fog: only changes reach GL.
    const ColorRGBAf red(1, 0, 0, 1);
    m_Device->SetFFLighting(true, false, kColorMatEmission);
    EXPECT_GT(CallsOf([&] { m_Device->SetMaterial(red, red, red, red, 0.5F); }), 0u);
    // A repeated SetMaterial is not filtered completely: one call still goes out. A count of 0
    // here would mean that the emission has come to be cached as well.
    EXPECT_EQ(CallsOf([&] { m_Device->SetMaterial(red, red, red, red, 0.5F); }), 1u) << "only the emission, forgotten";
    EXPECT_EQ(CallsOf([&] { m_Device->SetColor(red); }), 1u);
    EXPECT_EQ(CallsOf([&] { m_Device->SetColor(red); }), 0u);
    FogParams fog;
    fog.mode = kFogExp2;
    fog.density = 0.5F;
    fog.color = red;
    m_Device->EnableFog(fog);
    EXPECT_TRUE(Enabled(kGLFog));
    EXPECT_EQ(CallsOf([&] { m_Device->EnableFog(fog); }), 0u);
    m_Device->DisableFog();
    EXPECT_FALSE(Enabled(kGLFog));
    EXPECT_EQ(CallsOf([&] { m_Device->DisableFog(); }), 0u);
}

TEST_F(GLESDeviceTest, WindingFollowsTheBackfaceAndRevertFlagsAndNormalizationItsMode)
{
    GLint face = 0;
    glGetIntegerv(GL_FRONT_FACE, &face);
    // GL's own default is GL_CCW, so GL_CW has been set by the device during start-up.
    EXPECT_EQ(face, GL_CW);
    m_Device->SetNormalizationBackface(kNormalizationFull, true);
    glGetIntegerv(GL_FRONT_FACE, &face);
    EXPECT_EQ(face, GL_CCW);
    EXPECT_TRUE(Enabled(kGLNormalize));
    EXPECT_FALSE(Enabled(kGLRescaleNormal));
    // The front face is the exclusive or of two flags: neither set gives GL_CW, one gives GL_CCW,
    // both give GL_CW again. Changing this flag alone updates GL at once, without another
    // SetNormalizationBackface.
    m_Device->SetRevertBackfacing(true);
    glGetIntegerv(GL_FRONT_FACE, &face);
    EXPECT_EQ(face, GL_CW) << "both flags set";
    m_Device->SetNormalizationBackface(kNormalizationScale, true);
    EXPECT_FALSE(Enabled(kGLNormalize));
    // Rescaling multiplies normals by a single factor taken from the model-view matrix, which is
    // enough for a uniform scale and cheaper than normalizing. The device keeps at most one of the
    // two capabilities on.
    EXPECT_TRUE(Enabled(kGLRescaleNormal));
    // What the object matrix set-up passes for a non-uniform scale (the transform's bit 4), and for a
    // dynamic batch, whose vertices and normals are already in world space: full normalization.
    m_Device->SetNormalizationBackface(4, false);
    EXPECT_TRUE(Enabled(kGLNormalize));
    EXPECT_FALSE(Enabled(kGLRescaleNormal));
    m_Device->SetNormalizationBackface(kNormalizationDisabled, false);
    EXPECT_FALSE(Enabled(kGLNormalize) || Enabled(kGLRescaleNormal));
}

TEST_F(GLESDeviceTest, MatricesGoToTheGLStacks)
{
    Matrix4x4f view, world, projection;
    view.SetTranslate(Vector3f(1.0F, 2.0F, 3.0F));
    world.SetScale(2.0F, 2.0F, 2.0F);
    projection.SetScale(0.5F, 0.25F, 1.0F);
    m_Device->SetProjectionMatrix(projection);
    m_Device->SetViewMatrix(view);
    // The world matrix has to come after the view matrix, because setting a view resets the world
    // to identity, as the end of this test checks.
    m_Device->SetWorldMatrix(world);
    Matrix4x4f modelView;
    m_Device->GetModelViewMatrix(modelView);
    EXPECT_FLOAT_EQ(modelView.Get(0, 0), 2.0F);
    // View times world leaves the view's y translation at 2. The opposite order would scale it to
    // 4, so this element tells the two apart.
    EXPECT_FLOAT_EQ(modelView.Get(1, 3), 2.0F);
    float stack[16];
    glGetFloatv(0x0BA7 /* GL_PROJECTION_MATRIX */, stack);
    // Element 5 is the y scale on the diagonal, the one value of this projection that no other
    // axis shares.
    EXPECT_FLOAT_EQ(stack[5], 0.25F);
    m_Device->SetViewMatrix(view);
    EXPECT_TRUE(m_Device->GetWorldMatrix().IsIdentity());
}

TEST_F(GLESDeviceTest, CombinerWordsAreSentOnceAndDot3RGBALeavesTheAlphaCombinerAlone)
{
    // The caller owns both caches. All bits set stands for "nothing sent yet", so the first words
    // differ from it and go up.
    uint32_t colorCache = 0xFFFFFFFFu, alphaCache = 0xFFFFFFFFu;
    EXPECT_GT(CallsOf([&] { ApplyCombinerWordsGLES(colorCache, alphaCache, 0x01010103, 0x0105010B); }), 0u);
    EXPECT_EQ(TexEnv(kGLTextureEnvMode), static_cast<GLint>(kGLCombine));
    EXPECT_EQ(TexEnv(kGLCombineRGB), static_cast<GLint>(kGLModulate));
    EXPECT_EQ(TexEnv(kGLSource0RGB), GL_TEXTURE);
    EXPECT_EQ(TexEnv(kGLOperand0RGB), GL_SRC_COLOR);
    EXPECT_EQ(TexEnv(kGLSource0RGB + 1), static_cast<GLint>(kGLPrimaryColor));
    EXPECT_EQ(TexEnv(kGLOperand0RGB + 1), GL_SRC_COLOR);
    EXPECT_EQ(TexEnv(kGLRGBScale), 1);
    // Alpha: every operand an alpha operand.
    EXPECT_EQ(TexEnv(kGLCombineAlpha), static_cast<GLint>(kGLModulate));
    EXPECT_EQ(TexEnv(kGLOperand0Alpha), GL_SRC_ALPHA);
    EXPECT_EQ(TexEnv(kGLSource0Alpha + 1), static_cast<GLint>(kGLPrimaryColor));
    // The second alpha operand is inverted while the second colour operand above is a plain
    // colour, so the two words are seen to be applied independently.
    EXPECT_EQ(TexEnv(kGLOperand0Alpha + 1), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(CallsOf([&] { ApplyCombinerWordsGLES(colorCache, alphaCache, 0x01010103, 0x0105010B); }), 0u);

    // Interpolation: the factor's operand is an alpha operand; scale 2.
    ApplyCombinerWordsGLES(colorCache, alphaCache, 0x02018600 | (1u << 15), 0x0105010B);
    EXPECT_EQ(TexEnv(kGLCombineRGB), static_cast<GLint>(kGLInterpolate));
    EXPECT_EQ(TexEnv(kGLSource0RGB + 2), static_cast<GLint>(kGLConstant));
    EXPECT_EQ(TexEnv(kGLOperand0RGB + 2), GL_SRC_ALPHA);
    EXPECT_EQ(TexEnv(kGLRGBScale), 2);

    // DOT3 RGBA: the alpha word counts as applied, the alpha combiner keeps what it had.
    const uint32_t dot3 = 0x04010703;
    ApplyCombinerWordsGLES(colorCache, alphaCache, dot3, 0x01010000);
    // In GL, DOT3_RGBA writes its result to alpha as well, so whatever the alpha combiner holds
    // has no effect while this mode is on.
    EXPECT_EQ(TexEnv(kGLCombineRGB), static_cast<GLint>(kGLDot3RGBA));
    EXPECT_EQ(TexEnv(kGLCombineAlpha), static_cast<GLint>(kGLModulate));
    EXPECT_EQ(alphaCache, 0x01010000u);

    // The device's own caches are unset after InvalidateState, so its words go up again.
    m_Device->InvalidateState();
    EXPECT_EQ(m_Device->GetState().units[0].colorCombiner, 0xFFFFFFFFu);
    EXPECT_EQ(m_Device->GetState().units[0].alphaCombiner, 0xFFFFFFFFu);
    // Bit 15 is also set in the interpolation word used above. It is refused together with bit 13
    // or bit 14, although 15 and 13 are each accepted alone.
    EXPECT_FALSE(IsCombinerWordSupportedGLES((1u << 15) | (1u << 13)));
    EXPECT_FALSE(IsCombinerWordSupportedGLES((1u << 15) | (1u << 14)));
    EXPECT_TRUE(IsCombinerWordSupportedGLES(1u << 15));
    EXPECT_TRUE(IsCombinerWordSupportedGLES(1u << 13));
}
