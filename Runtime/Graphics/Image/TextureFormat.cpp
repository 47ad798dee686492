// Texture formats: families, byte sizes and mip-chain sizes.
#include "Runtime/Graphics/Image/TextureFormat.h"

#include <algorithm>
#include <climits>

namespace
{
// Block sides are in pixels, so a block takes width * height * bitsPerPixel / 8 bytes: 32 for {8,
// 8, 4}.
struct BlockGeometry
{
    int width, height, bitsPerPixel;
};

// Formats 13-20, in order.
const BlockGeometry kBlockGeometry[8] = {
    {8, 8, 4}, {8, 4, 8}, {8, 4, 8}, {4, 4, 16}, {4, 4, 16}, {4, 4, 16}, {4, 4, 32}, {8, 8, 4},
};

// The index is the distance from format 13, so the enum values must stay consecutive and in table
// order: format 16 gives entry 3, {4, 4, 16}. Callers take null to mean that the format is outside
// this family.
const BlockGeometry* FindBlockGeometry(TextureFormat format)
{
    if (format >= kTexFormatBlock8x8_4bpp && format <= kTexFormatBlock8x8_4bppB)
        return &kBlockGeometry[format - kTexFormatBlock8x8_4bpp];
    return nullptr;
}

// Integer division drops the remainder after the value is pushed past the next multiple: 9 to a
// multiple of 8 is 16 / 8 * 8 = 16, while 8 stays 8 and 0 stays 0.
int RoundUp(int value, int multiple) { return (value + multiple - 1) / multiple * multiple; }

// Sizes are counted in 64 bits and saturate at INT_MAX, so that no side can wrap a size to a
// small value that a caller would then allocate.
int SaturateToInt(int64_t value) { return value > INT_MAX ? INT_MAX : (int)value; }
} // namespace

bool IsValidTextureFormat(TextureFormat format)
{
    return (format >= 1 && format <= 20) || (format >= 30 && format <= 36);
}

bool IsCompressedTextureFormat(TextureFormat format)
{
    return (format >= kTexFormatDXT1 && format <= 20) || (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatATC_RGBA8);
}

int GetBytesFromTextureFormat(TextureFormat format)
{
    // CalculateImageSize relies on the 0 of the default case to give invalid formats a size of 0.
    switch (format)
    {
    case kTexFormatAlpha8: return 1;
    case kTexFormatARGB4444: return 2;
    case kTexFormatRGB24: return 3;
    case kTexFormatRGBA32: return 4;
    case kTexFormatARGB32: return 4;
    case kTexFormatARGBFloat: return 16;
    case kTexFormatRGB565: return 2;
    case kTexFormatRGB24Alt: return 3;
    case kTexFormatAlpha16: return 2;
    default: return 0;
    }
}

int GetRowBytesFromWidthAndFormat(int width, TextureFormat format)
{
    return width * GetBytesFromTextureFormat(format);
}

int GetTextureFormatMinimumSize(TextureFormat format)
{
    // Formats 13-20 fall to the default of 1; their block sides come from GetBlockAlignedSize.
    switch (format)
    {
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2: return 16;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4: return 8;
    case kTexFormatDXT1:
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatETC_RGB4:
    case kTexFormatATC_RGB4:
    case kTexFormatATC_RGBA8: return 4;
    default: return 1;
    }
}

int GetBlockBitsPerPixel(TextureFormat format)
{
    const BlockGeometry* block = FindBlockGeometry(format);
    return block != nullptr ? block->bitsPerPixel : 0;
}

void GetBlockAlignedSize(TextureFormat format, int width, int height, int* alignedWidth, int* alignedHeight)
{
    const BlockGeometry* block = FindBlockGeometry(format);
    if (block == nullptr)
    {
        *alignedWidth = *alignedHeight = 0;
        return;
    }
    *alignedWidth = RoundUp(std::max(width, 0), block->width);
    *alignedHeight = RoundUp(std::max(height, 0), block->height);
}

int CalculateImageSize(int width, int height, TextureFormat format)
{
    const int64_t w = std::max(width, 0), h = std::max(height, 0);
    // Blocks of 4 x 4 pixels, partial ones included: 5 x 5 pixels make 4 blocks, 32 bytes in DXT1
    // and 64 in DXT5. The cases for other layouts ignore this count.
    const int64_t blocks = ((w + 3) / 4) * ((h + 3) / 4);
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatATC_RGB4:
    // ETC1 is a 4x4-block format of 8 bytes per block, like DXT1.
    case kTexFormatETC_RGB4: return SaturateToInt(blocks * 8);
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8: return SaturateToInt(blocks * 16);
    // Sides below 8 count as 8, so a 4 x 4 level, or even an empty one, still takes 8 * 8 * 4 / 8
    // = 32 bytes. Adding 7 rounds bits up to whole bytes.
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4: return SaturateToInt((std::max<int64_t>(w, 8) * std::max<int64_t>(h, 8) * 4 + 7) / 8);
    // Here the least width is 16, which again gives a minimum of 16 * 8 * 2 / 8 = 32 bytes.
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2: return SaturateToInt((std::max<int64_t>(w, 16) * std::max<int64_t>(h, 8) * 2 + 7) / 8);
    default: break;
    }
    // The sides are aligned in 64 bits here: 10 x 10 pixels of format 13 become 16 x 16, which is
    // 128 bytes.
    if (const BlockGeometry* block = FindBlockGeometry(format))
    {
        int64_t alignedW = (w + block->width - 1) / block->width * block->width;
        int64_t alignedH = (h + block->height - 1) / block->height * block->height;
        return SaturateToInt(alignedW * alignedH * block->bitsPerPixel / 8);
    }
    return SaturateToInt(w * GetBytesFromTextureFormat(format) * h);
}

int CalculateMipLevelOffset(int width, int height, TextureFormat format, int level)
{
    // Without this exit the clamp to 1 in the loop would count levels for an empty texture.
    if (width == 0 || height == 0)
        return 0;
    // Adds up the levels before the wanted one: for 8 x 4 RGBA32, level 2 starts at 128 + 32 =
    // 160. The shorter side stays at 1 once it runs out, and stopping at 31 keeps the shift below
    // the width of an int.
    int64_t offset = 0;
    for (int i = 0; i < level && i < 31; ++i)
        offset += CalculateImageSize(std::max(width >> i, 1), std::max(height >> i, 1), format);
    // From level 31 on every level is 1x1.
    if (level > 31)
        offset += (int64_t)(level - 31) * CalculateImageSize(1, 1, format);
    // Each level is already capped, but their sum can still exceed INT_MAX.
    return SaturateToInt(offset);
}

int CalculateMipMapsSize(int width, int height, TextureFormat format)
{
    // The offset of the level just past the last is the sum of them all: 4 x 4 RGBA32 has 3
    // levels, 64 + 16 + 4 = 84 bytes.
    return CalculateMipLevelOffset(width, height, format, CalculateMipCount(width, height, 1));
}

int CalculateMipCount(int width, int height, int depth)
{
    // The 0 in the list keeps negative sides from turning into huge unsigned values. With no
    // positive side the count is still 1.
    unsigned largest = (unsigned)std::max({width, height, depth, 0});
    int count = 1;
    // Each halving that leaves something adds a level: 8 goes to 4, 2 and 1, giving 4 levels, and
    // 100 gives 7.
    while (largest >>= 1)
        ++count;
    return count;
}
