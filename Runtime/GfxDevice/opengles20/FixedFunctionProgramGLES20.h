// FixedFunctionProgramGLES20: the linked program of one fixed-function state, made from a generated
// vertex and fragment shader that the generator's caches own.
#pragma once

#include "Runtime/GfxDevice/ProgramParameters.h"

namespace Lumenform
{
class PropertySheet;
}

class FixedFunctionProgramGLES20
{
public:
    FixedFunctionProgramGLES20(unsigned vertexShader, unsigned fragmentShader);
    ~FixedFunctionProgramGLES20();
    FixedFunctionProgramGLES20(const FixedFunctionProgramGLES20&) = delete;
    FixedFunctionProgramGLES20& operator=(const FixedFunctionProgramGLES20&) = delete;

    // Makes the program current and uploads its vector and matrix parameters.
    void ApplyGLES20(const Lumenform::PropertySheet* properties);

    unsigned GetGLProgram() const { return m_Program; }
    const ProgramParameters& GetParameters() const { return m_Parameters; }

private:
    unsigned m_Program = 0; // 0 when the link failed
    unsigned m_VertexShader = 0;
    unsigned m_FragmentShader = 0;
    ProgramParameters m_Parameters;
};
