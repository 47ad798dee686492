// Pixel reads and writes of raw image data as colours, with DXT blocks decoded on the way.
#include "Runtime/Graphics/Image/ImagePixels.h"

#include "Runtime/Graphics/Image/TextureDecompression.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The readers and writers check their arguments, then branch on the format: the four plain layouts
// go through ReadColor or WriteColor, DXT blocks are decoded to RGBA bytes first, and other
// formats log an error. Single-pixel calls and the bilinear sample bring outside coordinates in
// with TextureWrapIndex, while the rectangle calls refuse them. The helpers in the unnamed
// namespace do not check format, bounds or null data, so a caller must settle these before it
// computes an address. No state is kept between calls.
const char* const kUnsupportedReadFormat = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or DXT";
const char* const kUnsupportedWriteFormat = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
const ColorRGBA32 kFailedPixel(255, 255, 255, 255);
const ColorRGBAf kFailedSample(1.0F, 1.0F, 1.0F, 1.0F);
// Temporary decode buffers below this many bytes live on the stack.
const int kStackDecodeBytes = 2000;

// The gate for ReadColor and WriteColor, whose default case would take any other format for
// Alpha8.
bool HasColorLayout(TextureFormat format)
{
    return format == kTexFormatARGB32 || format == kTexFormatRGBA32 || format == kTexFormatRGB24 || format == kTexFormatAlpha8;
}

// A range test on the enum values, so no other format may be numbered between DXT1 and DXT5.
bool IsDXTFormat(TextureFormat format) { return format >= kTexFormatDXT1 && format <= kTexFormatDXT5; }

int DXTBlockBytes(TextureFormat format) { return format == kTexFormatDXT1 ? 8 : 16; }

// The layouts are named in byte order: the ARGB32 bytes 10, 20, 30, 40 are alpha 10, red 20, green
// 30, blue 40.
ColorRGBA32 ReadColor(const uint8_t* p, TextureFormat format)
{
    switch (format)
    {
    case kTexFormatARGB32: return ColorRGBA32(p[1], p[2], p[3], p[0]);
    case kTexFormatRGBA32: return ColorRGBA32(p[0], p[1], p[2], p[3]);
    case kTexFormatRGB24: return ColorRGBA32(p[0], p[1], p[2], 255);
    default: return ColorRGBA32(255, 255, 255, p[0]); // Alpha8
    }
}

// The inverse of ReadColor, except that RGB24 drops alpha and Alpha8 drops the colour, which then
// read back as 255.
void WriteColor(uint8_t* p, TextureFormat format, const ColorRGBA32& c)
{
    switch (format)
    {
    case kTexFormatARGB32:
        p[0] = c.a;
        p[1] = c.r;
        p[2] = c.g;
        p[3] = c.b;
        break;
    case kTexFormatRGBA32:
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
        break;
    case kTexFormatRGB24:
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        break;
    default: p[0] = c.a; break; // Alpha8
    }
}

const uint8_t* PixelAddress(const uint8_t* data, int width, TextureFormat format, int x, int y)
{
    // The casts widen y and x before the multiplication, so the offset is not computed in int.
    return data + (size_t)y * GetRowBytesFromWidthAndFormat(width, format) + (size_t)x * GetBytesFromTextureFormat(format);
}

// The DXT block holding (x, y). Blocks lie in rows of (width + 3) / 4, as CalculateImageSize
// counts them, so widths that are not multiples of 4 find their blocks too.
const uint8_t* DXTBlockAddress(const uint8_t* data, int width, TextureFormat format, int x, int y)
{
    // For width 10 there are 3 blocks across, so the DXT1 pixel (9, 5) is in block 1 * 3 + 2 = 5,
    // at byte 40.
    const int blocksAcross = (width + 3) / 4;
    return data + ((size_t)(y / 4) * blocksAcross + x / 4) * DXTBlockBytes(format);
}

ColorRGBA32 ReadDXTPixel(const uint8_t* data, int width, TextureFormat format, int x, int y)
{
    uint8_t block[4 * 4 * 4];
    // A DXT pixel cannot be decoded alone, so the whole 4 x 4 block is unpacked for it; for
    // rectangles ReadDXTPixels shares that work.
    DecompressTextureFormat(format, 4, 4, DXTBlockAddress(data, width, format, x, y), 4, 4, block);
    const uint8_t* p = block + ((y % 4) * 4 + (x % 4)) * 4;
    return ColorRGBA32(p[0], p[1], p[2], p[3]);
}

