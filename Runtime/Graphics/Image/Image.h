// Image: an ImageReference that owns its pixel buffer.
#pragma once

#include "Runtime/Graphics/Image/ImageReference.h"

#include <memory>

class Image : public ImageReference
{
public:
    Image() = default;
    // rowBytes = width x bytes per pixel; when the size and format pass the validity test, a
    // zeroed buffer of height x rowBytes plus one pixel, else no data.
    Image(int width, int height, TextureFormat format);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image() = default;

    // Gives the image a new size and format; the old pixels are blitted into the new buffer with
    // mode. Nothing happens when size and format are unchanged.
    void ReformatImage(int width, int height, TextureFormat format, ImageBlitMode mode = kImageBlitCopy);

    // Bytes of the owned buffer (0 without data).
    size_t GetBufferSize() const { return m_BufferSize; }

private:
    struct BufferDeleter
    {
        void operator()(uint8_t* p) const;
    };
    typedef std::unique_ptr<uint8_t, BufferDeleter> Buffer;
    // A zeroed buffer for an image of that size and format, or null when it fails the validity test.
    static Buffer AllocateBuffer(int width, int height, TextureFormat format, size_t* size);
    void Adopt(Buffer buffer, size_t size, int width, int height, TextureFormat format);

    Buffer m_Buffer;
    size_t m_BufferSize = 0;
};
