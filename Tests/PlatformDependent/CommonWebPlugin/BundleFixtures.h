// Small bundles for the web-stream tests: file contents that compress, built in memory.
#pragma once

#include "PlatformDependent/CommonWebPlugin/StreamedBundleFormat.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Text-like bytes: compressible, but not a single repeated byte.
inline std::vector<std::uint8_t> MakeFileBytes(size_t size, unsigned seed)
{
    // The standard fixes mt19937's output, so a given size and seed produce the same bytes on each
    // run.
    std::mt19937 rng(seed);
    static const char kWords[][8] = {"mesh ", "bone ", "tex ", "clip ", "42 ", "\n", "level "};
    std::vector<std::uint8_t> out;
    while (out.size() < size)
    {
        const char* w = kWords[rng() % 7];
        // Checking the size per character cuts the last word short, so the result has exactly size
        // bytes.
        for (const char* c = w; *c && out.size() < size; ++c)
            out.push_back((std::uint8_t)*c);
        if (rng() % 5 == 0 && out.size() < size)
            out.push_back((std::uint8_t)(rng() & 0xFF));
    }
    return out;
}

inline std::vector<StreamedBundleInputFile> MakeBundleFiles()
{
    // Back to back these lie at offsets 0, 70000 and 370000. The damage tests count on the empty
    // file being last.
    return {
        {"BuildPlayer-Arena", MakeFileBytes(70000, 1)},
        {"BuildPlayer-Arena.sharedAssets", MakeFileBytes(300000, 2)},
        {"empty", {}},
    };
}

inline std::vector<std::uint8_t> MakeBundle(const std::vector<StreamedBundleInputFile>& files, int preset = 1)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Failure shows as an empty vector; the error text is dropped.
    if (!BuildStreamedBundle(files, bytes, &error, preset))
        bytes.clear();
    return bytes;
}

inline void PutU32(std::vector<std::uint8_t>& b, size_t at, std::uint32_t v)
{
    // Lowest byte first: 100000 (0x186A0) becomes A0 86 01 00. The caller must keep at + 4 within
    // b.
    for (int i = 0; i < 4; ++i)
        b[at + i] = (std::uint8_t)(v >> (8 * i));
}
