// LoadMemoryBufferIntoTexture: JPEG, then PNG, then the placeholder.
#include "Runtime/Graphics/ImageConversion.h"

#include "Runtime/Graphics/Texture2D.h"

#include <cstring>

// Red (R) on white (W); listed from data row 0, the bottom of the picture.
const uint8_t kPlaceholderTexturePixels[8 * 8 * 3] = {
#define W_ 255, 255, 255
#define R_ 255, 0, 0
    W_, W_, W_, R_, R_, W_, W_, W_, //
    W_, W_, W_, R_, R_, W_, W_, W_, //
    W_, W_, W_, W_, W_, W_, W_, W_, //
    W_, W_, W_, R_, R_, W_, W_, W_, //
    W_, W_, W_, W_, R_, R_, W_, W_, //
    W_, R_, R_, W_, W_, R_, R_, W_, //
    W_, R_, R_, W_, W_, R_, R_, W_, //
    W_, W_, R_, R_, R_, R_, W_, W_, //
#undef W_
#undef R_
};

bool LoadMemoryBufferIntoTexture(Texture2D& texture, const void* data, size_t size, int compressionRequest)
{
    // Run-time compression is never offered by the devices here (hasRuntimeTextureCompression).
    (void)compressionRequest;
    bool decoded = LoadJPEGIntoTexture(texture, data, size) || LoadPNGIntoTexture(texture, data, size);
    if (!decoded && texture.InitTexture(8, 8, kTexFormatRGB24, 0, 1))
        std::memcpy(texture.GetRawImageData(), kPlaceholderTexturePixels, sizeof(kPlaceholderTexturePixels));
    texture.ApplyRebuildingMipmaps();
    return decoded;
}
