// Halo and flare geometry for one camera: the strip of 3,120 halos (the most one camera draws) and the
// quads of a flare with one element per halo, next to a memcpy of the same vertex bytes.
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/GameCode/InitializeEngine.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Measures how fast halo and flare vertices are generated, with a memcpy of an equally large
// vertex buffer as the floor for each. Inputs and output buffers are prepared before the timed
// loops, so an iteration is one build call or one copy. Both sides of a pair report kHalos items
// per iteration, which lets main compare them per halo or per element.
const int kHalos = HaloManager::kMaxHalos;

std::vector<HaloRecord> MakeHalos()
{
    // The fixed seed gives the same halos on each run, so timings can be compared between runs.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-40.0F, 40.0F);
    std::vector<HaloRecord> halos(kHalos);
    for (HaloRecord& halo : halos)
    {
        // In front of a camera at the origin looking down -z, a few close enough to fade.
        halo.position = Vector3f(spread(random), spread(random), -5.0F - std::abs(spread(random)) * 2.0F);
        // Sizes lie between 1 and 3: a draw of -30 gives 1 + 30 / 20 = 2.5.
        halo.size = 1.0F + std::abs(spread(random)) / 20.0F;
        halo.color = ColorRGBA32(255, 200, 120, 255);
    }
    return halos;
}

void BM_HaloStrip(benchmark::State& state)
{
    const std::vector<HaloRecord> halos = MakeHalos();
    // Sized for the case where no halo is skipped, since the build call is given no capacity:
    // 3,120 halos of 21 vertices make 65,520.
    std::vector<HaloVertex> strip(kHalos * HaloManager::kVerticesPerHalo);
    const Matrix4x4f worldToCamera;
    for (auto _ : state)
    {
        const int drawn = HaloManager::BuildHaloGeometry(halos.data(), kHalos, worldToCamera, 0xFFFFFFFFu, strip.data());
        benchmark::DoNotOptimize(drawn);
        // Makes the compiler assume the strip is read, so the writes to it cannot be optimised
        // away.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kHalos);
}

void BM_HaloStripMemcpy(benchmark::State& state)
{
    // The contents do not matter to a copy; only the byte count has to match the strip built
    // above.
    std::vector<HaloVertex> source(kHalos * HaloManager::kVerticesPerHalo);
    std::vector<HaloVertex> strip(source.size());
    for (auto _ : state)
    {
        std::memcpy(strip.data(), source.data(), source.size() * sizeof(HaloVertex));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kHalos);
}

void BM_FlareQuads(benchmark::State& state)
{
    // Built on the first call and reused if the library calls this function again, so the engine
    // is initialised once.
    static Flare* flare = [] {
        InitializeEngineNoGraphics();
        Flare* made = NewObject<Flare>();
        made->Reset();
        made->GetElements().assign(kHalos, FlareElement());
        for (size_t i = 0; i < made->GetElements().size(); ++i)
        {
            FlareElement& element = made->GetElements()[i];
            // The cycles of 7 images, 13 positions and 2 rotation settings share no factor, so a
            // combination repeats only after 182 elements. Positions run from 0 to 2: element 12
            // gets 12 / 6 = 2.
            element.m_ImageIndex = static_cast<UInt32>(i % 7);
            element.m_Position = static_cast<float>(i % 13) / 6.0F;
            element.m_Rotate = i % 2 == 0;
        }
        made->SetUseFog(false);
        return made;
    }();
    std::vector<FlareVertex> quads(kHalos * 4);
    for (auto _ : state)
    {
        flare->BuildQuads(Vector3f(3, 2, -20), 0.8F, ColorRGBAf(1, 0.9F, 0.7F, 1), quads.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kHalos);
}

void BM_FlareQuadsMemcpy(benchmark::State& state)
{
    std::vector<FlareVertex> source(kHalos * 4);
    std::vector<FlareVertex> quads(source.size());
    for (auto _ : state)
    {
        std::memcpy(quads.data(), source.data(), source.size() * sizeof(FlareVertex));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kHalos);
}

BENCHMARK(BM_HaloStrip);
BENCHMARK(BM_HaloStripMemcpy);
BENCHMARK(BM_FlareQuads);
BENCHMARK(BM_FlareQuadsMemcpy);
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        // The strings must equal the function names registered above; the counts in the title are
        // plain text and do not follow the constants.
        reporter.Compare("Halo strip, 3,120 halos of 21 vertices", "BM_HaloStrip", "BM_HaloStripMemcpy",
                         ReferenceReporter::kPerItem, "halo");
        reporter.Compare("Flare quads, 3,120 elements of 4 vertices", "BM_FlareQuads", "BM_FlareQuadsMemcpy",
                         ReferenceReporter::kPerItem, "element");
    });
}
