// The imaging layer's description of pixels in memory: a pixel format given by its bit count and
// channel masks, and a surface (size, pitch, format, data) that the blitter reads and writes.
#pragma once

#include <cstdint>

namespace Imaging
{
// Masks are over the pixel's bytes read as a little-endian integer; each mask is one run of bits of
// at most 16. A format with 0 bits per pixel is empty: no operation touches a surface of it.
struct PixelFormat
{
    int bitsPerPixel = 0; // 8, 16, 24 or 32; 128 for floating point
    bool isFloat = false; // floating point: copied as it is, never converted, scaled or cleared
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t alphaMask = 0;

    bool IsEmpty() const { return bitsPerPixel == 0; }
    int GetBytesPerPixel() const { return bitsPerPixel / 8; }
    bool operator==(const PixelFormat& o) const
    {
        return bitsPerPixel == o.bitsPerPixel && isFloat == o.isFloat && redMask == o.redMask &&
               greenMask == o.greenMask && blueMask == o.blueMask && alphaMask == o.alphaMask;
    }
};

// Rows of width pixels, pitch bytes apart, the first row at data. The layer never writes or reads
// outside the first width x bytes-per-pixel bytes of each of the height rows.
struct Surface
{
    int width = 0;
    int height = 0;
    int pitch = 0;
    PixelFormat format;
    void* data = nullptr;
};

// How Blit treats sources and destinations of different sizes.
enum BlitMode
{
    kBlitCopy = 0,     // no scaling: the overlapping top-left part, converted
    kBlitPoint = 1,    // the whole source onto the whole destination, point sampled
    kBlitBilinear = 2, // the same, filtered when both formats are equal (else point sampled)
};
} // namespace Imaging
