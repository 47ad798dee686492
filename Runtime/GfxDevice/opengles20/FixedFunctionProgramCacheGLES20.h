// FixedFunctionProgramCacheGLES20: the three caches of the generated fixed-function shaders and
// programs, owned by the OpenGL ES 2.0 device whose context holds them (programs by the whole key; vertex shaders by its vertex fields, fragment
// shaders by its fragment fields), so states that differ only in combiners share a vertex shader and
// states that differ only in lighting share a fragment shader.
#pragma once

#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"

#include <map>
#include <memory>

class FixedFunctionProgramGLES20;

class FixedFunctionProgramCacheGLES20
{
public:
    FixedFunctionProgramCacheGLES20();
    // Deletes what is left, so the device's destruction releases its programs with it.
    ~FixedFunctionProgramCacheGLES20();
    FixedFunctionProgramCacheGLES20(const FixedFunctionProgramCacheGLES20&) = delete;
    FixedFunctionProgramCacheGLES20& operator=(const FixedFunctionProgramCacheGLES20&) = delete;

    // The program of the key, generated, compiled and linked on first use.
    FixedFunctionProgramGLES20* GetProgram(const FixedFunctionStateGLES20& key);
    // Deletes every cached GL shader and program and empties the caches.
    void Clear();

    size_t GetProgramCount() const { return m_Programs.size(); }
    size_t GetVertexShaderCount() const { return m_VertexShaders.size(); }
    size_t GetFragmentShaderCount() const { return m_FragmentShaders.size(); }

private:
    std::map<FixedFunctionStateGLES20, std::unique_ptr<FixedFunctionProgramGLES20>, FixedFunctionProgramKeyLess>
        m_Programs;
    std::map<FixedFunctionStateGLES20, unsigned, FixedFunctionVertexKeyLess> m_VertexShaders;
    std::map<FixedFunctionStateGLES20, unsigned, FixedFunctionFragmentKeyLess> m_FragmentShaders;
};
