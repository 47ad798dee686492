// S3TC (DXT1, DXT3, DXT5) block decoding in the public block layout: a colour block of two RGB565
// end points and 2-bit indices, preceded for DXT3 by 4-bit explicit alpha and for DXT5 by an
// interpolated alpha block.
//
// Arithmetic (integer, on the end points widened to 8 bits by repeating their top bits):
//   four-colour block: c2 = (2 c0 + c1 + 1) / 3, c3 = (c0 + 2 c1 + 1) / 3;
//   DXT1 with colour0 <= colour1: c2 = (c0 + c1 + 1) / 2 and index 3 is transparent black;
//   DXT3 and DXT5 colour blocks are always four-colour blocks;
//   DXT3 alpha: a4 x 17;
//   DXT5 with a0 > a1: code k of 2..7 is ((8 - k) a0 + (k - 1) a1 + 3) / 7;
//   DXT5 otherwise: code k of 2..5 is ((6 - k) a0 + (k - 1) a1 + 2) / 5, code 6 is 0, code 7 is 255.
#include "Runtime/Graphics/Image/TextureDecompression.h"

namespace
{
uint32_t ReadLittle16(const uint8_t* p) { return (uint32_t)p[0] | ((uint32_t)p[1] << 8); }
uint32_t ReadLittle32(const uint8_t* p) { return ReadLittle16(p) | (ReadLittle16(p + 2) << 16); }

void Unpack565(uint32_t v, int out[3])
{
    const int r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
    out[0] = (r << 3) | (r >> 2);
    out[1] = (g << 2) | (g >> 4);
    out[2] = (b << 3) | (b >> 2);
}

// The colour block's pixels; alpha 255 except DXT1's transparent index.
void DecodeColorBlock(const uint8_t* block, bool allowThreeColor, uint8_t* destination, int destinationPitch)
{
    const uint32_t color0 = ReadLittle16(block), color1 = ReadLittle16(block + 2);
    const uint32_t indices = ReadLittle32(block + 4);
    int palette[4][4];
    Unpack565(color0, palette[0]);
    Unpack565(color1, palette[1]);
    palette[0][3] = palette[1][3] = palette[2][3] = palette[3][3] = 255;
    if (color0 > color1 || !allowThreeColor)
    {
        for (int c = 0; c < 3; ++c)
        {
            palette[2][c] = (2 * palette[0][c] + palette[1][c] + 1) / 3;
            palette[3][c] = (palette[0][c] + 2 * palette[1][c] + 1) / 3;
        }
    }
    else
    {
        for (int c = 0; c < 3; ++c)
        {
            palette[2][c] = (palette[0][c] + palette[1][c] + 1) / 2;
            palette[3][c] = 0;
        }
        palette[3][3] = 0;
    }
    for (int i = 0; i < 16; ++i)
    {
        const int* color = palette[(indices >> (2 * i)) & 3];
        uint8_t* pixel = destination + ((size_t)(i >> 2) * destinationPitch + (i & 3)) * 4;
        for (int c = 0; c < 4; ++c)
            pixel[c] = (uint8_t)color[c];
    }
}
} // namespace

void DecodeDXT1Block(const uint8_t* block, uint8_t* destination, int destinationPitch)
{
    DecodeColorBlock(block, true, destination, destinationPitch);
}

void DecodeDXT3Block(const uint8_t* block, uint8_t* destination, int destinationPitch)
{
    DecodeColorBlock(block + 8, false, destination, destinationPitch);
    for (int i = 0; i < 16; ++i)
    {
        const int alpha = (block[i >> 1] >> ((i & 1) * 4)) & 0xF;
        destination[((size_t)(i >> 2) * destinationPitch + (i & 3)) * 4 + 3] = (uint8_t)(alpha * 17);
    }
}

void DecodeDXT5Block(const uint8_t* block, uint8_t* destination, int destinationPitch)
{
    DecodeColorBlock(block + 8, false, destination, destinationPitch);
    const int a0 = block[0], a1 = block[1];
    int alphas[8] = {a0, a1};
    if (a0 > a1)
    {
        for (int k = 2; k < 8; ++k)
            alphas[k] = ((8 - k) * a0 + (k - 1) * a1 + 3) / 7;
    }
    else
    {
        for (int k = 2; k < 6; ++k)
            alphas[k] = ((6 - k) * a0 + (k - 1) * a1 + 2) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    const uint64_t bits = (uint64_t)ReadLittle16(block + 2) | ((uint64_t)ReadLittle32(block + 4) << 16);
    for (int i = 0; i < 16; ++i)
        destination[((size_t)(i >> 2) * destinationPitch + (i & 3)) * 4 + 3] = (uint8_t)alphas[(bits >> (3 * i)) & 7];
}
