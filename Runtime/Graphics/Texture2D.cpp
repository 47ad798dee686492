// Texture2D: data, upload with its power-of-two copies, the pending-upload list, serialization and
// pixel access.
#include "Runtime/Graphics/Texture2D.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Image/ImagePixels.h"
#include "Runtime/Graphics/Image/TextureDecompression.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <thread>

// Holds a texture's pixels in one CPU buffer, image after image with each mip chain packed
// together, and sends them to the graphics device. InitTexture or a binary read fills the buffer;
// AwakeAfterLoad, Apply, Reload and the upload queue then lead to UploadTexture. A power-of-two
// texture goes up directly, while other sizes go up twice, stretched under textureID and padded
// under the unscaled ID. Pixel writes change only the CPU buffer until the next upload. An
// unreadable texture loses that buffer once uploaded, so code that touches pixels must first check
// that texData is there.
IMPLEMENT_CLASS(Texture2D)
IMPLEMENT_OBJECT_SERIALIZE(Texture2D)

namespace
{
// A batch of queued textures up to this many bytes is uploaded after the list's mutex is released.
const int64_t kUploadBatchBytesWithoutLock = 524288;

// Guards gUploadQueue. UploadQueuedTextures keeps it locked during a large batch, which makes
// loading threads wait in PrepareOnLoadingThread.
std::mutex gUploadQueueMutex;
std::vector<int> gUploadQueue; // instance IDs, resolved again on the main thread
bool gScreenReadbackAllowed = true;
// While this is null, ReadPixels uses its source coordinates without a screen offset.
Texture2D::ScreenOriginFunction gScreenOrigin = nullptr;

// GetPixel and GetPixelBilinear return this white after logging an error, so the value alone does
// not tell a failed read from a white pixel.
const ColorRGBAf kFailedReadColor(1.0F, 1.0F, 1.0F, 1.0F);

// A side of a mip level: never below 1, except for a texture whose side is 0 (it has no pixels).
int MipSide(int side, int mipLevel)
{
    // A side of 5 gives 5, 2, 1, 1 for levels 0 to 3. The shift is capped at 31 because shifting a
    // 32-bit int by 32 or more is undefined.
    return side <= 0 ? 0 : std::max(side >> std::min(mipLevel, 31), 1);
}

// Bytes of one image of width x height in format: its whole mip chain or its first level.
int64_t ImageBytes(int width, int height, TextureFormat format, bool mipMap)
{
    // The result is 64-bit so that callers can multiply it by an image count and compare the total
    // with INT_MAX before narrowing it.
    return mipMap ? CalculateMipMapsSize(width, height, format) : CalculateImageSize(width, height, format);
}

// The extra pixel at the end of the data of uncompressed formats.
size_t ExtraDataBytes(TextureFormat format)
{
    // This room is added by AllocateData but not counted in m_DataSize, so it is not serialized.
    return IsCompressedTextureFormat(format) ? 0 : (size_t)GetBytesFromTextureFormat(format);
}

std::string UndefinedImageMessage(const char* operation, int imageCount)
{
    return FormatString("%s called on an undefined image (valid values are 0 - %d", operation,
                        imageCount - 1);
}
} // namespace

Texture2D* CreateTexture2DObject(AwakeFromLoadMode awakeMode)
{
    return CreateObjectFromCode<Texture2D>(awakeMode);
}

// Tells how many mip levels down the source comes closest to the destination, by comparing the
// exponents of both sizes rounded up to powers of two. From 256 x 256 to 64 x 64 that is 8 - 6 =
// 2. The larger of the two axes decides, so 256 x 256 to 64 x 256 also gives 2, and a destination
// larger than the source gives 0. The result may lie past the source's last level, so callers
// clamp it.
int CalculateMipLevelForSize(int srcWidth, int srcHeight, int dstWidth, int dstHeight)
{
    auto levels = [](int side) { return HighestBit(NextPowerOfTwo((uint32_t)std::max(side, 1))); };
    return std::max({0, levels(srcWidth) - levels(dstWidth), levels(srcHeight) - levels(dstHeight)});
}

Texture2D::Texture2D(BaseAllocator* allocator, ObjectCreationMode mode) : Texture(allocator, mode)
{
    // The base constructor handles textureID; this second ID serves the padded copy of textures
    // whose sides are not powers of two.
    if (GfxDevice* device = GetGfxDevicePtr())
        unscaledTextureID = device->CreateTextureID();
}

Texture2D::~Texture2D()
{
    // DestroyTexture tests for a missing device itself, so a texture may outlive the device.
    DestroyTexture();
}

void Texture2D::Reset()
{
    Super::Reset();
    m_TextureSettings = TextureSettings();
}

// ---- Data ----

Texture2D::DataBuffer Texture2D::AllocateData(size_t bytes)
{
    // The extra pixel is sized by m_TextureFormat, so that member must already hold the new
    // buffer's format. At least one byte is requested because malloc(0) may return null, which
    // callers take for out of memory.
    return DataBuffer(
        static_cast<uint8_t*>(std::malloc(std::max<size_t>(bytes + ExtraDataBytes(m_TextureFormat), 1))));
}

