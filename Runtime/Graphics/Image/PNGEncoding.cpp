// Image pixels into PNG bytes over libpng's write callbacks, and PNG files.
//
// libpng reports errors by longjmp back into the function that called setjmp: there every object
// with a destructor is made before setjmp, so that nothing is skipped when it jumps.
#include "Runtime/Graphics/Image/PNGEncoding.h"

#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Utilities/File.h"

#include <png.h>

namespace
{
void AppendToVector(png_structp png, png_bytep data, png_size_t length)
{
    std::vector<uint8_t>& out = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out.insert(out.end(), data, data + length);
}

void FlushNothing(png_structp)
{
}

// Writes the image (RGB24 or RGBA32) bottom data row first.
void WriteRows(png_structp png, png_infop info, const Image& image, std::vector<uint8_t>& out)
{
    const int colorType =
        image.GetFormat() == kTexFormatRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
    png_set_write_fn(png, &out, &AppendToVector, &FlushNothing);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, (png_uint_32)image.GetWidth(), (png_uint_32)image.GetHeight(), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = image.GetHeight() - 1; row >= 0; --row)
        png_write_row(png, image.GetRowPtr(row));
    png_write_end(png, info);
}
} // namespace

bool EncodeToPNG(const ImageReference& image, std::vector<uint8_t>& out)
{
    if (image.GetImageData() == nullptr)
        return false;
    const TextureFormat format = image.GetFormat() == kTexFormatRGB24 || image.GetFormat() == kTexFormatRGB565
                                     ? kTexFormatRGB24
                                     : kTexFormatRGBA32;
    Image converted(image.GetWidth(), image.GetHeight(), format);
    if (converted.GetImageData() == nullptr)
        return false;
    converted.BlitImage(image, kImageBlitCopy);
    const size_t sizeBefore = out.size();
    out.reserve(sizeBefore + 4096);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        out.resize(sizeBefore);
        return false;
    }
    WriteRows(png, info, converted, out);
    png_destroy_write_struct(&png, &info);
    return out.size() > sizeBefore;
}

bool EncodeToPNGFile(const ImageReference& image, const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!EncodeToPNG(image, bytes))
        return false;
    return WriteBytesToFile(bytes.data(), bytes.size(), path);
}
