// Device matrix and viewport helpers: saving and restoring the device's matrices, rounding pixel
// rectangles for the device, and loading orthographic and pixel matrices.
#pragma once

#include "Runtime/Math/Matrix4x4.h"

class Rectf;

// A pixel rectangle as the device takes it.
struct RectInt
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The device's world, view and projection matrices, saved and loaded back.
class DeviceMatricesState
{
public:
    // Copies the device's current matrices.
    void Save();
    // Loads the view matrix first (which resets the world matrix), then world, then projection.
    void Restore() const;

    Matrix4x4f world;
    Matrix4x4f view;
    Matrix4x4f projection;
};

// x and y become floor(value + 0.5); width and height (value + 0.5) truncated, a negative size
// counting as 0.
RectInt RectfToRectInt(const Rectf& rect);
// The step every viewport and scissor rectangle passes before the device: with OpenGL-style texture
// coordinates and render targets never reported flipped it passes unchanged.
RectInt FlipRectForDevice(const RectInt& rect);
// GL.Viewport: rounds, flips for the device and sets the viewport.
void SetDeviceViewport(const Rectf& rect);
// The projection SetOrtho(0, 1, 0, 1, near, far) and an identity view.
void LoadFullScreenOrthoMatrix(float nearPlane, float farPlane);
// The projection SetOrtho(x, x + width, y, y + height, -1, 100); an identity view when asked.
void LoadPixelMatrix(const Rectf& rect, bool setIdentityView);
