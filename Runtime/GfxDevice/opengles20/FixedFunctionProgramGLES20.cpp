// Linking and uniform discovery of the generated fixed-function programs.
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramGLES20.h"

#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GpuProgramsGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>

#include <cstdio>

namespace
{
// With the ES 2.0 device current, the switch goes through the device instead of straight to GL, so
// the device hears of it. The renderer check is what makes the static_cast valid.
void UseProgram(unsigned program)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device && device->GetRenderer() == kGfxRendererOpenGLES20)
        static_cast<GfxDeviceGLES20*>(device)->UseProgram(program);
    else
        GLES_CALL(glUseProgram(program));
}
} // namespace

FixedFunctionProgramGLES20::FixedFunctionProgramGLES20(unsigned vertexShader, unsigned fragmentShader)
    : m_VertexShader(vertexShader), m_FragmentShader(fragmentShader)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.gles20.hasGLSL)
        return;
    m_Program = GLES_CALL(glCreateProgram());
    // Locations must be bound before the link, because GL applies them only when linking. Those
    // outside 0 to maxAttributes - 1 are left out.
    for (const GLSLAttributeGLES20& attribute : kGLSLAttributesGLES20)
        if (attribute.location >= 0 && attribute.location < caps.gles20.maxAttributes)
            GLES_CALL(glBindAttribLocation(m_Program, static_cast<GLuint>(attribute.location), attribute.name));
    GLES_CALL(glAttachShader(m_Program, vertexShader));
    GLES_CALL(glAttachShader(m_Program, fragmentShader));
    GLES_CALL(glLinkProgram(m_Program));
    GLint status = 0;
    GLES_CALL(glGetProgramiv(m_Program, GL_LINK_STATUS, &status));
    if (status != GL_TRUE)
    {
        // The log belongs to the program, so it is printed before the program is deleted.
        PrintGLSLInfoLogGLES20(m_Program, true);
        GLES_CALL(glDeleteProgram(m_Program));
        m_Program = 0;
        return;
    }
    // glUniform1i writes to the current program, so this comes before the sampler loop.
    UseProgram(m_Program);
    // Each sampler reads the unit of its own number: u_sampler3 gets 3. Samplers the program does
    // not use have location -1 and are passed over.
    for (int unit = 0; unit < 8; unit++)
    {
        char sampler[16];
        std::snprintf(sampler, sizeof(sampler), "u_sampler%d", unit);
        const GLint location = GLES_CALL(glGetUniformLocation(m_Program, sampler));
        if (location >= 0)
            GLES_CALL(glUniform1i(location, unit));
    }
    GLint count = 0;
    GLES_CALL(glGetProgramiv(m_Program, GL_ACTIVE_UNIFORMS, &count));
    for (GLint index = 0; index < count; index++)
    {
        char glslName[1024] = {};
        GLint size = 0;
        GLenum type = 0;
        GLES_CALL(glGetActiveUniform(m_Program, static_cast<GLuint>(index), sizeof(glslName), nullptr, &size, &type,
                                     glslName));
        // The parameter is stored under the mapped name, but GL knows the uniform only by its GLSL
        // name, which the location lookup therefore uses.
        const char* name = MapGLSLUniformNameGLES20(glslName);
        const GLint location = GLES_CALL(glGetUniformLocation(m_Program, glslName));
        AddValueUniformGLES20(m_Parameters, type, location, name);
    }
}

// The two shaders are left alone, since the cache may have linked them into other programs.
FixedFunctionProgramGLES20::~FixedFunctionProgramGLES20()
{
    if (m_Program)
        GLES_CALL(glDeleteProgram(m_Program));
}

void FixedFunctionProgramGLES20::ApplyGLES20(const Lumenform::PropertySheet* properties)
{
    // After a failed link this makes program 0 current and uploads nothing.
    UseProgram(m_Program);
    if (m_Program)
        UploadProgramValuesGLES20(m_Parameters, properties);
}
