// Gradient noise over the plane: the improved noise of the reference permutation at z = 0, mirrored
// about both axes, and its mapping into about 0 ... 1.
#include "Runtime/Terrain/PerlinNoise.h"

#include <cmath>
#include <cstdint>

namespace
{
// The reference permutation of the improved-noise paper, read modulo 256 as the paper's table of
// the same entries twice.
const std::uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int Perm(int i)
{
    return kPermutation[i & 255];
}

float Fade(float t)
{
    return t * t * t * (t * (t * 6.0F - 15.0F) + 10.0F);
}

float NoiseLerp(float w, float a, float b)
{
    return a + w * (b - a);
}

float Grad(int hash, float u, float v)
{
    int h = hash & 15;
    float a = h < 8 ? u : v;
    float b = h < 4 ? v : (h == 12 || h == 14 ? u : 0.0F);
    return ((h & 1) ? -a : a) + ((h & 2) ? -b : b);
}

// Integer cell (mod 256) and fraction of a non-negative coordinate. Coordinates beyond the int
// range are whole numbers already; NaN keeps cell 0 and stays NaN in the fraction.
void SplitCoordinate(float a, int* cell, float* fraction)
{
    float whole = std::trunc(a);
    *fraction = a - whole;
    *cell = std::isfinite(whole) ? (int)std::fmod(whole, 256.0F) : 0;
}
} // namespace

float PerlinNoise(float x, float y)
{
    int cellX, cellY;
    float fx, fy;
    SplitCoordinate(std::fabs(x), &cellX, &fx);
    SplitCoordinate(std::fabs(y), &cellY, &fy);
    int a = Perm(cellX) + cellY;
    int b = Perm(cellX + 1) + cellY;
    int h00 = Perm(Perm(a));
    int h10 = Perm(Perm(b));
    int h01 = Perm(Perm(a + 1));
    int h11 = Perm(Perm(b + 1));
    float s = Fade(fx);
    float t = Fade(fy);
    return NoiseLerp(t, NoiseLerp(s, Grad(h00, fx, fy), Grad(h10, fx - 1.0F, fy)),
                     NoiseLerp(s, Grad(h01, fx, fy - 1.0F), Grad(h11, fx - 1.0F, fy - 1.0F)));
}

float PerlinNoiseNormalized(float x, float y)
{
    return (PerlinNoise(x, y) + 0.69F) / 1.483F;
}
