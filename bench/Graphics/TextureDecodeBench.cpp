// Software decoding of 512x512 compressed textures (PVRTC 4 and 2 bpp, ETC1, DXT5) in Mpixels/s,
// each next to a memcpy of the decoded RGBA32 bytes, the floor of what any decoder costs.
// Each format runs as "<format>/decode" and "<format>/memcpy"; after the table every decoder's cost
// per pixel stands next to the copy's.
#include <benchmark/benchmark.h>

#include "Runtime/Graphics/Image/TextureDecompression.h"
#include "bench/Support/ReferenceReporter.h"

#include <cstring>
#include <vector>

namespace
{
const int kSide = 512;
const int kPixels = kSide * kSide;

// Compressed data of pseudo-random bytes: every block mode and index occurs.
std::vector<uint8_t> MakeSource(TextureFormat format)
{
    std::vector<uint8_t> bytes(CalculateImageSize(kSide, kSide, format));
    uint32_t state = 0x12345678u;
    for (uint8_t& b : bytes)
    {
        state = state * 1664525u + 1013904223u;
        b = (uint8_t)(state >> 24);
    }
    return bytes;
}

void SetRate(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * kPixels);
    state.counters["Mpixels"] =
        benchmark::Counter((double)state.iterations() * kPixels / 1e6, benchmark::Counter::kIsRate);
}

void BM_Decode(benchmark::State& state, TextureFormat format)
{
    const std::vector<uint8_t> source = MakeSource(format);
    std::vector<uint8_t> rgba((size_t)kPixels * 4);
    for (auto _ : state)
    {
        if (!DecompressTextureFormat(format, kSide, kSide, source.data(), kSide, kSide, rgba.data()))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(rgba.data());
        benchmark::ClobberMemory();
    }
    SetRate(state);
}

void BM_Memcpy(benchmark::State& state, TextureFormat format)
{
    // The decoded image itself, copied whole.
    const std::vector<uint8_t> source = MakeSource(format);
    std::vector<uint8_t> decoded((size_t)kPixels * 4), copy(decoded.size());
    DecompressTextureFormat(format, kSide, kSide, source.data(), kSide, kSide, decoded.data());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), decoded.data(), decoded.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    SetRate(state);
}

struct Format
{
    const char* name;
    TextureFormat format;
};
const Format kFormats[] = {
    {"PVRTC4", kTexFormatPVRTC_RGBA4},
    {"PVRTC2", kTexFormatPVRTC_RGBA2},
    {"ETC1", kTexFormatETC_RGB4},
    {"DXT5", kTexFormatDXT5},
};
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        for (const Format& f : kFormats)
        {
            const std::string decode = std::string(f.name) + "/decode", copy = std::string(f.name) + "/memcpy";
            benchmark::RegisterBenchmark(decode.c_str(), BM_Decode, f.format)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(copy.c_str(), BM_Memcpy, f.format)->Unit(benchmark::kMillisecond);
            reporter.Compare(std::string(f.name) + " decoding of 512x512", decode, copy, ReferenceReporter::kPerItem,
                             "pixel");
        }
    });
}