// Frees the pixels and the device textures but keeps both ID numbers, the size and the format.
// Clearing the two uploaded flags makes the next UploadTexture send a full upload under the same
// IDs.
void Texture2D::DestroyTexture()
{
    texData.reset();
    m_DataSize = 0;
    GfxDevice* device = GetGfxDevicePtr();
    if (isUploaded)
    {
        if (device != nullptr)
            device->DeleteTexture(textureID);
        isUploaded = false;
    }
    if (isUnscaledUploaded)
    {
        if (device != nullptr)
            device->DeleteTexture(unscaledTextureID);
        isUnscaledUploaded = false;
    }
}

// Must run after every change of m_Width or m_Height, since uploads take their size from glWidth
// and glHeight. A 100 x 64 texture gets a device size of 128 x 64 and texels of 1/128 and 1/64.
// The tests for 0 avoid a division by zero.
void Texture2D::UpdateDeviceSize()
{
    isPowerOfTwo = IsPowerOfTwo((uint32_t)m_Width) && IsPowerOfTwo((uint32_t)m_Height);
    glWidth = (int)NextPowerOfTwo((uint32_t)m_Width);
    glHeight = (int)NextPowerOfTwo((uint32_t)m_Height);
    SetTexelSize(glWidth > 0 ? 1.0F / glWidth : 1.0F, glHeight > 0 ? 1.0F / glHeight : 1.0F);
}

// Checks and allocates before it touches the old state, so a false return leaves the texture as it
// was. Success changes only the CPU side; the caller still has to upload.
bool Texture2D::InitTexture(int width, int height, TextureFormat format, int flags, int imageCount)
{
    if (width < 0 || width > kMaxTextureDataSide || height < 0 || height > kMaxTextureDataSide)
    {
        ErrorStringTexture("Texture has out of range widht / height");
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorStringTexture("TextureFormat is invalid!");
        return false;
    }
    // Sizes beyond 32 bits are refused before anything changes.
    const bool mipMap = (flags & kTextureInitMipMap) != 0;
    // The 64-bit total is what makes the limit work: eight images of 268435456 bytes come to
    // 2147483648, one more than INT_MAX, and are refused, where a 32-bit product would wrap.
    const int64_t imageBytes = ImageBytes(width, height, format, mipMap);
    const int64_t total = imageBytes * imageCount;
    if (imageCount < 1 || imageBytes >= INT_MAX || total + (int64_t)ExtraDataBytes(format) > INT_MAX)
        return false;
    const TextureFormat oldFormat = m_TextureFormat;
    // Set only so that AllocateData sizes the extra pixel for the new format, then put back so
    // that a failed allocation changes nothing.
    m_TextureFormat = format;
    DataBuffer data = AllocateData((size_t)total);
    m_TextureFormat = oldFormat;
    if (data == nullptr)
        return false;
    // A new image starts transparent black: its pixels are read before anything writes them.
    std::memset(data.get(), 0, (size_t)total);

    // With kTextureInitKeepDevice the device textures and their uploaded flags survive, so the
    // next UploadTexture(false) is not a full upload. The old pixels are replaced either way.
    if ((flags & kTextureInitKeepDevice) == 0)
        DestroyTexture();
    texData = std::move(data);
    m_DataSize = (size_t)total;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_TextureDimension = kTexDim2D;
    m_MipMap = mipMap;
    m_ImageCount = imageCount;
    // The narrowing is lossless, because sizes of INT_MAX or more were refused above. This value
    // is also the stride between images in texData.
    m_CompleteImageSize = (int)imageBytes;
    UpdateDeviceSize();
    return true;
}

// Skips whole images first, then the levels before mipLevel. In a 4 x 4 RGBA32 texture with mip
// maps each image takes 64 + 16 + 4 = 84 bytes, so level 1 of image 1 starts at 84 + 64 = 148.
// Nothing is range-checked here; callers must validate both indices and make sure texData is
// present.
uint8_t* Texture2D::GetImageLevelData(int imageIndex, int mipLevel) const
{
    return texData.get() + (size_t)imageIndex * m_CompleteImageSize +
           CalculateMipLevelOffset(m_Width, m_Height, m_TextureFormat, mipLevel);
}

int Texture2D::CountMipmaps() const
{
    return m_MipMap ? CalculateMipCount(m_Width, m_Height, 1) : 1;
}

// May exceed CountMipmaps: 100 x 64 has 7 levels, but its device size of 128 x 64 has 8. Buffers
// for the device follow this count, reads from texData the other.
int Texture2D::CountGLMipmaps() const
{
    return m_MipMap ? CalculateMipCount(glWidth, glHeight, 1) : 1;
}

