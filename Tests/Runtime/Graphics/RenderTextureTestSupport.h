// Test support of the render-texture tests: a recording device whose default render-texture format
// is RGB565, capabilities of a device that renders to textures, and the rendering queries a test
// answers itself.
#pragma once

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Utilities/LogCapture.h"

#include <vector>

class RenderTextureTestDevice : public GfxDeviceRecording
{
public:
    int GetDefaultRenderTextureFormat() const override { return kRTFormatRGB565; }
};

class RenderTextureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A render texture as code makes it (Reset, no awake); destroyed at the end of the test.
    RenderTexture& Make();
    void Destroy(RenderTexture& texture);
    // The render manager's current viewport as the queries report it.
    void SetQueries(int x, int y, int width, int height);
    // The current camera's pixel rectangle as the queries report it.
    void SetCameraRect(float width, float height);

    RenderTextureTestDevice* m_Device = nullptr;
    GraphicsCaps m_SavedCaps;
    std::vector<int> m_Textures;
};
