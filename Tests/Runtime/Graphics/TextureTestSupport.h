// Test support of the texture classes: a recording device that also keeps the bytes of every
// texture upload, and a fixture that makes it the global device for each test.
#pragma once

#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/Texture2D.h"

#include <gtest/gtest.h>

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

    std::map<TextureID, CapturedUpload> uploads;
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
