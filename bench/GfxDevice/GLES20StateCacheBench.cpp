// The OpenGL ES 2.0 device's state cache: a textured fixed-function pass (blend, depth and raster
// state, one texture stage, a view-filling quad in immediate mode) drawn again and again through
// the device on a headless Mesa context, with the GL calls and the time per draw, next to the same
// draws with InvalidateState before each, so that no cached state is reused.
#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"
#include "External/lumenform/Library/TextureStage.h"
#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Tests/Support/HeadlessGfxDevice.h"
#include "Tests/Support/PixelScene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
const int kSize = 64;

// One pass's worth of state, made once.
struct TexturedPass
{
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depth = nullptr;
    const DeviceRasterState* raster = nullptr;
    std::unique_ptr<Lumenform::PropertySheet> sheet;
    Lumenform::TextureStage stage;
    TextureCombiners* combiners = nullptr;

    explicit TexturedPass(GfxDevice& device)
    {
        BlendDescriptor blendDescriptor;
        blendDescriptor.srcBlend = blendDescriptor.srcBlendAlpha = kBlendSrcAlpha;
        blendDescriptor.dstBlend = blendDescriptor.dstBlendAlpha = kBlendOneMinusSrcAlpha;
        blend = device.CreateBlendState(blendDescriptor);
        DepthDescriptor depthDescriptor;
        depth = device.CreateDepthState(depthDescriptor);
        RasterDescriptor rasterDescriptor;
        rasterDescriptor.cullMode = kCullOff;
        raster = device.CreateRasterState(rasterDescriptor);

        const std::vector<uint8_t> texels(4 * 4 * 4, 200);
        const TextureID texture = device.CreateTextureID();
        device.UploadTexture2D(texture, kTexDim2D, texels.data(), 4, 4, kTexFormatRGBA32, 1, 0, 0, 0);
        TextureSamplingParams sampling;
        device.SetTextureParams(texture, kTexDim2D, kTexFilterBilinear, sampling);
        sheet = std::make_unique<Lumenform::PropertySheet>();
        const FastPropertyName name("_MainTex");
        sheet->GetOrCreateTextureProperty(name).texEnv->SetTexture(texture, kTexDim2D, nullptr, nullptr);
        stage.textureProperty = name.index;
        stage.colorCombiner = stage.alphaCombiner = 0x01010103; // texture * primary
        combiners = device.CreateTextureCombiners(1, &stage, sheet.get());
    }

    void Draw(GfxDevice& device) const
    {
        device.SetShaders(nullptr, nullptr, nullptr);
        device.SetBlendState(blend, 0.0F);
        device.SetDepthState(depth);
        device.SetRasterState(raster);
        device.SetTextureCombiners(combiners, sheet.get());
        DrawViewFillingQuad(device, ColorRGBAf(1.0F, 0.5F, 0.5F, 1.0F));
    }
};

GfxDevice* MakeDevice(benchmark::State& state)
{
    if (GetGfxDevicePtr() || MakeGlobalHeadlessGfxDevice(kSize, kSize))
    {
        SetIdentityMatrices(GetGfxDevice());
        return &GetGfxDevice();
    }
    state.SkipWithError("no OpenGL ES 2.0 context");
    return nullptr;
}

void RunPass(benchmark::State& state, bool invalidateEachDraw)
{
    GfxDevice* device = MakeDevice(state);
    if (!device)
        return;
    TexturedPass pass(*device);
    pass.Draw(*device); // generates the program once, outside the measurement
    device->FinishRendering();
    const uint64_t before = GetGLCallCount();
    for (auto _ : state)
    {
        if (invalidateEachDraw)
            device->InvalidateState();
        pass.Draw(*device);
    }
    device->FinishRendering();
    state.counters["GLCallsPerDraw"] =
        benchmark::Counter(static_cast<double>(GetGLCallCount() - before), benchmark::Counter::kAvgIterations);
    device->DeleteTextureCombiners(pass.combiners);
}

void BM_TexturedPassCached(benchmark::State& state)
{
    RunPass(state, false);
}
BENCHMARK(BM_TexturedPassCached);

void BM_TexturedPassInvalidatedEachDraw(benchmark::State& state)
{
    RunPass(state, true);
}
BENCHMARK(BM_TexturedPassInvalidatedEachDraw);
} // namespace

BENCHMARK_MAIN();
