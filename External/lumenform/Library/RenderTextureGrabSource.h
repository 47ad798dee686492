// RenderTextureGrabSource: the grab passes' source over render textures and the temporary
// render-texture pool; the shader runtime installs it when it makes its globals.
#pragma once

#include "External/lumenform/Library/GrabTextureSource.h"

namespace Lumenform
{
class RenderTextureGrabSource : public GrabTextureSource
{
public:
    // RenderTexture::IsEnabled: the device renders to textures and the switch is on.
    bool IsAvailable() const override;
    // The active render texture's size; false while the back buffer is the target.
    bool GetActiveTargetSize(int& width, int& height) const override;
    // A pooled ARGB32 texture with a 24-bit depth buffer, not a cube map, no surface flags.
    Texture* GetTemporary(int width, int height) override;
    // Gives a texture this source lent back to the pool; anything else is left alone.
    void ReleaseTemporary(Texture* texture) override;
    // Copies the frame buffer's rectangle into the render texture, makes a positive vertical texel
    // size negative when asked and filters the texture bilinearly.
    void Grab(Texture* texture, int x, int y, int width, int height, bool flipTexelSize) override;
};

// The one source of the process (what InitializeGlobals installs).
RenderTextureGrabSource& GetRenderTextureGrabSource();
} // namespace Lumenform
