// The base map of a 600 x 600 m terrain with four splat layers at 512 x 512 texels:
// SplatDatabase::RecalculateBasemap (16.16 stepping, four bytes in one integer) as
// "BM_TerrainBasemap/fixedpoint", next to a plain float loop doing the same nearest-texel blend
// (positions and weights in floats, one channel at a time) as "BM_TerrainBasemap/float". After the
// table the program prints the time per base-map texel of each side and their ratio.
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/TerrainData.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
const int kBase = 512;
const int kAlpha = 512;
const int kLayers = 4;
const Vector3f kSize(600, 50, 600);

// The terrain both benchmarks work on. The constructor fills the database that the fixed-point
// side recalculates and keeps the textures and weights that FloatBlend reads, so both sides blend
// the same input.
struct Basemap
{
    TerrainData* data = nullptr;
    std::vector<Texture2D*> textures;
    std::vector<UInt8> weights;
    // Four floats (r, g, b, a) for each base-map texel, row by row, sized once so that the timed
    // loop does not allocate it.
    std::vector<float> out;

    Basemap()
    {
        InitializeEngineNoGraphics();
        data = TerrainData::CreateForScript();
        data->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        data->GetHeightmap().SetResolution(129);
        data->GetHeightmap().SetSize(kSize);
        SplatDatabase& splats = data->GetSplatDatabase();
        splats.SetAlphamapResolution(kAlpha);
        splats.SetBaseMapResolution(kBase);
        std::vector<SplatPrototype> prototypes(kLayers);
        for (int i = 0; i < kLayers; ++i)
        {
            Texture2D* t = CreateTexture2DObject();
            t->InitTexture(256, 256, kTexFormatRGBA32, kTextureInitMipMap);
            ImageReference image;
            t->GetImageReference(&image, 0, 0);
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                {
                    // The casts wrap at 256, so the layers differ in red only: at x = 200 layer 0
                    // holds 200 and layer 3 holds 320 - 256 = 64.
                    const UInt8 texel[4] = {(UInt8)(x + i * 40), (UInt8)(y * 3), (UInt8)(x ^ y), 255};
                    std::memcpy(image.GetRowPtr(y) + x * 4, texel, 4);
                }
            // Only level 0 was written above; the smaller levels are derived from it here.
            t->RebuildMipMap();
            textures.push_back(t);
            prototypes[(size_t)i].texture = t;
            // Tiles of 15 x 15 m up to 45 x 30 m, so across 600 m the layers repeat from 40 x 40
            // down to about 13.3 x 20 times.
            prototypes[(size_t)i].tileSize = Vector2f(15.0F + 10.0F * (float)i, 15.0F + 5.0F * (float)i);
        }
        splats.SetSplatPrototypes(prototypes);
        // Four weights side by side for each texel. Each is at most 255 / 1024, so a texel's
        // weights sum to less than 1; at x = 10, y = 2 layer 3 gets (10 + 6 + 150) / 1024, about
        // 0.16.
        std::vector<float> w((size_t)kAlpha * kAlpha * kLayers);
        for (int y = 0; y < kAlpha; ++y)
            for (int x = 0; x < kAlpha; ++x)
                for (int l = 0; l < kLayers; ++l)
                    w[((size_t)y * kAlpha + x) * kLayers + (size_t)l] = (float)((x + y * 3 + l * 50) % 256) / 1024.0F;
        splats.SetAlphamaps(0, 0, kAlpha, kAlpha, w.data());
        weights.resize(w.size());
        // The float loop takes its weights from the database as bytes, not from w, so it blends
        // what the database holds.
        splats.GetAlphamapPixels(weights.data());
        out.resize((size_t)kBase * kBase * 4);
    }

    // The same blend with float positions: each layer read at mip 0, nearest texel, wrapped.
    void FloatBlend()
    {
        const std::vector<SplatPrototype>& prototypes = data->GetSplatDatabase().GetSplatPrototypes();
        // The texels are copied out of the textures on every call, so this copy is part of the
        // float side's measured time.
        std::vector<std::vector<ColorRGBA32>> texels((size_t)kLayers);
        for (int i = 0; i < kLayers; ++i)
        {
            texels[(size_t)i].resize(256 * 256);
            textures[(size_t)i]->GetPixels32(0, texels[(size_t)i].data());
        }
        for (int j = 0; j < kBase; ++j)
            for (int k = 0; k < kBase; ++k)
            {
                // Multiplying before dividing keeps the integer mapping exact; with both maps at
                // 512 it gives ax = k and ay = j.
                const int ax = k * kAlpha / kBase, ay = j * kAlpha / kBase;
                float sum[4] = {0, 0, 0, 0};
                for (int i = 0; i < kLayers; ++i)
                {
                    const Vector2f tiles(kSize.x / prototypes[(size_t)i].tileSize.x, kSize.z / prototypes[(size_t)i].tileSize.y);
                    // The added half samples at the texel's centre. For k = 100 and layer 0, u =
                    // 100.5 / 512 * 40 = 7.8516; dropping the seven whole tiles leaves 0.8516,
                    // which is texel 218 of 256.
                    const float u = ((float)k + 0.5F) / (float)kBase * tiles.x, v = ((float)j + 0.5F) / (float)kBase * tiles.y;
                    const int tx = (int)((u - std::floor(u)) * 256.0F) & 255, ty = (int)((v - std::floor(v)) * 256.0F) & 255;
                    const ColorRGBA32 c = texels[(size_t)i][(size_t)ty * 256 + (size_t)tx];
                    const float w = (float)weights[((size_t)ay * kAlpha + (size_t)ax) * kLayers + (size_t)i] / 255.0F;
                    sum[0] += c.r * w;
                    sum[1] += c.g * w;
                    sum[2] += c.b * w;
                    sum[3] += c.a * w;
                }
                // The sums stay floats in the 0 to 255 range of the texels; this side does not
                // round them back to bytes.
                std::memcpy(&out[((size_t)j * kBase + (size_t)k) * 4], sum, sizeof(sum));
            }
    }
};

Basemap& TheBasemap()
{
    // Built on the first call, which both benchmarks make ahead of their timed loop, and kept for
    // later runs, so the set-up is not measured.
    static Basemap basemap;
    return basemap;
}

void BM_BasemapFixedPoint(benchmark::State& state)
{
    Basemap& b = TheBasemap();
    for (auto _ : state)
        b.data->GetSplatDatabase().RecalculateBasemap(false);
    // One item is one base-map texel, 262,144 per iteration, which lets the reporter derive
    // nanoseconds per texel.
    state.SetItemsProcessed(state.iterations() * kBase * kBase);
}

void BM_BasemapFloat(benchmark::State& state)
{
    Basemap& b = TheBasemap();
    for (auto _ : state)
    {
        b.FloatBlend();
        // Nothing else reads the result, so this keeps the compiler from dropping the blend.
        benchmark::DoNotOptimize(b.out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBase * kBase);
}
} // namespace

// These names are the keys the comparison in main looks up; if one differs, its row is left out of
// the table.
BENCHMARK(BM_BasemapFixedPoint)->Name("BM_TerrainBasemap/fixedpoint")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasemapFloat)->Name("BM_TerrainBasemap/float")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        // The fixed-point side is the figure and the float loop the reference, so a ratio below 1
        // means the fixed-point side costs less per texel.
        reporter.Compare("a 512 x 512 base map of four layers", "BM_TerrainBasemap/fixedpoint",
                         "BM_TerrainBasemap/float", ReferenceReporter::kPerItem, "texel");
    });
}
