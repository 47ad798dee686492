// The shared GLSL tables, stage compilation, info logs and parameter upload of the OpenGL ES 2.0 programs.
#include "Runtime/GfxDevice/opengles20/GpuProgramsGLES20.h"

#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/GpuProgramPropertySource.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <vector>

// Turns GLSL text into ES 2.0 shader objects and feeds programs from property lookups. The
// attribute table drives the vertex compile: a name found in the text fixes a GL location and ties
// a mesh channel to an input slot, and the location takes effect only when the program is linked
// afterwards. Uniforms take a second path: a GLSL name is mapped to its parameter name,
// AddValueUniformGLES20 records location and size, and UploadProgramValuesGLES20 chooses the GL
// call from that size.
const GLSLAttributeGLES20 kGLSLAttributesGLES20[kGLSLAttributeCountGLES20] = {
    {"_glesVertex", 0, "Vertex", 1},
    {"_glesColor", 1, "Color", 2},
    {"_glesNormal", 2, "Normal", 3},
    {"_gles_unused__", -1, "", 4},
    {"_glesMultiTexCoord0", 3, "TexCoord", 5},
    {"_glesMultiTexCoord1", 4, "TexCoord1", 6},
    {"_glesMultiTexCoord2", 5, "TexCoord2", 7},
    {"_glesMultiTexCoord3", 6, "TexCoord3", 8},
    {"_glesMultiTexCoord4", 7, "TexCoord4", 9},
    {"_glesMultiTexCoord5", 8, "TexCoord5", 10},
    {"_glesMultiTexCoord6", 9, "TexCoord6", 11},
    {"_glesMultiTexCoord7", 10, "TexCoord7", 12},
};

namespace
{
// Put in front of both stages' text, so shaders can write IN_HIGHP and its siblings as precision
// qualifiers. GLSL wants a #version directive ahead of everything but comments and blanks, so the
// text passed in cannot carry one.
const char kStageDefines[] = "#define IN_HIGHP highp\n#define IN_MEDIUMP mediump\n#define IN_LOWP lowp\n";

struct BuiltinUniformName
{
    std::string glslName;
    std::string builtinName;
};

// Built once: 30 renamed rows, then 18 that map a name onto itself.
const std::vector<BuiltinUniformName>& BuiltinUniformNames()
{
    // A function-local static: the rows are built on the first call and never change afterwards.
    // MapGLSLUniformNameGLES20 relies on that when it hands out pointers into them.
    static const std::vector<BuiltinUniformName> table = [] {
        std::vector<BuiltinUniformName> rows = {
            {"gl_ProjectionMatrix", "glstate_matrix_projection"},
            {"gl_ModelViewProjectionMatrix", "glstate_matrix_mvp"},
            {"gl_ModelViewMatrixTranspose", "glstate_matrix_transpose_modelview0"},
            {"gl_ModelViewMatrixInverseTranspose", "glstate_matrix_invtrans_modelview0"},
            {"gl_ModelViewMatrix", "glstate_matrix_modelview0"},
        };
        for (int i = 0; i < 8; i++)
            rows.push_back({"gl_TextureMatrix" + std::to_string(i), "glstate_matrix_texture" + std::to_string(i)});
        const char* const lightFields[4][2] = {{"diffuse", "talmar_LightColor"},
                                               {"position", "talmar_LightPosition"},
                                               {"spotDirection", "glstate_light%d_spotDirection"},
                                               {"atten", "talmar_LightAtten"}};
        for (const auto& field : lightFields)
            for (int i = 0; i < 4; i++)
            {
                // The light number goes where the pattern has %d, otherwise at the end. For light
                // 2, "spotDirection" gives glstate_light2_spotDirection, while "diffuse" gives
                // talmar_LightColor2.
                std::string builtin = field[1];
                if (builtin.find("%d") != std::string::npos)
                    builtin = FormatString(field[1], i);
                else
                    builtin += std::to_string(i);
                rows.push_back({"_glesLightSource[" + std::to_string(i) + "]." + field[0], builtin});
            }
        rows.push_back({"_glesLightModel.ambient", "glstate_lightmodel_ambient"});
        const char* const same[] = {"_glesNormalMatrix",          "_glesAlphaTestReference",
                                    "_glesFrontMaterial.emission", "_glesFrontMaterial.ambient",
                                    "_glesFrontMaterial.diffuse",  "_glesFrontMaterial.specular",
                                    "_glesFrontMaterial.shininess", "_glesFogColor",
                                    "_glesFogParams",              "_glesFFColor"};
        for (const char* name : same)
            rows.push_back({name, name});
        for (int i = 0; i < 8; i++)
            rows.push_back({"_glesTextureEnvColor" + std::to_string(i), "_glesTextureEnvColor" + std::to_string(i)});
        return rows;
    }();
    return table;
}
} // namespace

