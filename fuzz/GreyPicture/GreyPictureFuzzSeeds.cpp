// The grey-picture seeds: an 8-bit detail picture, an interlaced one, a 16-bit heightmap, a picture
// of another kind, one that is not square, and one cut short.
#include "fuzz/GreyPicture/GreyPictureFuzzSeeds.h"

#include "Tests/Support/ImageFileWriters.h"

namespace
{
std::vector<std::uint8_t> Grey(int width, int height, int depth, bool interlaced)
{
    PngDescription d;
    d.width = width;
    d.height = height;
    d.colorType = PNG_COLOR_TYPE_GRAY;
    d.bitDepth = depth;
    d.interlaced = interlaced;
    for (int y = 0; y < height; ++y)
    {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < width; ++x)
        {
            const int v = (x * 7 + y * 13) % 256;
            row.push_back((std::uint8_t)v);
            if (depth == 16)
                row.push_back((std::uint8_t)(255 - v));
        }
        d.rows.push_back(row);
    }
    return MakePng(d);
}
} // namespace

FuzzSeeds MakeGreyPictureSeeds()
{
    FuzzSeeds seeds = {
        {"grey8-detail", Grey(16, 16, 8, false)},
        {"grey8-interlaced", Grey(24, 24, 8, true)},
        {"grey16-heightmap", Grey(33, 33, 16, false)},
        {"grey8-wide", Grey(16, 8, 8, false)},
        {"rgba", MakeRgbaPng(8, 8, [](int x, int y) { return 0x10203040u * (unsigned)(x + y); })},
    };
    std::vector<std::uint8_t> cut = Grey(16, 16, 8, false);
    cut.resize(cut.size() / 2);
    seeds.push_back({"grey8-cut", cut});
    return seeds;
}
