// Device matrix and viewport helpers over the graphics device.
#include "Runtime/Camera/DeviceHelpers.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Rect.h"

#include <cmath>

// Copies the device's matrices out and back, rounds float rectangles to integers for the device,
// and loads orthographic projections. SetDeviceViewport passes a rectangle through rounding and
// then the flip step before the device gets it. Save has to come before Restore, which loads
// whatever the members hold.
void DeviceMatricesState::Save()
{
    GfxDevice& device = GetGfxDevice();
    world = device.GetWorldMatrix();
    view = device.GetViewMatrix();
    projection = device.GetProjectionMatrix();
}

void DeviceMatricesState::Restore() const
{
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(projection);
}

namespace
{
int RoundSize(float value)
{
    // A negative size (a script's rectangle) would be an undefined conversion to unsigned.
    if (!(value > 0.0F))
        return 0;
    const float rounded = value + 0.5F;
    // Clamped before the cast, because converting a float beyond the integer range is undefined.
    return rounded >= 2147483647.0F ? 2147483647 : static_cast<int>(static_cast<unsigned>(rounded));
}

int RoundPosition(float value)
{
    // Floor keeps the rounding uniform below zero: -0.6 becomes floor(-0.1) = -1, where a
    // truncating cast would give 0.
    const float rounded = std::floor(value + 0.5F);
    // The negated test also catches NaN, which ends as 0, while values below the int range become
    // the smallest int.
    if (!(rounded > -2147483648.0F))
        return rounded < 0.0F ? -2147483647 - 1 : 0;
    return rounded >= 2147483647.0F ? 2147483647 : static_cast<int>(rounded);
}
} // namespace

RectInt RectfToRectInt(const Rectf& rect)
{
    RectInt out;
    out.x = RoundPosition(rect.x);
    out.y = RoundPosition(rect.y);
    out.width = RoundSize(rect.width);
    out.height = RoundSize(rect.height);
    return out;
}

RectInt FlipRectForDevice(const RectInt& rect) { return rect; }

void SetDeviceViewport(const Rectf& rect)
{
    const RectInt r = FlipRectForDevice(RectfToRectInt(rect));
    GetGfxDevice().SetViewport(r.x, r.y, r.width, r.height);
}

void LoadFullScreenOrthoMatrix(float nearPlane, float farPlane)
{
    Matrix4x4f projection;
    projection.SetOrtho(0.0F, 1.0F, 0.0F, 1.0F, nearPlane, farPlane);
    GfxDevice& device = GetGfxDevice();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(Matrix4x4f::identity);
}

void LoadPixelMatrix(const Rectf& rect, bool setIdentityView)
{
    Matrix4x4f projection;
    projection.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, -1.0F, 100.0F);
    GfxDevice& device = GetGfxDevice();
    device.SetProjectionMatrix(projection);
    // Without the flag the device keeps the view matrix it already had.
    if (setIdentityView)
        device.SetViewMatrix(Matrix4x4f::identity);
}