// On success, out points into texData rather than at a copy. Writes through it change the texture,
// and it must not be used after the buffer is replaced or released. Compressed formats give false,
// as their blocks cannot be addressed as rows of pixels.
bool Texture2D::GetImageReference(ImageReference* out, int imageIndex, int mipLevel)
{
    if (texData == nullptr || IsCompressedTextureFormat(m_TextureFormat) || imageIndex < 0 ||
        imageIndex >= m_ImageCount || mipLevel < 0 || mipLevel >= CountMipmaps() || m_Width <= 0 || m_Height <= 0)
        return false;
    const int width = MipSide(m_Width, mipLevel), height = MipSide(m_Height, mipLevel);
    *out = ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, m_TextureFormat),
                          m_TextureFormat, GetImageLevelData(imageIndex, mipLevel));
    return out->GetImageData() != nullptr;
}

// Regenerates the smaller levels of every image from its level 0, so anything written to those
// levels by hand is overwritten.
void Texture2D::RebuildMipMap()
{
    if (texData == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorStringTexture("Rebuilding mipmaps of compressed textures is not supported");
        return;
    }
    for (int i = 0; i < m_ImageCount; ++i)
        CreateMipMap(GetImageLevelData(i, 0), m_Width, m_Height, 1,
                     GetBytesFromTextureFormat(m_TextureFormat), m_TextureFormat);
}

// ---- Upload ----

void Texture2D::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // In these two modes a texture without pixels is an accepted state, so it returns before
    // UploadTexture would log an error.
    if ((mode == kDefaultAwakeFromLoad || mode == kInstantiateOrCreateFromCodeAwakeFromLoad) &&
        texData == nullptr)
        return;
    // The queue may have uploaded the texture before this call. A second upload would be wasted
    // work, and for an unreadable texture the pixels are already gone.
    if ((mode & kDidLoadThreaded) != 0 && isUploaded)
        return;
    UploadTexture(false);
}

// The buffer must be laid out for glWidth x glHeight with CountGLMipmaps levels, not for the data
// size. Sampling settings are applied again after each upload, separately for each ID.
void Texture2D::UploadImage(int id, const uint8_t* data, TextureFormat format, bool fullUpload)
{
    GetGfxDevice().UploadTexture2D(id, GetDimension(), data, glWidth, glHeight, format, CountGLMipmaps(),
                                   fullUpload ? 1 : 0, GetMasterTextureLimit(), m_LightmapFormat);
    m_TextureSettings.Apply(id, GetDimension(), m_MipMap);
}

// Uploads the whole buffer, in full when forceFull is set or the ID holds nothing yet. Without a
// device it returns before the release at the end, so even an unreadable texture keeps its pixels
// there.
void Texture2D::UploadTexture(bool forceFull)
{
    if (texData == nullptr)
    {
        ErrorStringTexture("No Texture memory available to upload");
        return;
    }
    // Nothing to give the device: no device (the data builder, tools) or an empty texture.
    if (GetGfxDevicePtr() == nullptr || m_Width <= 0 || m_Height <= 0 || m_ImageCount < 1)
        return;
    // CheckStoredImageData accepts a stored dimension of 1; it is turned into kTexDim2D here,
    // before anything is uploaded.
    if (m_TextureDimension == 1)
        m_TextureDimension = kTexDim2D;

    // Both copies are freed when this method returns, so the device has to take the bytes during
    // the upload call.
    DataBuffer scaled, padded;
    TextureFormat scaledFormat = m_TextureFormat;
    if (isPowerOfTwo)
        SetTexelSize(1.0F / m_Width, 1.0F / m_Height);
    else
        PrepareUploadImages(scaled, scaledFormat, padded);

    UploadImage(textureID, isPowerOfTwo ? texData.get() : scaled.get(), scaledFormat,
                forceFull || !isUploaded);
    isUploaded = true;
    if (!isPowerOfTwo)
    {
        // Read before the flag is set on the next line; the other way round, the first upload of
        // this ID would not be a full one.
        const bool fullUpload = forceFull || !isUnscaledUploaded;
        isUnscaledUploaded = true;
        UploadImage(GetUnscaledTextureID(), padded.get(), m_TextureFormat, fullUpload);
    }
    // An unreadable texture keeps no pixels after its first upload.
    if (!m_IsReadable)
    {
        // Width, height and format stay valid. From here on CheckPixelAccess fails, and Reload has
        // to go back to the disk for the pixels.
        texData.reset();
        m_DataSize = 0;
        m_CompleteImageSize = 0;
    }
}

