// The OpenGL ES 1.x device's state cache: a two-stage combiner pass (blend, depth and raster state,
// texture times primary colour on unit 0, plus a second texture on unit 1, a view-filling quad in
// immediate mode) drawn again and again through the device on a headless Mesa 1.1 context, with the
// GL calls and the time per draw, next to the same draws with InvalidateState before each, so that
// no cached state is reused.
#include "bench/Support/BenchmarkRun.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"
#include "External/lumenform/Library/TextureStage.h"
#include "bench/Support/DeviceStateCacheBench.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
const int kSize = 64;

// One pass's worth of state, made once.
struct TwoStagePass
{
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depth = nullptr;
    const DeviceRasterState* raster = nullptr;
    std::unique_ptr<Lumenform::PropertySheet> sheet;
    Lumenform::TextureStage stages[2];
    TextureCombiners* combiners = nullptr;

    explicit TwoStagePass(GfxDevice& device)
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

        sheet = std::make_unique<Lumenform::PropertySheet>();
        const uint32_t words[2] = {0x01010103, 0x01010100}; // texture * primary, then texture * previous
        for (int i = 0; i < 2; i++)
        {
            const std::vector<uint8_t> texels(4 * 4 * 4, static_cast<uint8_t>(150 + 50 * i));
            const TextureID texture = device.CreateTextureID();
            device.UploadTexture2D(texture, kTexDim2D, texels.data(), 4, 4, kTexFormatRGBA32, 1, 0, 0, 0);
            TextureSamplingParams sampling;
            device.SetTextureParams(texture, kTexDim2D, kTexFilterBilinear, sampling);
            const FastPropertyName name(("_Tex" + std::to_string(i)).c_str());
            sheet->GetOrCreateTextureProperty(name).texEnv->SetTexture(texture, kTexDim2D, nullptr, nullptr);
            stages[i].textureProperty = name.index;
            stages[i].colorCombiner = stages[i].alphaCombiner = words[i];
        }
        combiners = device.CreateTextureCombiners(2, stages, sheet.get());
    }

    bool ok() const { return combiners != nullptr; }
    void Release(GfxDevice& device) { device.DeleteTextureCombiners(combiners); }

    void Draw(GfxDevice& device) const
    {
        device.SetBlendState(blend, 0.0F);
        device.SetDepthState(depth);
        device.SetRasterState(raster);
        device.SetTextureCombiners(combiners, sheet.get());
        DrawViewFillingQuad(device, ColorRGBAf(1.0F, 0.5F, 0.5F, 1.0F));
    }
};

void BM_TwoStagePassCached(benchmark::State& state)
{
    RunDeviceStateCacheBench<TwoStagePass>(state, 1, kSize, false);
}
BENCHMARK(BM_TwoStagePassCached);

void BM_TwoStagePassInvalidatedEachDraw(benchmark::State& state)
{
    RunDeviceStateCacheBench<TwoStagePass>(state, 1, kSize, true);
}
BENCHMARK(BM_TwoStagePassInvalidatedEachDraw);
} // namespace

TALMAR_BENCHMARK_MAIN()
