// Reading and writing single pixels and rectangles of pixels as colours, and the wrapping of
// texel coordinates. Raw data of uncompressed formats has rows of GetRowBytesFromWidthAndFormat.
#pragma once

#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Math/Color.h"

// Repeat: the index brought into 0 .. size - 1 by adding multiples of size (0 when size is 0).
// Any other mode: clamped into 0 .. size - 1 (0 when size is not positive).
int TextureWrapIndex(int index, int size, int wrapMode);

// The pixel at (x, y), coordinates outside the image wrapped by wrapMode. Reads ARGB32, RGBA32,
// RGB24, Alpha8 and the DXT formats; any other format logs "Unsupported texture format - needs to
// be ARGB32, RGBA32, RGB24, Alpha8 or DXT" and gives white, as does an image without pixels.
ColorRGBA32 GetImagePixel(const uint8_t* data, int width, int height, TextureFormat format, int wrapMode, int x, int y);

// The blockWidth x blockHeight rectangle at (x, y), row by row, into colors. Fails (logging why)
// for a rectangle that is empty or not inside the image, or a format other than the four
// uncompressed ones and DXT.
bool GetImagePixels(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, ColorRGBAf* colors);

// The bilinear sample at texture coordinates (u, v): the four pixels around (u x width, v x height)
// (no half-texel offset), wrapped by wrapMode, blended by the fractions. Alpha8 reads as white with
// its alpha. Unsupported formats log and give (1, 1, 1, 1).
ColorRGBAf GetImagePixelBilinear(const uint8_t* data, int width, int height, TextureFormat format, int wrapMode,
                                 float u, float v);

// Writes blockWidth x blockHeight colours, row by row, into the rectangle at (x, y) of an ARGB32,
// RGBA32, RGB24 or Alpha8 image. Fails (logging why) for a compressed or other format, an empty
// rectangle, fewer than blockWidth x blockHeight colours, or a rectangle not inside the image.
bool SetImagePixels(uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, int colorCount, const ColorRGBAf* colors);

// Writes one pixel; coordinates outside the image are wrapped by wrapMode.
void SetImagePixel(const ImageReference& image, int x, int y, int wrapMode, const ColorRGBAf& color);
