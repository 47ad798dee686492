// PNG into texture pixels (8-bit ARGB, rows bottom first) over libpng's memory read callback.
//
// libpng reports errors by longjmp back into the function that called setjmp: there every object
// with a destructor is made before setjmp, so that nothing is skipped when it jumps.
#include "Runtime/Graphics/ImageConversion.h"

#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"

#include <png.h>

#include <cstring>

namespace
{
// The memory source: a request past the end is cut short (the rest zeroed), and the library's
// own checks decide what follows.
struct PngMemorySource
{
    const uint8_t* data;
    size_t size;
    size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    PngMemorySource& source = *static_cast<PngMemorySource*>(png_get_io_ptr(png));
    const size_t available = source.size - source.position;
    const size_t count = length < available ? length : available;
    std::memcpy(out, source.data + source.position, count);
    if (count < length)
        std::memset(out + count, 0, length - count);
    source.position += count;
}

void IgnoreWarning(png_structp, png_const_charp)
{
}

// What the decode keeps across the jump back: the row pointers into the texture.
struct PngReadState
{
    std::vector<png_bytep> rows;
};

// Reads the header, asks for 8-bit ARGB and fills the texture. Returns false on any problem; a
// library error jumps back to the caller's setjmp.
bool DecodeRows(png_structp png, png_infop info, Texture2D& texture, PngReadState& state)
{
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (bitDepth < 8)
        png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency)
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_swap_alpha(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency)
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    double fileGamma = 0.0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.0, fileGamma);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != (png_size_t)width * 4 || width > (png_uint_32)kMaxTextureDataSide ||
        height > (png_uint_32)kMaxTextureDataSide)
        return false;

    const int w = (int)width, h = (int)height;
    if (texture.GetDataWidth() != w || texture.GetDataHeight() != h ||
        texture.GetTextureFormat() != kTexFormatARGB32 || texture.GetImageCount() < 1 ||
        texture.GetRawImageData() == nullptr)
    {
        if (!texture.InitTexture(w, h, kTexFormatARGB32, texture.HasMipMap() ? kTextureInitMipMap : 0, 1))
            return false;
    }
    // The rows are written by the image's size: the texture must hold exactly that.
    ImageReference image;
    if (texture.GetDataWidth() != w || texture.GetDataHeight() != h ||
        texture.GetTextureFormat() != kTexFormatARGB32 || !texture.GetImageReference(&image, 0, 0))
        return false;
    state.rows.resize((size_t)h);
    for (int i = 0; i < h; ++i)
        state.rows[(size_t)i] = image.GetRowPtr(h - 1 - i);
    for (int pass = 0; pass < passes; ++pass)
        png_read_rows(png, state.rows.data(), nullptr, height);
    png_read_end(png, nullptr);
    return true;
}

} // namespace

bool LoadPNGIntoTexture(Texture2D& texture, const void* data, size_t size)
{
    if (data == nullptr || size <= 7 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, &IgnoreWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngMemorySource source{static_cast<const uint8_t*>(data), size, 0};
    PngReadState state;
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, &ReadFromMemory);
    const bool decoded = DecodeRows(png, info, texture, state);
    png_destroy_read_struct(&png, &info, nullptr);
    return decoded;
}
