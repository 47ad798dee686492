// PVRTC decoding (2 and 4 bits per pixel): every pixel blends the colours of the four blocks around
// it and modulates between the blended colours A and B.
#include "Runtime/Graphics/Image/TextureDecompression.h"

#include <algorithm>
#include <vector>

namespace
{
// A block colour unpacked to 5-bit red, green, blue and 4-bit alpha.
struct PVRTCColor
{
    int c[4];
};

uint32_t ReadWord(const uint8_t* p) { return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24); }

PVRTCColor UnpackColor(uint32_t v, bool isColorA)
{
    PVRTCColor out;
    if (v & 0x8000)
    {
        out.c[0] = (v >> 10) & 0x1F;
        out.c[1] = (v >> 5) & 0x1F;
        int b = v & 0x1F;
        out.c[2] = isColorA ? (b | (b >> 4)) : b; // colour A's low blue bit is the mode bit
        out.c[3] = 15;
    }
    else
    {
        int r = (v >> 7) & 0x1E;
        int g = (v >> 3) & 0x1E;
        int b = (v & 0xF) << 1;
        out.c[0] = r | (r >> 4);
        out.c[1] = g | (g >> 4);
        out.c[2] = isColorA ? (b | (b >> 3)) : (b | (b >> 4));
        out.c[3] = (v >> 11) & 0xE;
    }
    return out;
}

int Log2(int v)
{
    int n = 0;
    while ((1 << (n + 1)) <= v)
        ++n;
    return n;
}

// The neighbourhood of four blocks (P Q over R S) unpacked into a local grid of 8 rows and
// 2 x block-width columns.
struct Neighbourhood
{
    PVRTCColor colorA[2][2]; // [row][column]: P, Q / R, S
    PVRTCColor colorB[2][2];
    uint8_t modulation[8][16];
    uint8_t mode[2][2]; // the mode bit of each block
};

class PVRTCImageDecoder
{
public:
    PVRTCImageDecoder(const uint8_t* source, int width, int height, bool is2bit)
        : m_Source(source), m_Width(width), m_Height(height), m_Is2Bit(is2bit)
    {
        m_BlockWidth = is2bit ? 8 : 4;
        m_XBlocks = std::max(width / m_BlockWidth, 2);
        m_YBlocks = std::max(height / 4, 2);
        m_TwiddleBits = Log2(std::min(m_XBlocks, m_YBlocks));
    }

    // Every pixel depends on the four blocks around it, chosen by its column and row alone, so the
    // pixels are visited neighbourhood by neighbourhood: each one is unpacked once (for 16 pixels
    // in 4-bit mode, 32 in 2-bit mode) rather than once per run of a row.
    void Decode(uint8_t* destination)
    {
        std::vector<std::vector<int>> columns(m_XBlocks), rows(m_YBlocks);
        for (int x = 0; x < m_Width; ++x)
            columns[m_Is2Bit ? ((x - 4) & (m_Width - 1)) / 8 : ((x - 2) & (m_Width - 1)) / 4].push_back(x);
        for (int y = 0; y < m_Height; ++y)
            rows[((y - 2) & (m_Height - 1)) / 4].push_back(y);
        for (int by0 = 0; by0 < m_YBlocks; ++by0)
        {
            if (rows[by0].empty())
                continue;
            for (int bx0 = 0; bx0 < m_XBlocks; ++bx0)
            {
                if (columns[bx0].empty())
                    continue;
                Unpack(bx0, by0);
                DecodeNeighbourhood(rows[by0], columns[bx0], destination);
            }
        }
    }

private:
    const uint8_t* BlockAddress(int bx, int by) const
    {
        uint32_t index = 0;
        for (int k = 0; k < m_TwiddleBits; ++k)
        {
            index |= (uint32_t)((by >> k) & 1) << (2 * k);
            index |= (uint32_t)((bx >> k) & 1) << (2 * k + 1);
        }
        if (m_YBlocks >= m_XBlocks)
            index |= (uint32_t)(by >> m_TwiddleBits) << (2 * m_TwiddleBits);
        else
            index |= (uint32_t)(bx >> m_TwiddleBits) << (2 * m_TwiddleBits);
        return m_Source + (size_t)index * 8;
    }

    void Unpack(int bx0, int by0)
    {
        const int bx1 = (bx0 + 1) & (m_XBlocks - 1);
        const int by1 = (by0 + 1) & (m_YBlocks - 1);
        const int bxs[2] = {bx0, bx1}, bys[2] = {by0, by1};
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
            {
                const uint8_t* block = BlockAddress(bxs[column], bys[row]);
                const uint32_t modulation = ReadWord(block), colors = ReadWord(block + 4);
                m_Grid.colorA[row][column] = UnpackColor(colors & 0xFFFE, true);
                m_Grid.colorB[row][column] = UnpackColor(colors >> 16, false);
                UnpackModulation(modulation, colors & 1, column * m_BlockWidth, row * 4);
            }
    }

