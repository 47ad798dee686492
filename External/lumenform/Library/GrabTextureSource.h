// GrabTextureSource: what grab passes need of render textures and their temporary pool, supplied by
// the render-texture code; without one, grab passes are unsupported.
#pragma once

class Texture;

namespace Lumenform
{
class GrabTextureSource
{
public:
    virtual ~GrabTextureSource() = default;
    // Render textures can be made on this device.
    virtual bool IsAvailable() const = 0;
    // The size of the active render texture; false while the back buffer is the target.
    virtual bool GetActiveTargetSize(int& width, int& height) const = 0;
    // A temporary colour texture (ARGB32, 24-bit depth) of the size from the pool, or null.
    virtual Texture* GetTemporary(int width, int height) = 0;
    virtual void ReleaseTemporary(Texture* texture) = 0;
    // Copies the rectangle of the frame buffer into the texture; with flipTexelSize a positive
    // vertical texel size becomes negative. Leaves the texture bilinear-filtered.
    virtual void Grab(Texture* texture, int x, int y, int width, int height, bool flipTexelSize) = 0;
};

// The source in use (not owned), null until the render-texture code installs one.
GrabTextureSource* GetGrabTextureSource();
void SetGrabTextureSource(GrabTextureSource* source);
} // namespace Lumenform
