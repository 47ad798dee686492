// The caches of generated fixed-function shaders and programs.
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramCacheGLES20.h"

#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/GpuProgramsGLES20.h"
#include "Runtime/GfxDevice/opengles20/ShaderGeneratorGLES20.h"

#include <GLES2/gl2.h>

namespace
{
// A shader that fails to compile is kept all the same (its log was printed); the program linked from
// it fails to link and stays 0.
unsigned CompileGenerated(GLenum kind, const std::string& text)
{
    unsigned shader = 0;
    // The false marks the name as a shader; a program's log is asked for with true.
    if (!CompileGLSLShaderGLES20(kind, text, shader))
        PrintGLSLInfoLogGLES20(shader, false);
    return shader;
}
} // namespace

FixedFunctionProgramCacheGLES20::FixedFunctionProgramCacheGLES20() = default;

FixedFunctionProgramCacheGLES20::~FixedFunctionProgramCacheGLES20()
{
    Clear();
}

// The same key searches three maps with different orders. Two states that differ only in
// alphaTest, say 0 and 5, find one vertex shader but get their own fragment shaders and programs.
FixedFunctionProgramGLES20* FixedFunctionProgramCacheGLES20::GetProgram(const FixedFunctionStateGLES20& key)
{
    auto found = m_Programs.find(key);
    if (found != m_Programs.end())
        return found->second.get();
    // Indexing adds a 0 entry for a new key, and 0 means not generated yet.
    unsigned& vertex = m_VertexShaders[key];
    if (!vertex)
        vertex = CompileGenerated(GL_VERTEX_SHADER, GenerateVertexShaderGLES20(key));
    unsigned& fragment = m_FragmentShaders[key];
    if (!fragment)
        fragment = CompileGenerated(GL_FRAGMENT_SHADER, GenerateFragmentShaderGLES20(key));
    // The constructor links. A program that failed to link is cached too, so its state is not
    // linked again at each draw.
    auto program = std::make_unique<FixedFunctionProgramGLES20>(vertex, fragment);
    FixedFunctionProgramGLES20* result = program.get();
    m_Programs.emplace(key, std::move(program));
    return result;
}

// Pointers handed out by GetProgram dangle after this.
void FixedFunctionProgramCacheGLES20::Clear()
{
    for (const auto& entry : m_VertexShaders)
        if (entry.second)
            GLES_CALL(glDeleteShader(entry.second));
    for (const auto& entry : m_FragmentShaders)
        if (entry.second)
            GLES_CALL(glDeleteShader(entry.second));
    // GL keeps a deleted shader while a program has it attached, so the programs may go last.
    m_Programs.clear();
    m_VertexShaders.clear();
    m_FragmentShaders.clear();
}
