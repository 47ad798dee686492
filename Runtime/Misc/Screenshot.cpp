// Screenshot requests and their capture into PNG files.
#include "Runtime/Misc/Screenshot.h"

#include "Platform/Device/Settings/SystemInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Graphics/Image/PNGEncoding.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <vector>

namespace
{
bool gPending = false;
std::string gPendingPath;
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
    // Written as 24-bit RGB; the rows lie bottom first, as the encoder expects of every image.
    const ImageReference pixels(width, height, width * 4, kTexFormatRGBA32, const_cast<uint8_t*>(rgba));
    Image rgb(width, height, kTexFormatRGB24);
    rgb.BlitImage(pixels, kImageBlitCopy);
    return EncodeToPNGFile(rgb, path);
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
