// Pixels drawn through both OpenGL ES devices on headless 2.0 and 1.1 contexts, each scene giving the
// same image on both: vertex colours (a GLSL program on 2.0, the fixed-function pipeline on 1.x),
// texture stages with their combiners over the shader runtime's property sheets, the alpha test,
// fog, a directional light and a grab of the frame, each read back from the 8-bit RGBA target. Then
// the 1.x device's texture stages: which it accepts, and what applying them leaves on the units.
#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"
#include "External/lumenform/Library/TextureStage.h"
#include "Runtime/GfxDevice/GpuPrograms.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLESCalls.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Tests/Support/HeadlessGfxDevice.h"
#include "Tests/Support/PixelScene.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// Draws small scenes through the device the test parameter selects and compares the 16x16 target,
// read back, with expected colours. The fixture makes the global device, turns the depth test,
// culling and alpha test off and clears to blue, so a test sets just the state it is about.
// Texture scenes go through MakeStages, which fills the shared property sheet and stage array and
// asks the device for combiners; the same sheet is passed again when they are applied. A derived
// fixture, run on 1.x alone, looks mostly at unit state and GL call counts instead of pixels.
const int kSize = 16;
// A tolerance that covers both devices' rounding (the 1.x device's fog and lighting are Mesa's own).
const int kTolerance = 3;

// Combiner words as the shader parser packs them (see the generator tests).
constexpr uint32_t Word(int scale, int source0, int operation, int source1)
{
    // The four fields are packed a byte apiece without masking, so a value above 255 would spill
    // into its neighbour. Word(1, 1, 1, 3) gives 0x01010103. The operation byte covers bits 8 to
    // 15, which is where the refusal test sets its extra flags at bits 13, 14 and 15.
    return static_cast<uint32_t>(scale) << 24 | static_cast<uint32_t>(source0) << 16 |
           static_cast<uint32_t>(operation) << 8 | static_cast<uint32_t>(source1);
}
// Source 1 is the texture and source 3 the primary colour, with operation 1 multiplying them; the
// expected pixels of TextureTimesPrimaryColour rest on this.
const uint32_t kTextureTimesPrimary = Word(1, 1, 1, 3);
const uint32_t kTextureOnly = Word(1, 1, 0, 0);

