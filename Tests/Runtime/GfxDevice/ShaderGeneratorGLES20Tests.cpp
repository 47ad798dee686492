// The fixed-function shader generator of the OpenGL ES 2.0 device: golden texts for a table of
// states, each compiling and linking on a headless context, and the sharing of the three caches.
#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramCacheGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/ShaderGeneratorGLES20.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
// Combiner words as the shader parser packs them: scale << 24 | arg0 << 16 | operation << 8 | arg1,
// each argument its source in bits 0-1 and its modifier above.
constexpr uint32_t Word(int scale, int source0, int modifier0, int operation, int source1, int modifier1)
{
    // The casts come before the shifts, so each field is placed in unsigned arithmetic. For
    // example, Word(1, kTexture, 0, 1, kPrimary, 0) gives 0x01000000 | 0x00010000 | 0x100 | 3 =
    // 0x01010103. No field is masked: a modifier or operation too wide for its byte would spill
    // into the field above it.
    return static_cast<uint32_t>(scale) << 24 | static_cast<uint32_t>(modifier0 << 2 | source0) << 16 |
           static_cast<uint32_t>(operation) << 8 | static_cast<uint32_t>(modifier1 << 2 | source1);
}
// The four sources take the values 0 to 3, which fill the two source bits exactly. A fifth would
// run into the modifier bits.
enum
{
    kPrevious = 0,
    kTexture = 1,
    kConstant = 2,
    kPrimary = 3,
};
// This is 0x01010103: scale 1, the texture as first argument, operation 1 and the primary colour
// as second. The golden texts show operation 1 as a plain product of the two arguments.
const uint32_t kTextureTimesPrimary = Word(1, kTexture, 0, 1, kPrimary, 0);

// Counts the places where the word starts. The search resumes one character after each hit, so
// overlapping occurrences count too. The state table relies on the exact number, with 0 meaning
// that the text must not occur.
int Count(const std::string& text, const std::string& word)
{
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        count++;
    return count;
}

// Builds a key with only unit 0 in use and everything else at its default. Colour and alpha words
// are passed separately because the generator emits one rgba assignment when they are equal and
// separate rgb and a assignments when they differ.
FixedFunctionStateGLES20 TexturedUnit(uint32_t color, uint32_t alpha, int texGen = 0, bool cube = false)
{
    FixedFunctionStateGLES20 key;
    key.unitCount = 1;
    key.colorCombiner[0] = color;
    key.alphaCombiner[0] = alpha;
    key.texGen[0] = texGen;
    key.isCube[0] = cube ? 1 : 0;
    return key;
}

// Each test gets its own global device, which the generated shaders need in order to be compiled.
// The text generators themselves take only a key; the device is reached through GetGfxDevice()
// when a program is linked or the cache is inspected.
class GeneratorTest : public ::testing::Test
{
protected:
    // The assertion is fatal, so without a device the test body is skipped instead of running GL
    // calls with no context. GoogleTest still calls TearDown in that case.
    void SetUp() override { ASSERT_TRUE(MakeGlobalHeadlessGfxDevice(8, 8)); }
    void TearDown() override { DestroyGlobalHeadlessGfxDevice(); }

    // Compiles both texts and links them as the cache does: a non-zero program.
    static ::testing::AssertionResult Links(const FixedFunctionStateGLES20& key)
    {
        // Going through the device's own cache exercises the same path as drawing. It also means
        // that a key asked for twice is compiled once, so this checks a key's first build and not
        // a repeated one.
        FixedFunctionProgramGLES20* program = static_cast<GfxDeviceGLES20&>(GetGfxDevice()).GetFixedFunctionProgramCache().GetProgram(key);
        if (program && program->GetGLProgram() != 0)
            return ::testing::AssertionSuccess();
        // Both texts are generated again for the message, so a failed compile or link shows the
        // full GLSL next to the test that caused it.
        return ::testing::AssertionFailure() << "vertex:\n"
                                             << GenerateVertexShaderGLES20(key) << "\nfragment:\n"
                                             << GenerateFragmentShaderGLES20(key);
    }
};
} // namespace