// Reads the DXT rectangle band by band (4 rows of whole blocks at a time).
void ReadDXTPixels(const uint8_t* data, int width, TextureFormat format, int x, int y, int blockWidth, int blockHeight,
                   ColorRGBAf* colors)
{
    // The rectangle is widened to whole blocks: x = 5 with blockWidth 6 gives left 4 and right 12,
    // a band of 8 pixels.
    const int left = x & ~3, right = (x + blockWidth + 3) & ~3;
    const int top = y & ~3, bottom = (y + blockHeight + 3) & ~3;
    const int bandWidth = right - left;
    const size_t bandBytes = (size_t)bandWidth * 4 * 4;
    uint8_t stackBand[kStackDecodeBytes];
    std::vector<uint8_t> heapBand;
    uint8_t* band = stackBand;
    // A band 124 pixels wide needs 1984 bytes and stays on the stack; the next possible width,
    // 128, needs 2048 and goes to the heap.
    if (bandBytes >= sizeof(stackBand))
    {
        heapBand.resize(bandBytes);
        band = heapBand.data();
    }
    for (int bandTop = top; bandTop < bottom; bandTop += 4)
    {
        // One call covers a single row of blocks, because the next row of blocks starts a full
        // image width further on, not a band width.
        DecompressTextureFormat(format, bandWidth, 4, DXTBlockAddress(data, width, format, left, bandTop), bandWidth, 4, band);
        // Rows that were decoded only to fill up blocks are skipped: y = 6 with height 5 takes
        // rows 6-7 from the first band and 8-10 from the second.
        for (int row = std::max(bandTop, y); row < std::min(bandTop + 4, y + blockHeight); ++row)
            for (int column = x; column < x + blockWidth; ++column)
            {
                const uint8_t* p = band + ((size_t)(row - bandTop) * bandWidth + (column - left)) * 4;
                colors[(size_t)(row - y) * blockWidth + (column - x)] = ColorRGBAFromBytes(p[0], p[1], p[2], p[3]);
            }
    }
}

// The parameters are 64-bit so that x + blockWidth cannot overflow and pass as a small number.
bool IsInside(int64_t x, int64_t y, int64_t blockWidth, int64_t blockHeight, int width, int height)
{
    return x >= 0 && y >= 0 && x + blockWidth <= width && y + blockHeight <= height;
}

// A coordinate for float-to-int conversion: NaN becomes 0 and huge values stay within int range.
float ClampCoordinate(float f)
{
    // This is 2^30, which a float holds exactly and which leaves room for the + 1 of the
    // neighbouring pixel in int.
    const float kLimit = 1073741824.0F;
    // NaN needs its own test because clamp would let it through, and converting it to int is
    // undefined.
    return std::isnan(f) ? 0.0F : std::clamp(f, -kLimit, kLimit);
}
} // namespace

int TextureWrapIndex(int index, int size, int wrapMode)
{
    if (wrapMode == kTexWrapRepeat)
    {
        if (size == 0)
            return 0;
        // Taken in 64 bits because the absolute value of the smallest int does not fit in an int.
        const int64_t s = std::abs((int64_t)size);
        // The remainder keeps the sign of index: for size 4, index -1 gives -1, and adding 4 makes
        // it 3.
        int64_t wrapped = (int64_t)index % s;
        if (wrapped < 0)
            wrapped += s;
        return (int)wrapped;
    }
    if (size <= 0 || index < 0)
        return 0;
    return index > size - 1 ? size - 1 : index;
}

ColorRGBA32 GetImagePixel(const uint8_t* data, int width, int height, TextureFormat format, int wrapMode, int x, int y)
{
    if (data == nullptr || width <= 0 || height <= 0)
        return kFailedPixel;
    // Both axes may be wrapped when only one is outside, since an index already in range comes
    // back unchanged.
    if (x < 0 || x >= width || y < 0 || y >= height)
    {
        x = TextureWrapIndex(x, width, wrapMode);
        y = TextureWrapIndex(y, height, wrapMode);
    }
    if (IsDXTFormat(format))
        return ReadDXTPixel(data, width, format, x, y);
    if (!HasColorLayout(format))
    {
        ErrorString(kUnsupportedReadFormat);
        return kFailedPixel;
    }
    return ReadColor(PixelAddress(data, width, format, x, y), format);
}

