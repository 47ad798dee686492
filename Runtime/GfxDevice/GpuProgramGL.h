// GpuProgramGL: a GPU program made from OpenGL program text, which it keeps. Its destructor tells the
// device before the program goes away.
#pragma once

#include "Runtime/GfxDevice/GpuProgram.h"

#include <string>

class GpuProgramGL : public GpuProgram
{
public:
    ~GpuProgramGL() override;

    const std::string& GetSourceText() const { return m_SourceText; }

protected:
    explicit GpuProgramGL(const std::string& source) : m_SourceText(source) {}

    std::string m_SourceText;
};
