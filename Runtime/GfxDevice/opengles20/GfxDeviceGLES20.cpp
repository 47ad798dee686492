// The OpenGL ES 2.0 device's frame operations.
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include "Platform/Device/PlatformPresent.h"
#include "Platform/Device/GLContext.h"
#include "Runtime/GfxDevice/GLESCommon.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

GfxDeviceGLES20::GfxDeviceGLES20() : GfxDevice(kGfxRendererOpenGLES20)
{
    // The capability record is filled from the context before the device is used; a device made
    // without a current context (tests of the present route) leaves it as it is.
    if (IsShellContextCurrent())
        DetectGLES20Caps(GetGraphicsCaps());
}

GfxDeviceGLES20::~GfxDeviceGLES20() = default;

void GfxDeviceGLES20::FinishRendering()
{
    GLESFinish();
}

void GfxDeviceGLES20::PresentFrame()
{
    PlatformPresentFrame();
}

bool GfxDeviceGLES20::ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba)
{
    return GLESReadPixelsRGBA32(x, y, width, height, rgba);
}

void GfxDeviceGLES20::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    GLESClear(clearFlags, color, depth, stencil);
}
