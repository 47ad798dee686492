// Shared fakes of the player tests: a recording services table, a fake graphics device and a fake
// clock that drives the fixed-step loop.
#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PlayerServices.h"

#include <string>
#include <vector>

namespace playertest
{
extern std::vector<std::string> gCalls;
void Record(const std::string& call);

// Fake clock and time manager: each frame advances the clock by frameSeconds; fixed steps of
// fixedDeltaTime run until the fixed time has caught up.
struct FakeClock
{
    double now = 0.0;
    double frameSeconds = 0.06;
    double fixedTime = 0.0;
    double fixedDeltaTime = 0.02;
    float timeScale = 1.0F;
};
extern FakeClock gClock;

class FakeGfxDevice : public GfxDevice
{
public:
    FakeGfxDevice() : GfxDevice(kGfxRendererOpenGLES20) {}
    void BeginFrame() override { Record("BeginFrame"); }
    void EndFrame() override { Record("EndFrame"); }
    void FinishRendering() override {}
    bool IsValidState() override { return valid; }
    void PresentFrame() override { Record("PresentFrame"); }
    bool ReadPixelsRGBA32(int, int, int, int, uint8_t*) override { return false; }
    void Clear(uint32_t, const float*, float, int) override {}
    bool valid = true;
};

// Every loop slot recording its name; start-up, pause and shutdown slots too.
void InstallRecordingServices();
// Fresh player state, loop state, services and a new fake device.
FakeGfxDevice& ResetAll();
} // namespace playertest
