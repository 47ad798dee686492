// What the OpenGL ES 2.0 GLSL programs share: the fixed attribute table, the table that maps GLSL
// built-in uniform names onto the engine's built-in parameters, stage compilation with its defines,
// info logs, and the upload of a program's vector and matrix parameters.
#pragma once

#include <string>

class ProgramParameters;
class ShaderChannelBinding;

namespace Lumenform
{
class PropertySheet;
}

struct GLSLAttributeGLES20
{
    const char* name;
    int location;            // -1: never bound
    const char* channelName; // resolved through ShaderChannelFromName; empty for none
    int slot;                // the input slot of the channel binding
};
enum
{
    kGLSLAttributeCountGLES20 = 12,
};
extern const GLSLAttributeGLES20 kGLSLAttributesGLES20[kGLSLAttributeCountGLES20];

// The parameter name of a uniform: the built-in name its row maps it to (either column of the row
// may match), else the GLSL name itself. `isBuiltin` says whether a row matched.
const char* MapGLSLUniformNameGLES20(const char* glslName, bool* isBuiltin = nullptr);

// "-------- GLSL info log: %s\n\n" when the shader's or program's log is not empty.
void PrintGLSLInfoLogGLES20(unsigned object, bool isProgram);

// Compiles the text as it stands into a new shader of the GL kind (the shader in `outShader`,
// even when the compile failed); true on success.
bool CompileGLSLShaderGLES20(unsigned kind, const std::string& text, unsigned& outShader);

// Compiles the vertex text into a new vertex shader, binding the attribute locations of the table
// (and the tangent) in the program and the matching channels in the binding. False on failure, the
// shader (0 when none was made) in `outShader`.
bool CompileGLSLVertexShaderGLES20(const std::string& text, ShaderChannelBinding& channels, unsigned program,
                                   unsigned& outShader);
bool CompileGLSLFragmentShaderGLES20(const std::string& text, unsigned& outShader);

// Enters a float, vector or matrix uniform of the GL type as a parameter; false for other types.
bool AddValueUniformGLES20(ProgramParameters& parameters, unsigned type, int location, const char* name);

// Uploads the program's vector and matrix parameters read through the property lookups (the
// program must be current).
void UploadProgramValuesGLES20(const ProgramParameters& parameters, const Lumenform::PropertySheet* sheet);
