// Test helper: comparison of a rendered image with a golden PNG kept in the tests' data. Each channel
// may differ by a tolerance, and a small number of pixels (the outlier budget) may differ by more;
// a failing comparison writes the image it saw and a diff image (red where a pixel is off, the
// golden dimmed elsewhere) under <build>/Testing/Golden/ and names both. With TALMAR_UPDATE_GOLDEN=1
// in the environment a missing or differing golden is written from what was seen instead (to make
// or renew goldens; look at them before committing).
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// RGBA, top row first.
struct GoldenImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

struct GoldenTolerance
{
    int perChannel = 8; // largest difference of a channel that still matches
    int outliers = 0;   // pixels allowed to differ by more
};

// An upright RGB image (as a PNG file reads), opaque.
inline GoldenImage GoldenFromRgb(int width, int height, const std::vector<uint8_t>& rgb)
{
    GoldenImage image;
    image.width = width;
    image.height = height;
    image.rgba.reserve(rgb.size() / 3 * 4);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        image.rgba.insert(image.rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    return image;
}

// An image read back bottom row first (as GL reads it), turned upright.
inline GoldenImage GoldenFromBottomUp(int width, int height, const std::vector<uint8_t>& bottomUpRgba)
{
    GoldenImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy(bottomUpRgba.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)),
                  bottomUpRgba.begin() + static_cast<std::ptrdiff_t>(row * (height - y)),
                  image.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    return image;
}

inline bool ReadGoldenPng(const std::string& path, GoldenImage& out)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.rgba.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

inline bool WriteGoldenPng(const std::string& path, const GoldenImage& image)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}

// <source>/<folder>/<name>.png, the folder relative to the source tree.
inline std::string GoldenPath(const std::string& folder, const std::string& name)
{
    const char* source = std::getenv("TALMAR_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/" + folder + "/" + name + ".png";
}

inline ::testing::AssertionResult MatchesGolden(const GoldenImage& seen, const std::string& goldenPath,
                                                const GoldenTolerance& tolerance)
{
    const char* build = std::getenv("TALMAR_BINARY_DIR");
    const std::string stem = std::filesystem::path(goldenPath).stem().string();
    const std::string outFolder = std::string(build != nullptr ? build : ".") + "/Testing/Golden/";
    const std::string seenPath = outFolder + stem + ".seen.png";
    const std::string diffPath = outFolder + stem + ".diff.png";
    const char* update = std::getenv("TALMAR_UPDATE_GOLDEN");
    const bool updating = update != nullptr && std::string(update) == "1";

    GoldenImage golden;
    if (!ReadGoldenPng(goldenPath, golden))
    {
        if (updating && WriteGoldenPng(goldenPath, seen))
            return ::testing::AssertionSuccess() << "golden written: " << goldenPath;
        WriteGoldenPng(seenPath, seen);
        return ::testing::AssertionFailure() << "no golden image " << goldenPath << "; the image seen is " << seenPath;
    }
    if (golden.width != seen.width || golden.height != seen.height)
    {
        WriteGoldenPng(seenPath, seen);
        return ::testing::AssertionFailure() << "the image seen is " << seen.width << "x" << seen.height
                                             << ", the golden " << goldenPath << " is " << golden.width << "x"
                                             << golden.height << "; the image seen is " << seenPath;
    }

    GoldenImage diff = golden;
    int off = 0;
    int worst = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < seen.height; ++y)
        for (int x = 0; x < seen.width; ++x)
        {
            const size_t at = (static_cast<size_t>(y) * seen.width + x) * 4;
            int largest = 0;
            for (int c = 0; c < 4; ++c)
                largest = std::max(largest, std::abs(seen.rgba[at + c] - golden.rgba[at + c]));
            uint8_t* d = &diff.rgba[at];
            if (largest > tolerance.perChannel)
            {
                if (off++ == 0)
                {
                    firstX = x;
                    firstY = y;
                }
                d[0] = 255;
                d[1] = d[2] = 0;
            }
            else
                for (int c = 0; c < 3; ++c)
                    d[c] = static_cast<uint8_t>(d[c] / 4);
            d[3] = 255;
            worst = std::max(worst, largest);
        }
    if (off <= tolerance.outliers)
        return ::testing::AssertionSuccess();
    if (updating && WriteGoldenPng(goldenPath, seen))
        return ::testing::AssertionSuccess() << "golden renewed: " << goldenPath;
    WriteGoldenPng(seenPath, seen);
    WriteGoldenPng(diffPath, diff);
    return ::testing::AssertionFailure() << off << " pixels differ from " << goldenPath << " by more than "
                                         << tolerance.perChannel << " (budget " << tolerance.outliers
                                         << ", largest difference " << worst << ", first at (" << firstX << ", "
                                         << firstY << ") from the top left); the image seen is " << seenPath
                                         << ", the diff " << diffPath;
}
