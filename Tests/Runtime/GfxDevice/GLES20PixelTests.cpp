// Pixels drawn through the OpenGL ES 2.0 device on a headless context: a GLSL program, texture
// stages with their combiners over the shader runtime's property sheets, the alpha test, fog, a
// directional light and a grab of the frame, each read back from the 8-bit RGBA target.
#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"
#include "External/lumenform/Library/TextureStage.h"
#include "Runtime/GfxDevice/GpuPrograms.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Tests/Support/HeadlessGfxDevice.h"
#include "Tests/Support/PixelScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const int kSize = 16;

// Combiner words as the shader parser packs them (see the generator tests).
constexpr uint32_t Word(int scale, int source0, int operation, int source1)
{
    // Each field has a byte of its own, so an argument must fit in 0 to 255: Word(1, 1, 1, 3) is
    // 0x01010103.
    return static_cast<uint32_t>(scale) << 24 | static_cast<uint32_t>(source0) << 16 |
           static_cast<uint32_t>(operation) << 8 | static_cast<uint32_t>(source1);
}
const uint32_t kTextureTimesPrimary = Word(1, 1, 1, 3);
const uint32_t kTextureOnly = Word(1, 1, 0, 0);

class GLES20PixelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If this fails, gtest skips the test body but still runs TearDown. m_Combiners is empty
        // then, so the null m_Device is not used there.
        ASSERT_TRUE(MakeGlobalHeadlessGfxDevice(kSize, kSize));
        m_Device = &GetGfxDevice();
        m_Device->SetViewport(0, 0, kSize, kSize);
        SetIdentityMatrices(*m_Device);
        // With the depth test and culling off, a later quad covers an earlier one whatever its
        // depth or winding.
        DepthDescriptor noDepth;
        noDepth.depthFunc = kFuncDisabled;
        noDepth.depthWrite = 0;
        m_Device->SetDepthState(m_Device->CreateDepthState(noDepth));
        RasterDescriptor noCull;
        noCull.cullMode = kCullOff;
        m_Device->SetRasterState(m_Device->CreateRasterState(noCull));
        SetBlend(kFuncDisabled, 0.0F);
        Clear(ColorRGBAf(0, 0, 1, 1));
    }
    void TearDown() override
    {
        // Combiners are deleted through the device, so they go before DestroyGfxDevice. The sheet
        // belongs to the shader runtime and is released before CleanupGlobals.
        for (TextureCombiners* c : m_Combiners)
            m_Device->DeleteTextureCombiners(c);
        m_Sheet.reset();
        DestroyGfxDevice();
        Lumenform::CleanupGlobals();
    }

    void Clear(const ColorRGBAf& c)
    {
        const float color[4] = {c.r, c.g, c.b, c.a};
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, color, 1.0F, 0);
    }
    void SetBlend(int alphaTest, float reference)
    {
        // Only the alpha test differs from the descriptor's defaults. The reference is on the 0 to
        // 1 scale, so a texel alpha of 128 corresponds to 128 / 255.
        BlendDescriptor blend;
        blend.alphaTest = alphaTest;
        m_Device->SetBlendState(m_Device->CreateBlendState(blend), reference);
    }

    // A 2x2 RGBA texture, nearest filtered; texel order bottom left, bottom right, top left, top right.
    TextureID MakeTexture(const std::vector<uint8_t>& texels)
    {
        const TextureID id = m_Device->CreateTextureID();
        m_Device->UploadTexture2D(id, kTexDim2D, texels.data(), 2, 2, kTexFormatRGBA32, 1, 0, 0, 0);
        TextureSamplingParams sampling;
        // Clamping and nearest filtering keep the four texels apart: each fills a flat 8x8 block
        // of the 16x16 target, with no blending at the borders.
        sampling.wrapMode = kTexWrapClamp;
        m_Device->SetTextureParams(id, kTexDim2D, kTexFilterNearest, sampling);
        return id;
    }

    // One texture stage reading the texture through the property "_MainTex".
    void SetStage(TextureID texture, uint32_t combiner)
    {
        // The stage names its texture only by property index, and the sheet holds the texture
        // under that property. The sheet is a member so that it outlives this call and is still
        // there when the test draws.
        m_Sheet = std::make_unique<Lumenform::PropertySheet>();
        const FastPropertyName name("_MainTex");
        m_Sheet->GetOrCreateTextureProperty(name).texEnv->SetTexture(texture, kTexDim2D, nullptr, nullptr);
        m_Stage.textureProperty = name.index;
        m_Stage.colorCombiner = m_Stage.alphaCombiner = combiner;
        TextureCombiners* combiners = m_Device->CreateTextureCombiners(1, &m_Stage, m_Sheet.get());
        // A failed ASSERT leaves only this method, not the test that called it.
        ASSERT_NE(combiners, nullptr);
        m_Combiners.push_back(combiners);
        m_Device->SetShaders(nullptr, nullptr, nullptr);
        m_Device->SetTextureCombiners(combiners, m_Sheet.get());
    }

    // The colour of the 2x2 texel under pixel (x, y).
    static ColorRGBA32 Texel(const std::vector<uint8_t>& texels, int x, int y)
    {
        // Rows count from the bottom. Pixel (12, 3) lies in the right half and the lower one, so
        // the index is (0 + 1) * 4 = 4, the green texel with alpha 128.
        const int i = ((y >= kSize / 2 ? 2 : 0) + (x >= kSize / 2 ? 1 : 0)) * 4;
        return ColorRGBA32(texels[i], texels[i + 1], texels[i + 2], texels[i + 3]);
    }

    GfxDevice* m_Device = nullptr;
    std::unique_ptr<Lumenform::PropertySheet> m_Sheet;
    Lumenform::TextureStage m_Stage;
    std::vector<TextureCombiners*> m_Combiners;
};

