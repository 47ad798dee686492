// Fuzz entry of the texture readers. Mode byte 0: the rest is an image file in memory, loaded with
// LoadMemoryBufferIntoTexture (JPEG, PNG or the placeholder) and encoded to PNG again, which must
// load back at the same size. Modes 1-3: the rest is the stored form of a flat, cube or volume
// texture, read and then used as the player would: uploaded (with the power-of-two copies of
// flat textures) to a device that reads every byte it is given, read as 32-bit colours level by
// level and scaled into a small image. Modes 4-6: a procedural texture (its baked pixels uploaded and
// reloaded), lightmap settings (the cache rebuilt and every index looked up) and a generator
// package, each read and written again. The input is copied into a block of exactly its size, so
// AddressSanitizer reports any read past it.
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/SubstanceArchive.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "fuzz/Texture/TextureFuzzInput.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Reads every byte of every upload, so that a short buffer is an AddressSanitizer report.
class ReadingDevice : public GfxDeviceRecording
{
  public:
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                         TextureFormat format, int mipCount, uint8_t uploadFlags, int skipMipLevels,
                         int lightmapFormat) override
    {
        Touch(data, (size_t)CalculateMipLevelOffset(width, height, format, mipCount));
        GfxDeviceRecording::UploadTexture2D(texture, dimension, data, width, height, format, mipCount, uploadFlags,
                                            skipMipLevels, lightmapFormat);
    }
    void UploadTextureCube(TextureID texture, const uint8_t* data, int faceDataSize, int size, TextureFormat format,
                           int mipCount) override
    {
        Touch(data, (size_t)faceDataSize * 6);
        GfxDeviceRecording::UploadTextureCube(texture, data, faceDataSize, size, format, mipCount);
    }
    void UploadTexture3D(TextureID texture, const uint8_t* data, int width, int height, int depth,
                         TextureFormat format, int mipCount, uint8_t uploadFlags) override
    {
        size_t bytes = 0;
        for (int level = 0; level < mipCount; ++level)
            bytes += (size_t)CalculateImageSize(std::max(width >> level, 1), std::max(height >> level, 1), format) *
                     std::max(depth >> level, 1);
        Touch(data, bytes);
        GfxDeviceRecording::UploadTexture3D(texture, data, width, height, depth, format, mipCount, uploadFlags);
    }
    uint32_t sum = 0;

  private:
    void Touch(const uint8_t* data, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            sum += data[i];
    }
};

void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    if (!ObjectIsClassRegistered(Cubemap::GetClassIDStatic()))
        Cubemap::RegisterClass(); // and Texture2D, Texture below it
    if (!ObjectIsClassRegistered(Texture3D::GetClassIDStatic()))
        Texture3D::RegisterClass();
    if (!ObjectIsClassRegistered(ProceduralTexture::GetClassIDStatic()))
        ProceduralTexture::RegisterClass();
    if (!ObjectIsClassRegistered(LightmapSettings::GetClassIDStatic()))
        LightmapSettings::RegisterClass();
    if (!ObjectIsClassRegistered(SubstanceArchive::GetClassIDStatic()))
        SubstanceArchive::RegisterClass();
    GetGraphicsCaps().hasCubemaps = true;
    GetGraphicsCaps().has3DTextures = true;
    SetGfxDevice(std::make_unique<ReadingDevice>());
    // The stored-data refusals are expected here; keep them off the console.
    AddLogEntryHandler([](const LogEntry&) { return false; });
}

void LoadImageFile(const uint8_t* data, size_t size)
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    LoadMemoryBufferIntoTexture(*texture, data, size);
    std::vector<uint8_t> png;
    if (!texture->EncodeToPNG(png))
        std::abort(); // the placeholder and both decoders' formats encode
    Texture2D* again = CreateObjectFromCode<Texture2D>();
    if (!LoadPNGIntoTexture(*again, png.data(), png.size()) || again->GetDataWidth() != texture->GetDataWidth() ||
        again->GetDataHeight() != texture->GetDataHeight())
        std::abort();
    DestroyObject(again);
    DestroyObject(texture);
}

