// The OpenGL ES 1.x device's frame operations and its factory.
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include "Platform/Device/PlatformPresent.h"
#include "Runtime/GfxDevice/GLESCommon.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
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

std::unique_ptr<GfxDevice> CreateGfxDeviceGLES()
{
    DetectGLESCaps(GetGraphicsCaps());
    return std::make_unique<GfxDeviceGLES>();
}
