// The shape of one texture fuzz input: its first byte chooses what the rest is.
#pragma once

#include <cstdint>

enum TextureFuzzMode : std::uint8_t
{
    kTextureFuzzImageFile = 0, // PNG, JPEG or anything else, through LoadMemoryBufferIntoTexture
    kTextureFuzzStored2D = 1,  // the stored form of a Texture2D
    kTextureFuzzStoredCube = 2, // of a Cubemap
    kTextureFuzzStored3D = 3,  // of a Texture3D
    kTextureFuzzStoredProcedural = 4, // of a ProceduralTexture, whose baked pixels are uploaded
    kTextureFuzzStoredLightmaps = 5,  // of a LightmapSettings, whose texture-ID cache is rebuilt
    kTextureFuzzStoredArchive = 6,    // of a SubstanceArchive
    kTextureFuzzModeCount = 7,
};
