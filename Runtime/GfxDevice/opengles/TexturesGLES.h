// Texture upload of the OpenGL ES 1.x device: the GL format of each texture format and the format
// that goes up (decompressed in software when the GL cannot sample it, converted when the GL cannot
// take it), whole mip chains and sub-rectangles. The formats are those of the 2.0 device, whose
// upload serves both.
#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

class GfxDevice;

// The format data of `format` goes up as: the format itself when the GL takes it and the capability
// record says the device samples it, else its fallback (RGBA32 without one); a compressed format
// that falls back is decompressed (with its family's console warning).
TextureFormat GetUploadFormatGLES(TextureFormat format, bool& outUploadCompressed, bool& outDecompress);
// The table row: GL internal format, format and type (0 where the GL has none; compressed formats
// have an internal format only). False when the format has no row.
bool GetGLFormatGLES(TextureFormat format, unsigned& outInternal, unsigned& outFormat, unsigned& outType);

void UploadTexture2DGLES(GfxDevice& device, TextureID texture, int dimension, const uint8_t* data, int width,
                         int height, TextureFormat format, int mipCount, int skipMipLevels);
void UploadTextureSubData2DGLES(GfxDevice& device, TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                int width, int height, TextureFormat format);
