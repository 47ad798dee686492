// Texture upload of the OpenGL ES 2.0 device: the GL format of each texture format, the choice of
// the format that goes up (software decompression of compressed formats the GL lacks, conversion of
// those it cannot take), mip levels, cube faces and sub-rectangles. The OpenGL ES 1.x device takes the
// same formats and uploads its flat textures through the same functions (TexturesGLES).
#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

class GfxDevice;

struct GLUploadFormatGLES20
{
    unsigned internalFormat = 0; // 0: the GL cannot take the format
    unsigned format = 0;         // 0 for compressed formats
    unsigned type = 0;
    bool compressed = false;
};

GLUploadFormatGLES20 GetGLUploadFormatGLES20(TextureFormat format);
// The format that data of `format` goes up as (printing the decompression warning of its family when
// it must be decoded in software).
TextureFormat ChooseUploadFormatGLES20(TextureFormat format);

void UploadTexture2DGLES20(GfxDevice& device, TextureID texture, int dimension, const uint8_t* data, int width,
                           int height, TextureFormat format, int mipCount, int skipMipLevels);
void UploadTextureSubData2DGLES20(GfxDevice& device, TextureID texture, const uint8_t* data, int mipLevel, int x,
                                  int y, int width, int height, TextureFormat format);
void UploadTextureCubeGLES20(GfxDevice& device, TextureID texture, const uint8_t* data, int faceDataSize,
                             int size, TextureFormat format, int mipCount);
