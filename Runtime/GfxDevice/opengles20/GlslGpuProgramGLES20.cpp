// GLSL programs of the OpenGL ES 2.0 device: stage extraction, build, uniform discovery, fog variants.
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"

#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/GLSLFogPatch.h"
#include "Runtime/GfxDevice/GpuProgramPropertySource.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GpuProgramsGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstring>
#include <vector>

// Turns one GLSL source text into linked GL programs: a base program in variant 0 and, per fog
// mode, a patched copy built the first time a draw needs it. The constructor splits the text into
// vertex and fragment stages, compiles and links them, and records the uniforms of the result. At
// a draw, ApplyGLES20 picks the variant for the current fog mode, makes it current and uploads
// values, textures and fog. Fog variants start from the stage texts that a successful base build
// stored, so they depend on variant 0 having linked.
Vector4f GetFogParamsVectorGLES20(const FogParams& fog); // GfxDeviceGLES20.cpp

namespace
{
// Larger arrays are cut to this many elements: a size of 120 gives elements 0 to 98.
const int kMaxUniformArraySize = 99;

GfxDeviceGLES20* GetGLES20Device()
{
    // The renderer is checked before the cast, so callers get null both when there is no device
    // and when it is of another kind.
    GfxDevice* device = GetGfxDevicePtr();
    return device && device->GetRenderer() == kGfxRendererOpenGLES20 ? static_cast<GfxDeviceGLES20*>(device) : nullptr;
}

void UseProgram(unsigned program)
{
    // Going through the device keeps its record of the current program true; a direct GL call is
    // used only when there is no such device.
    if (GfxDeviceGLES20* device = GetGLES20Device())
        device->UseProgram(program);
    else
        GLES_CALL(glUseProgram(program));
}

void PrintShaderSource(const char* title, unsigned shader)
{
    // The buffer bounds the output: GL writes at most 65535 characters and a terminator, so longer
    // sources are printed cut off.
    std::vector<char> source(64 * 1024, '\0');
    GLsizei length = 0;
    GLES_CALL(glGetShaderSource(shader, static_cast<GLsizei>(source.size()), &length, source.data()));
    PrintConsole(title, source.data());
}

// Zero handles are skipped and all three are reset to zero, so a second call on the same variant
// does nothing. A shader still attached when it is deleted is only marked, and GL frees it once
// the program goes.
void DeleteVariantObjects(unsigned& program, unsigned& vertexShader, unsigned& fragmentShader)
{
    if (vertexShader)
        GLES_CALL(glDeleteShader(vertexShader));
    if (fragmentShader)
        GLES_CALL(glDeleteShader(fragmentShader));
    if (program)
        GLES_CALL(glDeleteProgram(program));
    program = vertexShader = fragmentShader = 0;
}

// Attribute locations take effect at link time, so any glBindAttribLocation call for the program
// must come before this.
bool Link(unsigned program, unsigned vertexShader, unsigned fragmentShader)
{
    GLES_CALL(glAttachShader(program, vertexShader));
    GLES_CALL(glAttachShader(program, fragmentShader));
    GLES_CALL(glLinkProgram(program));
    GLint status = 0;
    GLES_CALL(glGetProgramiv(program, GL_LINK_STATUS, &status));
    return status == GL_TRUE;
}
} // namespace

// Cuts the first block opened by "#ifdef name" out of the text and returns its body. With name
// VERTEX, "A#ifdef VERTEX\nB#endif\nC" returns "\nB" and leaves "AC". If the marker or a matching
// "#endif" is missing, the result is empty and the text stays unchanged.
std::string GlslGpuProgramGLES20::ExtractBlock(std::string& text, const char* name)
{
    const std::string marker = std::string("#ifdef ") + name;
    const size_t markerAt = text.find(marker);
    if (markerAt == std::string::npos)
        return std::string();
    const size_t blockStart = markerAt + marker.size();
    size_t scan = blockStart;
    int depth = 1;
    size_t endifAt = std::string::npos;
    while (depth > 0)
    {
        const size_t endif = text.find("#endif", scan);
        if (endif == std::string::npos)
            return std::string();
        // The search for "#if" also finds "#ifdef" and "#ifndef", so each nested conditional
        // raises the depth and its "#endif" does not end the block.
        const size_t nestedIf = text.find("#if", scan);
        if (nestedIf != std::string::npos && nestedIf < endif)
        {
            depth++;
            scan = nestedIf + 3;
        }
        else
        {
            depth--;
            scan = endif + 6;
            endifAt = endif;
        }
    }
    std::string block = text.substr(blockStart, endifAt - blockStart);
    // The clamp covers an "#endif" that ends the text, where there is no following character to
    // drop.
    const size_t after = std::min(endifAt + 6 + 1, text.size()); // drop the character after "#endif"
    text = text.substr(0, markerAt) + text.substr(after);
    return block;
}

