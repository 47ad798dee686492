// Test support of the texture classes: a recording device that also keeps the bytes of every
// texture upload and answers readbacks with one byte value a row, and a fixture that makes it the global
// device for each test.
#pragma once

#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// What one 2D upload handed the device.
struct CapturedUpload
{
    int width = 0, height = 0, mipCount = 0;
    TextureFormat format = (TextureFormat)0;
    std::vector<uint8_t> bytes; // the whole mip chain
};

class CapturingGfxDevice : public GfxDeviceRecording
{
  public:
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                         TextureFormat format, int mipCount, uint8_t uploadFlags, int skipMipLevels,
                         int lightmapFormat) override
    {
        CapturedUpload& upload = uploads[texture];
        upload.width = width;
        upload.height = height;
        upload.mipCount = mipCount;
        upload.format = format;
        const size_t size = (size_t)CalculateMipLevelOffset(width, height, format, mipCount);
        upload.bytes.assign(data, data + size);
        if (onUpload)
            onUpload();
        GfxDeviceRecording::UploadTexture2D(texture, dimension, data, width, height, format, mipCount,
                                            uploadFlags, skipMipLevels, lightmapFormat);
    }

    // Fills row r of the destination rectangle with readbackByte + r (the screen as this device
    // sees it).
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override
    {
        GfxDeviceRecording::ReadbackImage(image, x, y, width, height, destX, destY);
        const int bytesPerPixel = GetBytesFromTextureFormat(image.GetFormat());
        for (int row = 0; row < height; ++row)
            std::memset(image.GetRowPtr(destY + row) + destX * bytesPerPixel, (uint8_t)(readbackByte + row),
                        (size_t)width * bytesPerPixel);
        return true;
    }

    std::map<TextureID, CapturedUpload> uploads;
    uint8_t readbackByte = 0xEE;
    std::function<void()> onUpload; // runs inside each 2D upload
};

class TextureClassTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        static bool initialized = (InitializeEngineNoGraphics(), true);
        (void)initialized;
    }
    void SetUp() override
    {
        m_SavedCaps = GetGraphicsCaps();
        auto device = std::make_unique<CapturingGfxDevice>();
        m_Device = device.get();
        SetGfxDevice(std::move(device));
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroyObject(object);
        SetGfxDevice(nullptr);
        GetGraphicsCaps() = m_SavedCaps;
    }

    // An object made in code that the test destroys at its end.
    template <class T> T& Make(T* object)
    {
        m_Objects.push_back(object);
        return *object;
    }
    Texture2D& MakeTexture2D() { return Make(CreateTexture2DObject()); }

    CapturingGfxDevice* m_Device = nullptr;
    std::vector<Object*> m_Objects;
    GraphicsCaps m_SavedCaps;
};