// Red, green, yellow and grey with alphas 64, 128, 192 and 255, which gives the alpha test values
// below, at and above its reference.
const std::vector<uint8_t> kQuadrants = {255, 0, 0, 64, 0, 255, 0, 128, 255, 255, 255, 192, 128, 128, 128, 255};
} // namespace

TEST_F(GLES20PixelTest, GLSLProgramWithVertexColours)
{
    ShaderErrors errors;
    // One source serves both stages: the varying stands outside the conditionals and so is shared,
    // while VERTEX and FRAGMENT each select their own main.
    GpuProgram* program = CreateGpuProgram("!!GLES"
                                           "varying lowp vec4 v_color;\n"
                                           "#ifdef VERTEX\n"
                                           "attribute vec4 _glesVertex;\nattribute vec4 _glesColor;\n"
                                           "uniform mat4 glstate_matrix_mvp;\n"
                                           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_color = _glesColor; }\n"
                                           "#endif\n"
                                           "#ifdef FRAGMENT\nvoid main() { gl_FragColor = v_color; }\n#endif\n",
                                           errors);
    ASSERT_NE(program, nullptr);
    m_Device->SetShaders(program, nullptr, nullptr);
    DrawViewFillingQuad(*m_Device, ColorRGBAf(1.0F, 0.5F, 0.25F, 1.0F));
    EXPECT_TRUE(PixelsMatch(ReadBackPixels(*m_Device, kSize, kSize), ColorRGBA32(255, 127, 63, 255), 2, "GlslVertexColours"));
    // Unbound before the release, so that the device is not left with a program that is gone.
    m_Device->SetShaders(nullptr, nullptr, nullptr);
    ReleaseGpuProgram(program);
}

TEST_F(GLES20PixelTest, TextureTimesPrimaryColour)
{
    SetStage(MakeTexture(kQuadrants), kTextureTimesPrimary);
    DrawViewFillingQuad(*m_Device, ColorRGBAf(0.5F, 1.0F, 1.0F, 1.0F));
    EXPECT_TRUE(PixelsMatch(ReadBackPixels(*m_Device, kSize, kSize),
                            [](int x, int y) {
                                // Only red is scaled, as the quad's colour is 1 elsewhere: 255
                                // becomes 127 and the grey texel's 128 becomes 63.
                                const ColorRGBA32 t = Texel(kQuadrants, x, y);
                                return ColorRGBA32(static_cast<uint8_t>(t.r * 127 / 255), t.g, t.b, t.a);
                            },
                            2, "TextureTimesPrimary"));
}

