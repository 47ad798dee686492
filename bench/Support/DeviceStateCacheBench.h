// The measurement both OpenGL ES devices' state-cache benchmarks share: a pass drawn again and again
// through the global device on a headless Mesa context of one version, with the GL calls per draw,
// optionally with InvalidateState before each draw so that no cached state is reused.
#pragma once

#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Tests/Support/HeadlessGfxDevice.h"
#include "Tests/Support/PixelScene.h"

#include <benchmark/benchmark.h>

#include <string>

// Pass: made from the device (`ok()` false when the device refused it), `Draw(device)`, `Release(device)`.
template <class Pass> void RunDeviceStateCacheBench(benchmark::State& state, int apiVersion, int size,
                                                    bool invalidateEachDraw)
{
    if (!GetGfxDevicePtr() && !MakeGlobalHeadlessGfxDeviceOfVersion(apiVersion, size, size))
    {
        state.SkipWithError(("no OpenGL ES " + std::to_string(apiVersion) + " context").c_str());
        return;
    }
    GfxDevice& device = GetGfxDevice();
    SetIdentityMatrices(device);
    Pass pass(device);
    if (!pass.ok())
    {
        state.SkipWithError("the device refused the pass");
        return;
    }
    pass.Draw(device); // whatever is made once (programs, buffers) is made outside the measurement
    device.FinishRendering();
    const uint64_t before = GetGLCallCount();
    for (auto _ : state)
    {
        if (invalidateEachDraw)
            device.InvalidateState();
        pass.Draw(device);
    }
    device.FinishRendering();
    state.counters["GLCallsPerDraw"] =
        benchmark::Counter(static_cast<double>(GetGLCallCount() - before), benchmark::Counter::kAvgIterations);
    pass.Release(device);
}