// The parameter is the OpenGL ES major version of the context and its device.
class GLESPixelTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // A failed assertion leaves SetUp here and gtest skips the test body but still runs
        // TearDown, which copes because m_Combiners is then empty and m_Device is not
        // dereferenced.
        ASSERT_TRUE(MakeGlobalHeadlessGfxDeviceOfVersion(GetParam(), kSize, kSize))
            << "no OpenGL ES " << GetParam() << " context";
        m_Device = &GetGfxDevice();
        m_Device->SetViewport(0, 0, kSize, kSize);
        SetIdentityMatrices(*m_Device);
        // With depth neither tested nor written, a later quad covers an earlier one whatever their
        // depths, so scenes that draw twice need no depth clear between the draws.
        DepthDescriptor noDepth;
        noDepth.depthFunc = kFuncDisabled;
        noDepth.depthWrite = 0;
        m_Device->SetDepthState(m_Device->CreateDepthState(noDepth));
        RasterDescriptor noCull;
        noCull.cullMode = kCullOff;
        m_Device->SetRasterState(m_Device->CreateRasterState(noCull));
        SetBlend(kFuncDisabled, 0.0F);
        // Blue marks pixels that no draw has touched. The alpha test scene expects exactly this
        // colour where fragments are discarded.
        Clear(ColorRGBAf(0, 0, 1, 1));
    }
    // The order matters: combiners are deleted through m_Device, so they go before
    // DestroyGfxDevice, and the property sheet is released before the shader runtime's globals are
    // cleaned up.
    void TearDown() override
    {
        for (TextureCombiners* c : m_Combiners)
            m_Device->DeleteTextureCombiners(c);
        m_Sheet.reset();
        DestroyGfxDevice();
        Lumenform::CleanupGlobals();
    }

    void Clear(const ColorRGBAf& c)
    {
        // Stencil is left out of the flags, so the final 0 has no bearing on the result.
        const float color[4] = {c.r, c.g, c.b, c.a};
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, color, 1.0F, 0);
    }
    void SetBlend(int alphaTest, float reference)
    {
        // Descriptor fields other than the alpha test keep their defaults. The reference is not
        // part of the state object but goes in with the set call, so one object can serve several
        // references.
        BlendDescriptor blend;
        blend.alphaTest = alphaTest;
        m_Device->SetBlendState(m_Device->CreateBlendState(blend), reference);
    }

    // A 2x2 RGBA texture, nearest filtered; texel order bottom left, bottom right, top left, top right.
    TextureID MakeTexture(const std::vector<uint8_t>& texels)
    {
        const TextureID id = m_Device->CreateTextureID();
        m_Device->UploadTexture2D(id, kTexDim2D, texels.data(), 2, 2, kTexFormatRGBA32, 1, 0, 0, 0);
        // Clamping and nearest filtering make each texel fill one 8x8 quadrant of the target with
        // a single flat colour, which Texel can then predict without interpolation at the borders.
        TextureSamplingParams sampling;
        sampling.wrapMode = kTexWrapClamp;
        m_Device->SetTextureParams(id, kTexDim2D, kTexFilterNearest, sampling);
        return id;
    }

    // Stages reading the textures through the properties "_Tex0", "_Tex1", ...; the combiners the
    // device made of them (null when it refused them).
    TextureCombiners* MakeStages(const std::vector<TextureID>& textures, const std::vector<uint32_t>& combiners)
    {
        // The sheet is made on first use and kept for the whole test, so a later call rebinds
        // "_Tex0" and its successors in place instead of starting from an empty sheet.
        if (!m_Sheet)
            m_Sheet = std::make_unique<Lumenform::PropertySheet>();
        // The stages are a member, not a local, because the constant-colour test changes them
        // after the combiners exist and expects the change to show when they are applied.
        m_Stages.assign(combiners.size(), Lumenform::TextureStage());
        for (size_t i = 0; i < combiners.size(); i++)
        {
            const FastPropertyName name(("_Tex" + std::to_string(i)).c_str());
            // Textures repeat when there are fewer of them than combiners: with one texture and
            // four words, i % 1 is 0 for all four stages. The texture list must not be empty, or
            // the remainder divides by zero.
            m_Sheet->GetOrCreateTextureProperty(name).texEnv->SetTexture(textures[i % textures.size()], kTexDim2D,
                                                                          nullptr, nullptr);
            m_Stages[i].textureProperty = name.index;
            // One word drives both colour and alpha, so alpha is combined from the same sources as
            // the colour.
            m_Stages[i].colorCombiner = m_Stages[i].alphaCombiner = combiners[i];
        }
        TextureCombiners* made =
            m_Device->CreateTextureCombiners(static_cast<int>(m_Stages.size()), m_Stages.data(), m_Sheet.get());
        // A refusal is passed back to the caller but not recorded, so TearDown deletes just the
        // combiners that were really made.
        if (made)
            m_Combiners.push_back(made);
        return made;
    }

    // One texture stage reading the texture through the property "_Tex0".
    void SetStage(TextureID texture, uint32_t combiner)
    {
        TextureCombiners* combiners = MakeStages({texture}, {combiner});
        // A fatal assertion in a helper returns from the helper alone; the calling test carries on
        // and its pixel comparison then runs without the stage applied.
        ASSERT_NE(combiners, nullptr);
        // No program may be bound, since the combiners describe the texture stages used when
        // shaders are absent.
        m_Device->SetShaders(nullptr, nullptr, nullptr);
        m_Device->SetTextureCombiners(combiners, m_Sheet.get());
    }

    // The colour of the 2x2 texel under pixel (x, y).
    static ColorRGBA32 Texel(const std::vector<uint8_t>& texels, int x, int y)
    {
        // Rows count from the bottom, like the texel order. Pixel (10, 3) lies right of 8 and
        // below 8, so the index is (0 + 1) * 4 = 4, the bottom right texel.
        const int i = ((y >= kSize / 2 ? 2 : 0) + (x >= kSize / 2 ? 1 : 0)) * 4;
        return ColorRGBA32(texels[i], texels[i + 1], texels[i + 2], texels[i + 3]);
    }

    GfxDevice* m_Device = nullptr;
    std::unique_ptr<Lumenform::PropertySheet> m_Sheet;
    std::vector<Lumenform::TextureStage> m_Stages;
    // Raw pointers owned by the fixture from creation until TearDown hands them back to the
    // device.
    std::vector<TextureCombiners*> m_Combiners;
};

