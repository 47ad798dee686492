// The imaging layer's blitter: channel-mask conversion, the three blit modes, vertical flip and
// channel clear over surfaces of 8 to 32 bits per pixel (and unconverted copies of float surfaces).
//
// Bilinear filtering (kBlitBilinear between equal formats) works in fixed point, per axis:
//   shrinking (destination side d below source side s): the sample of destination pixel i is taken
//     at the centre of its footprint, p = (i + 0.5) * s / d - 0.5, clamped to 0 .. s - 1; halving
//     so samples between pixels 2i and 2i + 1 and averages them;
//   enlarging (d above s): p = i * (s - 1) / (d - 1), so the first and last pixels map onto each
//     other exactly;
//   equal sides: p = i.
// p is held in 16.16 fixed point (computed in 64 bits and truncated); its fraction becomes an
// 8-bit weight w = (fraction + 128) >> 8 in 0..256. Each channel, taken at its own bit width, is
//   (c00 (256 - wx)(256 - wy) + c10 wx (256 - wy) + c01 (256 - wx) wy + c11 wx wy + 32768) >> 16,
// one rounding for both axes, so halving gives (a + b + c + d + 2) / 4 exactly. Pixels past the
// last row or column are clamped to it.
#include "Platform/Imaging/Blitter.h"

#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Imaging
{
namespace
{
struct Channel
{
    int shift = 0;
    int bits = 0; // 0: the format has no such channel
};

// Red, green, blue, alpha of a format.
struct Channels
{
    Channel c[4];
};

const int kAlpha = 3;

bool MaskToChannel(uint32_t mask, int bitsPerPixel, Channel* out)
{
    *out = Channel();
    if (mask == 0)
        return true;
    int shift = __builtin_ctz(mask);
    uint32_t run = mask >> shift;
    if ((run & (run + 1)) != 0) // not one run of bits
        return false;
    int bits = __builtin_popcount(run);
    if (bits > 16 || shift + bits > bitsPerPixel)
        return false;
    out->shift = shift;
    out->bits = bits;
    return true;
}

bool GetChannels(const PixelFormat& format, Channels* out)
{
    return MaskToChannel(format.redMask, format.bitsPerPixel, &out->c[0]) &&
           MaskToChannel(format.greenMask, format.bitsPerPixel, &out->c[1]) &&
           MaskToChannel(format.blueMask, format.bitsPerPixel, &out->c[2]) &&
           MaskToChannel(format.alphaMask, format.bitsPerPixel, &out->c[kAlpha]);
}

// A surface every operation may touch: a size, data, a known bit count and rows that do not overlap.
bool IsUsable(const Surface& s)
{
    if (s.data == nullptr || s.width <= 0 || s.height <= 0)
        return false;
    const int bits = s.format.bitsPerPixel;
    if (s.format.isFloat ? bits != 128 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return false;
    return (int64_t)s.pitch >= (int64_t)s.width * (bits / 8);
}

inline uint8_t* Row(const Surface& s, int y) { return static_cast<uint8_t*>(s.data) + (size_t)y * (size_t)s.pitch; }

inline uint32_t ReadPixel(const uint8_t* p, int bytes)
{
    switch (bytes)
    {
    case 1: return p[0];
    case 2: return (uint32_t)p[0] | ((uint32_t)p[1] << 8);
    case 3: return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16);
    default: return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
    }
}

inline void WritePixel(uint8_t* p, int bytes, uint32_t v)
{
    p[0] = (uint8_t)v;
    if (bytes > 1)
        p[1] = (uint8_t)(v >> 8);
    if (bytes > 2)
        p[2] = (uint8_t)(v >> 16);
    if (bytes > 3)
        p[3] = (uint8_t)(v >> 24);
}

inline uint32_t RunMask(int bits) { return bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1); }

// Moves a channel value of fromBits to toBits: narrowing drops low bits, widening fills zeros.
inline uint32_t Resize(uint32_t value, int fromBits, int toBits)
{
    return fromBits >= toBits ? value >> (fromBits - toBits) : value << (toBits - fromBits);
}

// Pixel conversion between two formats, prepared once per blit.
class Converter
{
public:
    Converter(const Channels& from, const Channels& to) : m_From(from), m_To(to)
    {
        for (int c = 0; c < 4; ++c)
            if (to.c[c].bits != 0 && from.c[c].bits == 0 && c == kAlpha)
                m_Fill |= RunMask(to.c[c].bits) << to.c[c].shift;
    }
    uint32_t Convert(uint32_t v) const
    {
        uint32_t out = m_Fill;
        for (int c = 0; c < 4; ++c)
        {
            const Channel& to = m_To.c[c];
            const Channel& from = m_From.c[c];
            if (to.bits == 0 || from.bits == 0)
                continue;
            const uint32_t value = (v >> from.shift) & RunMask(from.bits);
            out |= Resize(value, from.bits, to.bits) << to.shift;
        }
        return out;
    }

private:
    Channels m_From, m_To;
    uint32_t m_Fill = 0;
};

// Source index of each destination index for point sampling: floor((i + 0.5) * s / d).
std::vector<int> PointSamples(int destinationSize, int sourceSize)
{
    std::vector<int> samples(destinationSize);
    for (int i = 0; i < destinationSize; ++i)
        samples[i] = (int)std::min<int64_t>(((int64_t)(2 * (int64_t)i + 1) * sourceSize) / (2 * (int64_t)destinationSize),
                                            sourceSize - 1);
    return samples;
}

struct FilterTap
{
    int index0, index1; // the two source pixels
    uint32_t weight;    // of index1, 0..256
};

std::vector<FilterTap> FilterTaps(int destinationSize, int sourceSize)
{
    std::vector<FilterTap> taps(destinationSize);
    const int64_t last = (int64_t)(sourceSize - 1) << 16;
    for (int i = 0; i < destinationSize; ++i)
    {
        int64_t position;
        if (destinationSize < sourceSize)
            position = ((2 * (int64_t)i + 1) * sourceSize * 65536) / (2 * (int64_t)destinationSize) - 32768;
        else if (destinationSize > sourceSize)
            position = ((int64_t)i * (sourceSize - 1) * 65536) / (destinationSize - 1);
        else
            position = (int64_t)i << 16;
        position = std::clamp<int64_t>(position, 0, last);
        FilterTap& tap = taps[i];
        tap.index0 = (int)(position >> 16);
        tap.index1 = std::min(tap.index0 + 1, sourceSize - 1);
        tap.weight = (uint32_t)(((position & 0xFFFF) + 128) >> 8);
    }
    return taps;
}

void CopyRows(const Surface& destination, const Surface& source, int width, int height)
{
    const size_t rowBytes = (size_t)width * source.format.GetBytesPerPixel();
    for (int y = 0; y < height; ++y)
        std::memmove(Row(destination, y), Row(source, y), rowBytes);
}

void ConvertRows(const Surface& destination, const Surface& source, const Converter& converter, int width, int height)
{
    const int sb = source.format.GetBytesPerPixel(), db = destination.format.GetBytesPerPixel();
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* s = Row(source, y);
        uint8_t* d = Row(destination, y);
        for (int x = 0; x < width; ++x)
            WritePixel(d + (size_t)x * db, db, converter.Convert(ReadPixel(s + (size_t)x * sb, sb)));
    }
}

