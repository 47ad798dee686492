// Test helper: reads a PNG file as 8-bit RGB rows, top row first, keeping its channel count.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

struct PngFile
{
    bool ok = false;
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> rgb;
};

inline PngFile ReadPngFile(const std::string& path)
{
    PngFile png;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return png;
    png.width = static_cast<int>(image.width);
    png.height = static_cast<int>(image.height);
    png.channels = PNG_IMAGE_SAMPLE_CHANNELS(image.format);
    image.format = PNG_FORMAT_RGB;
    png.rgb.resize(PNG_IMAGE_SIZE(image));
    png.ok = png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr) != 0;
    return png;
}
