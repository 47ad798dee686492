// The shape of one texture fuzz input: its first byte chooses what the rest is.
#pragma once

#include <cstdint>

enum TextureFuzzMode : std::uint8_t
{
    kTextureFuzzImageFile = 0, // PNG, JPEG or anything else, through LoadMemoryBufferIntoTexture
    kTextureFuzzStored2D = 1,  // the stored form of a Texture2D
    kTextureFuzzStoredCube = 2, // of a Cubemap
    kTextureFuzzStored3D = 3,  // of a Texture3D
    kTextureFuzzModeCount = 4,
};