// Builds two buffers of the device size with the same images and levels. For 100 x 64 both are 128
// x 64: scaled stretches the 100 columns over 128, while padded keeps them at their own size and
// leaves 28 to the padding. Compressed data is scaled as RGBA32, because resampling needs single
// pixels; the padded copy stays in the texture's own format.
void Texture2D::PrepareUploadImages(DataBuffer& scaled, TextureFormat& scaledFormat, DataBuffer& padded)
{
    scaledFormat = IsCompressedTextureFormat(m_TextureFormat) ? kTexFormatRGBA32 : m_TextureFormat;
    const int64_t scaledImage = ImageBytes(glWidth, glHeight, scaledFormat, m_MipMap);
    const int64_t paddedImage = ImageBytes(glWidth, glHeight, m_TextureFormat, m_MipMap);
    // Zeroed, so that nothing a copy leaves out reaches the device uninitialised.
    scaled.reset(static_cast<uint8_t*>(
        std::calloc((size_t)(scaledImage * m_ImageCount) + ExtraDataBytes(scaledFormat) + 1, 1)));
    padded.reset(static_cast<uint8_t*>(
        std::calloc((size_t)(paddedImage * m_ImageCount) + ExtraDataBytes(m_TextureFormat) + 1, 1)));
    if (scaled == nullptr || padded == nullptr)
        return;
    // Counts the levels of the device size, which can be one more than the data has. The
    // extraction clamps its source level to cover that.
    const int levels = CountGLMipmaps();
    for (int image = 0; image < m_ImageCount; ++image)
        for (int level = 0; level < levels; ++level)
        {
            ExtractMipLevel(scaled.get() + image * scaledImage, glWidth, glHeight, scaledFormat, image, level,
                            false);
            ExtractMipLevel(padded.get() + image * paddedImage, glWidth, glHeight, m_TextureFormat, image,
                            level, true);
        }
}

// Works out where the level lies in the target's mip chain and how large it is. The source level
// is not mipLevel itself: the extraction methods choose it from the destination's size.
void Texture2D::ExtractMipLevel(uint8_t* target, int targetWidth, int targetHeight,
                                TextureFormat targetFormat, int imageIndex, int mipLevel, bool pad) const
{
    if (targetWidth == 0 || targetHeight == 0)
        return;
    const int width = MipSide(targetWidth, mipLevel), height = MipSide(targetHeight, mipLevel);
    uint8_t* destination =
        target + CalculateMipLevelOffset(targetWidth, targetHeight, targetFormat, mipLevel);
    // Padding a compressed target copies blocks as they are, so nothing is decoded or encoded
    // again.
    if (pad && IsCompressedTextureFormat(targetFormat))
    {
        ExtractCompressedImage(destination, width, height, imageIndex);
        return;
    }
    const ImageReference reference(width, height, GetRowBytesFromWidthAndFormat(width, targetFormat),
                                   targetFormat, destination);
    ExtractImageInternal(reference, !pad, imageIndex);
}

// The public form scales to the size of the caller's image, whatever that is; only the padded
// upload copy goes without scaling.
bool Texture2D::ExtractImage(ImageReference* image, int imageIndex) const
{
    return image != nullptr && ExtractImageInternal(*image, true, imageIndex);
}

// Chooses the nearest source level, makes it readable as plain pixels and blits it. For a 100 x 64
// texture and a 64 x 32 destination, the exponents 7 - 6 and 6 - 5 both give level 1, so a 50 x 32
// source is stretched to 64 x 32.
bool Texture2D::ExtractImageInternal(const ImageReference& destination, bool scale, int imageIndex) const
{
    if (texData == nullptr)
    {
        ErrorStringTexture("Texture is not accessible.");
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount || m_Width <= 0 || m_Height <= 0)
        return false;
    // The clamp covers textures without mip maps, which use level 0 throughout, and device chains
    // longer than the data's: a 1 x 1 destination asks a 100 x 64 texture for level 7, but its
    // last is 6.
    const int level =
        std::min(CalculateMipLevelForSize(m_Width, m_Height, destination.GetWidth(), destination.GetHeight()),
                 CountMipmaps() - 1);
    const int width = MipSide(m_Width, level), height = MipSide(m_Height, level);
    const uint8_t* data = GetImageLevelData(imageIndex, level);

    // Declared outside the branch because source may refer to its pixels until the blit below is
    // done.
    Image decoded;
    ImageReference source;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        // Decoding needs room for whole 4 x 4 blocks, so a width of 50 becomes 52. ClipImage then
        // cuts the view back to 50, so that the extra columns are not scaled into the result.
        decoded = Image((width + 3) & ~3, (height + 3) & ~3, kTexFormatRGBA32);
        DecompressTextureFormatOrFill(m_TextureFormat, width, height, data, decoded.GetWidth(),
                                      decoded.GetHeight(), decoded.GetImageData());
        source = ClipImage(decoded, 0, 0, width, height);
    }
    else
        source = ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, m_TextureFormat),
                                m_TextureFormat, const_cast<uint8_t*>(data));

    if (scale)
        destination.BlitImage(source, kImageBlitBilinearScale);
    else
    {
        // The copy covers the smaller of source and destination on each axis; PadImageBorder gets
        // that extent so that it knows where the border begins.
        destination.BlitImage(source, kImageBlitCopy);
        PadImageBorder(destination, std::min(width, destination.GetWidth()),
                       std::min(height, destination.GetHeight()));
    }
    return true;
}

