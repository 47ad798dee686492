// The GL program base: the device hears of its deletion first.
#include "Runtime/GfxDevice/GpuProgramGL.h"

#include "Runtime/GfxDevice/GfxDevice.h"

GpuProgramGL::~GpuProgramGL()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->GpuProgramDeleted(this);
}