const char* MapGLSLUniformNameGLES20(const char* glslName, bool* isBuiltin)
{
    // Whole names are compared, so gl_ModelViewMatrix does not catch gl_ModelViewMatrixTranspose
    // and the row order does not matter for them. Matching the second column as well lets an
    // already mapped name pass through unchanged and still count as built-in.
    for (const BuiltinUniformName& row : BuiltinUniformNames())
        if (row.glslName == glslName || row.builtinName == glslName)
        {
            if (isBuiltin)
                *isBuiltin = true;
            return row.builtinName.c_str();
        }
    if (isBuiltin)
        *isBuiltin = false;
    // On a miss the caller's own pointer comes back, so the result lives only as long as the
    // argument. On a match it points into the static table.
    return glslName;
}

void PrintGLSLInfoLogGLES20(unsigned object, bool isProgram)
{
    // GL cuts a longer log to fit and terminates it within the 4096 bytes. The zero fill leaves an
    // empty string if the query writes nothing.
    char log[4096] = {};
    GLsizei length = 0;
    if (isProgram)
        GLES_CALL(glGetProgramInfoLog(object, sizeof(log), &length, log));
    else
        GLES_CALL(glGetShaderInfoLog(object, sizeof(log), &length, log));
    if (length > 0 && log[0] != '\0')
        PrintConsole("-------- GLSL info log: %s\n\n", log);
}

bool CompileGLSLShaderGLES20(unsigned kind, const std::string& text, unsigned& outShader)
{
    // The shader name is stored before the outcome is known, so after a failed compile the caller
    // can still read its info log and delete it.
    outShader = GLES_CALL(glCreateShader(kind));
    const char* source = text.c_str();
    // A null length array means the string is null-terminated. GL copies the source during this
    // call, so the text need not outlive it.
    GLES_CALL(glShaderSource(outShader, 1, &source, nullptr));
    GLES_CALL(glCompileShader(outShader));
    GLint status = 0;
    GLES_CALL(glGetShaderiv(outShader, GL_COMPILE_STATUS, &status));
    return status == GL_TRUE;
}

namespace
{
int CountOccurrences(const std::string& text, const char* word)
{
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        count++;
    return count;
}
} // namespace

bool CompileGLSLVertexShaderGLES20(const std::string& vertexText, ShaderChannelBinding& channels, unsigned program,
                                   unsigned& outShader)
{
    outShader = 0;
    const std::string text = kStageDefines + vertexText;
    // Locations must lie below this limit: with 8 attributes, 0 to 7 are usable, so
    // _glesMultiTexCoord4 (7) still fits and _glesMultiTexCoord5 (8) fails the compile.
    const int maxAttributes = GetGraphicsCaps().gles20.maxAttributes;
    uint32_t usedLocations = 0;
    for (const GLSLAttributeGLES20& attribute : kGLSLAttributesGLES20)
    {
        // A plain substring search: a name that occurs only in a comment or in disabled code still
        // claims its location and channel.
        if (text.find(attribute.name) == std::string::npos)
            continue;
        // Returning here leaves `outShader` at 0, because no shader has been created yet. The
        // check also keeps the shift below within range, as a negative location never reaches it.
        if (attribute.location < 0 || attribute.location >= maxAttributes)
        {
            ErrorString("Shader uses too many vertex attributes for this platform");
            return false;
        }
        GLES_CALL(glBindAttribLocation(program, static_cast<GLuint>(attribute.location), attribute.name));
        // One bit per location in use, read by the tangent search below. A shader with vertex,
        // normal and first texture coordinate gives bits 0, 2 and 3, that is 0x0D.
        usedLocations |= 1u << attribute.location;
        const int channel = ShaderChannelFromName(attribute.channelName);
        if (channel != kShaderChannelNone)
            channels.Bind(channel, attribute.slot);
    }
    // The tangent takes the first free texture-coordinate slot whose attribute location no bound
    // attribute uses.
    if (CountOccurrences(text, "TANGENT") >= 2)
        for (int slot = 7; slot <= 11; slot++)
        {
            // In the table, the texture-coordinate rows have a slot two above their location, so
            // slots 7 to 11 stand for locations 5 to 9. If _glesMultiTexCoord2 is in use, slot 7
            // is passed over and the tangent gets slot 8 at location 6. The two must stay paired,
            // since the channel binding works with the slot and GL with the location.
            const int location = slot - 2;
            if (channels.GetSourceForTarget(slot) != -1 || (usedLocations & (1u << location)) ||
                location >= maxAttributes)
                continue;
            channels.Bind(kShaderChannelTangent, slot);
            GLES_CALL(glBindAttribLocation(program, static_cast<GLuint>(location), "_glesTANGENT"));
            break;
        }
    if (CompileGLSLShaderGLES20(GL_VERTEX_SHADER, text, outShader))
        return true;
    // The log belongs to the shader object, so it is printed while the failed shader still exists.
    // The full text follows, including the defines, so that line numbers in the log agree with it.
    PrintGLSLInfoLogGLES20(outShader, false);
    PrintConsole("GLES20: failed to compile vertex shader:\n%s\n", text.c_str());
    return false;
}