void Texture2D::ExtractCompressedImage(uint8_t* destination, int width, int height, int imageIndex) const
{
    if (texData == nullptr)
    {
        ErrorStringTexture("Texture data can not be accessed");
        return;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
        return;
    // The same choice of level as in ExtractImageInternal, so the padded and scaled copies draw on
    // matching source levels.
    const int level =
        std::min(CalculateMipLevelForSize(m_Width, m_Height, width, height), CountMipmaps() - 1);
    CopyCompressedImageBlocks(m_TextureFormat, GetImageLevelData(imageIndex, level), MipSide(m_Width, level),
                              MipSide(m_Height, level), destination, width, height, true);
}

void Texture2D::ApplyRebuildingMipmaps()
{
    // Has to come before the upload, which releases the pixels of an unreadable texture.
    RebuildMipMap();
    UploadTexture(false);
}

void Texture2D::ApplyKeepingMipmaps()
{
    UploadTexture(false);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    // Both flags must be set before the upload, since UploadTexture reads m_IsReadable to decide
    // whether to drop the pixels. madeUnreadable tells this case from a texture loaded as
    // unreadable: Reload leaves the first alone and reads the second from disk.
    if (makeNoLongerReadable)
    {
        m_IsReadable = false;
        madeUnreadable = true;
    }
    // Compressed textures keep their stored levels whatever updateMipmaps says, because
    // RebuildMipMap refuses them with an error.
    if (IsCompressedTextureFormat(m_TextureFormat) || !updateMipmaps)
        ApplyKeepingMipmaps();
    else
        ApplyRebuildingMipmaps();
}

void Texture2D::ApplySettings()
{
    m_TextureSettings.Apply(textureID, GetDimension(), HasMipMap());
    // The unscaled ID is touched only once it holds a texture, which happens just for sizes that
    // are not powers of two.
    if (isUnscaledUploaded)
        m_TextureSettings.Apply(GetUnscaledTextureID(), GetDimension(), HasMipMap());
    NotifyMipBiasChanged();
}

void Texture2D::Reload()
{
    if (madeUnreadable)
        return;
    // With pixels in memory the device textures are deleted and rebuilt from them. The uploaded
    // flags stay set, so forcing a full upload is what makes the device textures be created anew.
    if (texData != nullptr || m_IsReadable)
    {
        GfxDevice* device = GetGfxDevicePtr();
        if (device != nullptr && isUploaded)
            device->DeleteTexture(textureID);
        if (device != nullptr && isUnscaledUploaded)
            device->DeleteTexture(GetUnscaledTextureID());
        UploadTexture(true);
        return;
    }
    // The pixels are gone (an unreadable texture after its upload): read the object again.
    const TextureSettings settings = m_TextureSettings;
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->ReloadFromDisk(this);
    // Reading the object again overwrites its sampling settings with the stored ones, so the
    // values in use before are put back and sent to the device.
    m_TextureSettings = settings;
    ApplySettings();
}

// ---- The pending-upload list ----

void Texture2D::PrepareOnLoadingThread()
{
    {
        // The inner scope releases the mutex before the sleep, so that a waiting thread does not
        // hold up other loading threads or the main thread.
        std::lock_guard<std::mutex> lock(gUploadQueueMutex);
        gUploadQueue.push_back(GetInstanceID());
    }
    // Keeps the loading thread from flooding the main thread with uploads.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Swaps the queue out first, so textures queued during the uploads wait for the next call. IDs
// that no longer resolve to a texture are skipped.
void Texture2D::UploadQueuedTextures()
{
    std::unique_lock<std::mutex> lock(gUploadQueueMutex);
    std::vector<int> taken;
    taken.swap(gUploadQueue);
    // Adds one image's size per texture, not the size times its image count.
    int64_t bytes = 0;
    for (int id : taken)
        if (Texture2D* texture = dynamic_pptr_cast<Texture2D>(Object::IDToPointer(id)))
            bytes += texture->m_CompleteImageSize;
    // Two 256 x 256 RGBA32 textures without mip maps come to exactly 524288 bytes and still
    // release the mutex. Above that it stays locked to the end, which holds back loading threads.
    // In that case no code run by an upload on this thread may lock it again, since std::mutex is
    // not recursive.
    if (bytes <= kUploadBatchBytesWithoutLock)
        lock.unlock();
    // Resolved again by ID: an upload may run code that destroys another queued texture.
    for (int id : taken)
        if (Texture2D* texture = dynamic_pptr_cast<Texture2D>(Object::IDToPointer(id)))
            if (texture->texData != nullptr)
                texture->UploadTexture(false);
}

// A thread that holds this mutex must not call PrepareOnLoadingThread or UploadQueuedTextures,
// because both lock it.
std::mutex& Texture2D::GetUploadQueueMutex()
{
    return gUploadQueueMutex;
}

bool Texture2D::IsScreenReadbackAllowed()
{
    return gScreenReadbackAllowed;
}

// A one-way switch: no function here sets the flag back to true.
void Texture2D::DisallowScreenReadback()
{
    gScreenReadbackAllowed = false;
}

void Texture2D::SetScreenOriginFunction(ScreenOriginFunction function)
{
    gScreenOrigin = function;
}

// ---- Serialization ----

template <class TransferFunction> void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width", kNotEditableMask);
    transfer.Transfer(m_Height, "m_Height", kNotEditableMask);
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize", kNotEditableMask);
    // The enum passes through a 32-bit integer and is assigned back afterwards, so the same code
    // serves reading and writing.
    SInt32 format = m_TextureFormat;
    transfer.Transfer(format, "m_TextureFormat", kHideInEditorMask);
    m_TextureFormat = (TextureFormat)format;
    transfer.Transfer(m_MipMap, "m_MipMap", kNotEditableMask);
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", kNotEditableMask);
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount", kNotEditableMask);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", kHideInEditorMask);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    // Has to stay last: a binary read checks the image data against the size, format and image
    // count transferred above.
    TransferImageData(transfer);
}

