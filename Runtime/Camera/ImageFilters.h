// ImageFilters: a camera's image filters (script components with "OnRenderImage") in order, the
// temporary texture the camera renders into while it has any, the ping-pong run after the scene,
// and the blits that draw a textured full-target quad with a material's passes.
#pragma once

#include "Runtime/Utilities/dynamic_array.h"

class Object;
class RenderTexture;
class Texture;
class Vector2f;
namespace Talmar
{
class Material;
}

// One filter: the component, the function that runs it on (source, destination) and the function that
// gives its order (its index in its game object's component list).
struct ImageFilter
{
    typedef void (*RenderFunction)(Object* object, Object* source, Object* destination);
    typedef int (*OrderFunction)(Object* object);

    Object* object = nullptr;
    RenderFunction render = nullptr;
    OrderFunction order = nullptr;

    bool operator==(const ImageFilter& other) const
    {
        return object == other.object && render == other.render && order == other.order;
    }
};

class ImageFilters
{
public:
    ImageFilters() = default;
    // Gives the first source back to the pool when a render never ran the filters.
    ~ImageFilters();
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;

    // Behind the last filter whose order is not greater than the new one's.
    void AddImageFilter(const ImageFilter& filter);
    // Every equal entry.
    void RemoveImageFilter(const ImageFilter& filter);
    const dynamic_array<ImageFilter>& GetFilters() const { return m_Filters; }

    // Before the camera renders: with filters (or forced) the camera gets a temporary texture to
    // render into, when render textures of any size can be used.
    void Prepare(bool force);
    // After the camera rendered: each filter in turn from the first source, the last one into the
    // destination (null: the back buffer). With blitAtEnd and no filters the first source is copied.
    // The temporaries go back to the pool. A filter that destroys a texture of the chain ends it (the
    // last image that stands is copied to the destination). ownerID (0: none) is the object that
    // holds this list: when a filter destroyed it, the chain stops at once without touching this list
    // again, and the answer is false.
    bool DoRender(RenderTexture* destination, bool blitAtEnd, int ownerID = 0);
    // The texture the camera renders into; null when not prepared.
    RenderTexture* GetFirstSource() const { return m_FirstSource; }

    // ---- Blits. The destination becomes the active target (null: the back buffer); the source (may be
    // null, and may be any texture) is the material's "_MainTex".
    // Pass -1 draws every pass; a pass outside the material's logs "Invalid pass number for
    // Graphics.Blit" and draws nothing.
    static void Blit(Texture* source, RenderTexture* destination, Talmar::Material* material, int pass);
    // With the built-in copy material, every pass.
    static void BlitCopy(Texture* source, RenderTexture* destination);
    // One quad per pass with a texture coordinate per offset (in source texels) on units 0..count-1.
    static void BlitMultiTap(Texture* source, RenderTexture* destination, Talmar::Material* material,
                             const Vector2f* offsets, int count);

    // A screen-sized temporary ARGB32 texture (with a depth buffer when asked), not flipped on devices
    // that keep render targets upright; null when the pool gives none.
    static RenderTexture* GetTemporaryTexture(bool withDepth);
    // The built-in copy material (made on first use); null without its shader.
    static Talmar::Material* GetBlitCopyMaterial();

private:
    dynamic_array<ImageFilter> m_Filters;
    RenderTexture* m_FirstSource = nullptr;
};