bool CompileGLSLFragmentShaderGLES20(const std::string& fragmentText, unsigned& outShader)
{
    // GLSL ES gives fragment shaders no default float precision, so unqualified floats would not
    // compile without this statement. The vertex stage needs none because its default is highp.
    const std::string text = std::string(kStageDefines) + "precision mediump float;\n" + fragmentText;
    if (CompileGLSLShaderGLES20(GL_FRAGMENT_SHADER, text, outShader))
        return true;
    PrintGLSLInfoLogGLES20(outShader, false);
    PrintConsole("GLES20: failed to compile fragment shader:\n%s\n", text.c_str());
    return false;
}

// The size recorded here decides which glUniform call UploadProgramValuesGLES20 makes, so a new
// type needs a case in both functions. Samplers and integer types end in the default case and add
// no parameter.
bool AddValueUniformGLES20(ProgramParameters& parameters, unsigned type, int location, const char* name)
{
    switch (type)
    {
    case GL_FLOAT:
        parameters.AddVectorParam(location, 1, name);
        return true;
    case GL_FLOAT_VEC2:
        parameters.AddVectorParam(location, 2, name);
        return true;
    case GL_FLOAT_VEC3:
        parameters.AddVectorParam(location, 3, name);
        return true;
    case GL_FLOAT_VEC4:
        parameters.AddVectorParam(location, 4, name);
        return true;
    case GL_FLOAT_MAT3:
        parameters.AddMatrixParam(location, name, 3, 3);
        return true;
    case GL_FLOAT_MAT4:
        parameters.AddMatrixParam(location, name, 4, 4);
        return true;
    default:
        return false;
    }
}

void UploadProgramValuesGLES20(const ProgramParameters& parameters, const Lumenform::PropertySheet* sheet)
{
    for (const ProgramParameters::VectorParam& param : parameters.GetVectorParams())
    {
        // Scalars have a property lookup of their own. The larger sizes all read a four-component
        // vector and upload its first two, three or four components.
        if (param.dimension == 1)
        {
            const float value = GpuProgramLookupFloat(sheet, param.nameID);
            GLES_CALL(glUniform1fv(param.location, 1, &value));
            continue;
        }
        const Vector4f& value = GpuProgramLookupVector(sheet, param.nameID);
        const float* data = &value.x;
        switch (param.dimension)
        {
        case 2:
            GLES_CALL(glUniform2fv(param.location, 1, data));
            break;
        case 3:
            GLES_CALL(glUniform3fv(param.location, 1, data));
            break;
        default:
            GLES_CALL(glUniform4fv(param.location, 1, data));
            break;
        }
    }
    for (const ProgramParameters::MatrixParam& param : parameters.GetMatrixParams())
    {
        const Matrix4x4f& value = GpuProgramLookupMatrix(sheet, param.nameID);
        if (param.rows == 3)
        {
            // Packs the upper left 3x3 part column by column, dropping the fourth row and column.
            // Row 1 of column 2 lands in upper[7]. ES 2.0 accepts only GL_FALSE for the transpose
            // argument, so the data has to be in column order already.
            float upper[9];
            for (int column = 0; column < 3; column++)
                for (int row = 0; row < 3; row++)
                    upper[column * 3 + row] = value.Get(row, column);
            GLES_CALL(glUniformMatrix3fv(param.location, 1, GL_FALSE, upper));
        }
        else
            GLES_CALL(glUniformMatrix4fv(param.location, 1, GL_FALSE, value.GetPtr()));
    }
}
