// Fuzz entry of the pixel code: software decoding, blits, pixel access and block copies of random
// formats, sizes and bytes. Sources are allocated at exactly the size the operation may read
// (CalculateImageSize, or the rows of a view), so AddressSanitizer reports any read past them;
// destinations carry a guard band that is checked after each operation, so a write past the end
// aborts in builds without the sanitizer too.
#include "fuzz/Image/ImageFuzzInput.h"
#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Image/ImagePixels.h"
#include "Runtime/Graphics/Image/TextureDecompression.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Check looks at these bytes alone, so it sees a write that lands within 64 bytes after the
// destination; one that lands farther out is left to the sanitizer.
const size_t kGuardBytes = 64;
// Has to differ from the fills used for destinations (0 and 0xEE), or a fill running too far would
// look like an intact guard.
const uint8_t kGuardValue = 0xA5;

// A destination of size bytes followed by a guard band.
class GuardedBuffer
{
public:
    // The fill covers the whole vector first, then the tail is overwritten with the guard value.
    // With a size of 0 the guard starts at Data(), so even the first byte written counts as
    // damage.
    explicit GuardedBuffer(size_t size, uint8_t fill = 0) : m_Size(size), m_Bytes(size + kGuardBytes, fill)
    {
        std::fill(m_Bytes.begin() + (std::ptrdiff_t)size, m_Bytes.end(), kGuardValue);
    }
    uint8_t* Data() { return m_Bytes.data(); }
    size_t Size() const { return m_Size; }
    // Stops at the first damaged byte and gives its distance, counted from 1: for a destination of
    // 16 bytes with index 18 changed it prints 3. Aborting is what makes the fuzzer record the
    // input as a crash.
    void Check(const char* operation) const
    {
        for (size_t i = m_Size; i < m_Bytes.size(); ++i)
            if (m_Bytes[i] != kGuardValue)
            {
                std::fprintf(stderr, "%s wrote %zu bytes past a destination of %zu bytes\n", operation, i - m_Size + 1, m_Size);
                std::abort();
            }
    }

private:
    size_t m_Size;
    std::vector<uint8_t> m_Bytes;
};

// Bytes a view of width x height with rowBytes reaches: every row but the last in full, then one row of pixels.
size_t ViewBytes(int width, int height, int rowBytes, TextureFormat format)
{
    if (width <= 0 || height <= 0)
        return 0;
    // The sums are 64-bit because height times rowBytes can exceed an int. For 4 x 3 pixels of 4
    // bytes with a rowBytes of 18 the result is 2 * 18 + 16 = 52, not 54. A short pitch can make
    // the sum negative: width 1 at 1 byte per pixel with rowBytes -1 and height 3 gives 2 * -1 + 1
    // = -1, which becomes 0 instead of a huge size_t.
    const int64_t pixelRow = (int64_t)width * GetBytesFromTextureFormat(format);
    return (size_t)std::max<int64_t>((int64_t)(height - 1) * rowBytes + pixelRow, 0);
}

void FuzzDecode(ImageFuzzInput& in)
{
    const TextureFormat format = (TextureFormat)in.Format();
    // Declarators are evaluated from left to right, so width takes its input before height. Passed
    // directly as call arguments, the order would be up to the compiler and a stored input could
    // change its meaning.
    const int width = in.Side(), height = in.Side();
    // The destination the caller describes, often smaller than what the format writes.
    const int destinationWidth = in.Side(), destinationHeight = in.Side();
    const bool orFill = in.Byte() & 1;
    const std::vector<uint8_t> source = in.Pixels(CalculateImageSize(width, height, format));
    // The output is counted at 4 bytes per pixel, so 5 x 3 gives 60. Negative sides are clamped
    // before the multiplication, since converted to size_t they would ask for an enormous buffer.
    const size_t destinationBytes = (size_t)std::max(destinationWidth, 0) * std::max(destinationHeight, 0) * 4;
    GuardedBuffer destination(destinationBytes, 0xEE);
    // An empty vector may return any pointer from data(), so the empty case is passed as an
    // explicit null.
    const uint8_t* sourceData = source.empty() ? nullptr : source.data();
    if (orFill)
        DecompressTextureFormatOrFill(format, width, height, sourceData, destinationWidth, destinationHeight, destination.Data());
    else
        DecompressTextureFormat(format, width, height, sourceData, destinationWidth, destinationHeight, destination.Data());
    // Both variants are reported under this name; the orFill byte of the input tells which one
    // ran.
    destination.Check("DecompressTextureFormat");
}