GlslGpuProgramGLES20::GlslGpuProgramGLES20(const std::string& source) : GpuProgramGL(std::string())
{
    m_ProgramKind = kGpuProgramGLSL;
    // An empty source builds nothing and is not marked unsupported here; ApplyGLES20 returns 0
    // while variant 0 has no program.
    if (source.empty())
        return;
    if (!Build(source))
        m_NotSupported = true;
}

GlslGpuProgramGLES20::~GlslGpuProgramGLES20()
{
    for (Variant& variant : m_Variants)
        DeleteVariantObjects(variant.program, variant.vertexShader, variant.fragmentShader);
}

bool GlslGpuProgramGLES20::Build(const std::string& source)
{
    if (!GetGraphicsCaps().gles20.hasGLSL)
        return false;
    Variant& variant = m_Variants[0];
    variant.program = GLES_CALL(glCreateProgram());
    // Both blocks are cut from the same copy before either stage is put together, so what remains
    // is shared code that precedes each stage's own block.
    std::string outside = source;
    const std::string vertexBlock = ExtractBlock(outside, "VERTEX");
    const std::string fragmentBlock = ExtractBlock(outside, "FRAGMENT");
    const std::string vertexText = outside + vertexBlock;
    const std::string fragmentText = outside + fragmentBlock;

    const bool vertexOk = CompileGLSLVertexShaderGLES20(vertexText, m_Channels, variant.program, variant.vertexShader);
    const bool fragmentOk = vertexOk && CompileGLSLFragmentShaderGLES20(fragmentText, variant.fragmentShader);
    if (!vertexOk || !fragmentOk)
        return false;
    if (!Link(variant.program, variant.vertexShader, variant.fragmentShader))
    {
        PrintGLSLInfoLogGLES20(variant.program, true);
        PrintShaderSource("Vertex Shader:\n%s\n", variant.vertexShader);
        PrintShaderSource("Fragment Shader:\n%s\n", variant.fragmentShader);
        return false;
    }
    // Stored only after a successful link; ApplyGLES20 takes a non-empty fragment text as the sign
    // that fog variants can be built.
    m_VertexText = vertexText;
    m_SourceText = fragmentText;
    DiscoverUniforms(variant);
    // A program that links still counts as failed if it samples more textures than the context has
    // units.
    return static_cast<int>(variant.parameters.GetTextureParams().size()) <= GetGraphicsCaps().maxTexImageUnits;
}

void GlslGpuProgramGLES20::DiscoverUniforms(Variant& variant)
{
    // glUniform1i below writes to the current program, so this one must be current first.
    UseProgram(variant.program);
    GLint count = 0;
    GLES_CALL(glGetProgramiv(variant.program, GL_ACTIVE_UNIFORMS, &count));
    bool reportedArraySize = false;
    int textureUnit = 0;
    for (GLint index = 0; index < count; index++)
    {
        char glslName[1024] = {};
        GLint size = 0;
        GLenum type = 0;
        GLES_CALL(glGetActiveUniform(variant.program, static_cast<GLuint>(index), sizeof(glslName), nullptr, &size,
                                     &type, glslName));
        // ApplyGLES20 sets these two from the fog state, so they must not be listed as ordinary
        // parameters.
        if (std::strcmp(glslName, "_talmar_FogParams") == 0 || std::strcmp(glslName, "_talmar_FogColor") == 0)
            continue;
        std::string name = MapGLSLUniformNameGLES20(glslName);
        if (std::strncmp(glslName, "gl_", 3) == 0)
            continue;
        std::string locationName = glslName;
        if (size > kMaxUniformArraySize)
        {
            if (!reportedArraySize)
                ErrorString("GLSL: array sizes larger than 99 not supported");
            reportedArraySize = true;
            size = kMaxUniformArraySize;
        }
        // An array is reported once, under its first element's name. "_Foo[0]" of size 3 becomes
        // the entries "_Foo0", "_Foo1" and "_Foo2", with locations asked for as "_Foo[0]" to
        // "_Foo[2]".
        const bool isArray = size >= 2 && name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0;
        if (isArray)
        {
            name.resize(name.size() - 3);
            locationName.resize(locationName.size() - 3);
        }
        const int elements = isArray ? size : 1;
        for (int element = 0; element < elements; element++)
        {
            const std::string entryName = isArray ? name + std::to_string(element) : name;
            const std::string uniformName = isArray ? locationName + "[" + std::to_string(element) + "]" : locationName;
            const GLint location = GLES_CALL(glGetUniformLocation(variant.program, uniformName.c_str()));
            // Uniforms taken as plain values are done here; of the rest, just the two sampler
            // types below are recorded.
            if (AddValueUniformGLES20(variant.parameters, type, location, entryName.c_str()))
                continue;
            switch (type)
            {
            case GL_SAMPLER_2D:
            case GL_SAMPLER_CUBE:
                variant.parameters.AddTextureParam(location, entryName.c_str(), type == GL_SAMPLER_2D ? 2 : 4);
                // The sampler keeps this unit as program state, so it is set once here.
                // ApplyGLES20 counts units the same way, and the two orders must agree.
                GLES_CALL(glUniform1i(location, textureUnit));
                textureUnit++;
                break;
            default:
                break;
            }
        }
    }
}

