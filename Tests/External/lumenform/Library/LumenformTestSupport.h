// Test support of the Lumenform tests: a texture whose dimension, size and UV scale a test sets,
// and a fixture with a recording device and fresh Lumenform globals.
#pragma once

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/Texture.h"

#include <vector>

enum
{
    CLASS_LumenformTestTexture = 197, // a class ID no engine class uses
};

class LumenformTestTexture : public Texture
{
    REGISTER_DERIVED_CLASS(LumenformTestTexture, Texture)
public:
    LumenformTestTexture(BaseAllocator* allocator, ObjectCreationMode mode) : Texture(allocator, mode) {}

    int GetDimension() const override { return m_Dimension; }
    bool ExtractImage(ImageReference*, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return false; }
    void Reload() override {}

    void SetShape(int dimension, int width, int height)
    {
        m_Dimension = dimension;
        m_Width = width;
        m_Height = height;
        SetTexelSize(1.0F / width, 1.0F / height);
    }
    void PublishUVScale(float x, float y) { SetUVScale(x, y); }

private:
    int m_Dimension = kTexDim2D;
    int m_Width = 4;
    int m_Height = 4;
};

class LumenformTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A texture of the dimension and size (destroyed at the end of the test).
    LumenformTestTexture& MakeTexture(int dimension = kTexDim2D, int width = 64, int height = 32);
    void DestroyTexture(LumenformTestTexture& texture);

    GfxDeviceRecording* m_Device = nullptr;
    std::vector<int> m_Textures;
};