void FuzzBlit(ImageFuzzInput& in)
{
    // Formats stay within 0 to 11 here, while FuzzDecode takes whatever Format() yields.
    const TextureFormat sourceFormat = (TextureFormat)(in.Byte() % 12), destinationFormat = (TextureFormat)(in.Byte() % 12);
    const int sw = in.Side(), sh = in.Side(), dw = in.Side(), dh = in.Side();
    // Row padding of -2..5 bytes: short pitches must be refused.
    const int sourceRowBytes = sw * GetBytesFromTextureFormat(sourceFormat) + (int)(in.Byte() % 8) - 2;
    // For 4 pixels of 4 bytes the pitch runs from 14 (byte value 0) through the exact 16 (value 2)
    // to 21 (value 7).
    const int destinationRowBytes = dw * GetBytesFromTextureFormat(destinationFormat) + (int)(in.Byte() % 8) - 2;
    const ImageBlitMode mode = (ImageBlitMode)(in.Byte() % 4);
    std::vector<uint8_t> source = in.Pixels(ViewBytes(sw, sh, sourceRowBytes, sourceFormat));
    // ViewBytes leaves out the padding after the last row, so a blit that writes that padding too
    // runs into the guard.
    GuardedBuffer destination(ViewBytes(dw, dh, destinationRowBytes, destinationFormat));
    const ImageReference from(sw, sh, sourceRowBytes, sourceFormat, source.empty() ? nullptr : source.data());
    // Data() points at the guard band when the size is 0, so the size decides whether the view
    // gets a null pointer.
    const ImageReference to(dw, dh, destinationRowBytes, destinationFormat, destination.Size() ? destination.Data() : nullptr);
    to.BlitImage(from, mode);
    destination.Check("BlitImage");
}

void FuzzPixels(ImageFuzzInput& in)
{
    const TextureFormat format = (TextureFormat)in.Format();
    const int width = in.Side(), height = in.Side();
    const int wrap = in.Byte() % 3;
    const int x = in.Coordinate(), y = in.Coordinate(), bw = in.Coordinate(), bh = in.Coordinate();
    // The signed byte gives u about -3.5 to 3.4 and v about -4.4 to 4.4, so sampling also falls
    // well outside 0 to 1, where the wrap mode matters.
    const float u = (float)(int8_t)in.Byte() / 37.0F, v = (float)(int8_t)in.Byte() / 29.0F;
    // Chosen independently of bw * bh: a coordinate of 3 gives 12 colours where a 4 x 4 block has
    // 16, so SetImagePixels also meets arrays that do not fit the block.
    const int colorCount = std::max(in.Coordinate(), 0) * 4;
    const size_t size = CalculateImageSize(width, height, format);
    const std::vector<uint8_t> source = in.Pixels(size);
    const uint8_t* data = source.empty() ? nullptr : source.data();

    GetImagePixel(data, width, height, format, wrap, x, y);
    GetImagePixelBilinear(data, width, height, format, wrap, u, v);
    // Holds exactly the requested block, with negative sides counted as 0, so a GetImagePixels
    // that stores more than bw * bh colours leaves the allocation.
    std::vector<ColorRGBAf> colors((size_t)std::max(bw, 0) * std::max(bh, 0));
    GetImagePixels(data, width, height, format, x, y, bw, bh, colors.data());

    GuardedBuffer writable(size);
    // memcpy must not be given a null pointer even for 0 bytes, and an empty vector may return
    // one.
    if (size != 0)
        std::memcpy(writable.Data(), source.data(), size);
    std::vector<ColorRGBAf> written(colorCount, ColorRGBAf(0.25F, 0.5F, 0.75F, 1.0F));
    SetImagePixels(size ? writable.Data() : nullptr, width, height, format, x, y, bw, bh, colorCount, written.data());
    writable.Check("SetImagePixels");
    const ImageReference image(width, height, GetRowBytesFromWidthAndFormat(width, format), format,
                               size ? writable.Data() : nullptr);
    // Works on the bytes SetImagePixels has just changed. The check between the two calls keeps
    // damage by the first from being blamed on the second.
    SetImagePixel(image, x, y, wrap, ColorRGBAf(1.0F, 0.0F, 1.0F, 1.0F));
    writable.Check("SetImagePixel");
}

