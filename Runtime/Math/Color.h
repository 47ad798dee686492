// Colours: ColorRGBAf (four floats, also named ColorRGBA) and ColorRGBA32 (four bytes, also named Color32).
#pragma once

#include <cstdint>

#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

class ColorRGBA32;

class ColorRGBAf
{
public:
    // The channels must stay adjacent and in this order, since GetPtr and operator[] reach g, b
    // and a by counting on from r.
    float r, g, b, a;

    DECLARE_SERIALIZE_NO_PPTR(ColorRGBA)

    constexpr ColorRGBAf() : r(0.0F), g(0.0F), b(0.0F), a(0.0F) {}
    // Alpha is 1 when left out, while the default constructor gives alpha 0.
    constexpr ColorRGBAf(float inR, float inG, float inB, float inA = 1.0F) : r(inR), g(inG), b(inB), a(inA) {}
    explicit ColorRGBAf(const float* c) : r(c[0]), g(c[1]), b(c[2]), a(c[3]) {}

    void Set(float inR, float inG, float inB, float inA)
    {
        r = inR;
        g = inG;
        b = inB;
        a = inA;
    }
    float* GetPtr() { return &r; }
    const float* GetPtr() const { return &r; }
    // There is no range check: i has to be 0 to 3, for r, g, b, a.
    float& operator[](int i) { return (&r)[i]; }
    const float& operator[](int i) const { return (&r)[i]; }

    ColorRGBAf& operator+=(const ColorRGBAf& c)
    {
        r += c.r;
        g += c.g;
        b += c.b;
        a += c.a;
        return *this;
    }
    ColorRGBAf& operator*=(const ColorRGBAf& c)
    {
        r *= c.r;
        g *= c.g;
        b *= c.b;
        a *= c.a;
        return *this;
    }
    // Alpha is scaled along with the rest, so an opaque colour times 0.5 ends with alpha 0.5.
    ColorRGBAf& operator*=(float s)
    {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
    // An exact comparison: a colour with a NaN channel differs even from itself.
    // CompareApproximately takes a tolerance.
    bool operator==(const ColorRGBAf& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColorRGBAf& c) const { return !(*this == c); }

    // Luminance-style grey (0.299, 0.587, 0.114).
    float GreyScaleValue() const { return r * 0.299F + g * 0.587F + b * 0.114F; }
};
typedef ColorRGBAf ColorRGBA;

template <class TransferFunction> void ColorRGBAf::Transfer(TransferFunction& transfer)
{
    TRANSFER(r);
    TRANSFER(g);
    TRANSFER(b);
    TRANSFER(a);
}

// Sums are not clamped, so channels may go past 1; the clamp comes in ColorRGBA32::ToByte.
inline ColorRGBAf operator+(const ColorRGBAf& x, const ColorRGBAf& y)
{
    return ColorRGBAf(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a);
}
inline ColorRGBAf operator-(const ColorRGBAf& x, const ColorRGBAf& y)
{
    return ColorRGBAf(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a);
}
inline ColorRGBAf operator*(const ColorRGBAf& x, const ColorRGBAf& y)
{
    return ColorRGBAf(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a);
}
inline ColorRGBAf operator*(const ColorRGBAf& c, float s) { return ColorRGBAf(c.r * s, c.g * s, c.b * s, c.a * s); }
inline ColorRGBAf operator*(float s, const ColorRGBAf& c) { return ColorRGBAf(c.r * s, c.g * s, c.b * s, c.a * s); }
inline ColorRGBAf operator/(const ColorRGBAf& c, float s) { return ColorRGBAf(c.r / s, c.g / s, c.b / s, c.a / s); }
// t is not clamped. A channel going from 0.2 to 0.6 at t = 2 gives 0.6 * 2 + 0.2 * -1 = 1.0,
// beyond the end colour.
inline ColorRGBAf Lerp(const ColorRGBAf& from, const ColorRGBAf& to, float t) { return to * t + from * (1.0F - t); }
inline bool CompareApproximately(const ColorRGBAf& x, const ColorRGBAf& y, float dist = 0.00001F)
{
    // The tolerance is absolute and holds for each channel by itself; one NaN channel makes the
    // answer false.
    return CompareApproximately(x.r, y.r, dist) && CompareApproximately(x.g, y.g, dist) &&
           CompareApproximately(x.b, y.b, dist) && CompareApproximately(x.a, y.a, dist);
}

// Four bytes in the order r, g, b, a. Serialized as the 4-byte colour: type "ColorRGBA", version 2,
// one UInt32 "rgba" holding r in the low byte and a in the high byte (the bytes' memory order on a
// little-endian machine). Its node carries the meta flag kTransferAsColor32 (0x2000); the transfer
// that writes the node adds that flag (see kNodeMetaFlags).
class ColorRGBA32
{
public:
    std::uint8_t r, g, b, a;