void WriteAgain(Object& object)
{
    std::vector<uint8_t> again;
    BinaryWriteTransfer writer(again);
    object.VirtualRedirectTransfer(writer);
    writer.Flush();
}

void UseStoredTexture(Texture2D& texture)
{
    texture.AwakeAfterLoad(kDidLoadFromDisk);
    for (int level = 0; level < texture.CountMipmaps(); ++level)
    {
        const int width = std::max(texture.GetDataWidth() >> level, 1), height = std::max(texture.GetDataHeight() >> level, 1);
        if ((int64_t)width * height > (1 << 22))
            break;
        std::vector<ColorRGBA32> colors((size_t)width * height);
        texture.GetPixels32(level, colors.data());
    }
    Image small(8, 4, kTexFormatRGBA32);
    ImageReference reference = small;
    for (int image = 0; image < texture.GetImageCount() && image < 8; ++image)
    {
        texture.ExtractImage(&reference, image);
        texture.GetPixel(image, 1, 1);
        texture.GetPixelBilinear(image, 0.3F, 0.7F);
    }
    WriteAgain(texture);
}

void UseStoredObject(uint8_t mode, Object& object)
{
    object.AwakeAfterLoad(kDidLoadFromDisk);
    if (mode == kTextureFuzzStoredProcedural)
        static_cast<ProceduralTexture&>(object).Reload();
    if (mode == kTextureFuzzStoredLightmaps)
    {
        LightmapSettings& settings = static_cast<LightmapSettings&>(object);
        for (int index = -1; index <= 256; ++index)
            (void)settings.GetLightmapTextureIDs(index);
        settings.AppendLightmaps(settings.GetLightmaps());
    }
    WriteAgain(object);
}

// The other stored objects of the texture library, read from the bytes and used.
void ReadStoredObject(uint8_t mode, const uint8_t* data, size_t size)
{
    Object* object = mode == kTextureFuzzStoredProcedural ? static_cast<Object*>(CreateObjectFromCode<ProceduralTexture>())
                     : mode == kTextureFuzzStoredLightmaps ? static_cast<Object*>(CreateObjectFromCode<LightmapSettings>())
                                                           : static_cast<Object*>(CreateObjectFromCode<SubstanceArchive>());
    BinaryReadTransfer reader(data, data + size);
    object->VirtualRedirectTransfer(reader);
    if (!reader.HasError())
        UseStoredObject(mode, *object);
    DestroyObject(object);
}

void ReadStoredTexture(uint8_t mode, const uint8_t* data, size_t size)
{
    Texture2D* texture = mode == kTextureFuzzStoredCube ? CreateObjectFromCode<Cubemap>()
                         : mode == kTextureFuzzStored3D  ? CreateObjectFromCode<Texture3D>()
                                                         : CreateObjectFromCode<Texture2D>();
    BinaryReadTransfer reader(data, data + size);
    texture->VirtualRedirectTransfer(reader);
    if (!reader.HasError())
        UseStoredTexture(*texture);
    DestroyObject(texture);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Prepare();
    if (size < 1)
        return 0;
    const uint8_t mode = data[0] % kTextureFuzzModeCount;
    std::unique_ptr<std::uint8_t[]> exact = std::make_unique<std::uint8_t[]>(size > 1 ? size - 1 : 1);
    std::memcpy(exact.get(), data + 1, size - 1);
    if (mode == kTextureFuzzImageFile)
        LoadImageFile(exact.get(), size - 1);
    else if (mode >= kTextureFuzzStoredProcedural)
        ReadStoredObject(mode, exact.get(), size - 1);
    else
        ReadStoredTexture(mode, exact.get(), size - 1);
    return 0;
}