// The alphas 64, 128, 192 and 255 rise from texel to texel, and the second equals the alpha test's
// reference, so the strict comparison is tried at its boundary.
const std::vector<uint8_t> kQuadrants = {255, 0, 0, 64, 0, 255, 0, 128, 255, 255, 255, 192, 128, 128, 128, 255};
} // namespace

TEST_P(GLESPixelTest, VertexColours)
{
    GpuProgram* program = nullptr;
    // On the 1.x run the program stays null, which sends the same draw down the fixed-function
    // pipeline.
    if (GetParam() == 2)
    {
        ShaderErrors errors;
        program = CreateGpuProgram("!!GLES"
                                   "varying lowp vec4 v_color;\n"
                                   "#ifdef VERTEX\n"
                                   "attribute vec4 _glesVertex;\nattribute vec4 _glesColor;\n"
                                   "uniform mat4 glstate_matrix_mvp;\n"
                                   "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_color = _glesColor; }\n"
                                   "#endif\n"
                                   "#ifdef FRAGMENT\nvoid main() { gl_FragColor = v_color; }\n#endif\n",
                                   errors);
        ASSERT_NE(program, nullptr);
    }
    m_Device->SetShaders(program, nullptr, nullptr); // no program: the fixed-function pipeline
    // The fractional channels come to 127.5 and 63.75 in bytes. The expected 127 and 63 are
    // rounded down, and kTolerance also admits a device that rounds up.
    DrawViewFillingQuad(*m_Device, ColorRGBAf(1.0F, 0.5F, 0.25F, 1.0F));
    EXPECT_TRUE(PixelsMatch(ReadBackPixels(*m_Device, kSize, kSize), ColorRGBA32(255, 127, 63, 255), kTolerance,
                            "VertexColours" + std::to_string(GetParam())));
    // The program is unbound first, so it is no longer the current one when it is released.
    m_Device->SetShaders(nullptr, nullptr, nullptr);
    if (program)
        ReleaseGpuProgram(program);
}

TEST_P(GLESPixelTest, TextureTimesPrimaryColour)
{
    SetStage(MakeTexture(kQuadrants), kTextureTimesPrimary);
    DrawViewFillingQuad(*m_Device, ColorRGBAf(0.5F, 1.0F, 1.0F, 1.0F));
    EXPECT_TRUE(PixelsMatch(ReadBackPixels(*m_Device, kSize, kSize),
                            [](int x, int y) {
                                // Only red is scaled, because the primary colour is 1 in the other
                                // channels. A red of 255 becomes 127, and the grey texel's 128
                                // becomes 128 * 127 / 255 = 63.
                                const ColorRGBA32 t = Texel(kQuadrants, x, y);
                                return ColorRGBA32(static_cast<uint8_t>(t.r * 127 / 255), t.g, t.b, t.a);
                            },
                            kTolerance, "TextureTimesPrimary" + std::to_string(GetParam())));
}

TEST_P(GLESPixelTest, AlphaTestGreaterDiscardsAtOrBelowTheReference)
{
    SetStage(MakeTexture(kQuadrants), kTextureOnly);
    // Alpha 128 equals this reference and fails "greater", as does 64, while 192 and 255 pass. The
    // lower half of the target therefore stays blue and the upper half shows the texture.
    SetBlend(kFuncGreater, 128.0F / 255.0F);
    DrawViewFillingQuad(*m_Device);
    EXPECT_TRUE(PixelsMatch(ReadBackPixels(*m_Device, kSize, kSize),
                            [](int x, int y) {
                                const ColorRGBA32 t = Texel(kQuadrants, x, y);
                                return t.a > 128 ? t : ColorRGBA32(0, 0, 255, 255); // the clear colour stays
                            },
                            kTolerance, "AlphaTestGreater" + std::to_string(GetParam())));
}

