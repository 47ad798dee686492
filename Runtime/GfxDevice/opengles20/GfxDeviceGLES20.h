// GfxDeviceGLES20: the OpenGL ES 2.0 device. It clears, reads back, finishes and presents through GL;
// it hands out its vertex buffers; the rest of the interface answers with the behaviour every device shares.
#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"

#include <memory>

class DynamicGLES2VBO;

class GfxDeviceGLES20 : public GfxDevice
{
public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void PresentFrame() override;
    void FinishRendering() override;
    bool ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba) override;
    // Also resets the vertex attributes the buffers enabled and destroys the dynamic buffer.
    void InvalidateState() override;
    // A new GLES2VBO; the device's DynamicGLES2VBO, made on first request.
    VBO* CreateVBO() override;
    DynamicVBO* GetDynamicVBO() override;

    // Whether the coming draw's colour input comes from the vertex colours (told by the vertex buffers
    // before each draw).
    void SetHasVertexColors(bool has) { m_HasVertexColors = has; }
    bool HasVertexColors() const { return m_HasVertexColors; }

private:
    std::unique_ptr<DynamicGLES2VBO> m_DynamicVBO;
    bool m_HasVertexColors = false;
};

// Probes the current OpenGL ES 2.0 context into the capability record, then makes the device.
std::unique_ptr<GfxDevice> CreateGfxDeviceGLES20();
