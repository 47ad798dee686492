// GLSL programs of the OpenGL ES 2.0 device on a headless context: stage extraction, attributes,
// uniform discovery with arrays and samplers, fog variants and their failure.
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLSLFogPatch.h"
#include "Runtime/GfxDevice/GpuPrograms.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// Compiles and links real GLSL on a headless ES 2.0 device and inspects what each finished program
// offers: uniform tables, attribute locations, channel bindings and fog variants. The fixture
// makes one global device per case, and programs come either from CreateGpuProgram, with the
// !!GLES prefix, or straight from the class, without it. Fog is switched on the device, and the
// next ApplyGLES20 picks the matching variant. The plain TEST cases cover the text steps, cutting
// out a stage and patching in fog, which need no context.
class GLES20ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the case body, so the cases can use m_Device
        // without checking it for null.
        ASSERT_TRUE(MakeGlobalHeadlessGfxDevice(8, 8));
        // The cast holds as long as the helper delivers a 2.0 device, which it does when version 2
        // is not forbidden.
        m_Device = static_cast<GfxDeviceGLES20*>(&GetGfxDevice());
    }
    // Programs held as locals of a case are destroyed before this runs, so their GL objects go
    // while the context still exists.
    void TearDown() override { DestroyGlobalHeadlessGfxDevice(); }

    GfxDeviceGLES20* m_Device = nullptr;
};

// Compares property name indices instead of strings. The result points into params and is valid
// only as long as they are; null means that no vector of that name was entered.
const ProgramParameters::VectorParam* FindVector(const ProgramParameters& params, const char* name)
{
    const int id = FastPropertyName(name).index;
    for (const auto& p : params.GetVectorParams())
        if (p.nameID == id)
            return &p;
    return nullptr;
}

// The varying stands outside both blocks, so the two stages share it. The writes to gl_Position
// and gl_FragColor are the places the fog patch works on.
const char kColorProgram[] = "varying lowp vec4 v_color;\n"
                             "#ifdef VERTEX\n"
                             "attribute vec4 _glesVertex;\n"
                             "attribute vec4 _glesColor;\n"
                             "uniform mat4 glstate_matrix_mvp;\n"
                             "void main() {\n"
                             "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                             "  v_color = _glesColor;\n"
                             "}\n"
                             "#endif\n"
                             "#ifdef FRAGMENT\n"
                             "void main() { gl_FragColor = v_color; }\n"
                             "#endif\n";
} // namespace

TEST(GlslStageExtraction, BlocksSharedTextAndNesting)
{
    // Each row holds the source, the block's name, the block expected back and the text expected
    // to remain. The block starts right after its name, so it keeps the newline there, while the
    // newline behind its #endif goes with the directive. In the second row the first #endif closes
    // the inner #if, so nesting has to be counted. An unclosed or absent block gives an empty
    // string and leaves the text untouched.
    const struct
    {
        const char* source;
        const char* name;
        const char* block;
        const char* outside;
    } cases[] = {
        {"A\n#ifdef VERTEX\nv\n#endif\nB\n#ifdef FRAGMENT\nf\n#endif\nC", "VERTEX", "\nv\n",
         "A\nB\n#ifdef FRAGMENT\nf\n#endif\nC"},
        {"A\n#ifdef VERTEX\n#if X\nx\n#endif\nv\n#endif\nB", "VERTEX", "\n#if X\nx\n#endif\nv\n", "A\nB"},
        {"A\n#ifdef VERTEX\nv\n", "VERTEX", "", "A\n#ifdef VERTEX\nv\n"},
        {"only shared", "FRAGMENT", "", "only shared"},
    };
    for (const auto& c : cases)
    {
        // ExtractBlock cuts the block out of its argument, so each row works on a copy.
        std::string text = c.source;
        EXPECT_EQ(GlslGpuProgramGLES20::ExtractBlock(text, c.name), c.block) << c.source;
        EXPECT_EQ(text, c.outside) << c.source;
    }
}