TEST_F(GLES20PixelTest, AlphaTestGreaterDiscardsAtOrBelowTheReference)
{
    SetStage(MakeTexture(kQuadrants), kTextureOnly);
    // The reference equals the green texel's alpha, so the strict comparison drops green as well
    // as red, and the whole lower half stays blue.
    SetBlend(kFuncGreater, 128.0F / 255.0F);
    DrawViewFillingQuad(*m_Device);
    EXPECT_TRUE(PixelsMatch(ReadBackPixels(*m_Device, kSize, kSize),
                            [](int x, int y) {
                                const ColorRGBA32 t = Texel(kQuadrants, x, y);
                                return t.a > 128 ? t : ColorRGBA32(0, 0, 255, 255); // the clear colour stays
                            },
                            2, "AlphaTestGreater"));
}

TEST_F(GLES20PixelTest, LinearFogHalfWay)
{
    // Every corner of the quad lies sqrt(2) from the eye, halfway between start 0 and end 2 sqrt(2).
    FogParams fog;
    fog.mode = kFogLinear;
    fog.start = 0.0F;
    fog.end = 2.0F * 1.41421356F;
    fog.color = ColorRGBAf(0.0F, 1.0F, 0.0F, 1.0F);
    // The linear factor is (end - distance) / (end - start) = 0.5 at the corners, so red and green
    // come out at 128 each. The quad's middle is nearer the eye, so the even colour relies on fog
    // interpolated from the corners.
    m_Device->EnableFog(fog);
    m_Device->SetShaders(nullptr, nullptr, nullptr);
    DrawViewFillingQuad(*m_Device, ColorRGBAf(1.0F, 0.0F, 0.0F, 1.0F));
    EXPECT_TRUE(PixelsMatch(ReadBackPixels(*m_Device, kSize, kSize), ColorRGBA32(128, 128, 0, 255), 2, "LinearFog"));
}

TEST_F(GLES20PixelTest, OneDirectionalLight)
{
    m_Device->SetShaders(nullptr, nullptr, nullptr);
    // Colour material is disabled, so the black vertex colour of the quad below has no effect on
    // the result.
    m_Device->SetFFLighting(true, false, kColorMatDisabled);
    m_Device->SetMaterial(ColorRGBAf(0, 0, 0, 1), ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0, 0, 0, 1), ColorRGBAf(0, 0, 0, 1),
                          0.0F);
    // The black material ambient must cancel this; if it were added, each colour channel would
    // read 64 higher.
    m_Device->SetAmbient(ColorRGBAf(0.25F, 0.25F, 0.25F, 1.0F));
    VertexLightData light;
    light.lightType = 1;
    light.position = Vector4f(0.0F, 0.0F, -1.0F, 0.0F); // shining into the screen, onto the quad
    light.color = Vector4f(0.5F, 0.25F, 0.75F, 1.0F);
    m_Device->SetLight(0, light);
    m_Device->DisableLights(1);
    DrawViewFillingQuad(*m_Device, ColorRGBAf(0, 0, 0, 1));
    // Diffuse light plus the ambient term (material ambient 0): the light's colour, alpha from diffuse.
    EXPECT_TRUE(PixelsMatch(ReadBackPixels(*m_Device, kSize, kSize), ColorRGBA32(128, 64, 191, 255), 2,
                            "DirectionalLight"));
}

TEST_F(GLES20PixelTest, GrabPassCopiesTheFrameIntoARenderTexture)
{
    m_Device->SetShaders(nullptr, nullptr, nullptr);
    DrawViewFillingQuad(*m_Device, ColorRGBAf(1.0F, 0.0F, 0.0F, 1.0F));
    int bytes = 0;
    // The surface is made on this texture id, so what is grabbed into the surface can be sampled
    // through the id below.
    const TextureID grabbed = m_Device->CreateTextureID();
    RenderSurface* surface =
        m_Device->CreateRenderColorSurface(grabbed, kSize, kSize, kRTFormatARGB32, true, false, false, bytes);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(bytes, kSize * kSize * 4);
    m_Device->GrabIntoRenderTexture(surface, nullptr, 0, 0, kSize, kSize);
    // Wipes the red from the target, so red at the end can only have come from the grabbed copy.
    Clear(ColorRGBAf(0, 0, 1, 1));
    SetStage(grabbed, kTextureOnly);
    DrawViewFillingQuad(*m_Device);
    EXPECT_TRUE(PixelsMatch(ReadBackPixels(*m_Device, kSize, kSize), ColorRGBA32(255, 0, 0, 255), 2, "GrabPass"));
    // TearDown does not know of this surface, so it is destroyed here while the device still
    // exists.
    m_Device->DestroyRenderSurface(surface, bytes);
}