    DECLARE_SERIALIZE_NO_PPTR(ColorRGBA)
    static constexpr int kNodeMetaFlags = kTransferAsColor32;

    constexpr ColorRGBA32() : r(0), g(0), b(0), a(0) {}
    constexpr ColorRGBA32(std::uint8_t inR, std::uint8_t inG, std::uint8_t inB, std::uint8_t inA)
        : r(inR), g(inG), b(inB), a(inA)
    {
    }
    explicit ColorRGBA32(std::uint32_t packed) { SetUInt32(packed); }
    explicit ColorRGBA32(const ColorRGBAf& c) { *this = FromColorRGBAf(c); }

    // Each channel clamped to 0..1, times 255, plus 0.5, truncated.
    static ColorRGBA32 FromColorRGBAf(const ColorRGBAf& c)
    {
        return ColorRGBA32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    }
    static std::uint8_t ToByte(float f)
    {
        // Written so that NaN becomes 0 rather than an undefined conversion.
        float clamped = f >= 0.0F ? (f <= 1.0F ? f : 1.0F) : 0.0F;
        // Adding 0.5 before truncating rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128,
        // and 1.0 gives 255.5, cut to 255, so the clamped value cannot leave the byte range.
        return (std::uint8_t)(clamped * 255.0F + 0.5F);
    }

    std::uint32_t GetUInt32() const
    {
        // Widened before shifting, because a byte promotes to signed int and an alpha of 128 or
        // more would run into the sign bit. Bytes 1, 2, 3, 4 pack to 0x04030201.
        return (std::uint32_t)r | ((std::uint32_t)g << 8) | ((std::uint32_t)b << 16) | ((std::uint32_t)a << 24);
    }
    void SetUInt32(std::uint32_t u)
    {
        r = (std::uint8_t)(u & 0xFF);
        g = (std::uint8_t)((u >> 8) & 0xFF);
        b = (std::uint8_t)((u >> 16) & 0xFF);
        a = (std::uint8_t)((u >> 24) & 0xFF);
    }

    std::uint8_t& operator[](int i) { return (&r)[i]; }
    const std::uint8_t& operator[](int i) const { return (&r)[i]; }
    bool operator==(const ColorRGBA32& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColorRGBA32& c) const { return !(*this == c); }
};
typedef ColorRGBA32 Color32;

template <class TransferFunction> void ColorRGBA32::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    // The local serves both directions: a reading transfer replaces it and SetUInt32 unpacks the
    // new value, while a transfer that leaves it alone gets the same four bytes put back.
    std::uint32_t rgba = GetUInt32();
    transfer.Transfer(rgba, "rgba");
    SetUInt32(rgba);
}

// Each byte divided by 255.
inline ColorRGBAf ColorRGBAFromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    // ToByte undoes this for any byte: 128 becomes about 0.50196, and times 255 plus 0.5 that is
    // about 128.5, cut to 128.
    return ColorRGBAf(r / 255.0F, g / 255.0F, b / 255.0F, a / 255.0F);
}
inline ColorRGBAf ColorRGBAFromBytes(const ColorRGBA32& c) { return ColorRGBAFromBytes(c.r, c.g, c.b, c.a); }