void FuzzBlocks(ImageFuzzInput& in)
{
    const TextureFormat format = (TextureFormat)in.Format();
    const int sw = in.Side(), sh = in.Side(), dw = in.Side(), dh = in.Side();
    const bool clear = in.Byte() & 1;
    const std::vector<uint8_t> source = in.Pixels(CalculateImageSize(sw, sh, format));
    GuardedBuffer destination(CalculateImageSize(dw, dh, format));
    CopyCompressedImageBlocks(format, source.empty() ? nullptr : source.data(), sw, sh,
                              destination.Size() ? destination.Data() : nullptr, dw, dh, clear);
    destination.Check("CopyCompressedImageBlocks");

    // DXT1 into a DXT5 image at least as high as the source.
    const std::vector<uint8_t> dxt1 = in.Pixels(CalculateImageSize(sw, sh, kTexFormatDXT1));
    // The conversion is given a destination width but no height, so the source height has to size
    // this buffer. Sized with dh, a taller source would overrun it and raise a false alarm. An 8 x
    // 8 image takes 32 bytes as DXT1 and 64 as DXT5.
    GuardedBuffer dxt5(CalculateImageSize(dw, std::max(sh, 0), kTexFormatDXT5));
    ConvertDXT1ToDXT5Blocks(dxt1.empty() ? nullptr : dxt1.data(), sw, sh, dxt5.Size() ? dxt5.Data() : nullptr, dw);
    dxt5.Check("ConvertDXT1ToDXT5Blocks");
}

void FuzzWholeImage(ImageFuzzInput& in)
{
    const TextureFormat format = (TextureFormat)(in.Byte() % 12);
    const int width = in.Side(), height = in.Side();
    const int x = in.Coordinate(), y = in.Coordinate(), cw = in.Coordinate(), ch = in.Coordinate();
    const int mask = in.Byte() % 4;
    const TextureFormat newFormat = (TextureFormat)(in.Byte() % 12);
    const int newWidth = in.Side(), newHeight = in.Side();
    const ImageBlitMode mode = (ImageBlitMode)(in.Byte() % 3);

    // The mip chain of an uncompressed image, built in place.
    const int bytesPerPixel = GetBytesFromTextureFormat(format);
    // Sized for all levels, while only level 0 is filled from the input; CreateMipMap writes the
    // smaller ones into the same buffer.
    GuardedBuffer chain(CalculateMipMapsSize(width, height, format));
    const std::vector<uint8_t> level0 = in.Pixels(CalculateImageSize(width, height, format));
    if (!level0.empty())
        std::memcpy(chain.Data(), level0.data(), level0.size());
    CreateMipMap(chain.Size() ? chain.Data() : nullptr, width, height, 1, bytesPerPixel, format);
    chain.Check("CreateMipMap");

    const int rowBytes = GetRowBytesFromWidthAndFormat(width, format);
    GuardedBuffer pixels(ViewBytes(width, height, rowBytes, format));
    // The two sizes can differ, as ViewBytes omits the padding of the last row; the smaller one
    // keeps the copy inside both buffers.
    if (!level0.empty() && pixels.Size() != 0)
        std::memcpy(pixels.Data(), level0.data(), std::min(level0.size(), pixels.Size()));
    const ImageReference image(width, height, rowBytes, format, pixels.Size() ? pixels.Data() : nullptr);
    const ImageReference part = ClipImage(image, x, y, cw, ch);
    FlipImageY(part);
    // The clip offsets are reused unclamped as the border sizes.
    PadImageBorder(image, x, y);
    ClearImage(part, ColorRGBA32(1, 2, 3, 4), mask);
    // One check serves four operations on the same pixels, so the message names them all.
    pixels.Check("ClipImage, FlipImageY, PadImageBorder or ClearImage");

    // The Image allocates its own pixels without a guard band, so from here on only the sanitizer
    // notices a write past the end.
    Image owned(width, height, format);
    owned.BlitImage(image);
    owned.ReformatImage(newWidth, newHeight, newFormat, mode);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The refusals are expected; keep them off the console.
    static const int kQuiet = AddLogEntryHandler([](const LogEntry&) { return false; });
    (void)kQuiet;
    ImageFuzzInput in(data, size);
    // The first byte picks the operation and the chosen function reads its parameters from what
    // follows, so the order of its reads is the format of the seeds.
    switch (in.Byte() % kImageFuzzOperationCount)
    {
    case kImageFuzzDecode: FuzzDecode(in); break;
    case kImageFuzzBlit: FuzzBlit(in); break;
    case kImageFuzzPixels: FuzzPixels(in); break;
    case kImageFuzzBlocks: FuzzBlocks(in); break;
    default: FuzzWholeImage(in); break;
    }
    // libFuzzer expects 0 here; a failure is signalled by aborting, not by the return value.
    return 0;
}
