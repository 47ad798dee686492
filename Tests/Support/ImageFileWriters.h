// Test helper: small PNG and JPEG files made in memory with libpng and libjpeg, with exactly the
// chunks and colour spaces a case needs (palettes, transparency entries, gamma, interlacing, CMYK).
#pragma once

#include <png.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

struct PngDescription
{
    int width = 1, height = 1;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    double gamma = 0.0;                   // written as a gAMA chunk when above 0
    std::vector<png_color> palette;       // PLTE for palette images
    int transparentGrey = -1;             // a tRNS entry for grey images when not negative
    std::vector<std::vector<uint8_t>> rows; // packed file rows, top row first
};

inline std::vector<uint8_t> MakePng(const PngDescription& d)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, (png_uint_32)d.width, (png_uint_32)d.height, d.bitDepth, d.colorType,
                 d.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!d.palette.empty())
        png_set_PLTE(png, info, d.palette.data(), (int)d.palette.size());
    if (d.transparentGrey >= 0)
    {
        png_color_16 grey{};
        grey.gray = (png_uint_16)d.transparentGrey;
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    if (d.gamma > 0.0)
        png_set_gAMA(png, info, d.gamma);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const std::vector<uint8_t>& row : d.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// An 8-bit RGBA PNG of width x height whose pixel (x, y) (y = 0 the top row) is pixel(x, y).
template <class PixelFunction>
std::vector<uint8_t> MakeRgbaPng(int width, int height, PixelFunction pixel, bool interlaced = false)
{
    PngDescription d;
    d.width = width;
    d.height = height;
    d.interlaced = interlaced;
    for (int y = 0; y < height; ++y)
    {
        std::vector<uint8_t> row;
        for (int x = 0; x < width; ++x)
        {
            const uint32_t rgba = pixel(x, y);
            for (int shift : {24, 16, 8, 0})
                row.push_back((uint8_t)(rgba >> shift));
        }
        d.rows.push_back(row);
    }
    return MakePng(d);
}

// A baseline JPEG of width x height with components 1 (grey), 3 (RGB) or 4 (CMYK); sample(x, y, c)
// gives component c of pixel (x, y), y = 0 the top row.
template <class SampleFunction>
std::vector<uint8_t> MakeJpeg(int width, int height, int components, SampleFunction sample, int quality = 95)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = (JDIMENSION)width;
    info.image_height = (JDIMENSION)height;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row((size_t)width * components);
    while (info.next_scanline < info.image_height)
    {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                row[(size_t)x * components + c] = (JSAMPLE)sample(x, (int)info.next_scanline, c);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}
