// The OpenGL ES 1.x device's frame operations and its factory.
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include "Platform/Device/PlatformPresent.h"
#include "Runtime/GfxDevice/GLESCommon.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/DynamicGLESVBO.h"
#include "Runtime/GfxDevice/opengles/GLESVBO.h"
#include "Runtime/GfxDevice/opengles/GLESVertexArrays.h"
#include "Runtime/Utilities/LogAssert.h"

GfxDeviceGLES::GfxDeviceGLES() : GfxDevice(kGfxRendererOpenGLES)
{
    PrintConsole("Creating OpenGLES1.x graphics device\n");
    InvalidateState();
    m_Stats.ResetFrame();
}

GfxDeviceGLES::~GfxDeviceGLES() = default;

void GfxDeviceGLES::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    GLESClear(ApplyClearRules(clearFlags), color, depth, stencil);
}

void GfxDeviceGLES::PresentFrame()
{
    PlatformPresentFrame();
}

void GfxDeviceGLES::FinishRendering()
{
    GLESFinish();
}

bool GfxDeviceGLES::ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba)
{
    return GLESReadPixelsRGBA32(x, y, width, height, rgba);
}

void GfxDeviceGLES::InvalidateState()
{
    GfxDevice::InvalidateState();
    m_DynamicVBO.reset();
    ResetGLESVertexArrays();
}

VBO* GfxDeviceGLES::CreateVBO()
{
    return std::make_unique<GLESVBO>().release(); // handed back through DeleteVBO
}

DynamicVBO* GfxDeviceGLES::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicGLESVBO>();
    return m_DynamicVBO.get();
}

std::unique_ptr<GfxDevice> CreateGfxDeviceGLES()
{
    DetectGLESCaps(GetGraphicsCaps());
    return std::make_unique<GfxDeviceGLES>();
}
