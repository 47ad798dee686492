// The grab passes' source over render textures and their temporary pool.
#include "External/lumenform/Library/RenderTextureGrabSource.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace Lumenform
{
namespace
{
// Lends pooled render textures to grab passes, fills them from the frame buffer and takes them
// back. Textures travel as plain Texture pointers, so ReleaseTemporary and Grab first pass them
// through this run-time class check, which turns null or another kind of texture into null and
// makes the call do nothing. The source holds no state of its own; the active target and the pool
// belong to the render texture code.
RenderTexture* AsRenderTexture(Texture* texture)
{
    return texture != nullptr && Object::IsDerivedFrom(texture, CLASS_RenderTexture) ? static_cast<RenderTexture*>(texture)
                                                                                     : nullptr;
}
} // namespace

bool RenderTextureGrabSource::IsAvailable() const
{
    return RenderTexture::IsEnabled();
}

// On false, width and height are left untouched, so the caller must not read them.
bool RenderTextureGrabSource::GetActiveTargetSize(int& width, int& height) const
{
    const RenderTexture* active = RenderTexture::GetActive();
    if (active == nullptr)
        return false;
    width = active->GetWidth();
    height = active->GetHeight();
    return true;
}

Texture* RenderTextureGrabSource::GetTemporary(int width, int height)
{
    return GetRenderBufferManager().GetTempBuffer(width, height, kDepthFormat24, kRTFormatARGB32, false, false);
}

void RenderTextureGrabSource::ReleaseTemporary(Texture* texture)
{
    RenderTexture* renderTexture = AsRenderTexture(texture);
    // The pool may already be gone at shutdown; it destroyed its textures then.
    if (renderTexture != nullptr)
        if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
            pool->ReleaseTempBuffer(renderTexture);
}

// Only a positive vertical texel size is negated, so grabbing again into the same texture does not
// turn it back: 0.01 becomes -0.01 and then stays.
void RenderTextureGrabSource::Grab(Texture* texture, int x, int y, int width, int height, bool flipTexelSize)
{
    RenderTexture* renderTexture = AsRenderTexture(texture);
    if (renderTexture == nullptr)
        return;
    renderTexture->GrabPixels(x, y, width, height);
    // Grabbing may create the surfaces, which sets the texel sizes again: flip afterwards.
    if (flipTexelSize && renderTexture->GetTexelSizeY() > 0.0F)
        renderTexture->SetTexelSize(renderTexture->GetTexelSizeX(), -renderTexture->GetTexelSizeY());
    renderTexture->SetFilterMode(kTexFilterBilinear);
}

RenderTextureGrabSource& GetRenderTextureGrabSource()
{
    // Constructed on the first call; every call returns the same object.
    static RenderTextureGrabSource source;
    return source;
}
} // namespace Lumenform