TEST_F(GeneratorTest, UnlitVertexColourTexts)
{
    // A default key has no texture units, lighting, fog or alpha test, so it gives the smallest
    // pair of shaders: transform the position and pass the vertex colour on.
    FixedFunctionStateGLES20 key;
    // The comparison is exact, down to spaces and line ends, so any change in the generator's
    // output must be repeated here. The normal is declared even though this body does not read it.
    EXPECT_EQ(GenerateVertexShaderGLES20(key), "uniform highp mat4 glstate_matrix_mvp;\n"
                                               "attribute highp vec4 _glesVertex;\n"
                                               "attribute mediump vec3 _glesNormal;\n"
                                               "attribute lowp vec4 _glesColor;\n"
                                               "varying lowp vec4 v_color;\n"
                                               "\n"
                                               "void main()\n"
                                               "{\n"
                                               "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                               "    vec4 vertexColor = _glesColor;\n"
                                               "    v_color = vertexColor;\n"
                                               "}\n");
    // No sampler, environment colour or alpha reference is declared, since those uniforms come
    // only with a texture unit or an alpha test. The varying must have the same type as in the
    // vertex text for the program to link.
    EXPECT_EQ(GenerateFragmentShaderGLES20(key), "varying lowp vec4 v_color;\n"
                                                 "\n"
                                                 "void main()\n"
                                                 "{\n"
                                                 "    lowp vec4 color = v_color;\n"
                                                 "    gl_FragColor = color;\n"
                                                 "}\n");
    // A text can match its golden copy and still be invalid GLSL, so the same key is also compiled
    // and linked.
    EXPECT_TRUE(Links(key));
}

TEST_F(GeneratorTest, TextureWithAlphaTestGreaterTexts)
{
    FixedFunctionStateGLES20 key = TexturedUnit(kTextureTimesPrimary, kTextureTimesPrimary);
    // Mode 5 keeps fragments whose alpha is greater than the reference. The shader has to state
    // the opposite, so the expected text discards on <=.
    key.alphaTest = 5;
    // Unit 0 adds an attribute, a varying and a texture matrix. The coordinate is divided by its w
    // in the vertex shader, so a projective matrix works while the varying stays a vec2 for the 2D
    // lookup.
    EXPECT_EQ(GenerateVertexShaderGLES20(key), "uniform highp mat4 glstate_matrix_mvp;\n"
                                               "attribute highp vec4 _glesVertex;\n"
                                               "attribute mediump vec3 _glesNormal;\n"
                                               "attribute lowp vec4 _glesColor;\n"
                                               "varying lowp vec4 v_color;\n"
                                               "attribute highp vec4 _glesMultiTexCoord0;\n"
                                               "varying highp vec2 v_texCoord0;\n"
                                               "uniform highp mat4 glstate_matrix_texture0;\n"
                                               "\n"
                                               "void main()\n"
                                               "{\n"
                                               "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                               "    vec4 vertexColor = _glesColor;\n"
                                               "    vec4 tmpTexCoord0 = (glstate_matrix_texture0 * _glesMultiTexCoord0).xyzw;\n"
                                               "    v_texCoord0 = tmpTexCoord0.xy / tmpTexCoord0.w;\n"
                                               "    v_color = vertexColor;\n"
                                               "}\n");
    // Combiner 0 has no earlier stage, so prev starts as the vertex colour. Both words are equal,
    // which gives a single rgba assignment. The alpha test follows the combiner block because it
    // has to see the final colour. The missing space after <= is part of the expected text.
    EXPECT_EQ(GenerateFragmentShaderGLES20(key), "varying lowp vec4 v_color;\n"
                                                 "uniform lowp float _glesAlphaTestReference;\n"
                                                 "varying highp vec2 v_texCoord0;\n"
                                                 "uniform sampler2D u_sampler0;\n"
                                                 "uniform mediump vec4 _glesTextureEnvColor0;\n"
                                                 "\n"
                                                 "void main()\n"
                                                 "{\n"
                                                 "    lowp vec4 color = v_color;\n"
                                                 "    {\n"
                                                 "        /* Combiner 0 */\n"
                                                 "        lowp vec4 texture = texture2D(u_sampler0, v_texCoord0);\n"
                                                 "        lowp vec4 prev = v_color;\n"
                                                 "        color = (texture).rgba * (v_color).rgba;\n"
                                                 "    }\n"
                                                 "    if (color.a <=_glesAlphaTestReference)\n"
                                                 "        discard;\n"
                                                 "    gl_FragColor = color;\n"
                                                 "}\n");
    EXPECT_TRUE(Links(key));
}

