// Image: allocation of owned pixel buffers and reformatting.
#include "Runtime/Graphics/Image/Image.h"

#include "Runtime/Utilities/Allocator.h"

#include <climits>
#include <cstring>
#include <utility>

namespace
{
// width x bytes per pixel, held in the 32-bit field even for sides no buffer is made for.
int RowBytesOf(int width, TextureFormat format)
{
    const int64_t rowBytes = (int64_t)width * GetBytesFromTextureFormat(format);
    return rowBytes > INT_MAX ? INT_MAX : (rowBytes < INT_MIN ? INT_MIN : (int)rowBytes);
}
} // namespace

void Image::BufferDeleter::operator()(uint8_t* p) const { GetDefaultAllocator().Deallocate(p); }

Image::Buffer Image::AllocateBuffer(int width, int height, TextureFormat format, size_t* size)
{
    *size = 0;
    if (!IsValidImage(width, height, format))
        return Buffer();
    const int64_t bytesPerPixel = GetBytesFromTextureFormat(format);
    const int64_t rowBytes = width * bytesPerPixel;
    // rowBytes is a 32-bit field: longer rows get no buffer.
    if (rowBytes >= INT_MAX)
        return Buffer();
    // One pixel more than the image, as readers of the last pixel may touch a whole word.
    const int64_t bytes = rowBytes * height + bytesPerPixel;
    void* memory = GetDefaultAllocator().Allocate((size_t)bytes);
    if (memory == nullptr)
        return Buffer();
    std::memset(memory, 0, (size_t)bytes);
    *size = (size_t)bytes;
    return Buffer(static_cast<uint8_t*>(memory));
}

void Image::Adopt(Buffer buffer, size_t size, int width, int height, TextureFormat format)
{
    m_Buffer = std::move(buffer);
    m_BufferSize = size;
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = RowBytesOf(width, format);
    m_Image = m_Buffer.get();
}

Image::Image(int width, int height, TextureFormat format)
{
    size_t size;
    Buffer buffer = AllocateBuffer(width, height, format, &size);
    Adopt(std::move(buffer), size, width, height, format);
}

Image::Image(Image&& other) noexcept : ImageReference(other)
{
    m_Buffer = std::move(other.m_Buffer);
    m_BufferSize = std::exchange(other.m_BufferSize, 0);
    other.m_Image = nullptr;
}

Image& Image::operator=(Image&& other) noexcept
{
    if (this != &other)
    {
        static_cast<ImageReference&>(*this) = other;
        m_Buffer = std::move(other.m_Buffer);
        m_BufferSize = std::exchange(other.m_BufferSize, 0);
        other.m_Image = nullptr;
    }
    return *this;
}

void Image::ReformatImage(int width, int height, TextureFormat format, ImageBlitMode mode)
{
    if (width == m_Width && height == m_Height && format == m_Format)
        return;
    size_t size;
    Buffer buffer = AllocateBuffer(width, height, format, &size);
    const ImageReference reformatted(width, height, RowBytesOf(width, format), format, buffer.get());
    reformatted.BlitImage(*this, mode);
    Adopt(std::move(buffer), size, width, height, format);
}
