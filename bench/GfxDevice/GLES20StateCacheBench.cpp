// The OpenGL ES 2.0 device's state cache: a textured fixed-function pass (blend, depth and raster
// state, one texture stage, a view-filling quad in immediate mode) drawn again and again through
// the device on a headless Mesa context, with the GL calls and the time per draw, next to the same
// draws with InvalidateState before each, so that no cached state is reused.
#include "bench/Support/BenchmarkRun.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"
#include "External/lumenform/Library/TextureStage.h"
#include "bench/Support/DeviceStateCacheBench.h"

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

    bool ok() const { return combiners != nullptr; }
    void Release(GfxDevice& device) { device.DeleteTextureCombiners(combiners); }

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

void BM_TexturedPassCached(benchmark::State& state)
{
    RunDeviceStateCacheBench<TexturedPass>(state, 2, kSize, false);
}
BENCHMARK(BM_TexturedPassCached);

void BM_TexturedPassInvalidatedEachDraw(benchmark::State& state)
{
    RunDeviceStateCacheBench<TexturedPass>(state, 2, kSize, true);
}
BENCHMARK(BM_TexturedPassInvalidatedEachDraw);
} // namespace

TALMAR_BENCHMARK_MAIN()
