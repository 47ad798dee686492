// Test helper: a headless OpenGL ES context of a chosen version with a device that draws what the
// vertex buffers submit. On OpenGL ES 2.0 its BeforeDrawCall binds a small program (position in clip
// space, the vertex colours when the draw has them, else white); on 1.1 the fixed-function pipeline
// with identity matrices does the same without one.
#pragma once

#include "Platform/Device/GLContext.h"
#include "Platform/Device/ShellGL.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <GLES2/gl2.h>

#include <memory>

class ProgramBindingGLES20Device : public GfxDeviceGLES20
{
public:
    ~ProgramBindingGLES20Device() override
    {
        for (GLuint program : m_Programs)
            if (program)
                glDeleteProgram(program);
    }

    void BeforeDrawCall(bool immediate) override
    {
        GfxDeviceGLES20::BeforeDrawCall(immediate);
        const int which = HasVertexColors() ? 1 : 0;
        if (!m_Programs[which])
            m_Programs[which] = MakeProgram(which == 1);
        UseProgram(m_Programs[which]); // through the device, so that its program cache stays true
    }

private:
    static GLuint Compile(GLenum kind, const char* text)
    {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        return shader;
    }

    static GLuint MakeProgram(bool vertexColors)
    {
        const char* vertex = vertexColors ? "attribute vec4 a_position;\n"
                                            "attribute vec4 a_color;\n"
                                            "varying lowp vec4 v_color;\n"
                                            "void main() { gl_Position = vec4(a_position.xyz, 1.0); v_color = a_color; }\n"
                                          : "attribute vec4 a_position;\n"
                                            "varying lowp vec4 v_color;\n"
                                            "void main() { gl_Position = vec4(a_position.xyz, 1.0); v_color = vec4(1.0); }\n";
        const char* fragment = "varying lowp vec4 v_color;\nvoid main() { gl_FragColor = v_color; }\n";
        const GLuint program = glCreateProgram();
        const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // The attributes where the buffers put them: 0 position, 1 colour.
        glBindAttribLocation(program, 0, "a_position");
        if (vertexColors)
            glBindAttribLocation(program, 1, "a_color");
        glLinkProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        return program;
    }

    GLuint m_Programs[2] = {};
};

// Makes a headless context of the OpenGL ES major version (2 or 1), probes it and installs the test
// device as the global device; false when that version cannot be had.
inline bool MakeVertexBufferTestDevice(int apiVersion, int width, int height)
{
    DestroyGfxDevice();
    if (HasGLContext() && GetGLContextAPIVersion() != apiVersion)
        DestroyWindowAndGLContext();
    SetShellDisplayMode(kShellDisplayHeadless);
    SetShellSurfaceSize(width, height);
    SetForbiddenGLVersionsForTests(apiVersion == 1 ? 2 : 1);
    void* window = nullptr;
    int api = 0;
    const bool made = CreateWindowAndGLContext(&window, &width, &height, &api);
    SetForbiddenGLVersionsForTests(0);
    if (!made || api != apiVersion)
        return false;
    if (api == 2)
    {
        DetectGLES20Caps(GetGraphicsCaps());
        SetGfxDevice(std::make_unique<ProgramBindingGLES20Device>());
    }
    else
    {
        DetectGLESCaps(GetGraphicsCaps());
        SetGfxDevice(std::make_unique<GfxDeviceGLES>());
    }
    return true;
}
