// GfxDeviceGLES: the OpenGL ES 1.x device, made for the current context.
#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"

class GfxDeviceGLES : public GfxDevice
{
public:
    GfxDeviceGLES();
    ~GfxDeviceGLES() override;

    void BeginFrame() override {}
    void EndFrame() override {}
    void FinishRendering() override;
    bool IsValidState() override { return true; }
    void PresentFrame() override;
    bool ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba) override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
};