template <class TransferFunction> void Texture2D::TransferImageData(TransferFunction& transfer)
{
    // A texture without pixels writes an empty array. The clamp to m_DataSize keeps the transfer
    // inside the buffer if the size fields and the allocation disagree.
    int64_t bytes = texData != nullptr ? (int64_t)m_CompleteImageSize * m_ImageCount : 0;
    bytes = std::clamp<int64_t>(bytes, 0, (int64_t)m_DataSize);
    transfer.TransferTypelessData((unsigned)bytes, texData.get(), "image data", kHideInEditorMask);
}

// Overload resolution prefers this non-template version when reading binary data. The stored size
// is checked against the fields already read before the old pixels are released and new memory is
// requested. It does not upload; AwakeAfterLoad or the queue does that later.
void Texture2D::TransferImageData(BinaryReadTransfer& transfer)
{
    SInt32 count = 0;
    if (!transfer.ReadArraySize(count))
        return;
    const std::string problem = CheckStoredImageData(count);
    if (!problem.empty())
    {
        transfer.Fail(
            FormatString("%s '%s': %s", GetClassName().c_str(), GetName(), problem.c_str()).c_str());
        return;
    }
    DestroyTexture();
    // AllocateData relies on m_TextureFormat, which Transfer has already read and the check above
    // has accepted.
    texData = AllocateData((size_t)count);
    if (texData == nullptr)
    {
        transfer.Fail("out of memory for the image data");
        return;
    }
    m_DataSize = (size_t)count;
    BinaryReadTransfer::ReadBytes(transfer, texData.get(), (size_t)count);
    transfer.Align();
    UpdateDeviceSize();
}

// Returns an empty string when the data fits, else the reason. The order matters: format and sides
// are checked first because ImageBytes computes from them. A 4 x 4 RGBA32 texture with mip maps
// and 2 images must state 84 bytes per image and hold exactly 168.
std::string Texture2D::CheckStoredImageData(SInt32 count) const
{
    if (!IsValidTextureFormat(m_TextureFormat))
        return FormatString("the texture format %d is invalid", (int)m_TextureFormat);
    if (m_Width < 0 || m_Width > kMaxTextureDataSide || m_Height < 0 || m_Height > kMaxTextureDataSide)
        return FormatString("the size %d x %d is out of range (0 to %d)", m_Width, m_Height,
                            kMaxTextureDataSide);
    if (m_ImageCount < 0)
        return FormatString("the image count %d is negative", m_ImageCount);
    // Zero images are accepted only when a side is 0 as well, so there are no pixels to miss.
    if (m_ImageCount == 0 && m_Width > 0 && m_Height > 0)
        return FormatString("it holds no image, but a size of %d x %d", m_Width, m_Height);
    if (m_TextureDimension < 0 || m_TextureDimension > kTexDim2D ||
        (m_ImageCount > 0 && m_TextureDimension == 0))
        return FormatString("the dimension %d is not a flat texture's", m_TextureDimension);
    const int64_t imageBytes = ImageBytes(m_Width, m_Height, m_TextureFormat, m_MipMap);
    if (m_CompleteImageSize != imageBytes)
        return FormatString("m_CompleteImageSize is %d, but %d x %d in format %d%s takes %lld bytes",
                            m_CompleteImageSize, m_Width, m_Height, (int)m_TextureFormat,
                            m_MipMap ? " with mip maps" : "", (long long)imageBytes);
    // Cannot overflow: imageBytes has just matched the 32-bit m_CompleteImageSize, and the image
    // count is a 32-bit value too.
    const int64_t total = imageBytes * m_ImageCount;
    if (total + (int64_t)ExtraDataBytes(m_TextureFormat) > INT_MAX)
        return FormatString("%d images of %lld bytes do not fit in 32 bits", m_ImageCount,
                            (long long)imageBytes);
    if (count != total)
        return FormatString("the image data holds %d bytes, %d images of %d bytes need %lld", (int)count,
                            m_ImageCount, m_CompleteImageSize, (long long)total);
    return CheckStoredShape();
}

// Adds no rule for a plain 2D texture; the empty string means no objection, as in
// CheckStoredImageData.
std::string Texture2D::CheckStoredShape() const
{
    return std::string();
}

// ---- Pixel access ----

bool Texture2D::CheckPixelAccess() const
{
    // The buffer decides, not m_IsReadable: an unreadable texture can still be accessed until its
    // upload drops the pixels. The flag only selects the message.
    if (texData != nullptr)
        return true;
    if (m_IsReadable)
        ErrorStringTexture(FormatString("Texture '%s' has no data", GetName()));
    else
        ErrorStringTexture(
            FormatString("Texture '%s' is not readable, the texture memory can not be accessed from "
                         "scripts. You can make the texture readable in the Texture Import Settings.",
                         GetName()));
    return false;
}

