// The OpenGL ES 1.x device's frame operations.
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include "Platform/Device/PlatformPresent.h"
#include "Platform/Device/GLContext.h"
#include "Runtime/GfxDevice/GLESCommon.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

GfxDeviceGLES::GfxDeviceGLES() : GfxDevice(kGfxRendererOpenGLES)
{
    // The capability record is filled from the context before the device is used; a device made
    // without a current context (tests of the present route) leaves it as it is.
    if (IsShellContextCurrent())
        DetectGLESCaps(GetGraphicsCaps());
}

GfxDeviceGLES::~GfxDeviceGLES() = default;

void GfxDeviceGLES::FinishRendering()
{
    GLESFinish();
}

void GfxDeviceGLES::PresentFrame()
{
    PlatformPresentFrame();
}

bool GfxDeviceGLES::ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba)
{
    return GLESReadPixelsRGBA32(x, y, width, height, rgba);
}

void GfxDeviceGLES::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    GLESClear(clearFlags, color, depth, stencil);
}
