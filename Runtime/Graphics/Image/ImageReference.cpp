// ImageReference: validity of views, their description to the imaging layer, and the blit.
#include "Runtime/Graphics/Image/ImageReference.h"

#include "Platform/Imaging/Blitter.h"
#include "Runtime/Graphics/Image/ImageSurface.h"

// Decides which views hold usable pixels and describes them to the imaging layer for blitting. The
// constructor keeps the data pointer only if IsValidImage accepts the size and format, so
// BlitImage need only test for null before it turns both views into surfaces. The channel masks
// apply to the pixel read as a little-endian number: ARGB32 stores alpha in its first byte, hence
// the alpha mask 0x000000FF.
Imaging::PixelFormat GetImagingPixelFormat(TextureFormat format)
{
    Imaging::PixelFormat f;
    switch (format)
    {
    case kTexFormatAlpha8:
        f.bitsPerPixel = 8;
        f.alphaMask = 0xFF;
        break;
    case kTexFormatARGB4444:
        f.bitsPerPixel = 16;
        f.redMask = 0x0F00;
        f.greenMask = 0x00F0;
        f.blueMask = 0x000F;
        f.alphaMask = 0xF000;
        break;
    case kTexFormatRGB24:
    case kTexFormatRGB24Alt:
        f.bitsPerPixel = 24;
        f.redMask = 0x0000FF;
        f.greenMask = 0x00FF00;
        f.blueMask = 0xFF0000;
        break;
    case kTexFormatRGBA32:
        f.bitsPerPixel = 32;
        f.redMask = 0x000000FF;
        f.greenMask = 0x0000FF00;
        f.blueMask = 0x00FF0000;
        f.alphaMask = 0xFF000000;
        break;
    case kTexFormatARGB32:
        f.bitsPerPixel = 32;
        f.redMask = 0x0000FF00;
        f.greenMask = 0x00FF0000;
        f.blueMask = 0xFF000000;
        f.alphaMask = 0x000000FF;
        break;
    case kTexFormatARGBFloat:
        f.bitsPerPixel = 128;
        f.isFloat = true;
        break;
    case kTexFormatRGB565:
        f.bitsPerPixel = 16;
        f.redMask = 0xF800;
        f.greenMask = 0x07E0;
        f.blueMask = 0x001F;
        break;
    default:
        break;
    }
    return f;
}

Imaging::Surface DescribeImageSurface(const ImageReference& image)
{
    Imaging::Surface s;
    s.width = image.GetWidth();
    s.height = image.GetHeight();
    // The pitch is the view's row size, not width times pixel size, so a view of part of a larger
    // image steps correctly.
    s.pitch = image.GetRowBytes();
    s.format = GetImagingPixelFormat(image.GetFormat());
    s.data = image.GetImageData();
    return s;
}

bool ImageReference::IsValidImage(int width, int height, TextureFormat format)
{
    // Relies on the enum order: the accepted formats must stay numbered without gaps from Alpha8
    // to RGB24Alt.
    return width > 0 && height > 0 && format >= kTexFormatAlpha8 && format <= kTexFormatRGB24Alt;
}

ImageReference::ImageReference(int width, int height, int rowBytes, TextureFormat format, void* data)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes)
{
    // Size and format are stored even when the data is refused, so a positive width does not prove
    // that there are pixels.
    if (IsValidImage(width, height, format) && data != nullptr)
        m_Image = static_cast<uint8_t*>(data);
}

void ImageReference::BlitImage(const ImageReference& source, ImageBlitMode mode) const
{
    if (m_Image == nullptr || source.m_Image == nullptr)
        return;
    // The cast passes the number through, so the values of ImageBlitMode must match those of
    // Imaging::BlitMode.
    Imaging::Blit(DescribeImageSurface(*this), DescribeImageSurface(source), (Imaging::BlitMode)mode);
}
