// ETC1 block decoding: two sub-block base colours, each pixel offset by an intensity modifier.
#include "Runtime/Graphics/Image/TextureDecompression.h"

namespace
{
// Turns one 8-byte block into 4 x 4 RGBA pixels. The first word yields two base colours, two rows
// of this table and the split of the block; the second yields a 2-bit index per pixel. Each pixel
// is its half's base colour plus one table entry, clamped to a byte. Rows run from the most
// negative entry to the most positive, so kIndexToEntry reorders the indices.
const int kIntensityTables[8][4] = {
    {-8, -2, 2, 8},       {-17, -5, 5, 17},     {-29, -9, 9, 29},     {-42, -13, 13, 42},
    {-60, -18, 18, 60},   {-80, -24, 24, 80},   {-106, -33, 33, 106}, {-183, -47, 47, 183},
};
// (msb, lsb) of a pixel's index to its entry in the intensity table.
const int kIndexToEntry[4] = {2, 3, 1, 0};

uint32_t ReadBigEndian(const uint8_t* p)
{
    // The first byte lands in the top bits whatever the host's byte order, and the shifts below
    // count on that.
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | (uint32_t)p[3];
}

// Repeating the top bits makes 31 reach 255; 16 becomes 132.
uint8_t Expand5(uint8_t c) { return (uint8_t)((c << 3) | (c >> 2)); }

uint8_t Clamp255(int v) { return (uint8_t)(v < 0 ? 0 : (v > 255 ? 255 : v)); }
} // namespace

void DecodeETC1Block(const uint8_t* block, uint8_t* destination, int destinationPitch)
{
    const uint32_t w0 = ReadBigEndian(block), w1 = ReadBigEndian(block + 4);
    int colors[2][3];
    if (w0 & 2)
    {
        // Differential: 5-bit base plus a 3-bit signed delta, both sums in 8-bit arithmetic.
        for (int c = 0; c < 3; ++c)
        {
            const int shift = 27 - c * 8;
            const uint8_t base = (uint8_t)((w0 >> shift) & 0x1F);
            // The three bits just below the base are a two's complement number: 6 means -2, so
            // base 16 gives 14 for the second half, expanded to 115.
            int delta = (int)((w0 >> (shift - 3)) & 7);
            if (delta >= 4)
                delta -= 8;
            colors[0][c] = Expand5(base);
            colors[1][c] = Expand5((uint8_t)(base + delta));
        }
    }
    else
    {
        for (int c = 0; c < 3; ++c)
        {
            // Each byte holds two 4-bit values, the high one for the first half. Times 17 widens
            // them to 8 bits: 15 becomes 255.
            const int shift = 28 - c * 8;
            colors[0][c] = (int)((w0 >> shift) & 0xF) * 17;
            colors[1][c] = (int)((w0 >> (shift - 4)) & 0xF) * 17;
        }
    }
    const int* tables[2] = {kIntensityTables[(w0 >> 5) & 7], kIntensityTables[(w0 >> 2) & 7]};
    const bool flip = (w0 & 1) != 0;

    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // With flip the halves lie one above the other, otherwise side by side.
            const int sub = flip ? (y >= 2) : (x >= 2);
            // Indices run down the columns: pixel x = 1, y = 2 has its low bit at 6 and its high
            // bit at 22.
            const int bit = x * 4 + y;
            const int msb = (w1 >> (16 + bit)) & 1, lsb = (w1 >> bit) & 1;
            const int modifier = tables[sub][kIndexToEntry[msb * 2 + lsb]];
            // The pitch counts pixels, not bytes.
            uint8_t* pixel = destination + ((size_t)y * destinationPitch + x) * 4;
            pixel[0] = Clamp255(colors[sub][0] + modifier);
            pixel[1] = Clamp255(colors[sub][1] + modifier);
            pixel[2] = Clamp255(colors[sub][2] + modifier);
            pixel[3] = 255;
        }
}