bool GetImagePixels(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, ColorRGBAf* colors)
{
    if (blockWidth <= 0 || blockHeight <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    // Each failing test overwrites the message, so only the last failure is logged.
    std::string outOfBounds;
    if (x < 0)
        outOfBounds = FormatString("Texture rectangle is out of bounds (%d < 0)", x);
    if (y < 0)
        outOfBounds = FormatString("Texture rectangle is out of bounds (%d < 0)", y);
    if ((int64_t)x + blockWidth > width)
        outOfBounds = FormatString("Texture rectangle is out of bounds (%d + %d > %d)", x, blockWidth, width);
    if ((int64_t)y + blockHeight > height)
        outOfBounds = FormatString("Texture rectangle is out of bounds (%d + %d > %d)", y, blockHeight, height);
    if (!outOfBounds.empty())
    {
        ErrorString(outOfBounds);
        return false;
    }
    if (IsDXTFormat(format))
    {
        if (data == nullptr || colors == nullptr)
            return false;
        ReadDXTPixels(data, width, format, x, y, blockWidth, blockHeight, colors);
        return true;
    }
    if (!HasColorLayout(format))
    {
        ErrorString(kUnsupportedReadFormat);
        return false;
    }
    // Null pointers fail without a log message, unlike the checks above.
    if (data == nullptr || colors == nullptr)
        return false;
    const int bytes = GetBytesFromTextureFormat(format);
    for (int row = 0; row < blockHeight; ++row)
    {
        // The address is taken afresh for each row, so any padding at the end of a row is skipped.
        const uint8_t* p = PixelAddress(data, width, format, x, y + row);
        for (int column = 0; column < blockWidth; ++column, p += bytes)
            colors[(size_t)row * blockWidth + column] = ColorRGBAFromBytes(ReadColor(p, format));
    }
    return true;
}

ColorRGBAf GetImagePixelBilinear(const uint8_t* data, int width, int height, TextureFormat format, int wrapMode,
                                 float u, float v)
{
    if (data == nullptr || width <= 0 || height <= 0)
        return kFailedSample;
    const float fx = ClampCoordinate(u * width), fy = ClampCoordinate(v * height);
    // Truncation goes towards zero, so negatives are first lowered by almost 1: -0.25 becomes
    // about -1.25 and then -1, leaving a fraction of 0.75.
    const int ix = (int)(fx >= 0.0F ? fx : fx - 0.99999994F);
    const int iy = (int)(fy >= 0.0F ? fy : fy - 0.99999994F);
    const float tx = fx - (float)ix, ty = fy - (float)iy;

    ColorRGBAf c[4]; // (ix, iy), (ix + 1, iy), (ix, iy + 1), (ix + 1, iy + 1)
    if (IsDXTFormat(format))
    {
        // GetImagePixels refuses a rectangle that crosses the edge and would leave c unfilled, so
        // it serves only when all four pixels are inside; otherwise each one is wrapped and
        // decoded by itself.
        if (ix >= 0 && ix + 1 < width && iy >= 0 && iy + 1 < height)
            GetImagePixels(data, width, height, format, ix, iy, 2, 2, c);
        else
            for (int i = 0; i < 4; ++i)
                c[i] = ColorRGBAFromBytes(GetImagePixel(data, width, height, format, wrapMode, ix + (i & 1), iy + (i >> 1)));
    }
    else if (HasColorLayout(format))
    {
        for (int i = 0; i < 4; ++i)
        {
            // The low bit of i picks the column and the high bit the row, so i = 2 is (ix, iy +
            // 1).
            int sx = ix + (i & 1), sy = iy + (i >> 1);
            if (sx < 0 || sx >= width)
                sx = TextureWrapIndex(sx, width, wrapMode);
            if (sy < 0 || sy >= height)
                sy = TextureWrapIndex(sy, height, wrapMode);
            c[i] = ColorRGBAFromBytes(ReadColor(PixelAddress(data, width, format, sx, sy), format));
        }
    }
    else
    {
        ErrorString(kUnsupportedReadFormat);
        return kFailedSample;
    }
    // Blends along x in both rows, then between the rows; with tx = 0.5 and ty = 0.25 the last
    // pixel weighs 0.125.
    return Lerp(Lerp(c[0], c[1], tx), Lerp(c[2], c[3], tx), ty);
}

bool SetImagePixels(uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, int colorCount, const ColorRGBAf* colors)
{
    if (IsCompressedTextureFormat(format))
    {
        ErrorString(kUnsupportedWriteFormat);
        return false;
    }
    if (blockWidth <= 0 || blockHeight <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    // In 32 bits 65536 x 65536 would wrap to 0 and pass this test.
    if ((int64_t)blockWidth * blockHeight > colorCount)
    {
        ErrorString("Array size must be at least width*height");
        return false;
    }
    if (!IsInside(x, y, blockWidth, blockHeight, width, height))
    {
        ErrorString("Texture rectangle is out of bounds");
        return false;
    }
    // Catches the uncompressed formats without a plain byte layout, such as RGB565, which the
    // first check lets through.
    if (!HasColorLayout(format))
    {
        ErrorString(kUnsupportedWriteFormat);
        return false;
    }
    if (data == nullptr || colors == nullptr)
        return false;
    const int bytes = GetBytesFromTextureFormat(format);
    for (int row = 0; row < blockHeight; ++row)
    {
        uint8_t* p = data + (size_t)(y + row) * GetRowBytesFromWidthAndFormat(width, format) + (size_t)x * bytes;
        for (int column = 0; column < blockWidth; ++column, p += bytes)
            WriteColor(p, format, ColorRGBA32::FromColorRGBAf(colors[(size_t)row * blockWidth + column]));
    }
    return true;
}

void SetImagePixel(const ImageReference& image, int x, int y, int wrapMode, const ColorRGBAf& color)
{
    uint8_t* data = image.GetImageData();
    if (data == nullptr)
        return;
    const TextureFormat format = image.GetFormat();
    if (!HasColorLayout(format))
    {
        ErrorString(kUnsupportedWriteFormat);
        return;
    }
    if (x < 0 || x >= image.GetWidth())
        x = TextureWrapIndex(x, image.GetWidth(), wrapMode);
    if (y < 0 || y >= image.GetHeight())
        y = TextureWrapIndex(y, image.GetHeight(), wrapMode);
    // GetRowPtr steps by the view's own row size, so a view into a wider image writes to the right
    // row.
    WriteColor(image.GetRowPtr(y) + (size_t)x * GetBytesFromTextureFormat(format), format, ColorRGBA32::FromColorRGBAf(color));
}
