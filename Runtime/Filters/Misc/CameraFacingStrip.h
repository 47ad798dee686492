// The camera-facing strip builder shared by the line and trail renderers: a polyline of world points
// becomes a ribbon of two vertices per point that shows its full width to the camera, with widths and
// colours blended along its length. Its offset and colour blends serve the particle system as well.
#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class MinMaxAABB;

// Five colour keys spread evenly over a strip: key k stands at t = k / 4.
struct Gradient
{
    DECLARE_SERIALIZE_NO_PPTR(Gradient)
    ColorRGBA32 keys[5];
};

// One strip vertex, 24 bytes in the device's channel order: camera-space position, colour, uv0.
struct StripVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(StripVertex) == 24, "strip vertices are 24 bytes");

// The builder's input. The output, bounds, gradient and matrix are filled by the caller before every
// build and never stored; the line renderer serializes the widths and the two colours.
struct LineParameters
{
    DECLARE_SERIALIZE_NO_PPTR(LineParameters)
    StripVertex* outVertices = nullptr;
    MinMaxAABB* bounds = nullptr;
    const Gradient* gradient = nullptr; // when set, the two colours below are ignored
    ColorRGBA32 m_StartColor;
    ColorRGBA32 m_EndColor;
    Matrix4x4f worldToCamera;
    float startWidth = 1.0F;
    float endWidth = 1.0F;
};

// Writes 2n vertices for the n points (n >= 2; fewer writes nothing) and grows the bounds by every point.
void BuildCameraFacingStrip(LineParameters& parameters, const Vector3f* points, int count);
// The side offset of a camera-space point p on a line of camera-space direction d, half width h: the x
// and y of p x d, normalized in the x-y plane (zero when both are zero), times h.
Vector2f CameraFacingOffset(const Vector3f& p, const Vector3f& d, float h);
// (x, y) / sqrt(x^2 + y^2); (0, 0) when both are zero.
Vector2f NormalizeXYOrZero(float x, float y);
// Key q >> 16 blended toward the next key with the weight in bits 8-15 of q; positions above 262143
// are clamped to it.
ColorRGBA32 SampleGradientFixed(const Gradient& gradient, unsigned position);
// Each channel a + floor(w * (b - a) / 256), exactly, for w in 0..255.
ColorRGBA32 BlendColor32(ColorRGBA32 a, ColorRGBA32 b, int weight);
// Each channel (1 - t) * a + t * b.
ColorRGBA BlendColorRGBA(const ColorRGBA& a, const ColorRGBA& b, float t);

// The serialized fields of a line's parameters and of a gradient carry the meta flag 0x800.
template <class TransferFunction> void LineParameters::Transfer(TransferFunction& transfer)
{
    const TransferMetaFlags flags = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(startWidth, "startWidth", flags);
    transfer.Transfer(endWidth, "endWidth", flags);
    transfer.Transfer(m_StartColor, "m_StartColor", flags);
    transfer.Transfer(m_EndColor, "m_EndColor", flags);
}

template <class TransferFunction> void Gradient::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(keys[0], "m_Color[0]");
    transfer.Transfer(keys[1], "m_Color[1]");
    transfer.Transfer(keys[2], "m_Color[2]");
    transfer.Transfer(keys[3], "m_Color[3]");
    transfer.Transfer(keys[4], "m_Color[4]");
}
