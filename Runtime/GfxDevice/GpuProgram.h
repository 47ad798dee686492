// GpuProgram: a program the device can bind, shared by every pass that uses the same program text and
// counted by reference (CreateGpuProgram / ReleaseGpuProgram hand it out and take it back).
#pragma once

#include <string>

class ProgramParameters;
class ShaderChannelBinding;

enum GpuProgramKind
{
    kGpuProgramUnknown = -1,
    kGpuProgramGLSL = 2, // an OpenGL ES GLSL program
};

class GpuProgram
{
public:
    virtual ~GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    // Makes the program current (programs the device applies itself leave it empty).
    virtual void Apply() = 0;
    // Which vertex channel feeds which input; null when the program does not say.
    virtual const ShaderChannelBinding* GetChannelBinding() const { return nullptr; }
    virtual const ProgramParameters* GetParameters() const { return nullptr; }

    bool IsSupported() const { return !m_NotSupported; }
    int GetProgramKind() const { return m_ProgramKind; }
    int GetRefCount() const { return m_RefCount; }

protected:
    GpuProgram() = default;

    int m_ProgramKind = kGpuProgramUnknown;
    bool m_NotSupported = false;

private:
    friend GpuProgram* CreateGpuProgram(const std::string& source, class ShaderErrors& errors);
    friend void ReleaseGpuProgram(GpuProgram* program);

    int m_RefCount = 1;
    const std::string* m_CacheKey = nullptr; // the program's entry in the program cache, null when not cached
};