TEST_P(GLESPixelTest, LinearFogHalfWayOnTheViewAxis)
{
    // A tiny quad 1.5 in front of the eye, on the view axis, blown up to fill the view: its corners'
    // eye depth (what fixed-function fog reads) and eye distance (what the generated programs read)
    // agree to 1e-4, halfway between start 0 and end 3.
    const float depth = 1.5F, half = 0.001F;
    Matrix4x4f world;
    world.SetScale(half, half, 1.0F);
    world.Get(2, 3) = -depth;
    Matrix4x4f projection;
    // The factor 1 / 0.001 = 1000 undoes the world scale, so a corner at x = 1 ends at 1 again.
    // Depth -1.5 becomes -0.75, inside the clip range of -1 to 1, so the quad is not clipped away.
    projection.SetScale(1.0F / half, 1.0F / half, 0.5F);
    m_Device->SetProjectionMatrix(projection);
    m_Device->SetWorldMatrix(world);
    FogParams fog;
    fog.mode = kFogLinear;
    fog.start = 0.0F;
    // The end is 3, so the fog factor at depth 1.5 is (3 - 1.5) / (3 - 0) = 0.5. Half the red quad
    // plus half the green fog gives (128, 128, 0).
    fog.end = 2.0F * depth;
    fog.color = ColorRGBAf(0.0F, 1.0F, 0.0F, 1.0F);
    m_Device->EnableFog(fog);
    m_Device->SetShaders(nullptr, nullptr, nullptr);
    DrawViewFillingQuad(*m_Device, ColorRGBAf(1.0F, 0.0F, 0.0F, 1.0F));
    EXPECT_TRUE(PixelsMatch(ReadBackPixels(*m_Device, kSize, kSize), ColorRGBA32(128, 128, 0, 255), kTolerance,
                            "LinearFog" + std::to_string(GetParam())));
}

TEST_P(GLESPixelTest, OneDirectionalLight)
{
    m_Device->SetShaders(nullptr, nullptr, nullptr);
    // Colour material is disabled, so the vertex colour must not feed the material. The quad is
    // drawn black, and the light's colour can come through only by way of the white diffuse
    // material.
    m_Device->SetFFLighting(true, false, kColorMatDisabled);
    m_Device->SetMaterial(ColorRGBAf(0, 0, 0, 1), ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0, 0, 0, 1), ColorRGBAf(0, 0, 0, 1),
                          0.0F);
    // The material's ambient is black, so this must add nothing. If it were added unscaled, red
    // would read about 0.75 * 255 = 191 instead of 128.
    m_Device->SetAmbient(ColorRGBAf(0.25F, 0.25F, 0.25F, 1.0F));
    VertexLightData light;
    light.lightType = 1;
    light.position = Vector4f(0.0F, 0.0F, -1.0F, 0.0F); // shining into the screen, onto the quad
    light.color = Vector4f(0.5F, 0.25F, 0.75F, 1.0F);
    m_Device->SetLight(0, light);
    // Lights from index 1 upwards are switched off, leaving light 0 as the sole contributor.
    m_Device->DisableLights(1);
    DrawViewFillingQuad(*m_Device, ColorRGBAf(0, 0, 0, 1));
    // Diffuse light plus the ambient term (material ambient 0): the light's colour, alpha from diffuse.
    EXPECT_TRUE(PixelsMatch(ReadBackPixels(*m_Device, kSize, kSize), ColorRGBA32(128, 64, 191, 255), kTolerance,
                            "DirectionalLight" + std::to_string(GetParam())));
}

TEST_P(GLESPixelTest, GrabPassCopiesTheFrameIntoARenderTexture)
{
    m_Device->SetShaders(nullptr, nullptr, nullptr);
    DrawViewFillingQuad(*m_Device, ColorRGBAf(1.0F, 0.0F, 0.0F, 1.0F));
    int bytes = 0;
    const TextureID grabbed = m_Device->CreateTextureID();
    RenderSurface* surface =
        m_Device->CreateRenderColorSurface(grabbed, kSize, kSize, kRTFormatARGB32, true, false, false, bytes);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(bytes, kSize * kSize * 4);
    m_Device->GrabIntoRenderTexture(surface, nullptr, 0, 0, kSize, kSize);
    // Wiping the frame to blue after the grab proves that the red read back later comes from the
    // copy and not from pixels left over from the first draw.
    Clear(ColorRGBAf(0, 0, 1, 1));
    // The surface was created over the texture id "grabbed", so the copied frame can be sampled
    // through that id like an uploaded texture.
    SetStage(grabbed, kTextureOnly);
    DrawViewFillingQuad(*m_Device);
    EXPECT_TRUE(PixelsMatch(ReadBackPixels(*m_Device, kSize, kSize), ColorRGBA32(255, 0, 0, 255), kTolerance, "GrabPass" + std::to_string(GetParam())));
    m_Device->DestroyRenderSurface(surface, bytes);
}

