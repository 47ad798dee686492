// Image files in memory into texture pixels (JPEG and PNG, libjpeg-turbo and libpng); the PNG
// writer is the image module's (PNGEncoding.h). Texture rows lie bottom row first: the decoders
// store a file's top row into the texture's last row, and the encoder writes the image's last row
// first.
#pragma once

#include "Runtime/Graphics/Image/PNGEncoding.h"

#include <cstddef>
#include <cstdint>

class Texture2D;

// Decodes a JPEG, else a PNG, into the texture, then rebuilds its mip levels and uploads it. Bytes
// that are neither give the placeholder (an 8 x 8 RGB24 red question mark on white), uploaded the
// same way, and the answer false. compressionRequest (2 asks for a compressed texture) has no
// effect: no device of this system compresses at run time.
bool LoadMemoryBufferIntoTexture(Texture2D& texture, const void* data, size_t size,
                                 int compressionRequest = 0);

// The decoders fill the texture as RGB24 (JPEG) or ARGB32 (PNG) of the image's size, keeping its
// mip-map setting; false, with no message of their own, for data they cannot decode and when the
// texture cannot take the image's size. A failed decode may leave the texture re-sized with
// partly written pixels.
bool LoadJPEGIntoTexture(Texture2D& texture, const void* data, size_t size);
bool LoadPNGIntoTexture(Texture2D& texture, const void* data, size_t size);

// The placeholder's pixels (8 x 8 RGB24, data row 0 first).
extern const uint8_t kPlaceholderTexturePixels[8 * 8 * 3];
