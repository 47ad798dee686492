// The global graphics device and the base class's statistics.
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

static std::unique_ptr<GfxDevice> gGfxDevice;

void GfxDeviceStats::ResetFrame()
{
    changes = StateChanges();
    skipped = StateChanges();
    drawCalls = triangles = primitives = vertices = 0;
    drawTicks = 0;
}

int64_t GfxDeviceStats::GetScreenBytes() const
{
    const int64_t pixels = static_cast<int64_t>(screenWidth) * screenHeight;
    return pixels * (screenFrontBufferBytes +
                     std::max(screenAntiAliasing, 1) * (screenBackBufferBytes + screenDepthBytes));
}

GfxDevice::GfxDevice(int renderer) : m_Renderer(renderer)
{
}

GfxDevice::~GfxDevice() = default;

GfxDevice& GetGfxDevice()
{
    AssertIf(!gGfxDevice);
    return *gGfxDevice;
}

GfxDevice* GetGfxDevicePtr()
{
    return gGfxDevice.get();
}

void SetGfxDevice(std::unique_ptr<GfxDevice> device)
{
    gGfxDevice = std::move(device);
}

void DestroyGfxDevice()
{
    gGfxDevice.reset();
}