// Builds the program for one fog mode from patched copies of the stored texts. Any failure sets
// the variant's failed flag, which stops ApplyGLES20 from trying again at every draw.
void GlslGpuProgramGLES20::BuildFogVariant(int fogMode)
{
    Variant& variant = m_Variants[fogMode];
    std::string vertexText = m_VertexText;
    std::string fragmentText = m_SourceText;
    if (!PatchGLSLShaderForFog(vertexText, fragmentText, fogMode))
    {
        variant.failed = true;
        return;
    }
    variant.program = GLES_CALL(glCreateProgram());
    const bool compiled =
        CompileGLSLVertexShaderGLES20(vertexText, m_Channels, variant.program, variant.vertexShader) &&
        CompileGLSLFragmentShaderGLES20(fragmentText, variant.fragmentShader);
    if (compiled)
    {
        // The variant reads its attributes where variant 0 does.
        const unsigned base = m_Variants[0].program;
        GLint attributes = 0;
        GLES_CALL(glGetProgramiv(base, GL_ACTIVE_ATTRIBUTES, &attributes));
        for (GLint index = 0; index < attributes; index++)
        {
            char name[256] = {};
            GLint size = 0;
            GLenum type = 0;
            GLES_CALL(glGetActiveAttrib(base, static_cast<GLuint>(index), sizeof(name), nullptr, &size, &type, name));
            const GLint location = GLES_CALL(glGetAttribLocation(base, name));
            // Built-in attributes report location -1 and cannot be bound. The others are fixed
            // before the link, so vertex data set up for variant 0 also fits this program.
            if (location >= 0)
                GLES_CALL(glBindAttribLocation(variant.program, static_cast<GLuint>(location), name));
        }
        if (Link(variant.program, variant.vertexShader, variant.fragmentShader))
        {
            // Locations belong to one program, so the variant needs its own parameter list rather
            // than variant 0's.
            DiscoverUniforms(variant);
            variant.fogParamsLocation = GLES_CALL(glGetUniformLocation(variant.program, "_talmar_FogParams"));
            variant.fogColorLocation = GLES_CALL(glGetUniformLocation(variant.program, "_talmar_FogColor"));
            return;
        }
        PrintGLSLInfoLogGLES20(variant.program, true);
    }
    DeleteVariantObjects(variant.program, variant.vertexShader, variant.fragmentShader);
    variant.failed = true;
}

// Returns the index of the variant made current, which is the fog mode, or 0 for the base program
// or when there is none. The program is bound before any upload because glUniform calls act on the
// current program.
int GlslGpuProgramGLES20::ApplyGLES20(const Lumenform::PropertySheet* properties)
{
    if (!m_Variants[0].program)
        return 0;
    GfxDevice* device = GetGfxDevicePtr();
    const FogParams fog = device ? device->GetFogParams() : FogParams();
    int used = 0;
    if (fog.mode >= 1 && fog.mode < kFogVariantCount && !m_Variants[fog.mode].failed && !m_SourceText.empty())
    {
        if (!m_Variants[fog.mode].program)
            BuildFogVariant(fog.mode);
        // If the build just failed, the program is still zero and the draw falls back to variant
        // 0.
        if (m_Variants[fog.mode].program)
            used = fog.mode;
    }
    const Variant& variant = m_Variants[used];
    UseProgram(variant.program);
    UploadProgramValuesGLES20(variant.parameters, properties);
    const GpuProgramPropertySource& source = GetGpuProgramPropertySource();
    int unit = 0;
    for (const ProgramParameters::TextureParam& param : variant.parameters.GetTextureParams())
    {
        if (source.applyTexEnv)
            source.applyTexEnv(unit, properties, param.nameID, param.dimension);
        unit++;
    }
    if (used >= 1)
    {
        // A location of -1 means the linked program does not use that uniform, so its value is not
        // prepared.
        if (variant.fogColorLocation >= 0)
        {
            const float color[4] = {fog.color.r, fog.color.g, fog.color.b, fog.color.a};
            GLES_CALL(glUniform4fv(variant.fogColorLocation, 1, color));
        }
        if (variant.fogParamsLocation >= 0)
        {
            const Vector4f params = GetFogParamsVectorGLES20(fog);
            GLES_CALL(glUniform4fv(variant.fogParamsLocation, 1, &params.x));
        }
    }
    return used;
}

// A failed build still returns an object, marked unsupported; nothing is written to the error
// argument.
std::unique_ptr<GpuProgram> CreateGlslGpuProgramGLES20(const std::string& source, ShaderErrors&)
{
    return std::make_unique<GlslGpuProgramGLES20>(source);
}
