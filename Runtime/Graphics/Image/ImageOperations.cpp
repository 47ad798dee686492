// Whole-image operations over ImageReference and compressed block copies.
#include "Runtime/Graphics/Image/ImageOperations.h"

#include "Platform/Imaging/Blitter.h"
#include "Runtime/Graphics/Image/ImageSurface.h"

#include <algorithm>
#include <cstring>

// Works on pixel and block memory that the caller owns: mip chains, clipped views, flips, edge
// padding, clears and copies of compressed blocks. Nothing is allocated, so destinations must
// already be large enough; for this function data must have room for the whole chain behind level
// 0. Uncompressed work goes through ImageReference, with blits, flips and clears done by the image
// library, while compressed data is moved as whole blocks. Input that cannot be handled is mostly
// ignored without an error.
void CreateMipMap(uint8_t* data, int width, int height, int depth, int bytesPerPixel, TextureFormat format)
{
    if (data == nullptr || width <= 0 || height <= 0 || depth <= 0 || bytesPerPixel <= 0)
        return;
    // The count includes level 0, which is already there.
    const int steps = CalculateMipCount(width, height, depth) - 1;
    for (int i = 0; i < steps; ++i)
    {
        // A side stops at 1 while the other goes on shrinking: 8 x 2, 4 x 1, 2 x 1, 1 x 1.
        const int nextWidth = std::max(width / 2, 1), nextHeight = std::max(height / 2, 1);
        // Levels lie back to back: after a 4 x 4 level of 4-byte pixels with depth 1, the next
        // starts 64 bytes on.
        uint8_t* next = data + (size_t)width * height * bytesPerPixel * depth;
        const ImageReference level(width, height, width * bytesPerPixel, format, data);
        const ImageReference nextLevel(nextWidth, nextHeight, nextWidth * bytesPerPixel, format, next);
        // Each level is scaled from the one just written, so the levels must be made in order.
        nextLevel.BlitImage(level, kImageBlitBilinearScale);
        data = next;
        width = nextWidth;
        height = nextHeight;
    }
}

// Returns a view into the source's own pixels, so it is valid only as long as they are, and
// writing through it changes the source.
ImageReference ClipImage(const ImageReference& source, int x, int y, int width, int height)
{
    if (source.GetImageData() == nullptr)
        return ImageReference(0, 0, 0, source.GetFormat(), nullptr);
    const int clippedX = std::clamp(x, 0, source.GetWidth());
    const int clippedY = std::clamp(y, 0, source.GetHeight());
    // The end is computed in 64 bits so that a huge width cannot overflow. In a source 100 wide, x
    // = 90 with width 20 leaves 10; a negative width leaves 0.
    const int clippedWidth = (int)std::max<int64_t>(std::min<int64_t>((int64_t)clippedX + width, source.GetWidth()) - clippedX, 0);
    const int clippedHeight = (int)std::max<int64_t>(std::min<int64_t>((int64_t)clippedY + height, source.GetHeight()) - clippedY, 0);
    uint8_t* data = source.GetImageData() + (size_t)clippedX * GetBytesFromTextureFormat(source.GetFormat()) +
                    (intptr_t)clippedY * source.GetRowBytes();
    // The view keeps the source's row bytes, so stepping down a row skips the pixels cut off at
    // the sides. An empty view gets null data, as its start could lie past the last pixel.
    return ImageReference(clippedWidth, clippedHeight, source.GetRowBytes(), source.GetFormat(),
                          clippedWidth > 0 && clippedHeight > 0 ? data : nullptr);
}

void FlipImageY(const ImageReference& image)
{
    if (image.GetImageData() != nullptr)
        Imaging::FlipVertical(DescribeImageSurface(image));
}

// Repeats the last used column and row into the unused rest, so filtering at the edge of the used
// part blends equal colours. With 3 x 2 used of 4 x 4, column 3 copies column 2, then rows 2 and 3
// copy row 1.
void PadImageBorder(const ImageReference& image, int usedWidth, int usedHeight)
{
    const int width = image.GetWidth(), height = image.GetHeight();
    // An empty used area has no edge pixel to repeat, and one larger than the image would be read
    // out of bounds.
    if (image.GetImageData() == nullptr || usedWidth <= 0 || usedHeight <= 0 || usedWidth > width || usedHeight > height)
        return;
    const size_t bytes = GetBytesFromTextureFormat(image.GetFormat());
    uint8_t pixel[16]; // the widest format, ARGBFloat
    // Formats without a byte size per pixel cannot be padded pixel by pixel.
    if (bytes == 0 || bytes > sizeof(pixel))
        return;
    for (int y = 0; y < usedHeight; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        std::memcpy(pixel, row + (usedWidth - 1) * bytes, bytes);
        for (int x = usedWidth; x < width; ++x)
            std::memcpy(row + x * bytes, pixel, bytes);
    }
    const uint8_t* lastUsedRow = image.GetRowPtr(usedHeight - 1);
    // The corner pixel of the used area fills everything both right of it and below it.
    std::memcpy(pixel, lastUsedRow + (usedWidth - 1) * bytes, bytes);
    for (int y = usedHeight; y < height; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        std::memcpy(row, lastUsedRow, usedWidth * bytes);
        for (int x = usedWidth; x < width; ++x)
            std::memcpy(row + x * bytes, pixel, bytes);
    }
}