    void UnpackModulation(uint32_t bits, int modeBit, int ox, int oy)
    {
        m_Grid.mode[oy / 4][ox / m_BlockWidth] = (uint8_t)modeBit;
        if (!m_Is2Bit)
        {
            for (int i = 0; i < 16; ++i)
                m_Grid.modulation[oy + (i >> 2)][ox + (i & 3)] = (uint8_t)((bits >> (2 * i)) & 3);
        }
        else if (modeBit == 0)
        {
            for (int i = 0; i < 32; ++i)
                m_Grid.modulation[oy + (i >> 3)][ox + (i & 7)] = ((bits >> i) & 1) ? 3 : 0;
        }
        else
        {
            int shift = 0;
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 8; ++column)
                {
                    uint8_t value = 0;
                    if (((column + row) & 1) == 0)
                    {
                        value = (uint8_t)((bits >> shift) & 3);
                        shift += 2;
                    }
                    m_Grid.modulation[oy + row][ox + column] = value;
                }
        }
    }

    // Colour A or B of the four blocks as a bilinear function of the pixel's weights u and v: per
    // channel, value = base + u du + v dv + u v duv, which equals the blend
    //   t1 = P s + u (Q - P), t2 = R s + u (S - R), value = 4 t1 + v (t2 - t1)
    // term for term (s = 4 in 4-bit mode, 8 in 2-bit mode).
    struct Bilinear
    {
        int base[4], du[4], dv[4], duv[4];
    };

    Bilinear Prepare(const PVRTCColor (&colors)[2][2]) const
    {
        const int s = m_Is2Bit ? 8 : 4;
        Bilinear out;
        for (int c = 0; c < 4; ++c)
        {
            const int p = colors[0][0].c[c], q = colors[0][1].c[c], r = colors[1][0].c[c], sv = colors[1][1].c[c];
            out.base[c] = 4 * s * p;
            out.du[c] = 4 * (q - p);
            out.dv[c] = s * (r - p);
            out.duv[c] = sv - r - q + p;
        }
        return out;
    }

    // The blended value narrowed to 8 bits: red, green and blue shifted right by 1 (4-bit mode) or
    // 2 (2-bit mode) and widened by their top bits (v + (v >> 5)); alpha shifted by 0 or 1 and
    // widened as a + (a >> 4).
    void Finish(const int value[4], int out[4]) const
    {
        for (int c = 0; c < 3; ++c)
        {
            const int v = value[c] >> (m_Is2Bit ? 2 : 1);
            out[c] = v + (v >> 5);
        }
        const int a = value[3] >> (m_Is2Bit ? 1 : 0);
        out[3] = a + (a >> 4);
    }

    // The modulation weight (0..8) at a local grid position, and whether the pixel is punch-through.
    int ModulationWeight(int lx, int ly, bool* punchThrough) const
    {
        static const int kWeights[4] = {0, 3, 5, 8};
        const int q = m_Grid.modulation[ly][lx];
        const int mode = m_Grid.mode[ly / 4][lx / m_BlockWidth];
        *punchThrough = false;
        if (!m_Is2Bit)
        {
            if (mode == 0)
                return kWeights[q];
            static const int kPunchThroughWeights[4] = {0, 4, 4, 8};
            *punchThrough = q == 2;
            return kPunchThroughWeights[q];
        }
        if (mode == 0 || ((lx ^ ly) & 1) == 0)
            return kWeights[q];
        return (kWeights[m_Grid.modulation[ly - 1][lx]] + kWeights[m_Grid.modulation[ly + 1][lx]] +
                kWeights[m_Grid.modulation[ly][lx - 1]] + kWeights[m_Grid.modulation[ly][lx + 1]] + 2) /
               4;
    }

    // Every pixel of the unpacked neighbourhood: rows and columns are those whose neighbour blocks
    // it holds.
    void DecodeNeighbourhood(const std::vector<int>& rows, const std::vector<int>& columns, uint8_t* destination) const
    {
        const Bilinear blendA = Prepare(m_Grid.colorA), blendB = Prepare(m_Grid.colorB);
        for (int y : rows)
        {
            const int ly = (y & 3) | ((~y & 2) << 1);
            const int v = ly - 2;
            int rowA[4], stepA[4], rowB[4], stepB[4];
            for (int c = 0; c < 4; ++c)
            {
                rowA[c] = blendA.base[c] + v * blendA.dv[c];
                stepA[c] = blendA.du[c] + v * blendA.duv[c];
                rowB[c] = blendB.base[c] + v * blendB.dv[c];
                stepB[c] = blendB.du[c] + v * blendB.duv[c];
            }
            uint8_t* row = destination + (size_t)y * m_Width * 4;
            for (int x : columns)
            {
                const int lx = m_Is2Bit ? ((x & 7) | ((~x & 4) << 1)) : ((x & 3) | ((~x & 2) << 1));
                const int u = lx - (m_Is2Bit ? 4 : 2);
                int valueA[4], valueB[4], a[4], b[4];
                for (int c = 0; c < 4; ++c)
                {
                    valueA[c] = rowA[c] + u * stepA[c];
                    valueB[c] = rowB[c] + u * stepB[c];
                }
                Finish(valueA, a);
                Finish(valueB, b);
                bool punchThrough;
                const int weight = ModulationWeight(lx, ly, &punchThrough);
                uint8_t* pixel = row + (size_t)x * 4;
                for (int c = 0; c < 4; ++c)
                    pixel[c] = (uint8_t)((a[c] * 8 + weight * (b[c] - a[c])) >> 3);
                if (punchThrough)
                    pixel[3] = 0;
            }
        }
    }

    const uint8_t* m_Source;
    int m_Width, m_Height;
    bool m_Is2Bit;
    int m_BlockWidth;
    int m_XBlocks, m_YBlocks;
    int m_TwiddleBits;
    Neighbourhood m_Grid = {};
};
} // namespace

void DecodePVRTC(const uint8_t* source, int width, int height, bool is2bit, uint8_t* destination)
{
    PVRTCImageDecoder(source, width, height, is2bit).Decode(destination);
}
