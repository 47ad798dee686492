// A program that makes a graphics device, draws through it and ends without destroying it, as a
// benchmark or a test program does: "left" returns from main with the device still global, "scope"
// destroys it on the way out through GfxDeviceScope. The device is "gles2", "gles1" (headless
// contexts) or "recording". Prints "drawn" once the draw is done; exit status 0 unless the device
// could not be made (1) or the arguments are bad (2).
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
// A triangle through the fixed-function path: it fills the device's program cache and its dynamic
// vertex buffer, the things an early exit used to trip over.
void DrawTriangle(GfxDevice& device)
{
    const float clear[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    device.Clear(kGfxClearAll, clear, 1.0F, 0);
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateVertex(-1.0F, -1.0F, 0.0F);
    device.ImmediateVertex(1.0F, -1.0F, 0.0F);
    device.ImmediateVertex(0.0F, 1.0F, 0.0F);
    device.ImmediateEnd();
}

bool MakeDevice(const char* kind)
{
    if (std::strcmp(kind, "gles2") == 0)
        return MakeGlobalHeadlessGfxDeviceOfVersion(2, 16, 16);
    if (std::strcmp(kind, "gles1") == 0)
        return MakeGlobalHeadlessGfxDeviceOfVersion(1, 16, 16);
    if (std::strcmp(kind, "recording") == 0)
        SetGfxDevice(std::make_unique<GfxDeviceRecording>());
    return GetGfxDevicePtr() != nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    const bool scoped = argc == 3 && std::strcmp(argv[2], "scope") == 0;
    if (argc != 3 || (!scoped && std::strcmp(argv[2], "left") != 0))
    {
        std::fprintf(stderr, "usage: %s gles2|gles1|recording left|scope\n", argv[0]);
        return 2;
    }
    std::unique_ptr<GfxDeviceScope> scope;
    if (scoped)
        scope = std::make_unique<GfxDeviceScope>();
    if (!MakeDevice(argv[1]))
    {
        std::fprintf(stderr, "no %s device\n", argv[1]);
        return 1;
    }
    DrawTriangle(GetGfxDevice());
    std::printf("drawn\n");
    std::fflush(stdout);
    return 0;
}
