// Texture2D: the texture that carries its own pixels (class 28): its image data in system memory,
// the scaled and padded power-of-two copies a non-power-of-two texture uploads, mip maps, the
// pending-upload list of textures read on the loading thread, its serialized form, and the pixel
// operations scripts use. Cubemap and Texture3D derive from it.
#pragma once

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ImageReference;

// Flags of Texture2D::InitTexture.
enum
{
    kTextureInitMipMap = 1,     // the data holds full mip chains
    kTextureInitKeepDevice = 4, // the device textures stay (the old pixels are freed either way)
};

// An error attributed to the texture whose member reports it.
#define ErrorStringTexture(msg) ReportLogEntryString((msg), 0, __FILE__, __LINE__, kError, GetInstanceID())

// The largest side InitTexture accepts.
constexpr int kMaxTextureDataSide = 10000;

class Texture2D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture2D, Texture)
    DECLARE_OBJECT_SERIALIZE(Texture2D)
  public:
    Texture2D(BaseAllocator* allocator, ObjectCreationMode mode);
    // Frees the data and deletes both device textures.
    ~Texture2D() override;

    // ---- Object. ----
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Queues the texture for upload by the main thread (UploadQueuedTextures).
    void PrepareOnLoadingThread() override;
    void Reset() override;
    int GetMemoryFootprint() const override { return (int)sizeof(*this); }

    // ---- Texture. ----
    int GetDimension() const override { return m_TextureDimension; }
    // Image imageIndex scaled to the reference's size.
    bool ExtractImage(ImageReference* image, int imageIndex = 0) const override;
    int GetUnscaledTextureID() const override { return isUnscaledUploaded ? unscaledTextureID : textureID; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetGLWidth() const override { return glWidth; }
    int GetGLHeight() const override { return glHeight; }
    bool HasMipMap() const override { return m_MipMap; }
    void ApplySettings() override;
    void Reload() override;

    // ---- Texture2D's own operations, in slot order. ----
    // Uploads the data (its power-of-two copies when needed); forceFull re-creates the device texture.
    virtual void UploadTexture(bool forceFull);
    // New data of width x height in format, imageCount images, uninitialised. Refuses (logging why)
    // sides above 10000 or below 0 and invalid formats, and (silently) sizes beyond 32 bits; the
    // texture is unchanged then.
    virtual bool InitTexture(int width, int height, TextureFormat format, int flags = 0, int imageCount = 1);
    // Rebuilds the mip levels from level 0, then uploads.
    virtual void ApplyRebuildingMipmaps();
    // Uploads as it is.
    virtual void ApplyKeepingMipmaps();

    // ---- Data. ----
    // Every image's levels made from its level 0 again (uncompressed formats).
    void RebuildMipMap();
    // A view of one mip level of one image; false without data or for a compressed format.
    bool GetImageReference(ImageReference* out, int imageIndex = 0, int mipLevel = 0);
    int CountMipmaps() const;
    int CountGLMipmaps() const;
    TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    // The image data (null once an unreadable texture was uploaded) and its byte count.
    uint8_t* GetRawImageData() { return texData.get(); }
    const uint8_t* GetRawImageData() const { return texData.get(); }
    size_t GetRawImageDataSize() const { return texData ? m_DataSize : 0; }
    int GetUnscaledTextureIDValue() const { return unscaledTextureID; }
    bool IsUploaded() const { return isUploaded; }
    bool IsUnscaledUploaded() const { return isUnscaledUploaded; }

    bool GetIsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetReadAllowed() const { return m_ReadAllowed; }
    void SetReadAllowed(bool allowed) { m_ReadAllowed = allowed; }
    // The script's Apply: makeNoLongerReadable drops the data at the upload for good.
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);

    // ---- Pixel access (no upload; scripts call Apply). Image indices are faces or slices. ----
    ColorRGBAf GetPixel(int imageIndex, int x, int y);
    ColorRGBAf GetPixelBilinear(int imageIndex, float u, float v);
    void SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color);
    bool GetPixels(int x, int y, int blockWidth, int blockHeight, int mipLevel, ColorRGBAf* colors,
                   int imageIndex = 0);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, int colorCount, const ColorRGBAf* colors,
                   int mipLevel = 0, int imageIndex = 0);
    // Level mipLevel of image 0 as RGBA32 colours (width x height of that level).
    bool GetPixels32(int mipLevel, ColorRGBA32* colors);
    // The rectangle of the current render target into image imageIndex at (destX, destY).
    // On the screen, the source rectangle is relative to the window's origin (truncated after the move).
    void ReadPixels(int imageIndex, float srcX, float srcY, int width, int height, int destX, int destY,
                    bool flip, bool rebuildMips);
    // Image 0, level 0 as a PNG file (ARGB32 and RGB24 textures).
    bool EncodeToPNG(std::vector<uint8_t>& out);
    bool Resize(int width, int height, TextureFormat format, bool mipmap);

    // ---- The pending-upload list (textures read on the loading thread). ----
    // Main thread: uploads every texture queued so far; a batch of more than 512 KiB keeps the
    // list's mutex until all are uploaded.
    static void UploadQueuedTextures();
    // The list's mutex (for tests that watch when it is held).
    static std::mutex& GetUploadQueueMutex();

    // Whether scripts may read the screen back into a texture; cleared for good once a download
    // without a valid cross-domain policy became a texture.
    static bool IsScreenReadbackAllowed();
    static void DisallowScreenReadback();
    // Where the screen's window rectangle starts, for ReadPixels from the screen: installed by whoever
    // owns the window rectangle; (0, 0) without.
    typedef void (*ScreenOriginFunction)(float* x, float* y);
    static void SetScreenOriginFunction(ScreenOriginFunction function);

  protected:
    // The data of imageIndex's mip level (no bounds check beyond the image count).
    uint8_t* GetImageLevelData(int imageIndex, int mipLevel) const;
    // Frees the data and deletes the device textures.
    void DestroyTexture();
    // Why the stored shape cannot be used, or "" (subclasses add their own rules).
    virtual std::string CheckStoredShape() const;
    // Recomputes the device size, texel size and the power-of-two flag from m_Width and m_Height.
    void UpdateDeviceSize();

    struct FreeDeleter
    {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    typedef std::unique_ptr<uint8_t, FreeDeleter> DataBuffer;
    // malloc'ed data of bytes plus the extra pixel of uncompressed formats; null when it fails.
    DataBuffer AllocateData(size_t bytes);

    DataBuffer texData;
    size_t m_DataSize = 0; // the bytes texData holds, the extra pixel not counted
    int m_Width = 0;
    int m_Height = 0;
    TextureFormat m_TextureFormat = kTexFormatARGB32;
    int m_CompleteImageSize = 0;
    int unscaledTextureID = 0;
    int m_ImageCount = 0;
    int m_TextureDimension = 0;
    int glWidth = 0;
    int glHeight = 0;
    bool m_MipMap = false;
    bool isPowerOfTwo = true;
    bool isUploaded = false;
    bool isUnscaledUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool madeUnreadable = false;

  private:
    template <class TransferFunction> void TransferImageData(TransferFunction& transfer);
    void TransferImageData(BinaryReadTransfer& transfer);
    // A stored "image data" of count bytes: why it does not fit the stored fields, or "".
    std::string CheckStoredImageData(SInt32 count) const;
    // Fills the scaled and padded power-of-two copies of a non-power-of-two texture.
    void PrepareUploadImages(DataBuffer& scaled, TextureFormat& scaledFormat, DataBuffer& padded);
    void ExtractMipLevel(uint8_t* target, int targetWidth, int targetHeight, TextureFormat targetFormat,
                         int imageIndex, int mipLevel, bool pad) const;
    bool ExtractImageInternal(const ImageReference& destination, bool scale, int imageIndex) const;
    void ExtractCompressedImage(uint8_t* destination, int width, int height, int imageIndex) const;
    // The pixel access check: logs why there is no data.
    bool CheckPixelAccess() const;
    void UploadImage(int id, const uint8_t* data, TextureFormat format, bool fullUpload);
};

// A Texture2D made in code: allocated, given an instance ID, Reset, then AwakeAfterLoad (awakeMode).
Texture2D* CreateTexture2DObject(AwakeFromLoadMode awakeMode = kInstantiateOrCreateFromCodeAwakeFromLoad);

// The mip level of a source of srcWidth x srcHeight whose size best matches the destination.
int CalculateMipLevelForSize(int srcWidth, int srcHeight, int dstWidth, int dstHeight);