TEST(GlslFogPatch, InsertsTheFactorAfterThePositionAndBlendsTheOutput)
{
    std::string vertex = "void main() {\n  gl_Position = p;\n  other();\n}\n";
    std::string fragment = "void main() {\n  gl_FragColor = c;\n}\n";
    ASSERT_TRUE(PatchGLSLShaderForFog(vertex, fragment, 1));
    // The factor goes in straight after the statement that writes gl_Position, because it reads
    // that value. With z = -0.1 and w = 1.0 in the parameters, a position z of 5 gives 0.5.
    EXPECT_EQ(vertex, "uniform highp vec4 _talmar_FogParams;\nvarying lowp float _talmar_FogVar;\n"
                      "void main() {\n  gl_Position = p;\n"
                      "  _talmar_FogVar = clamp (_talmar_FogParams.z * gl_Position.z + _talmar_FogParams.w, 0.0, 1.0);\n"
                      "  other();\n}\n");
    // The output is redirected to a local, blended and then written once. A factor of 1 keeps the
    // shader's colour and 0 gives pure fog colour. The varying has to match the vertex stage in
    // name and type, or the two would not link.
    EXPECT_EQ(fragment, "uniform lowp vec4 _talmar_FogColor;\nvarying lowp float _talmar_FogVar;\n"
                        "void main() {\n  lowp vec4 _patchFragColor;\n_patchFragColor = c;\n"
                        "  _patchFragColor.rgb = mix (_talmar_FogColor.rgb, _patchFragColor.rgb, _talmar_FogVar); "
                        "gl_FragColor = _patchFragColor;\n}\n");
    std::string noPosition = "void main() {}\n", anyFragment = fragment;
    // The vertex text has no gl_Position write to hook onto, so the patch reports failure whatever
    // the fragment text holds.
    EXPECT_FALSE(PatchGLSLShaderForFog(noPosition, anyFragment, 2));
}

TEST_F(GLES20ProgramTest, BuildsFromTheGLESFactoryAndDiscoversUniforms)
{
    ShaderErrors errors;
    // Every uniform takes part in a result, because a linker may drop unused ones and they would
    // then be missing from the tables. The prefix needs no newline behind it.
    const std::string source = std::string("!!GLES") +
                               "#ifdef VERTEX\n"
                               "attribute vec4 _glesVertex;\n"
                               "uniform vec4 l[3];\n"
                               "uniform mat4 glstate_matrix_mvp;\n"
                               "uniform vec4 _Color;\n"
                               "void main() { gl_Position = glstate_matrix_mvp * _glesVertex + l[0] + l[1] + l[2] + _Color; }\n"
                               "#endif\n"
                               "#ifdef FRAGMENT\n"
                               "uniform sampler2D s2;\nuniform sampler2D s1;\n"
                               "void main() { gl_FragColor = texture2D(s2, vec2(0.0)) + texture2D(s1, vec2(0.0)); }\n"
                               "#endif\n";
    GpuProgram* program = CreateGpuProgram(source, errors);
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsSupported());
    EXPECT_EQ(program->GetProgramKind(), kGpuProgramGLSL);
    const ProgramParameters& params = *program->GetParameters();
    // An array is entered element by element under its name plus the index, so l[3] becomes l0, l1
    // and l2, and the bare name is not found.
    for (const char* name : {"l0", "l1", "l2", "_Color"})
        EXPECT_NE(FindVector(params, name), nullptr) << name;
    EXPECT_EQ(FindVector(params, "l"), nullptr);
    // GL gives location -1 to a uniform it does not know, so 0 is already a valid binding.
    EXPECT_GE(params.GetGLStateMatrixBindings()[kShaderGLStateMatMVP].location, 0)
        << "a GL-state matrix is bound, not entered";
    // Only the number of samplers is checked, since the order in which a driver lists uniforms is
    // its own choice.
    ASSERT_EQ(params.GetTextureParams().size(), 2u);
    EXPECT_EQ(program->GetChannelBinding()->GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex);
    ReleaseGpuProgram(program);
}

TEST_F(GLES20ProgramTest, ArraysAbove99ElementsEnter99AndReportOnce)
{
    // Has to exist before the program, because the message is logged during construction.
    LogCapture log;
    // Indexing by a uniform keeps the compiler from trimming the array to the elements it can see
    // in use. The 120 vectors and the index stay within the 128 uniform vectors that ES 2.0
    // guarantees for a vertex shader.
    GlslGpuProgramGLES20 program("#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform vec4 big[120];\n"
                                 "uniform int index;\n"
                                 "void main() { gl_Position = _glesVertex + big[index]; }\n#endif\n"
                                 "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n");
    ASSERT_TRUE(program.IsSupported());
    const ProgramParameters& params = *program.GetParameters();
    // Elements 0 to 98 make up the 99 entries, so big99 is the first one left out.
    EXPECT_NE(FindVector(params, "big98"), nullptr);
    EXPECT_EQ(FindVector(params, "big99"), nullptr);
    const std::vector<std::string> messages = log.Messages();
    // One message for the whole array, not one for each of the 21 elements left out.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), std::string("GLSL: array sizes larger than 99 not supported")),
              1);
}

