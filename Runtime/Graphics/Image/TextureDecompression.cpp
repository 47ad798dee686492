// DecompressTextureFormat: picks the decoder of a format and checks that the destination holds
// what it writes; and the magenta fill for data no decoder reads.
#include "Runtime/Graphics/Image/TextureDecompression.h"

#include <cstring>

namespace
{
// Subtracting 1 flips the lowest set bit and the zeros below it, so the AND is 0 only for a single
// set bit: 8 & 7 is 0, but 6 & 5 is 4. Zero would pass that test, hence v > 0.
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

typedef void (*BlockDecoder)(const uint8_t* block, uint8_t* destination, int destinationPitch);

// Formats of 4x4 blocks in rows of (width + 3) / 4 blocks, the layout CalculateImageSize counts.
bool DecodeBlockRows(BlockDecoder decode, int blockBytes, int width, int height, const uint8_t* source,
                     int destinationWidth, int destinationHeight, uint8_t* destination)
{
    // Partial blocks count as whole ones: a 5 x 5 image has 2 x 2 blocks and needs an 8 x 8
    // destination. The check comes before the loop, so a refusal leaves the destination untouched.
    const int blocksAcross = (width + 3) / 4, blocksDown = (height + 3) / 4;
    if ((int64_t)blocksAcross * 4 > destinationWidth || (int64_t)blocksDown * 4 > destinationHeight)
        return false;
    // With 2 blocks across, 8 bytes each, and a destination 8 pixels wide, block (1, 1) is read at
    // byte 24 and written at pixel 4 * 8 + 4 = 36, byte 144.
    for (int by = 0; by < blocksDown; ++by)
        for (int bx = 0; bx < blocksAcross; ++bx)
            decode(source + ((size_t)by * blocksAcross + bx) * blockBytes,
                   destination + ((size_t)by * 4 * destinationWidth + (size_t)bx * 4) * 4, destinationWidth);
    return true;
}
} // namespace

bool DecompressTextureFormat(TextureFormat format, int width, int height, const void* source, int destinationWidth,
                             int destinationHeight, void* destination)
{
    if (width <= 0 || height <= 0 || destinationWidth <= 0 || destinationHeight <= 0 || source == nullptr ||
        destination == nullptr)
        return false;
    const uint8_t* src = static_cast<const uint8_t*>(source);
    uint8_t* dst = static_cast<uint8_t*>(destination);
    switch (format)
    {
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height))
            return false;
        // DecodePVRTC takes no pitch and packs its rows width pixels apart, so only the pixel
        // counts are compared: a 16 x 4 image is accepted for an 8 x 8 destination.
        if ((int64_t)width * height > (int64_t)destinationWidth * destinationHeight)
            return false;
        DecodePVRTC(src, width, height, format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2, dst);
        return true;
    case kTexFormatETC_RGB4:
        return DecodeBlockRows(DecodeETC1Block, 8, width, height, src, destinationWidth, destinationHeight, dst);
    case kTexFormatDXT1:
        return DecodeBlockRows(DecodeDXT1Block, 8, width, height, src, destinationWidth, destinationHeight, dst);
    case kTexFormatDXT3:
        return DecodeBlockRows(DecodeDXT3Block, 16, width, height, src, destinationWidth, destinationHeight, dst);
    case kTexFormatDXT5:
        return DecodeBlockRows(DecodeDXT5Block, 16, width, height, src, destinationWidth, destinationHeight, dst);
    // ATC, formats 13-20 and the uncompressed formats all end here.
    default:
        return false;
    }
}

void FillUndecodedTexturePixels(size_t pixelCount, void* destination)
{
    uint8_t* dst = static_cast<uint8_t*>(destination);
    for (size_t i = 0; i < pixelCount; ++i)
        std::memcpy(dst + i * 4, kUndecodedTexturePixel, 4);
}

bool DecompressTextureFormatOrFill(TextureFormat format, int width, int height, const void* source,
                                   int destinationWidth, int destinationHeight, void* destination)
{
    if (DecompressTextureFormat(format, width, height, source, destinationWidth, destinationHeight, destination))
        return true;
    // The decoder also refuses null and non-positive sides, so they are tested again before
    // filling; a negative side cast to size_t would become a huge pixel count.
    if (destination != nullptr && destinationWidth > 0 && destinationHeight > 0)
        FillUndecodedTexturePixels((size_t)destinationWidth * (size_t)destinationHeight, destination);
    return false;
}
