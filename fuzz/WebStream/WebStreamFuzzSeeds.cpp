// Seed bundles: empty, one file, several files; each also truncated, bit-flipped and extended.
#include "fuzz/WebStream/WebStreamFuzzSeeds.h"

#include "PlatformDependent/CommonWebPlugin/StreamedBundleFormat.h"

// Each bundle description is packed by BuildStreamedBundle, and every damaged variant is cut or
// copied from those packed bytes, so a variant differs from its intact seed by one change.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeWebStreamSeeds()
{
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seeds;
    std::vector<std::vector<StreamedBundleInputFile>> bundles = {
        {},
        {{"BuildPlayer-A", std::vector<std::uint8_t>(300, 'a')}},
        {{"CAB-x", {1, 2, 3, 4, 5}}, {"BuildPlayer-B", std::vector<std::uint8_t>(700, 'q')}, {"empty", {}}},
    };
    for (size_t b = 0; b < bundles.size(); ++b)
    {
        std::vector<std::uint8_t> bytes;
        // A bundle that fails to build adds no seeds; later ones keep their index in the name.
        if (!BuildStreamedBundle(bundles[b], bytes, nullptr, 0))
            continue;
        std::string base = "seed-" + std::to_string(b);
        seeds.emplace_back(base, bytes);
        // The clamp keeps the range valid for bundles under 20 bytes.
        seeds.emplace_back(base + "-header-cut", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + (long)std::min<size_t>(bytes.size(), 20)));
        // Requires at least three bytes.
        seeds.emplace_back(base + "-payload-cut", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3));
        std::vector<std::uint8_t> longer = bytes;
        longer.push_back(0);
        seeds.emplace_back(base + "-longer", longer);
        // The stride caps flips at 24 per bundle: 240 bytes give stride 11, so 22 flips at 0 to
        // 231.
        for (size_t at = 0; at < bytes.size(); at += 1 + bytes.size() / 24)
        {
            std::vector<std::uint8_t> flipped = bytes;
            // A nonzero mask guarantees a changed byte: 0x61 becomes 0x20.
            flipped[at] ^= 0x41;
            seeds.emplace_back(base + "-flip-" + std::to_string(at), flipped);
        }
    }
    return seeds;
}
