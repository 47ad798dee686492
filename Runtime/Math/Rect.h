// Axis-aligned rectangle (x, y, width, height). A point is inside when x >= left, x < left + width,
// y >= top and y < top + height: the left and top edges belong to it, the right and bottom don't.
#pragma once

#include "Runtime/Math/Vector2.h"

class Rectf
{
public:
    float x, y, width, height;

    DECLARE_SERIALIZE_NO_PPTR(Rectf)

    constexpr Rectf() : x(0.0F), y(0.0F), width(0.0F), height(0.0F) {}
    constexpr Rectf(float inX, float inY, float inWidth, float inHeight)
        : x(inX), y(inY), width(inWidth), height(inHeight)
    {
    }

    void Set(float inX, float inY, float inWidth, float inHeight)
    {
        x = inX;
        y = inY;
        width = inWidth;
        height = inHeight;
    }
    void Reset() { Set(0.0F, 0.0F, 0.0F, 0.0F); }

    float GetXMin() const { return x; }
    float GetYMin() const { return y; }
    float GetXMax() const { return x + width; }
    float GetYMax() const { return y + height; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    Vector2f GetPosition() const { return Vector2f(x, y); }
    Vector2f GetSize() const { return Vector2f(width, height); }
    Vector2f GetCenter() const { return Vector2f(x + width / 2.0F, y + height / 2.0F); }
    void SetCenterPos(float cx, float cy)
    {
        x = cx - width / 2.0F;
        y = cy - height / 2.0F;
    }

    // Moves an edge and keeps the opposite one in place.
    void SetXMin(float xMin)
    {
        width = GetXMax() - xMin;
        x = xMin;
    }
    void SetYMin(float yMin)
    {
        height = GetYMax() - yMin;
        y = yMin;
    }
    void SetXMax(float xMax) { width = xMax - x; }
    void SetYMax(float yMax) { height = yMax - y; }

    bool IsEmpty() const { return width <= 0.0F || height <= 0.0F; }

    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool Contains(const Vector2f& p) const { return Contains(p.x, p.y); }

    bool operator==(const Rectf& r) const
    {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
    bool operator!=(const Rectf& r) const { return !(*this == r); }
};

template <class TransferFunction> void Rectf::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(x);
    TRANSFER(y);
    TRANSFER(width);
    TRANSFER(height);
}

// True when the two rectangles share interior area.
inline bool RectsOverlap(const Rectf& a, const Rectf& b)
{
    return a.GetXMin() < b.GetXMax() && b.GetXMin() < a.GetXMax() && a.GetYMin() < b.GetYMax() &&
           b.GetYMin() < a.GetYMax();
}
// The overlap of two rectangles; a zero-size rectangle when they do not overlap.
inline Rectf RectIntersection(const Rectf& a, const Rectf& b)
{
    float xMin = a.GetXMin() > b.GetXMin() ? a.GetXMin() : b.GetXMin();
    float yMin = a.GetYMin() > b.GetYMin() ? a.GetYMin() : b.GetYMin();
    float xMax = a.GetXMax() < b.GetXMax() ? a.GetXMax() : b.GetXMax();
    float yMax = a.GetYMax() < b.GetYMax() ? a.GetYMax() : b.GetYMax();
    if (xMax <= xMin || yMax <= yMin)
        return Rectf(xMin, yMin, 0.0F, 0.0F);
    return Rectf(xMin, yMin, xMax - xMin, yMax - yMin);
}
