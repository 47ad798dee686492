// Test helper for pixel tests through the global OpenGL ES device: identity matrices, a view-filling
// quad drawn in immediate mode (UV 0-1, a vertex colour), the read-back of the target, comparison
// within a tolerance, and the image a failing comparison saw written as a PNG under the build folder.
#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Color.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

struct PixelImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // bottom row first

    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// World, view and projection matrices the identity, so positions are clip-space positions.
inline void SetIdentityMatrices(GfxDevice& device)
{
    device.SetProjectionMatrix(Matrix4x4f::identity);
    device.SetViewMatrix(Matrix4x4f::identity);
    device.SetWorldMatrix(Matrix4x4f::identity);
}

// A quad from (-1,-1) to (1,1) at depth z with UV 0-1 on every unit, normals facing the viewer.
inline void DrawViewFillingQuad(GfxDevice& device, const ColorRGBAf& color = ColorRGBAf(1, 1, 1, 1), float z = 0.0F)
{
    device.ImmediateBegin(kPrimitiveQuads);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners)
    {
        device.ImmediateColor(color.r, color.g, color.b, color.a);
        device.ImmediateNormal(0.0F, 0.0F, 1.0F);
        device.ImmediateTexCoordAll(c[0], c[1]);
        device.ImmediateVertex(c[0] * 2.0F - 1.0F, c[1] * 2.0F - 1.0F, z);
    }
    device.ImmediateEnd();
}

inline PixelImage ReadBackPixels(GfxDevice& device, int width, int height)
{
    PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    device.FinishRendering();
    device.ReadPixelsRGBA32(0, 0, width, height, image.rgba.data());
    return image;
}

// Writes the image (top row first in the file) to <build>/Testing/PixelTests/<name>.png; the path.
inline std::string WritePixelImage(const PixelImage& image, const std::string& name)
{
    const char* build = std::getenv("TALMAR_BINARY_DIR");
    const std::string folder = std::string(build ? build : ".") + "/Testing/PixelTests";
    std::system(("mkdir -p '" + folder + "'").c_str());
    const std::string path = folder + "/" + name + ".png";
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // A negative stride writes the bottom-first rows upside down, so the file shows the frame upright.
    const uint8_t* last = image.rgba.data() + static_cast<size_t>(image.height - 1) * image.width * 4;
    png_image_write_to_file(&png, path.c_str(), 0, last, -image.width * 4, nullptr);
    return path;
}

// Every pixel within `tolerance` of what `expected` gives for it; on failure the image is written.
inline ::testing::AssertionResult PixelsMatch(const PixelImage& image,
                                              const std::function<ColorRGBA32(int x, int y)>& expected,
                                              int tolerance, const std::string& name)
{
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
        {
            const uint8_t* p = image.At(x, y);
            const ColorRGBA32 e = expected(x, y);
            const int want[4] = {e.r, e.g, e.b, e.a};
            for (int c = 0; c < 4; c++)
                if (std::abs(p[c] - want[c]) > tolerance)
                {
                    const std::string path = WritePixelImage(image, name);
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is (" << int(p[0]) << ", " << int(p[1]) << ", "
                           << int(p[2]) << ", " << int(p[3]) << "), expected (" << want[0] << ", " << want[1] << ", "
                           << want[2] << ", " << want[3] << ") within " << tolerance << "; image written to " << path;
                }
        }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult PixelsMatch(const PixelImage& image, const ColorRGBA32& expected, int tolerance,
                                              const std::string& name)
{
    return PixelsMatch(image, [&](int, int) { return expected; }, tolerance, name);
}
