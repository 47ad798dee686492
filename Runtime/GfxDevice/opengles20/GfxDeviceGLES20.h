// GfxDeviceGLES20: the OpenGL ES 2.0 device, made for the current context.
#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"

class GfxDeviceGLES20 : public GfxDevice
{
public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    void BeginFrame() override {}
    void EndFrame() override {}
    void FinishRendering() override;
    bool IsValidState() override { return true; }
    void PresentFrame() override;
    bool ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba) override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
};