ColorRGBAf Texture2D::GetPixel(int imageIndex, int x, int y)
{
    if (!CheckPixelAccess())
        return kFailedReadColor;
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorStringTexture(UndefinedImageMessage("GetPixel", m_ImageCount));
        return kFailedReadColor;
    }
    // Reads level 0; x and y are passed on unchecked, together with the wrap mode.
    return ColorRGBAFromBytes(GetImagePixel(GetImageLevelData(imageIndex, 0), m_Width, m_Height,
                                            m_TextureFormat, m_TextureSettings.m_WrapMode, x, y));
}

ColorRGBAf Texture2D::GetPixelBilinear(int imageIndex, float u, float v)
{
    if (!CheckPixelAccess())
        return kFailedReadColor;
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorStringTexture(UndefinedImageMessage("GetPixelBilinear", m_ImageCount));
        return kFailedReadColor;
    }
    return GetImagePixelBilinear(GetImageLevelData(imageIndex, 0), m_Width, m_Height, m_TextureFormat,
                                 m_TextureSettings.m_WrapMode, u, v);
}

// Changes level 0 in the CPU buffer only. The smaller levels and the device texture keep the old
// color until Apply.
void Texture2D::SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color)
{
    if (!CheckPixelAccess())
        return;
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorStringTexture(UndefinedImageMessage("SetPixel", m_ImageCount));
        return;
    }
    ImageReference image;
    // GetImageReference also fails for compressed formats, so the branches below only sort out
    // which error to log.
    if (GetImageReference(&image, imageIndex, 0))
        SetImagePixel(image, x, y, m_TextureSettings.m_WrapMode, color);
    else if (IsCompressedTextureFormat(m_TextureFormat))
        ErrorStringTexture("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8");
    else
        ErrorStringTexture("Unable to retrieve image reference");
}

bool Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight, int mipLevel, ColorRGBAf* colors,
                          int imageIndex)
{
    // An empty block counts as success before any other check, even when the texture has no pixels
    // or the indices are invalid.
    if (blockWidth == 0 || blockHeight == 0)
        return true;
    if (!CheckPixelAccess())
        return false;
    if (mipLevel < 0 || mipLevel >= CountMipmaps())
    {
        ErrorStringTexture("Invalid mip level");
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorStringTexture(UndefinedImageMessage("GetPixels", m_ImageCount));
        return false;
    }
    return GetImagePixels(GetImageLevelData(imageIndex, mipLevel), MipSide(m_Width, mipLevel),
                          MipSide(m_Height, mipLevel), m_TextureFormat, x, y, blockWidth, blockHeight,
                          colors);
}

// Writes into one mip level, with x and y counted in that level's own pixels. To keep hand-written
// smaller levels, call Apply without updating mip maps, as rebuilding replaces them from level 0.
void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, int colorCount,
                          const ColorRGBAf* colors, int mipLevel, int imageIndex)
{
    if (blockWidth == 0 || blockHeight == 0)
        return;
    if (!CheckPixelAccess())
        return;
    if (mipLevel < 0 || mipLevel >= CountMipmaps())
    {
        ErrorStringTexture("Invalid mip level");
        return;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorStringTexture(UndefinedImageMessage("SetPixels", m_ImageCount));
        return;
    }
    SetImagePixels(GetImageLevelData(imageIndex, mipLevel), MipSide(m_Width, mipLevel),
                   MipSide(m_Height, mipLevel), m_TextureFormat, x, y, blockWidth, blockHeight, colorCount,
                   colors);
}

// Fills colors with one level of image 0, so the caller's array must have room for that level's
// width x height. Failures return false without a log message.
bool Texture2D::GetPixels32(int mipLevel, ColorRGBA32* colors)
{
    if (colors == nullptr)
        return false;
    ImageReference level;
    if (GetImageReference(&level, 0, mipLevel))
    {
        // Wraps the caller's array as an RGBA32 image, so that the blit converts the format while
        // it writes.
        const ImageReference out(level.GetWidth(), level.GetHeight(), level.GetWidth() * 4, kTexFormatRGBA32,
                                 colors);
        out.BlitImage(level);
        return true;
    }
    if (texData == nullptr || !IsCompressedTextureFormat(m_TextureFormat) || m_ImageCount < 1 ||
        mipLevel < 0 || mipLevel >= CountMipmaps() || m_Width <= 0 || m_Height <= 0)
        return false;
    // The level is decoded at no less than the format's minimum size; what the caller gets is the
    // level's own width x height.
    const int width = MipSide(m_Width, mipLevel), height = MipSide(m_Height, mipLevel);
    const int minimum = GetTextureFormatMinimumSize(m_TextureFormat);
    const uint8_t* data = GetImageLevelData(0, mipLevel);
    // When both sides are multiples of the minimum, the decoded size equals the level's size and
    // the result can go straight into the caller's array.
    if (width % minimum == 0 && height % minimum == 0)
    {
        DecompressTextureFormatOrFill(m_TextureFormat, width, height, data, width, height, colors);
        return true;
    }
    // Rounds up to a multiple of the minimum: with a minimum of 4, a side of 2 becomes 4 and a
    // side of 6 becomes 8. A 6 x 6 level thus decodes to 64 pixels while the caller's array need
    // only hold 36, hence the separate image.
    const int decodedWidth = (std::max(width, minimum) + minimum - 1) / minimum * minimum;
    const int decodedHeight = (std::max(height, minimum) + minimum - 1) / minimum * minimum;
    Image decoded(decodedWidth, decodedHeight, kTexFormatRGBA32);
    DecompressTextureFormatOrFill(m_TextureFormat, std::max(width, minimum), std::max(height, minimum), data,
                                  decodedWidth, decodedHeight, decoded.GetImageData());
    const ImageReference out(width, height, width * 4, kTexFormatRGBA32, colors);
    out.BlitImage(decoded);
    return true;
}