TEST_F(GLES20ProgramTest, TooManyAttributesAndCompileErrorsMakeTheProgramUnsupported)
{
    LogCapture log;
    // Two channels are watched: the attribute message goes to the log, while the compile failure
    // and the driver's info log go to standard output.
    testing::internal::CaptureStdout();
    // One attribute of this name is enough to bring the message, so the case needs no long
    // attribute list.
    GlslGpuProgramGLES20 unused("#ifdef VERTEX\nattribute vec4 _gles_unused__;\nvoid main() { gl_Position = "
                                "_gles_unused__; }\n#endif\n#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n");
    GlslGpuProgramGLES20 broken("#ifdef VERTEX\nvoid main() { gl_Position = nonsense; }\n#endif\n"
                                "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(unused.IsSupported());
    EXPECT_TRUE(log.Contains("Shader uses too many vertex attributes for this platform"));
    EXPECT_FALSE(broken.IsSupported());
    EXPECT_NE(out.find("GLES20: failed to compile vertex shader:\n"), std::string::npos);
    EXPECT_NE(out.find("-------- GLSL info log: "), std::string::npos);
    GlslGpuProgramGLES20 empty("");
    EXPECT_TRUE(empty.IsSupported()) << "an empty text is an empty program";
}

TEST_F(GLES20ProgramTest, FogVariantIsBuiltOnceAndAFailedOneFallsBackForGood)
{
    GlslGpuProgramGLES20 program(kColorProgram);
    ASSERT_TRUE(program.IsSupported());
    FogParams fog;
    fog.mode = kFogExp;
    fog.density = 0.5F;
    m_Device->EnableFog(fog);
    // The return value is the number of the variant in use: 2 for this fog mode, 0 for the program
    // without fog. The first call with fog on has to build the variant.
    EXPECT_EQ(program.ApplyGLES20(nullptr), 2);
    const unsigned variant = program.GetGLProgram(2);
    EXPECT_NE(variant, 0u);
    EXPECT_EQ(program.ApplyGLES20(nullptr), 2);
    // The same GL name as before shows that the second apply reused the program.
    EXPECT_EQ(program.GetGLProgram(2), variant) << "built once";
    // Variants are built only when asked for; 0 means that no GL program exists for this one.
    EXPECT_EQ(program.GetGLProgram(1), 0u);
    m_Device->DisableFog();
    // Turning fog off goes back to the plain program, even though the fog variant exists.
    EXPECT_EQ(program.ApplyGLES20(nullptr), 0);

    // Without a gl_Position write the fog patch fails: variant 0 draws, and the variant is not tried again.
    GlslGpuProgramGLES20 noPosition("#ifdef VERTEX\nattribute vec4 _glesVertex;\nvarying vec4 p;\nvoid main() { p = "
                                    "_glesVertex; }\n#endif\n#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); "
                                    "}\n#endif\n");
    // Leaving gl_Position unwritten does not stop the plain program from building; only the fog
    // patch depends on that write.
    ASSERT_TRUE(noPosition.IsSupported());
    m_Device->EnableFog(fog);
    EXPECT_EQ(noPosition.ApplyGLES20(nullptr), 0);
    EXPECT_TRUE(noPosition.HasVariantFailed(2));
    EXPECT_EQ(noPosition.ApplyGLES20(nullptr), 0);
}

TEST_F(GLES20ProgramTest, TangentTakesALocationNoBoundAttributeUses)
{
    // The third texture-coordinate set sits at location 5, where the tangent would have gone.
    GlslGpuProgramGLES20 program("#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord2;\n"
                                 "attribute vec4 _glesTANGENT; // TANGENT\n"
                                 "void main() { gl_Position = _glesVertex + _glesMultiTexCoord2 + _glesTANGENT; }\n#endif\n"
                                 "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n");
    ASSERT_TRUE(program.IsSupported());
    // All three attributes feed gl_Position and so stay active; GL would answer -1 for one that
    // was optimised away.
    const GLint tangent = glGetAttribLocation(program.GetGLProgram(0), "_glesTANGENT");
    const GLint texCoord2 = glGetAttribLocation(program.GetGLProgram(0), "_glesMultiTexCoord2");
    EXPECT_EQ(texCoord2, 5);
    // With 5 taken, the tangent moves up to the next location.
    EXPECT_EQ(tangent, 6);
    // The channel binding is asked by target 8, not by the GL location 6 found above; the two
    // numberings must not be mixed.
    EXPECT_EQ(program.GetChannelBinding()->GetSourceForTarget(8), kShaderChannelTangent);
}
