// GfxDeviceGLES: the OpenGL ES 1.x device. It clears, reads back, finishes and presents through GL;
// it hands out its vertex buffers; the rest of the interface answers with the behaviour every device shares.
#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"

#include <memory>

class DynamicGLESVBO;

class GfxDeviceGLES : public GfxDevice
{
public:
    GfxDeviceGLES();
    ~GfxDeviceGLES() override;

    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void PresentFrame() override;
    void FinishRendering() override;
    bool ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba) override;
    // Also resets the vertex arrays the buffers enabled and destroys the dynamic buffer.
    void InvalidateState() override;
    // A new GLESVBO; the device's DynamicGLESVBO, made on first request.
    VBO* CreateVBO() override;
    DynamicVBO* GetDynamicVBO() override;

private:
    std::unique_ptr<DynamicGLESVBO> m_DynamicVBO;
};

// Probes the current OpenGL ES 1.x context into the capability record, then makes the device.
std::unique_ptr<GfxDevice> CreateGfxDeviceGLES();