// Copies a rectangle of the active render target into level 0 of the CPU buffer. The device
// texture does not change until Apply.
void Texture2D::ReadPixels(int imageIndex, float srcX, float srcY, int width, int height, int destX,
                           int destY, bool flip, bool rebuildMips)
{
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorStringTexture(FormatString("ReadPixels called on undefined image %d (valid values are 0 - %d",
                                        imageIndex, m_ImageCount - 1));
        return;
    }
    if (m_TextureFormat != kTexFormatARGB32 && m_TextureFormat != kTexFormatRGB24)
    {
        ErrorStringTexture("Unsupported image format - the texture needs to be ARGB32 or RGB24");
        return;
    }
    ImageReference image;
    if (!GetImageReference(&image, imageIndex, 0))
    {
        ErrorStringTexture("Unable to retrieve image reference");
        return;
    }
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    // On the screen (no render texture active) the rectangle is relative to the window's origin.
    if (device->GetActiveRenderColorSurface() == nullptr && gScreenOrigin != nullptr)
    {
        float originX = 0.0F, originY = 0.0F;
        gScreenOrigin(&originX, &originY);
        srcX += originX;
        srcY += originY;
    }
    // Written as negated comparisons so that NaN is rejected as well. The bound also keeps the
    // later casts to int in range.
    if (!(std::fabs(srcX) < 1e9F) || !(std::fabs(srcY) < 1e9F))
        return;
    // A negative offset shortens the rectangle and becomes 0, on the screen and in the texture alike
    // (a negative destination would write before the texture's data).
    int64_t x = (int64_t)srcX, y = (int64_t)srcY, w = width, h = height, toX = destX, toY = destY;
    // With srcX -10, destX 0 and a width of 50, x becomes 0 and w becomes 40.
    for (int64_t* offset : {&x, &toX})
        if (*offset < 0)
        {
            w += *offset;
            *offset = 0;
        }
    for (int64_t* offset : {&y, &toY})
        if (*offset < 0)
        {
            h += *offset;
            *offset = 0;
        }
    // Cuts the rectangle at the texture's far edges: in a texture 64 wide, a destX of 40 leaves at
    // most 24 columns.
    w = std::min<int64_t>(w, GetDataWidth() - toX);
    h = std::min<int64_t>(h, GetDataHeight() - toY);
    if (w <= 0 || h <= 0)
        return;
    device->ReadbackImage(image, (int)x, (int)y, (int)w, (int)h, (int)toX, (int)toY);
    // Flips only the rectangle just written; pixels around it keep their place.
    if (flip)
        FlipImageY(ClipImage(image, (int)toX, (int)toY, (int)w, (int)h));
    if (rebuildMips && m_MipMap)
        RebuildMipMap();
}

bool Texture2D::EncodeToPNG(std::vector<uint8_t>& out)
{
    if (m_TextureFormat != kTexFormatARGB32 && m_TextureFormat != kTexFormatRGB24)
    {
        ErrorStringTexture("Unsupported image format - the texture needs to be ARGB32 or RGB24");
        return false;
    }
    ImageReference image;
    if (!GetImageReference(&image, 0, 0))
    {
        ErrorStringTexture("Unable to retrieve image reference");
        return false;
    }
    // The leading :: selects the free function; inside this method the plain name would find the
    // member instead.
    if (!::EncodeToPNG(image, out))
    {
        ErrorStringTexture("Failed to encode to PNG");
        return false;
    }
    return true;
}

// Does not keep the old picture: InitTexture replaces it with a single zeroed image and deletes
// the device textures. The caller has to write new pixels and call Apply. If InitTexture refuses
// the size, the old texture stays as it was.
bool Texture2D::Resize(int width, int height, TextureFormat format, bool mipmap)
{
    if (!m_IsReadable)
    {
        ErrorStringTexture("Texture is not readable.");
        return false;
    }
    if (IsCompressedTextureFormat(format))
    {
        ErrorStringTexture("Can't resize to a compressed texture format");
        return false;
    }
    return InitTexture(width, height, format, mipmap ? kTextureInitMipMap : 0, 1);
}