void PointScale(const Surface& destination, const Surface& source, const Converter& converter)
{
    const int sb = source.format.GetBytesPerPixel(), db = destination.format.GetBytesPerPixel();
    const std::vector<int> xs = PointSamples(destination.width, source.width);
    const std::vector<int> ys = PointSamples(destination.height, source.height);
    for (int y = 0; y < destination.height; ++y)
    {
        const uint8_t* s = Row(source, ys[y]);
        uint8_t* d = Row(destination, y);
        for (int x = 0; x < destination.width; ++x)
            WritePixel(d + (size_t)x * db, db, converter.Convert(ReadPixel(s + (size_t)xs[x] * sb, sb)));
    }
}

void BilinearScale(const Surface& destination, const Surface& source, const Channels& channels)
{
    const int bytes = source.format.GetBytesPerPixel();
    const std::vector<FilterTap> xs = FilterTaps(destination.width, source.width);
    const std::vector<FilterTap> ys = FilterTaps(destination.height, source.height);
    for (int y = 0; y < destination.height; ++y)
    {
        const FilterTap& ty = ys[y];
        const uint8_t* row0 = Row(source, ty.index0);
        const uint8_t* row1 = Row(source, ty.index1);
        uint8_t* d = Row(destination, y);
        for (int x = 0; x < destination.width; ++x)
        {
            const FilterTap& tx = xs[x];
            const uint32_t p00 = ReadPixel(row0 + (size_t)tx.index0 * bytes, bytes);
            const uint32_t p10 = ReadPixel(row0 + (size_t)tx.index1 * bytes, bytes);
            const uint32_t p01 = ReadPixel(row1 + (size_t)tx.index0 * bytes, bytes);
            const uint32_t p11 = ReadPixel(row1 + (size_t)tx.index1 * bytes, bytes);
            const uint32_t w00 = (256 - tx.weight) * (256 - ty.weight), w10 = tx.weight * (256 - ty.weight);
            const uint32_t w01 = (256 - tx.weight) * ty.weight, w11 = tx.weight * ty.weight;
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c)
            {
                const Channel& ch = channels.c[c];
                if (ch.bits == 0)
                    continue;
                const uint32_t mask = RunMask(ch.bits);
                const uint32_t sum = ((p00 >> ch.shift) & mask) * w00 + ((p10 >> ch.shift) & mask) * w10 +
                                     ((p01 >> ch.shift) & mask) * w01 + ((p11 >> ch.shift) & mask) * w11;
                out |= ((sum + 32768) >> 16) << ch.shift;
            }
            WritePixel(d + (size_t)x * bytes, bytes, out);
        }
    }
}
} // namespace