INSTANTIATE_TEST_SUITE_P(BothDevices, GLESPixelTest, ::testing::Values(2, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 2 ? std::string("GLES20") : std::string("GLES11");
                         });

namespace
{
// The 1.x device's texture stages, on its own context.
class GLESStagesTest : public GLESPixelTest
{
protected:
    void TearDown() override
    {
        // Both the flag and the unit count are globals that outlive the device. Left changed, they
        // would carry over into later tests in the same process.
        gRenderLoopPropertiesUnchanged = false;
        GetGraphicsCaps().maxTexUnits = m_SavedUnits;
        GLESPixelTest::TearDown();
    }
    void SetUp() override
    {
        GLESPixelTest::SetUp();
        // Read once the base has made the device, so TearDown puts back the value in force when
        // the test body began.
        m_SavedUnits = GetGraphicsCaps().maxTexUnits;
    }
    // The downcast holds because this suite is instantiated with version 1 alone.
    const GfxDeviceGLES& Device() const { return static_cast<const GfxDeviceGLES&>(*m_Device); }
    static bool TextureEnabledOn(int unit)
    {
        // glIsEnabled answers for the active unit, so the unit is selected first. Unit 0 is put
        // back afterwards because the device caches the active unit, and a different one left
        // behind would make that cache disagree with GL.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        const bool on = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
        glActiveTexture(GL_TEXTURE0);
        return on;
    }
    static uint64_t CallsOf(const std::function<void()>& action)
    {
        const uint64_t before = GetGLCallCount();
        action();
        return GetGLCallCount() - before;
    }

    int m_SavedUnits = 0;
};
} // namespace

TEST_P(GLESStagesTest, StagesTheCombinersCannotRunAreRefused)
{
    ASSERT_GE(GetGraphicsCaps().maxTexUnits, 2) << "Mesa's 1.1 context has several units";
    // Fixing the limit makes four stages the largest accepted set whatever the driver offers.
    // Stages are created here but not applied, so the real unit count does not come into play.
    GetGraphicsCaps().maxTexUnits = 4;
    const TextureID texture = MakeTexture(kQuadrants);
    EXPECT_NE(MakeStages({texture}, std::vector<uint32_t>(4, kTextureTimesPrimary)), nullptr);
    EXPECT_EQ(MakeStages({texture}, std::vector<uint32_t>(5, kTextureTimesPrimary)), nullptr) << "five stages, four units";
    // The word is 0x01018003: bit 15 marks the interpolation, and adding bit 13 or 14 turns it
    // into the two refused forms.
    const uint32_t lerp = (1u << 15) | Word(1, 1, 0, 3);
    EXPECT_NE(MakeStages({texture}, {lerp}), nullptr);
    EXPECT_EQ(MakeStages({texture}, {lerp | (1u << 13)}), nullptr) << "multiply-add";
    // The unsupported word sits in the second stage behind an acceptable one, so a check of the
    // first stage alone would not pass this.
    EXPECT_EQ(MakeStages({texture}, {kTextureOnly, lerp | (1u << 14)}), nullptr) << "multiply-subtract";
    // A stage whose property holds a cube texture.
    m_Sheet->GetOrCreateTextureProperty(FastPropertyName("_Tex0")).texEnv->SetTexture(texture, kTexDimCube, nullptr,
                                                                                      nullptr);
    // Built by hand because MakeStages would bind "_Tex0" as a 2D texture again and lose the cube
    // binding.
    m_Stages.assign(1, Lumenform::TextureStage());
    m_Stages[0].textureProperty = FastPropertyName("_Tex0").index;
    EXPECT_EQ(m_Device->CreateTextureCombiners(1, m_Stages.data(), m_Sheet.get()), nullptr);
}

