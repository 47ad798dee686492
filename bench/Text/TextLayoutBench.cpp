// Text layout: 10,000 glyphs (lines of ASCII with kerning pairs) built into quads by the text quad
// builder and laid out into a mesh by the text-mesh cache's generation, next to a plain loop summing
// the same advances. After the table the program prints each time per glyph next to the plain
// loop's and their ratio.
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextQuadBuilder.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GameCode/InitializeEngine.h"

#include <string>
#include <vector>

namespace
{
const int kGlyphCount = 10000;

struct Setup
{
    Font* font = nullptr;
    std::string text;
    std::vector<UInt16> wide;

    Setup()
    {
        InitializeEngineNoGraphics();
        font = NewObject<Font>();
        font->Reset();
        font->SetGridFont(false);
        font->SetLineSpacing(14.0F);
        for (unsigned int c = 32; c < 127; ++c)
        {
            CharacterInfo glyph;
            glyph.index = c;
            glyph.vert = Rectf(0.0F, -1.0F, 7.0F, -10.0F);
            glyph.uv = Rectf(0.0F, 0.0F, 0.05F, 0.05F);
            glyph.width = 6.0F + (float)(c % 3);
            font->GetCharacterRects().push_back(glyph);
        }
        for (unsigned int a = 'A'; a <= 'Z'; ++a)
            for (unsigned int b = 'a'; b <= 'z'; b += 5)
                font->GetKerningValues().push_back({{(UInt16)a, (UInt16)b}, -0.5F});
        font->AwakeAfterLoad(kDidLoadFromDisk);
        const std::string line = "AVery Typical Line, With Wavy Kerning To Apply: Ta Te Yo Wa. ";
        while ((int)text.size() < kGlyphCount)
            text += (text.size() % 200 < line.size()) ? line : line + "\n";
        text.resize(kGlyphCount);
        wide.assign(text.begin(), text.end());
    }
};

Setup& Data()
{
    static Setup setup;
    return setup;
}

void BM_QuadBuilder(benchmark::State& state)
{
    Setup& data = Data();
    TextQuadBuilder builder;
    builder.SetFont(data.font);
    builder.SetText(data.text);
    builder.lineSpacing = 1.0F;
    builder.tabWidth = 24.0F;
    std::vector<TextVertex> vertices((size_t)builder.GetLength() * 4);
    std::vector<UInt16> indices((size_t)builder.GetLength() * 6);
    for (auto _ : state)
    {
        int vertexCount = 0, indexCount = 0;
        AABB bounds;
        builder.Build(vertices.data(), indices.data(), vertexCount, indexCount, bounds);
        benchmark::DoNotOptimize(vertexCount);
    }
    state.SetItemsProcessed(state.iterations() * kGlyphCount);
}

void BM_CacheGeneration(benchmark::State& state)
{
    Setup& data = Data();
    for (auto _ : state)
    {
        // A miss every time: the cache is flushed, so each lookup generates the mesh again.
        TextMeshGenerator2::DiscardAll();
        TextMeshGenerator2& g =
            TextMeshGenerator2::Lookup(data.wide.data(), (int)data.wide.size(), data.font, 0, 0.0F, 24.0F, 0, 0);
        benchmark::DoNotOptimize(g.GetExtentsWidth());
    }
    TextMeshGenerator2::DiscardAll();
    state.SetItemsProcessed(state.iterations() * kGlyphCount);
}

void BM_SumOfAdvances(benchmark::State& state)
{
    Setup& data = Data();
    for (auto _ : state)
    {
        float x = 0.0F;
        for (UInt16 c : data.wide)
            x += data.font->GetAdvance(c, 0, 0);
        benchmark::DoNotOptimize(x);
    }
    state.SetItemsProcessed(state.iterations() * kGlyphCount);
}
} // namespace

BENCHMARK(BM_QuadBuilder);
BENCHMARK(BM_CacheGeneration);
BENCHMARK(BM_SumOfAdvances);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("text quad builder", "BM_QuadBuilder", "BM_SumOfAdvances", ReferenceReporter::kPerItem, "glyph");
        reporter.Compare("text-mesh cache generation", "BM_CacheGeneration", "BM_SumOfAdvances",
                         ReferenceReporter::kPerItem, "glyph");
    });
}
