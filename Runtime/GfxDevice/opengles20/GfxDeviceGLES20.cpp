// The OpenGL ES 2.0 device's frame operations and its factory.
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include "Platform/Device/PlatformPresent.h"
#include "Runtime/GfxDevice/GLESCommon.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/opengles20/GLES2VBO.h"
#include "Runtime/GfxDevice/opengles20/GLES2VertexAttribs.h"
#include "Runtime/Utilities/LogAssert.h"

GfxDeviceGLES20::GfxDeviceGLES20() : GfxDevice(kGfxRendererOpenGLES20)
{
    PrintConsole("Creating OpenGLES2.0 graphics device\n");
    InvalidateState();
    m_Stats.ResetFrame();
}

GfxDeviceGLES20::~GfxDeviceGLES20() = default;

void GfxDeviceGLES20::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    GLESClear(ApplyClearRules(clearFlags), color, depth, stencil);
}

void GfxDeviceGLES20::PresentFrame()
{
    PlatformPresentFrame();
}

void GfxDeviceGLES20::FinishRendering()
{
    GLESFinish();
}

bool GfxDeviceGLES20::ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba)
{
    return GLESReadPixelsRGBA32(x, y, width, height, rgba);
}

void GfxDeviceGLES20::InvalidateState()
{
    GfxDevice::InvalidateState();
    m_DynamicVBO.reset();
    ResetGLES2VertexAttribs();
}

VBO* GfxDeviceGLES20::CreateVBO()
{
    return std::make_unique<GLES2VBO>().release(); // handed back through DeleteVBO
}

DynamicVBO* GfxDeviceGLES20::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicGLES2VBO>();
    return m_DynamicVBO.get();
}

std::unique_ptr<GfxDevice> CreateGfxDeviceGLES20()
{
    DetectGLES20Caps(GetGraphicsCaps());
    return std::make_unique<GfxDeviceGLES20>();
}