TEST_P(GLESStagesTest, FewerStagesThanBeforeDisableTheUnitsLeftOver)
{
    const TextureID texture = MakeTexture(kQuadrants);
    const std::vector<uint32_t> three(3, kTextureTimesPrimary);
    TextureCombiners* threeStages = MakeStages({texture}, three);
    ASSERT_NE(threeStages, nullptr);
    m_Device->SetTextureCombiners(threeStages, m_Sheet.get());
    for (int unit = 0; unit < 3; unit++)
        EXPECT_TRUE(TextureEnabledOn(unit)) << unit;
    EXPECT_EQ(Device().GetState().units[2].colorCombiner, kTextureTimesPrimary);

    // The second word differs from the earlier one, so unit 1 must be updated while unit 2 is
    // switched off.
    TextureCombiners* twoStages = MakeStages({texture}, {kTextureTimesPrimary, kTextureOnly});
    m_Device->SetTextureCombiners(twoStages, m_Sheet.get());
    EXPECT_TRUE(TextureEnabledOn(1));
    EXPECT_FALSE(TextureEnabledOn(2));
    // The device's own record is checked beside GL's, since a stale entry would make a later
    // three-stage set skip work it needs.
    EXPECT_FALSE(Device().GetState().units[2].bound);
    EXPECT_EQ(Device().GetState().units[1].colorCombiner, kTextureOnly);
    EXPECT_EQ(Device().GetState().activeUnit, 0);
}

TEST_P(GLESStagesTest, TheRenderLoopsUnchangedFlagSkipsTheSetUpOfTheSameCombiners)
{
    const TextureID texture = MakeTexture(kQuadrants);
    TextureCombiners* stages = MakeStages({texture}, {kTextureTimesPrimary, kTextureOnly});
    m_Device->SetTextureCombiners(stages, m_Sheet.get());
    // Words and bindings unchanged: beside the binding checks only the two unit activations reach GL.
    EXPECT_EQ(CallsOf([&] { m_Device->SetTextureCombiners(stages, m_Sheet.get()); }), 2u);
    // Taken as a copy, not a reference, so the counts stay fixed while the device goes on
    // counting.
    const GfxDeviceStats::StateChanges before = m_Device->GetFrameStats().skipped;
    gRenderLoopPropertiesUnchanged = true;
    m_Device->SetTextureCombiners(stages, m_Sheet.get());
    EXPECT_EQ(m_Device->GetFrameStats().skipped.counters[kStatTextureBinds], before.counters[kStatTextureBinds])
        << "not even the bindings are looked at";
    // The global flag is still true here, so the notification has to override it. The next set
    // call then checks the bindings again, finds them unchanged and raises the skipped count.
    m_Device->NotifyPropertiesChanged();
    m_Device->SetTextureCombiners(stages, m_Sheet.get());
    EXPECT_GT(m_Device->GetFrameStats().skipped.counters[kStatTextureBinds], before.counters[kStatTextureBinds]);

    // After InvalidateState the words go up again.
    m_Device->InvalidateState();
    EXPECT_GT(CallsOf([&] { m_Device->SetTextureCombiners(stages, m_Sheet.get()); }), 10u);
}

TEST_P(GLESStagesTest, AConstantColourGoesToTheTextureEnvironment)
{
    const TextureID texture = MakeTexture(kQuadrants);
    TextureCombiners* stages = MakeStages({texture}, {Word(1, 2, 0, 0)}); // the constant alone
    ASSERT_NE(stages, nullptr);
    // The constant is filled in after the combiners were made and before they are applied, so it
    // has to be picked up by the set call. The expected bytes are 0.25 * 255 = 64 and 0.5 * 255 =
    // 128, with the texture contributing nothing.
    m_Stages[0].hasConstantColor = true;
    m_Stages[0].constantColor = Lumenform::VectorVal::Literal(0.25F, 0.5F, 1.0F, 1.0F);
    m_Stages[0].alphaCombiner = Word(1, 2, 0, 0);
    m_Device->SetTextureCombiners(stages, m_Sheet.get());
    DrawViewFillingQuad(*m_Device);
    EXPECT_TRUE(PixelsMatch(ReadBackPixels(*m_Device, kSize, kSize), ColorRGBA32(64, 128, 255, 255), kTolerance,
                            "ConstantColour"));
}

INSTANTIATE_TEST_SUITE_P(GLES11, GLESStagesTest, ::testing::Values(1));
