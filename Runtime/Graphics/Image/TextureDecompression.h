// Software decoding of compressed texture data (PVRTC, ETC1 and DXT) into RGBA32 pixels, for
// devices that cannot sample a format, for scaled copies and for pixel reads.
#pragma once

#include "Runtime/Graphics/Image/TextureFormat.h"

#include <cstddef>
#include <cstdint>

// Decodes width x height pixels of format into destination, 4 bytes red, green, blue, alpha per
// pixel. The destination is destinationWidth x destinationHeight pixels:
// - PVRTC (30-33): width x height pixels at a row pitch of width pixels; both sides must be powers
//   of two (the decoder wraps coordinates with masks of side - 1).
// - ETC1 (34) and DXT1/DXT3/DXT5 (10-12): whole 4x4 blocks at a row pitch of destinationWidth, so
//   the sides rounded up to multiples of 4 must fit in destinationWidth and destinationHeight.
// The source holds CalculateImageSize(width, height, format) bytes; nothing past them is read.
// Returns false and writes nothing for any other format, for sizes that are not positive, and when
// the destination is too small for what the format writes.
bool DecompressTextureFormat(TextureFormat format, int width, int height, const void* source, int destinationWidth,
                             int destinationHeight, void* destination);

// For callers that use the buffer whether or not it could be decoded (device fallbacks, scaled
// copies, pixel reads): decodes as DecompressTextureFormat, and otherwise fills every pixel of the
// destinationWidth x destinationHeight destination with opaque magenta (255, 0, 255, 255), so that
// undecodable data (ATC, formats 13-20) shows as a plain colour and never as stale memory.
// Returns whether the data was decoded.
bool DecompressTextureFormatOrFill(TextureFormat format, int width, int height, const void* source,
                                   int destinationWidth, int destinationHeight, void* destination);

// The placeholder colour of undecoded pixels, as RGBA32 bytes.
constexpr uint8_t kUndecodedTexturePixel[4] = {255, 0, 255, 255};
void FillUndecodedTexturePixels(size_t pixelCount, void* destination);

// PVRTC in 4-bit (4x4 pixels per block) or 2-bit (8x4) mode; power-of-two sides. The destination
// holds width x height pixels.
void DecodePVRTC(const uint8_t* source, int width, int height, bool is2bit, uint8_t* destination);
// One 8-byte block into the 4x4 pixels at destination, rows destinationPitch pixels apart.
void DecodeETC1Block(const uint8_t* block, uint8_t* destination, int destinationPitch);
// One S3TC block: DXT1 takes 8 bytes, DXT3 and DXT5 16 (alpha block, then colour block).
void DecodeDXT1Block(const uint8_t* block, uint8_t* destination, int destinationPitch);
void DecodeDXT3Block(const uint8_t* block, uint8_t* destination, int destinationPitch);
void DecodeDXT5Block(const uint8_t* block, uint8_t* destination, int destinationPitch);