void Blit(const Surface& destination, const Surface& source, BlitMode mode)
{
    if (!IsUsable(destination) || !IsUsable(source))
        return;
    const bool sameSize = destination.width == source.width && destination.height == source.height;
    const bool sameFormat = destination.format == source.format;
    const bool scaling = !sameSize && mode != kBlitCopy;
    if (destination.format.isFloat || source.format.isFloat)
    {
        if (!sameFormat || scaling)
        {
            ErrorString("Float blitting is not supported in the standalone player");
            return;
        }
        CopyRows(destination, source, std::min(destination.width, source.width), std::min(destination.height, source.height));
        return;
    }

    Channels from, to;
    if (!GetChannels(source.format, &from) || !GetChannels(destination.format, &to))
        return;
    if (!scaling)
    {
        const int width = std::min(destination.width, source.width), height = std::min(destination.height, source.height);
        if (sameFormat)
            CopyRows(destination, source, width, height);
        else
            ConvertRows(destination, source, Converter(from, to), width, height);
    }
    else if (mode == kBlitBilinear && sameFormat)
        BilinearScale(destination, source, from);
    else
        PointScale(destination, source, Converter(from, to));
}

void FlipVertical(const Surface& surface)
{
    if (!IsUsable(surface))
        return;
    const size_t rowBytes = (size_t)surface.width * surface.format.GetBytesPerPixel();
    std::vector<uint8_t> temporary(rowBytes);
    for (int top = 0, bottom = surface.height - 1; top < bottom; ++top, --bottom)
    {
        std::memcpy(temporary.data(), Row(surface, top), rowBytes);
        std::memcpy(Row(surface, top), Row(surface, bottom), rowBytes);
        std::memcpy(Row(surface, bottom), temporary.data(), rowBytes);
    }
}

void Clear(const Surface& surface, uint32_t colorARGB, int channelMask)
{
    if (!IsUsable(surface))
        return;
    if (surface.format.isFloat)
    {
        ErrorString("Clearing float images not supported in player");
        return;
    }
    Channels channels;
    if (!GetChannels(surface.format, &channels))
        return;
    const uint32_t colorBytes[4] = {(colorARGB >> 16) & 0xFF, (colorARGB >> 8) & 0xFF, colorARGB & 0xFF, colorARGB >> 24};
    uint32_t selected = 0, value = 0;
    for (int c = 0; c < 4; ++c)
    {
        const Channel& ch = channels.c[c];
        const bool wanted = c == kAlpha ? (channelMask & 2) != 0 : (channelMask & 1) != 0;
        if (ch.bits == 0 || !wanted)
            continue;
        selected |= RunMask(ch.bits) << ch.shift;
        value |= Resize(colorBytes[c], 8, ch.bits) << ch.shift;
    }
    if (selected == 0)
        return;
    const int bytes = surface.format.GetBytesPerPixel();
    for (int y = 0; y < surface.height; ++y)
    {
        uint8_t* row = Row(surface, y);
        for (int x = 0; x < surface.width; ++x)
        {
            uint8_t* p = row + (size_t)x * bytes;
            WritePixel(p, bytes, (ReadPixel(p, bytes) & ~selected) | value);
        }
    }
}
} // namespace Imaging
