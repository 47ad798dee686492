// RenderTexture: a texture the graphics device renders into. It describes the target (size,
// colour and depth formats, cube or flat, mip maps) and owns the device's colour and depth surfaces,
// made on demand. The process has one active render texture, the current render target (null: the
// back buffer), a switch that turns render textures off, and the list of all render textures.
#pragma once

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Utilities/LinkedList.h"

struct RenderSurface;

// What render textures read of cameras and rendering, which lie above this library and fill these
// when they register their player steps. An empty slot answers false.
struct RenderTextureRenderingQueries
{
    // The render manager's current viewport in pixels (x, y, width, height).
    bool (*getCurrentViewport)(int out[4]) = nullptr;
    // The pixel rectangle of the camera being rendered; false while none is.
    bool (*getCurrentCameraPixelRect)(Rectf& out) = nullptr;
};

class RenderTexture : public Texture
{
    REGISTER_DERIVED_CLASS(RenderTexture, Texture)
    DECLARE_OBJECT_SERIALIZE(RenderTexture)
public:
    // A 256x256 ARGB32 target with a 24-bit depth buffer, clamped; its depth texture gets an ID.
    RenderTexture(BaseAllocator* allocator, ObjectCreationMode mode);
    // Releases the surfaces and leaves the list of render textures.
    ~RenderTexture() override;

    static void InitializeClass();
    static void CleanupClass();

    // ---- Object.
    // Sizes at least 1, no mip maps on depth formats, square cube maps, clamp where repeat cannot
    // work; joins the list of render textures; texel sizes.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    int GetMemoryFootprint() const override { return static_cast<int>(sizeof(*this)); }

    // ---- Texture.
    int GetDimension() const override { return m_IsCubemap ? kTexDimCube : kTexDim2D; }
    bool ExtractImage(ImageReference*, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    // Also applies to the depth texture when there is one; depth formats get no anisotropy.
    void ApplySettings() override;
    void Reload() override {}

    // ---- The target.
    // Makes the device surfaces (old ones are destroyed first); false, with a message unless render
    // textures are off, when it cannot. A size the device refuses is halved while it is a power of two.
    bool Create();
    // Destroys the surfaces; the description stays and can be created again.
    void Release();
    bool IsCreated() const { return m_ColorSurface != nullptr || m_DepthSurface != nullptr; }
    // Does nothing on this platform.
    void DiscardContents() {}

    // Each is refused with an error once the texture is created; the stored value stays.
    void SetWidth(int width);
    void SetHeight(int height);
    // 7 (default) stores the device's default format.
    void SetColorFormat(int format);
    void SetDepthFormat(int format);
    void SetIsCubemap(bool cube);
    // Forced off where the device has no render-texture mip maps.
    void SetMipMap(bool mipMap);
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetDepthFormat() const { return m_DepthFormat; }
    bool GetIsCubemap() const { return m_IsCubemap; }
    bool GetMipMap() const { return m_MipMap; }

    // Copies the rectangle of the current frame buffer into the texture (created when needed),
    // clipped to the texture.
    void GrabPixels(int x, int y, int width, int height);
    // The texture becomes the global shader texture of that name, with the identity placement.
    void SetGlobalShaderProperty(FastPropertyName name);
    // Grab passes flip the vertical texel size of what they grabbed on devices whose projection is
    // not OpenGL-style; the next size change or creation sets it again.
    using Texture::SetTexelSize;

    // Script temporaries mark their surfaces for the device when they are created.
    void SetSurfaceFlagRequest(bool request) { m_SurfaceFlagRequest = request; }
    bool GetSurfaceFlagRequest() const { return m_SurfaceFlagRequest; }
    RenderSurface* GetColorSurface() const { return m_ColorSurface; }
    RenderSurface* GetDepthSurface() const { return m_DepthSurface; }
    int GetDepthTextureID() const { return m_DepthTextureID; }
    bool HasDepthTexture() const { return m_HasDepthTexture; }

    // ---- Process-wide.
    // The device can render to textures and the switch is on.
    static bool IsEnabled();
    // Switching off selects the back buffer and releases every render texture first.
    static void SetEnabled(bool enabled);
    static bool GetEnabledSwitch();
    // Makes the texture (null: the back buffer) the render target, creating it when needed; a texture
    // that cannot be created counts as the back buffer. Face -1 or 0..5. Flags: 1 keeps the viewport,
    // 2 and 4 go to the device as its mode bits. False when the device's target did not change.
    static bool SetActive(RenderTexture* texture, int cubeFace = -1, int flags = 0);
    static RenderTexture* GetActive();
    // Selects the back buffer and releases every render texture's surfaces.
    static void ReleaseAll();

    static void SetRenderingQueries(const RenderTextureRenderingQueries& queries);
    static const RenderTextureRenderingQueries& GetRenderingQueries();
    // How SetGlobalShaderProperty reaches the global property sheet of the shader runtime, which
    // lies above this library and installs this when it makes its globals. Null removes it.
    static void SetGlobalTextureSetter(void (*setter)(FastPropertyName name, Texture* texture));

private:
    void UpdateTexelSizes();
    void DestroySurfaces();
    // A created texture refuses a change: logs the message and answers true.
    bool RefusedOnceCreated(const char* message);

    int m_Width = 256;
    int m_Height = 256;
    int m_ColorFormat = kRTFormatARGB32;
    int m_DepthFormat = kDepthFormat24;
    bool m_IsCubemap = false;
    bool m_MipMap = false;
    int m_DepthTextureID = 0;
    RenderSurface* m_ColorSurface = nullptr;
    RenderSurface* m_DepthSurface = nullptr;
    int m_ColorSurfaceBytes = 0;
    int m_DepthSurfaceBytes = 0;
    ListNode<RenderTexture> m_AllNode;
    bool m_HasDepthTexture = false;
    bool m_SurfaceFlagRequest = false;
};

template <class TransferFunction> void RenderTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Width);
    TRANSFER(m_Height);
    TRANSFER(m_DepthFormat);
    TRANSFER(m_ColorFormat);
    TRANSFER(m_IsCubemap);
    TRANSFER(m_MipMap);
    transfer.Align();
    TRANSFER(m_TextureSettings);
}
