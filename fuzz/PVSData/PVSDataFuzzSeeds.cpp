// The visibility stream seeds: strips of cells and targets of several sizes, matrices with empty,
// full and mixed quadrants, single-leaf code trees, and one stream cut short and one of another
// version.
#include "fuzz/PVSData/PVSDataFuzzSeeds.h"

#include "Tests/Runtime/Camera/PVSStreamEncoder.h"

namespace
{
// Builds visibility streams for the decoder: Pattern fills a matrix of cells by targets,
// MakeStripPVS turns it into a description, and EncodePVSStream turns that into bytes. Kind 0 sets
// the diagonal, kind 1 everything, and kind 2 a mix: cell 0, target 2 gives 6 % 5 = 1 and is
// visible, while cell 1, target 0 gives 7 % 5 = 2 and is not. Special seeds alter the description
// before encoding or the bytes after it.
std::vector<std::vector<bool>> Pattern(size_t cells, size_t targets, int kind)
{
    std::vector<std::vector<bool>> visible(cells, std::vector<bool>(targets, false));
    for (size_t c = 0; c < cells; ++c)
        for (size_t t = 0; t < targets; ++t)
            visible[c][t] = kind == 0 ? c == t : kind == 1 ? true : ((c * 7 + t * 3) % 5) < 2;
    return visible;
}
} // namespace

FuzzSeeds MakePVSDataSeeds()
{
    FuzzSeeds seeds;
    // Five sizes by three kinds make 15 seeds; kind 0 has no suffix, so names run strip-3x3,
    // strip-3x3-1, strip-3x3-2.
    const std::pair<size_t, size_t> sizes[] = {{1, 1}, {3, 3}, {2, 5}, {8, 8}, {9, 4}};
    for (const auto& size : sizes)
        for (int kind = 0; kind < 3; ++kind)
            seeds.emplace_back("strip-" + std::to_string(size.first) + "x" + std::to_string(size.second) +
                                   (kind == 0 ? "" : "-" + std::to_string(kind)),
                               EncodePVSStream(MakeStripPVS(Pattern(size.first, size.second, kind), 4.0F)));

    PVSStreamDescription quadrants = MakeStripPVS(Pattern(8, 8, 0), 2.0F);
    quadrants.customCodeTrees = true;
    quadrants.codeTrees[0] = {1};
    quadrants.codeTrees[1] = {2};
    quadrants.codeTrees[2] = {2 * 27 + 1};
    seeds.emplace_back("single-leaf-trees", EncodePVSStream(quadrants));

    PVSStreamDescription holes = MakeStripPVS(Pattern(4, 4, 2), 3.0F);
    holes.cellRows[1] = -1;
    holes.targetColumns[2] = -1;
    seeds.emplace_back("missing-rows-and-columns", EncodePVSStream(holes));

    std::vector<std::uint8_t> cut = EncodePVSStream(MakeStripPVS(Pattern(3, 3, 2), 1.0F));
    // Cut after encoding, so the first half is still well formed.
    cut.resize(cut.size() / 2);
    seeds.emplace_back("cut-short", cut);
    PVSStreamDescription other = MakeStripPVS(Pattern(2, 2, 1), 1.0F);
    other.version = 4;
    seeds.emplace_back("version-4", EncodePVSStream(other));
    return seeds;
}