TEST_F(GeneratorTest, LightingFogTexGenAndCombinerKeys)
{
    // Two lights that are all directional: the generator should emit one computeDirLight call for
    // each and leave out the eye position, which such lights do not need.
    FixedFunctionStateGLES20 directional;
    directional.lighting = 1;
    directional.directionalOnly = 1;
    directional.lightCount = 2;
    // Copied from the directional key, so lighting stays on. Clearing directionalOnly switches the
    // calls to computeSpotLight. The count of 4 is set by hand here; turning one point light into
    // four is the work of BuildFixedFunctionStateGLES20, checked in the last test of this file.
    FixedFunctionStateGLES20 point = directional;
    point.directionalOnly = 0;
    point.lightCount = 4;
    // With this flag the lit alpha is taken from the vertex colour, which the colour material row
    // looks for.
    point.colorMaterialAmbientDiffuse = 1;
    FixedFunctionStateGLES20 fog;
    fog.fogMode = 1;
    // Two cube units with the same generation mode show that the temporaries carry the unit
    // number. n0 and n1 are declared in the same main(), so a shared name could clash.
    FixedFunctionStateGLES20 reflect;
    reflect.unitCount = 2;
    for (int unit = 0; unit < 2; unit++)
    {
        reflect.isCube[unit] = 1;
        reflect.texGen[unit] = 4;
        reflect.colorCombiner[unit] = reflect.alphaCombiner[unit] = kTextureTimesPrimary;
    }
    // Operation 6 is the dot product: both arguments are moved by -0.5, and the result is
    // multiplied by 4 and spread over rgb. Alpha comes from the first argument when both words are
    // this one.
    const uint32_t dot3 = Word(1, kTexture, 0, 6, kPrimary, 0);
    // Bit 7 of the operation marks a lerp and its low two bits name the source of the factor, here
    // 0x80 | 2 = 0x82, so the word is 0x01018200. The expected text is mix(prev, texture,
    // constant.a): a factor of 1 gives the first argument and 0 the second.
    const uint32_t lerp = Word(1, kTexture, 0, 0x80 | (0 << 5) | (0 << 2) | kConstant, kPrevious, 0);
    // The top byte is 2, so the word is 0x02010100 and the product gets a trailing float(2.0)
    // factor. With scale 1 no factor is written, as the earlier golden text shows.
    const uint32_t scale2 = Word(2, kTexture, 0, 1, kPrevious, 0);

    // Each row holds a fragment of shader text and how often it must occur. The light rows start
    // with "color +=", so they match the calls and not the definitions of the functions. The row
    // with 0 proves that something is left out.
    const struct
    {
        const char* name;
        FixedFunctionStateGLES20 key;
        // Any string other than "vertex" selects the fragment generator, so a misspelt stage would
        // search the wrong text without an error of its own.
        const char* stage; // "vertex" or "fragment"
        std::string expected;
        int times;
    } cases[] = {
        {"two directional lights", directional, "vertex", "    color += computeDirLight(light", 2},
        {"two directional lights need no eye position", directional, "vertex", "eyePosition  =", 0},
        {"one point light counts as four", point, "vertex", "    color += computeSpotLight(light", 4},
        {"colour material feeds diffuse", point, "vertex", "    float alpha = vertexColor.a;\n", 1},
        {"linear fog factor", fog, "vertex",
         "\t_glesFogFactor = clamp(_glesFogParams.z * fogFragCoord + _glesFogParams.w, 0.0, 1.0);\n", 1},
        {"linear fog blend", fog, "fragment",
         "    gl_FragColor = vec4 (mix(_glesFogColor.rgb, color.rgb, _glesFogFactor), color.a);\n", 1},
        {"cube reflect unit 0", reflect, "vertex",
         "    vec3 n0 = v_texCoord0.xyz;\n    v_texCoord0 = reflect(eyePosition.xyz * eyePosition.w, n0);\n", 1},
        {"cube reflect unit 1", reflect, "vertex",
         "    vec3 n1 = v_texCoord1.xyz;\n    v_texCoord1 = reflect(eyePosition.xyz * eyePosition.w, n1);\n", 1},
        {"dot3 writes rgba once", TexturedUnit(dot3, dot3), "fragment",
         "        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (v_color).rgb - vec3(0.5))), (texture).a);\n", 1},
        {"dot3 colour with another alpha", TexturedUnit(dot3, kTextureTimesPrimary), "fragment",
         "        color.a = (texture).a * (v_color).a;\n", 1},
        {"lerp by the constant's alpha", TexturedUnit(lerp, lerp), "fragment",
         "        color = mix((prev).rgba, (texture).rgba, (_glesTextureEnvColor0).a);\n", 1},
        {"scale 2", TexturedUnit(scale2, scale2), "fragment",
         "        color = (texture).rgba * (prev).rgba * float(2.0);\n", 1},
        {"different words give rgb and a", TexturedUnit(scale2, kTextureTimesPrimary), "fragment",
         "        color.rgb = (texture).rgb * (prev).rgb * float(2.0);\n        color.a = (texture).a * (v_color).a;\n",
         1},
    };
    for (const auto& c : cases)
    {
        // Only the stage named by the row is generated for the search; the link check below builds
        // both stages of the key.
        const std::string text = std::string(c.stage) == "vertex" ? GenerateVertexShaderGLES20(c.key)
                                                                  : GenerateFragmentShaderGLES20(c.key);
        EXPECT_EQ(Count(text, c.expected), c.times) << c.name << ":\n" << text;
        // The search proves that a line is present, not that the whole shader is valid. Linking
        // each key covers the rest, such as declarations and matching varyings.
        EXPECT_TRUE(Links(c.key)) << c.name;
    }
}

