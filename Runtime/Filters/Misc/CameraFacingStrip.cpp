// The camera-facing strip builder and its offset and colour helpers.
#include "Runtime/Filters/Misc/CameraFacingStrip.h"

#include "Runtime/Geometry/AABB.h"

#include <cmath>

namespace
{
// Builds a ribbon around a polyline in camera space, where the eye is the origin, so the cross
// product of a point and the line's direction gives the sideways offset. BuildCameraFacingStrip
// transforms the points, offsets them both ways and colours them from the gradient or the two end
// colours. The limit here is 4 * 65536 - 1, which keeps the key index at 3 or less, so a following
// key exists.
const unsigned kLastGradientPosition = 262143;

inline ColorRGBAf ColorFromBytes(ColorRGBA32 c)
{
    return ColorRGBAf(c.r / 255.0F, c.g / 255.0F, c.b / 255.0F, c.a / 255.0F);
}

// a + floor(w * (b - a) / 256) for one channel; the shift of a negative product floors it.
inline std::uint8_t BlendChannel(int a, int b, int w)
{
    // With a = 10, b = 9 and w = 1 the product -1 shifts to -1 and gives 9, where an integer
    // division would give 10.
    return static_cast<std::uint8_t>(a + ((w * (b - a)) >> 8));
}
} // namespace

Vector2f NormalizeXYOrZero(float x, float y)
{
    const float sqr = x * x + y * y;
    if (sqr == 0.0F)
        return Vector2f(0.0F, 0.0F);
    const float inverse = 1.0F / std::sqrt(sqr);
    return Vector2f(x * inverse, y * inverse);
}

Vector2f CameraFacingOffset(const Vector3f& p, const Vector3f& d, float h)
{
    const float cx = p.y * d.z - p.z * d.y;
    const float cy = p.z * d.x - p.x * d.z;
    const Vector2f n = NormalizeXYOrZero(cx, cy);
    return Vector2f(n.x * h, n.y * h);
}

ColorRGBA32 BlendColor32(ColorRGBA32 a, ColorRGBA32 b, int weight)
{
    return ColorRGBA32(BlendChannel(a.r, b.r, weight), BlendChannel(a.g, b.g, weight), BlendChannel(a.b, b.b, weight),
                       BlendChannel(a.a, b.a, weight));
}

ColorRGBA BlendColorRGBA(const ColorRGBA& a, const ColorRGBA& b, float t)
{
    const float s = 1.0F - t;
    return ColorRGBA(s * a.r + t * b.r, s * a.g + t * b.g, s * a.b + t * b.b, s * a.a + t * b.a);
}

ColorRGBA32 SampleGradientFixed(const Gradient& gradient, unsigned position)
{
    if (position > kLastGradientPosition)
        position = kLastGradientPosition;
    const unsigned key = position >> 16;
    const int weight = static_cast<int>((position >> 8) & 0xFFU);
    // Position 98304 is key 1 with weight 128, halfway to key 2; the last position is key 3 with
    // weight 255 of 256.
    return BlendColor32(gradient.keys[key], gradient.keys[key + 1], weight);
}

void BuildCameraFacingStrip(LineParameters& parameters, const Vector3f* points, int count)
{
    // A single point would make last 0 and the division for t invalid.
    if (count < 2)
        return;
    const Matrix4x4f& m = parameters.worldToCamera;
    StripVertex* out = parameters.outVertices;
    const float last = static_cast<float>(count - 1);
    const ColorRGBAf start = ColorFromBytes(parameters.m_StartColor);
    const ColorRGBAf end = ColorFromBytes(parameters.m_EndColor);

    Vector3f p = m.MultiplyPoint3(points[0]);
    Vector3f d;
    for (int i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) / last;
        Vector3f next;
        // The final point has no next one and keeps the direction of the segment before it. Two
        // equal points in a row give a zero direction, so the ribbon has no width at the first of
        // them.
        if (i + 1 < count)
        {
            next = m.MultiplyPoint3(points[i + 1]);
            d = p - next;
        }
        // Half the blended width: startWidth 2 and endWidth 4 give 1.5 at the middle.
        const float h = (t * parameters.endWidth + parameters.startWidth * (1.0F - t)) * 0.5F;
        const Vector2f s = CameraFacingOffset(p, d, h);
        ColorRGBA32 c;
        if (parameters.gradient != nullptr)
            c = SampleGradientFixed(*parameters.gradient, static_cast<unsigned>(t * 262143.0F));
        else
            c = ColorRGBA32::FromColorRGBAf(BlendColorRGBA(start, end, t));

        out[2 * i] = StripVertex{Vector3f(p.x - s.x, p.y - s.y, p.z), c, Vector2f(t, 1.0F)};
        out[2 * i + 1] = StripVertex{Vector3f(p.x + s.x, p.y + s.y, p.z), c, Vector2f(t, 0.0F)};
        // The box takes the points as passed in, not their camera-space form, and the half width
        // is not added.
        if (parameters.bounds != nullptr)
            parameters.bounds->Encapsulate(points[i]);
        if (i + 1 < count)
            p = next;
    }
}
