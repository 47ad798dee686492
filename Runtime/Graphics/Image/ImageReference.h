// ImageReference: a view of a rectangle of uncompressed pixels that it does not own, and the blit
// that copies one view into another with format conversion and scaling.
#pragma once

#include "Runtime/Graphics/Image/TextureFormat.h"

#include <cstdint>

// The third argument of ImageReference::BlitImage: what happens when the two sizes differ.
enum ImageBlitMode
{
    kImageBlitCopy = 0,            // the first min(heights) rows, min(widths) pixels each; the rest stays
    kImageBlitPointScale = 1,      // the whole source onto the whole destination, point sampled
    kImageBlitBilinearScale = 2,   // the same, filtered when the formats are equal, else point sampled
};

class ImageReference
{
public:
    ImageReference() = default;
    // Keeps data only for a positive size, a format of 1-8 (Alpha8 .. RGB24Alt) and non-null data;
    // otherwise the reference has no data and every operation treats it as absent.
    ImageReference(int width, int height, int rowBytes, TextureFormat format, void* data);

    TextureFormat GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Image; }
    uint8_t* GetRowPtr(int row) const { return m_Image + (intptr_t)row * m_RowBytes; }

    // Copies source into this image, converting its format and scaling by mode; nothing happens
    // when either has no data.
    void BlitImage(const ImageReference& source, ImageBlitMode mode = kImageBlitCopy) const;

    // The validity test of references and images: a positive size and a format of 1-8.
    static bool IsValidImage(int width, int height, TextureFormat format);

protected:
    TextureFormat m_Format = (TextureFormat)0;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    uint8_t* m_Image = nullptr;
};
