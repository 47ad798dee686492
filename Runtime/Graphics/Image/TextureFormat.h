// Texture formats (their numbers, families, byte sizes and the size rules of mip chains) and the
// other numbers textures are described by. Every function here is pure and may be called on any thread.
#pragma once

#include <cstdint>

// The format of a texture's pixel data, stored as a 32-bit integer. Valid values are 1-20 and 30-36.
enum TextureFormat : int32_t
{
    kTexFormatAlpha8 = 1,    // one 8-bit alpha
    kTexFormatARGB4444 = 2,  // 16-bit word: alpha 15-12, red 11-8, green 7-4, blue 3-0
    kTexFormatRGB24 = 3,     // bytes red, green, blue
    kTexFormatRGBA32 = 4,    // bytes red, green, blue, alpha
    kTexFormatARGB32 = 5,    // bytes alpha, red, green, blue
    kTexFormatARGBFloat = 6, // four 32-bit floats, alpha first
    kTexFormatRGB565 = 7,    // 16-bit word: red 15-11, green 10-5, blue 4-0
    kTexFormatRGB24Alt = 8,  // a second 3-byte colour layout, handled exactly as RGB24
    kTexFormatAlpha16 = 9,   // one 16-bit intensity
    kTexFormatDXT1 = 10,     // S3TC, 8 bytes per 4x4 block
    kTexFormatDXT3 = 11,     // S3TC, 16 bytes per 4x4 block
    kTexFormatDXT5 = 12,     // S3TC, 16 bytes per 4x4 block
    // 13-20: block formats known only by their geometry (GetBlockAlignedSize, GetBlockBitsPerPixel).
    kTexFormatBlock8x8_4bpp = 13,
    kTexFormatBlock8x4_8bppA = 14,
    kTexFormatBlock8x4_8bppB = 15,
    kTexFormatBlock4x4_16bppA = 16,
    kTexFormatBlock4x4_16bppB = 17,
    kTexFormatBlock4x4_16bppC = 18,
    kTexFormatBlock4x4_32bpp = 19,
    kTexFormatBlock8x8_4bppB = 20,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34, // ETC1, 8 bytes per 4x4 block
    kTexFormatATC_RGB4 = 35, // 8 bytes per 4x4 block
    kTexFormatATC_RGBA8 = 36, // 16 bytes per 4x4 block
};

// The dimension of a texture: 2 flat, 3 volume, 4 cube; 5 stands for any in the default-texture table.
enum TextureDimension
{
    kTexDimNone = 0,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
    kTexDimAny = 5,
};

// How texture coordinates outside 0..1 are treated (the m_WrapMode of the sampling settings).
enum TextureWrapMode
{
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1,
};

// Values 1-20 and 30-36.
bool IsValidTextureFormat(TextureFormat format);
// 10-20 and 30-36: no row bytes, no single-pixel access.
bool IsCompressedTextureFormat(TextureFormat format);
// Bytes per pixel of an uncompressed format; 0 for compressed and invalid values.
int GetBytesFromTextureFormat(TextureFormat format);
// width x bytes per pixel.
int GetRowBytesFromWidthAndFormat(int width, TextureFormat format);
// The smallest side a mip level is stored with: 16 for PVRTC 2 bpp, 8 for PVRTC 4 bpp, 4 for the
// 4x4-block formats (DXT, ETC, ATC), else 1.
int GetTextureFormatMinimumSize(TextureFormat format);

// Formats 13-20: bits per pixel, and the size rounded up to whole blocks (0 for other formats).
int GetBlockBitsPerPixel(TextureFormat format);
void GetBlockAlignedSize(TextureFormat format, int width, int height, int* alignedWidth, int* alignedHeight);

// Byte size of one mip level of width x height. Negative sides count as 0.
int CalculateImageSize(int width, int height, TextureFormat format);
// Byte offset of a mip level in a chain that starts at width x height (levels lie largest first).
int CalculateMipLevelOffset(int width, int height, TextureFormat format, int level);
// Byte size of the whole mip chain down to 1x1.
int CalculateMipMapsSize(int width, int height, TextureFormat format);
// Number of levels down to 1x1: the highest set bit of the largest side, plus 1.
int CalculateMipCount(int width, int height, int depth);