TEST_F(GeneratorTest, KeysDifferingOnlyInTheAlphaTestShareTheVertexShader)
{
    FixedFunctionProgramCacheGLES20& cache = static_cast<GfxDeviceGLES20&>(GetGfxDevice()).GetFixedFunctionProgramCache();
    // The counts below are absolute, so the cache has to start empty.
    cache.Clear();
    FixedFunctionStateGLES20 greater = TexturedUnit(kTextureTimesPrimary, kTextureTimesPrimary);
    greater.alphaTest = 5;
    // A copy that differs in alphaTest alone. That field changes only the fragment text, so the
    // vertex text is identical for both keys.
    FixedFunctionStateGLES20 less = greater;
    less.alphaTest = 2;
    FixedFunctionProgramGLES20* a = cache.GetProgram(greater);
    FixedFunctionProgramGLES20* b = cache.GetProgram(less);
    // Two keys give two programs and two fragment shaders but one vertex shader, because shaders
    // are shared even where the keys differ.
    EXPECT_NE(a, b);
    EXPECT_EQ(cache.GetProgramCount(), 2u);
    EXPECT_EQ(cache.GetVertexShaderCount(), 1u);
    EXPECT_EQ(cache.GetFragmentShaderCount(), 2u);
    // Asking for the first key again after the second was added must return the same object, so
    // adding an entry must not move or replace earlier ones.
    EXPECT_EQ(cache.GetProgram(greater), a) << "a cache hit";
    // The lambda runs at once and changes a copy, so greater keeps its mode. Mode 1 lets nothing
    // pass, so the discard has no condition: the text sought is the closing brace of the combiner
    // block directly followed by the discard, with no if between them.
    const std::string never = [&] {
        FixedFunctionStateGLES20 k = greater;
        k.alphaTest = 1;
        return GenerateFragmentShaderGLES20(k);
    }();
    EXPECT_NE(never.find("    }\n        discard;\n"), std::string::npos) << never;
}

TEST_F(GeneratorTest, KeyFromTheDeviceState)
{
    // One point light, colour material on, no vertex colours and an alpha function that passes
    // everything: each setting leads to one of the key fields checked below.
    DeviceStateGLES20 state;
    state.lightingEnabled = true;
    state.lightCount = 1;
    state.lightType[0] = 2; // point
    state.colorMaterial = 1;
    state.hasVertexColors = false;
    state.alphaFunc = 8; // always
    // A fog argument of -1 stands for no fog and becomes mode 0 in the key, while the 3 passed
    // further down arrives unchanged.
    FixedFunctionStateGLES20 key = BuildFixedFunctionStateGLES20(state, -1);
    // One light that is not directional is enough to clear directionalOnly and raise the count
    // from 1 to 4.
    EXPECT_EQ(key.lightCount, 4);
    EXPECT_EQ(key.directionalOnly, 0);
    EXPECT_EQ(key.colorMaterialEmission, 1);
    // With no vertex colours in the mesh, the colour has to come from a uniform.
    EXPECT_EQ(key.uniformColor, 1);
    // An alpha function that always passes needs no shader code, so it becomes 0, the same as no
    // test. Both cases then share one key and one program.
    EXPECT_EQ(key.alphaTest, 0);
    EXPECT_EQ(key.fogMode, 0);
    // Only the light's type changes. A directional light keeps its real count, so 1 stays 1 here.
    state.lightType[0] = 1;
    key = BuildFixedFunctionStateGLES20(state, 3);
    EXPECT_EQ(key.lightCount, 1);
    EXPECT_EQ(key.directionalOnly, 1);
    EXPECT_EQ(key.fogMode, 3);
}
