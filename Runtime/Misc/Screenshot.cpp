// Screenshot requests and their capture into PNG files (libpng).
#include "Runtime/Misc/Screenshot.h"

#include "Platform/Device/Settings/SystemInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
bool gPending = false;
std::string gPendingPath;

struct FileCloser
{
    void operator()(FILE* file) const
    {
        if (file)
            std::fclose(file);
    }
};
} // namespace

void RequestScreenshot(const std::string& fileName)
{
    RequestScreenshotAtPath(AppendPathName(GetDocumentsPath(), fileName));
}

void RequestScreenshotAtPath(const std::string& path)
{
    gPendingPath = path;
    gPending = true;
}

bool IsScreenshotPending()
{
    return gPending;
}

const std::string& GetPendingScreenshotPath()
{
    return gPendingPath;
}

bool WriteScreenshotFile(const std::string& path, const uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0)
        return false;
    // 24-bit RGB, top row first as PNG stores it.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* source = rgba + static_cast<size_t>(height - 1 - y) * width * 4;
        uint8_t* target = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x)
        {
            target[x * 3 + 0] = source[x * 4 + 0];
            target[x * 3 + 1] = source[x * 4 + 1];
            target[x * 3 + 2] = source[x * 4 + 2];
        }
    }
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y] = rgb.data() + static_cast<size_t>(y) * width * 3;
    // libpng reports errors by longjmp; nothing with a destructor is created past this point.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(file.get()) == 0;
}

void CaptureScreenshot()
{
    if (!gPending)
        return;
    float rect[4];
    GetPlayerWindowRect(rect);
    const int x = static_cast<int>(rect[0]);
    const int y = static_cast<int>(rect[1]);
    const int width = static_cast<int>(rect[2]);
    const int height = static_cast<int>(rect[3]);
    GfxDevice* device = GetGfxDevicePtr();
    std::vector<uint8_t> pixels(width > 0 && height > 0 ? static_cast<size_t>(width) * height * 4 : 0);
    if (!device || pixels.empty() || !device->ReadPixelsRGBA32(x, y, width, height, pixels.data()))
        ErrorString("Failed to capture screen shot");
    else if (!WriteScreenshotFile(gPendingPath, pixels.data(), width, height))
        ErrorString("Failed to store screen shot");
    // The path is freed once, here, whether the capture worked or not: a failed capture is not retried.
    gPendingPath.clear();
    gPending = false;
}