void ClearImage(const ImageReference& image, const ColorRGBA32& color, int channelMask)
{
    if (image.GetImageData() == nullptr)
        return;
    // The clear takes its colour packed with alpha in the top byte: opaque red is 0xFFFF0000.
    const uint32_t argb = ((uint32_t)color.a << 24) | ((uint32_t)color.r << 16) | ((uint32_t)color.g << 8) | color.b;
    Imaging::Clear(DescribeImageSurface(image), argb, channelMask);
}

void ConvertDXT1ToDXT5Blocks(const uint8_t* source, int width, int height, uint8_t* destination, int destinationWidth)
{
    if (source == nullptr || destination == nullptr || width <= 0 || height <= 0 || destinationWidth <= 0)
        return;
    // A partly covered block still counts as a whole one: width 5 takes 2 blocks.
    const int blocksAcross = (width + 3) / 4, blocksDown = (height + 3) / 4;
    const int destinationBlocksAcross = (destinationWidth + 3) / 4;
    // A narrower destination drops the blocks on the right; in a wider one the extra blocks are
    // left as they were.
    const int copied = std::min(blocksAcross, destinationBlocksAcross);
    for (int by = 0; by < blocksDown; ++by)
    {
        const uint8_t* src = source + (size_t)by * blocksAcross * 8;
        uint8_t* dst = destination + (size_t)by * destinationBlocksAcross * 16;
        for (int bx = 0; bx < copied; ++bx)
        {
            // Both alpha end points 255 and every index 7: alpha 255 throughout.
            std::memset(dst + bx * 16, 0xFF, 8);
            // The colour half has the same 8-byte layout in both formats, so it is copied without
            // decoding, behind the alpha half.
            std::memcpy(dst + bx * 16 + 8, src + bx * 8, 8);
        }
    }
}

namespace
{
// Bytes of one block and the block's sides of a format copied in block rows; false for formats
// whose data does not lie in rows of blocks (PVRTC is stored in Morton order, uncompressed data
// has no blocks), which are not copied.
bool GetCompressedBlockGeometry(TextureFormat format, int* blockBytes, int* blockWidth, int* blockHeight)
{
    const int blockBits = GetBlockBitsPerPixel(format);
    if (blockBits != 0)
    {
        // Rounding a 1 x 1 image up to whole blocks gives the sides of one block; a 4 x 4 block at
        // 8 bits per pixel then takes 16 bytes.
        GetBlockAlignedSize(format, 1, 1, blockWidth, blockHeight);
        *blockBytes = *blockWidth * *blockHeight * blockBits / 8;
        return true;
    }
    *blockWidth = *blockHeight = 4;
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatETC_RGB4:
    case kTexFormatATC_RGB4: *blockBytes = 8; return true;
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8: *blockBytes = 16; return true;
    default: return false;
    }
}
} // namespace

void CopyCompressedImageBlocks(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                               uint8_t* destination, int destinationWidth, int destinationHeight, bool clearRest)
{
    // A source side may be 0: nothing is copied then, and with clearRest the whole destination is
    // zeroed.
    if (source == nullptr || destination == nullptr || sourceWidth < 0 || sourceHeight < 0 || destinationWidth <= 0 ||
        destinationHeight <= 0)
        return;
    int blockBytes, blockWidth, blockHeight;
    if (!GetCompressedBlockGeometry(format, &blockBytes, &blockWidth, &blockHeight))
        return;
    const int sourceAcross = (sourceWidth + blockWidth - 1) / blockWidth;
    const int sourceDown = (sourceHeight + blockHeight - 1) / blockHeight;
    const int destinationAcross = (destinationWidth + blockWidth - 1) / blockWidth;
    const int destinationDown = (destinationHeight + blockHeight - 1) / blockHeight;
    const size_t sourceRowBytes = (size_t)sourceAcross * blockBytes, destinationRowBytes = (size_t)destinationAcross * blockBytes;
    // The smaller row is copied, so neither side is overrun. For DXT1 from width 8 to 16, 2 of 4
    // blocks are copied, and clearRest zeroes the other 16 bytes.
    const size_t copiedRowBytes = std::min(sourceRowBytes, destinationRowBytes);
    const int copiedRows = std::min(sourceDown, destinationDown);
    for (int by = 0; by < copiedRows; ++by)
    {
        uint8_t* dst = destination + by * destinationRowBytes;
        std::memcpy(dst, source + by * sourceRowBytes, copiedRowBytes);
        if (clearRest)
            std::memset(dst + copiedRowBytes, 0, destinationRowBytes - copiedRowBytes);
    }
    // The block rows below the copied ones are contiguous, so one memset clears them.
    if (clearRest && copiedRows < destinationDown)
        std::memset(destination + copiedRows * destinationRowBytes, 0, (destinationDown - copiedRows) * destinationRowBytes);
}
