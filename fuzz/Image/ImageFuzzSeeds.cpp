// The image fuzz seeds, laid out as ImageFuzzInput reads them.
#include "fuzz/Image/ImageFuzzSeeds.h"

#include "fuzz/Image/ImageFuzzInput.h"

#include <initializer_list>

namespace
{
// Coordinates are stored offset by 80 (ImageFuzzInput::Coordinate).
uint8_t C(int coordinate) { return (uint8_t)(coordinate + 80); }

std::vector<uint8_t> Seed(std::initializer_list<int> header)
{
    std::vector<uint8_t> bytes;
    for (int b : header)
        bytes.push_back((uint8_t)b);
    // Pixel bytes: a fixed pseudo-random pattern.
    uint32_t state = 12345;
    for (int i = 0; i < 96; ++i)
    {
        state = state * 1103515245u + 12345u;
        bytes.push_back((uint8_t)(state >> 16));
    }
    return bytes;
}
} // namespace

FuzzSeeds MakeImageSeeds()
{
    FuzzSeeds seeds;
    auto add = [&](const std::string& name, std::initializer_list<int> header) { seeds.emplace_back(name, Seed(header)); };

    // Decode: format, width, height, destination width, destination height, or-fill.
    add("decode-pvrtc4", {kImageFuzzDecode, 32, 8, 8, 8, 8, 0});
    add("decode-pvrtc4-alpha-32", {kImageFuzzDecode, 33, 32, 16, 32, 16, 0});
    add("decode-pvrtc2", {kImageFuzzDecode, 30, 16, 8, 16, 8, 0});
    add("decode-pvrtc2-small", {kImageFuzzDecode, 31, 1, 1, 1, 1, 1});
    add("decode-pvrtc-npot", {kImageFuzzDecode, 32, 12, 8, 12, 8, 1});
    add("decode-etc-6x6", {kImageFuzzDecode, 34, 6, 6, 8, 8, 0});
    add("decode-etc-short", {kImageFuzzDecode, 34, 6, 6, 6, 6, 1});
    add("decode-dxt1", {kImageFuzzDecode, 10, 8, 8, 8, 8, 0});
    add("decode-dxt3", {kImageFuzzDecode, 11, 5, 5, 8, 8, 0});
    add("decode-dxt5", {kImageFuzzDecode, 12, 4, 12, 4, 12, 0});
    add("decode-atc-fill", {kImageFuzzDecode, 36, 4, 4, 4, 4, 1});
    add("decode-block13-fill", {kImageFuzzDecode, 13, 8, 8, 8, 8, 1});

    // Blit: source format, destination format, source w, h, destination w, h, pitch paddings + 2, mode.
    add("blit-rgba-argb-copy", {kImageFuzzBlit, 4, 5, 4, 4, 2, 2, 2, 2, 0});
    add("blit-rgba-half-bilinear", {kImageFuzzBlit, 4, 4, 4, 4, 2, 2, 2, 2, 2});
    add("blit-4444-rgba-point", {kImageFuzzBlit, 2, 4, 3, 5, 7, 2, 3, 2, 1});
    add("blit-rgb24-565-enlarge", {kImageFuzzBlit, 3, 7, 2, 2, 9, 9, 2, 6, 2});
    add("blit-alpha8-rgb24", {kImageFuzzBlit, 1, 3, 5, 1, 5, 1, 2, 2, 0});
    add("blit-float", {kImageFuzzBlit, 6, 6, 2, 2, 4, 4, 2, 2, 1});
    add("blit-short-pitch", {kImageFuzzBlit, 4, 4, 3, 3, 3, 3, 0, 2, 0});

    // Pixels: format, w, h, wrap, x, y, block w, block h, u, v, colour count / 4.
    add("pixels-rgba", {kImageFuzzPixels, 4, 4, 4, 0, C(1), C(1), C(2), C(2), 20, 10, C(1)});
    add("pixels-argb-wrap", {kImageFuzzPixels, 5, 3, 3, 1, C(-1), C(5), C(3), C(1), 200, 250, C(1)});
    add("pixels-rgb24-bilinear", {kImageFuzzPixels, 3, 2, 1, 1, C(0), C(0), C(2), C(1), 9, 0, C(1)});
    add("pixels-alpha8", {kImageFuzzPixels, 1, 7, 3, 0, C(6), C(2), C(1), C(1), 40, 40, C(1)});
    add("pixels-dxt1", {kImageFuzzPixels, 10, 6, 4, 0, C(3), C(1), C(3), C(2), 20, 5, C(2)});
    add("pixels-dxt5-wide", {kImageFuzzPixels, 12, 64, 8, 1, C(1), C(1), C(62), C(6), 100, 100, C(0)});
    add("pixels-etc", {kImageFuzzPixels, 34, 4, 4, 0, C(0), C(0), C(2), C(2), 0, 0, C(1)});
    add("pixels-out-of-bounds", {kImageFuzzPixels, 4, 4, 4, 0, C(-1), C(0), C(6), C(1), 0, 0, C(2)});

    // Blocks: format, source w, h, destination w, h, clear.
    add("blocks-dxt1", {kImageFuzzBlocks, 10, 4, 4, 8, 8, 1});
    add("blocks-dxt5-larger-source", {kImageFuzzBlocks, 12, 12, 8, 4, 4, 1});
    add("blocks-etc", {kImageFuzzBlocks, 34, 5, 5, 16, 16, 0});
    add("blocks-19", {kImageFuzzBlocks, 19, 4, 4, 8, 4, 1});
    add("blocks-13", {kImageFuzzBlocks, 13, 9, 9, 16, 16, 1});
    add("blocks-pvrtc", {kImageFuzzBlocks, 32, 8, 8, 16, 16, 1});

    // Whole image: format, w, h, clip x, y, w, h, clear mask, new format, new w, new h, mode.
    add("whole-rgba", {kImageFuzzWholeImage, 4, 4, 2, C(-3), C(1), C(5), C(5), 3, 5, 2, 1, 2});
    add("whole-rgb24-odd", {kImageFuzzWholeImage, 3, 5, 3, C(1), C(1), C(3), C(2), 1, 3, 7, 7, 2});
    add("whole-alpha8", {kImageFuzzWholeImage, 1, 9, 1, C(8), C(0), C(4), C(4), 2, 4, 3, 3, 1});
    add("whole-float", {kImageFuzzWholeImage, 6, 2, 2, C(0), C(0), C(2), C(2), 3, 4, 1, 1, 2});
    add("whole-4444", {kImageFuzzWholeImage, 2, 6, 4, C(2), C(3), C(9), C(9), 3, 2, 3, 2, 2});
    return seeds;
}
