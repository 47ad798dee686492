// GfxDeviceGLES20: the OpenGL ES 2.0 device. It clears, reads back, finishes and presents through GL;
// the rest of the interface answers with the behaviour every device shares.
#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"

class GfxDeviceGLES20 : public GfxDevice
{
public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void PresentFrame() override;
    void FinishRendering() override;
    bool ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba) override;
};

// Probes the current OpenGL ES 2.0 context into the capability record, then makes the device.
std::unique_ptr<GfxDevice> CreateGfxDeviceGLES20();
