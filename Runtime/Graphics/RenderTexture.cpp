// RenderTexture: awaking, creation and release of the device surfaces, the refused setters, the
// active render target and the process-wide switch and list.
#include "Runtime/Graphics/RenderTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

// Turns a stored description into device surfaces and selects which texture is drawn into. The
// description can change only while no surface exists; Create then checks it against the device,
// may shrink it, and makes the colour and depth surfaces. SetActive and GrabPixels call Create on
// demand, so a texture that was released comes back at its next use. The active texture, the
// enable switch and the list of awakened textures are shared by the whole process, and ReleaseAll
// uses them to drop surfaces without losing descriptions.
IMPLEMENT_CLASS_HAS_INIT(RenderTexture)
IMPLEMENT_OBJECT_SERIALIZE(RenderTexture)
INSTANTIATE_TEMPLATE_TRANSFER(RenderTexture)

// An error attributed to this render texture (inside its member functions).
#define ReportError(message) ReportLogEntryString((message), 0, __FILE__, __LINE__, kError, GetInstanceID())

namespace
{
// Not owned. Release clears it when the texture it points to loses its surfaces, which also covers
// destruction.
RenderTexture* gActiveRenderTexture = nullptr;
bool gRenderTexturesEnabled = true;
RenderTextureRenderingQueries gRenderingQueries;
void (*gGlobalTextureSetter)(FastPropertyName, Texture*) = nullptr;

// Built on first use, so it does not depend on the order in which static objects are initialised.
// The nodes live inside the textures, and the list owns nothing.
List<RenderTexture>& AllRenderTextures()
{
    static List<RenderTexture> list;
    return list;
}

// Half the side, but not below 4.
int HalvedSide(int side) { return side > 4 ? std::max(side / 2, 4) : side; }

bool IsPowerOfTwoSize(int width, int height)
{
    return IsPowerOfTwo(static_cast<uint32_t>(width)) && IsPowerOfTwo(static_cast<uint32_t>(height));
}
} // namespace

// The node is not linked yet; AwakeAfterLoad does that. Without a device no depth texture ID is
// requested.
RenderTexture::RenderTexture(BaseAllocator* allocator, ObjectCreationMode mode)
    : Texture(allocator, mode), m_AllNode(this)
{
    if (GfxDevice* device = GetGfxDevicePtr())
        m_DepthTextureID = device->CreateTextureID();
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

// Release runs first so that the active pointer cannot outlive the object, then the node leaves
// the list that ReleaseAll walks.
RenderTexture::~RenderTexture()
{
    Release();
    m_AllNode.RemoveFromList();
}

void RenderTexture::InitializeClass()
{
    GetGraphicsResourceReloaders().releaseRenderTextures = &RenderTexture::ReleaseAll;
}

void RenderTexture::CleanupClass()
{
    // Cleared only if it is still this class's function, so a hook installed by someone else
    // survives.
    if (GetGraphicsResourceReloaders().releaseRenderTextures == &RenderTexture::ReleaseAll)
        GetGraphicsResourceReloaders().releaseRenderTextures = nullptr;
}

void RenderTexture::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    if (IsDepthRenderTextureFormat(m_ColorFormat))
        m_MipMap = false;
    // The width wins: a 128 x 64 cube map becomes 128 x 128.
    if (m_IsCubemap)
        m_Height = m_Width;
    if (!IsPowerOfTwoSize(m_Width, m_Height) && m_TextureSettings.m_WrapMode == kTexWrapRepeat)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    if (IsDepthRenderTextureFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    AllRenderTextures().push_back(m_AllNode);
    // Must follow the size corrections above, since the texel size is derived from them.
    UpdateTexelSizes();
}

// A texel is one over the side: 256 x 128 gives 0.00390625 and 0.0078125. The setters accept a
// side of 0, in which case the previous texel size stays instead of dividing by zero.
void RenderTexture::UpdateTexelSizes()
{
    SetUVScale(1.0F, 1.0F);
    if (m_Width != 0 && m_Height != 0)
        SetTexelSize(1.0F / static_cast<float>(m_Width), 1.0F / static_cast<float>(m_Height));
}

void RenderTexture::ApplySettings()
{
    // Overwrites the stored level, not just the applied one. SetAnisoLevel(4) on such a texture
    // stores 4, calls this function and ends with 0.
    if (IsDepthRenderTextureFormat(m_ColorFormat) || m_HasDepthTexture)
        m_TextureSettings.m_Aniso = 0;
    const int dimension = GetDimension();
    m_TextureSettings.Apply(textureID, dimension, m_MipMap);
    if (m_HasDepthTexture)
        m_TextureSettings.Apply(m_DepthTextureID, dimension, m_MipMap);
    NotifyMipBiasChanged();
}

void RenderTexture::DestroySurfaces()
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device != nullptr)
    {
        device->DestroyRenderSurface(m_ColorSurface, m_ColorSurfaceBytes);
        device->DestroyRenderSurface(m_DepthSurface, m_DepthSurfaceBytes);
    }
    // Cleared even without a device, so IsCreated answers false afterwards and the setters work
    // again.
    m_ColorSurface = m_DepthSurface = nullptr;
    m_ColorSurfaceBytes = m_DepthSurfaceBytes = 0;
}

bool RenderTexture::Create()
{
    GfxDevice* devicePtr = GetGfxDevicePtr();
    if (!IsEnabled() || devicePtr == nullptr)
        return false;
    GfxDevice& device = *devicePtr;
    // The old surfaces go before the checks, so any failure below leaves the texture uncreated
    // rather than with its former surfaces.
    DestroySurfaces();
    if (m_Width < 1 || m_Height < 1)
    {
        ReportError("RenderTexture.Create failed: width & height must be larger than 0");
        return false;
    }
    if (m_IsCubemap && (m_Width != m_Height || !IsPowerOfTwoSize(m_Width, m_Height)))
    {
        ReportError("RenderTexture.Create failed: cube maps must be power of two and width must match height");
        return false;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!device.IsRenderTargetSizeSupported(m_Width, m_Height, m_ColorFormat, m_DepthFormat))
    {
        // Only power-of-two sizes are shrunk; others fail at once, with their size unchanged.
        if (!IsPowerOfTwoSize(m_Width, m_Height))
        {
            ReportError("RenderTexture.Create failed: requested size is too large.");
            return false;
        }
        if (caps.maxRenderTextureSize <= 3)
        {
            ReportError("RenderTexture.Create failed: maxRenderTextureSize is too small");
            return false;
        }
        // Halve until the device accepts the size, no side below 4 (a side already that small
        // stays); a device that refuses even that gets no texture rather than an endless loop.
        while (!device.IsRenderTargetSizeSupported(m_Width, m_Height, m_ColorFormat, m_DepthFormat))
        {
            if (m_Width <= 4 && m_Height <= 4)
            {
                ReportError("RenderTexture.Create failed: requested size is too large.");
                return false;
            }
            // The smaller size replaces the stored one, so GetWidth and GetHeight report it from
            // now on. If the device takes at most 1024 a side, 4096 x 16 becomes 2048 x 8 and then
            // 1024 x 4. Every pass shrinks at least one side above 4, so the loop ends.
            m_Width = HalvedSide(m_Width);
            m_Height = HalvedSide(m_Height);
        }
    }
    if (!caps.SupportsRenderTextureFormat(m_ColorFormat))
    {
        ReportError("RenderTexture.Create failed: format unsupported.");
        return false;
    }

    TextureID colorTexture = textureID;
    TextureID depthTexture = 0;
    // Reset because an earlier Create may have set it under another format or depth setting.
    m_HasDepthTexture = false;
    if ((m_ColorFormat == kRTFormatDepth && caps.hasNativeDepthTexture) ||
        (m_ColorFormat == kRTFormatShadowMap && caps.hasNativeShadowMap))
    {
        // With native depth support the depth surface takes the texture's main ID, so sampling
        // this texture reads depth; the colour surface gets no texture.
        colorTexture = 0;
        depthTexture = textureID;
    }
    else if (!m_IsCubemap && m_DepthFormat != kDepthFormatNone && caps.hasStencilInDepthTexture &&
             !caps.noSharedDepthStencil)
    {
        // A flat colour target with a depth buffer keeps its main ID for colour and exposes depth
        // through the second ID. ApplySettings uses the flag to configure both.
        depthTexture = m_DepthTextureID;
        m_HasDepthTexture = true;
    }
    const bool pot = IsPowerOfTwoSize(m_Width, m_Height);
    m_ColorSurface = device.CreateRenderColorSurface(colorTexture, m_Width, m_Height, m_ColorFormat, pot, m_IsCubemap,
                                                     m_MipMap, m_ColorSurfaceBytes);
    m_DepthSurface = device.CreateRenderDepthSurface(depthTexture, m_Width, m_Height, m_DepthFormat, pot,
                                                     m_ColorFormat == kRTFormatShadowMap, m_DepthSurfaceBytes);
    // One surface is enough to count as created, the same test as IsCreated.
    if (m_ColorSurface == nullptr && m_DepthSurface == nullptr)
    {
        m_HasDepthTexture = false;
        ReportError("RenderTexture.Create failed");
        return false;
    }
    if (m_SurfaceFlagRequest)
    {
        // Replaces the lowest two bits with 2 and keeps the rest: flags of 7 become 4 after the
        // mask and 6 after the OR.
        for (RenderSurface* surface : {m_ColorSurface, m_DepthSurface})
            if (surface != nullptr)
                device.SetRenderSurfaceFlags(surface, (device.GetRenderSurfaceFlags(surface) & ~3u) | 2u);
    }
    // Runs after the surfaces are made, because the depth texture flag decided above selects what
    // gets configured. The texel size follows because the size may have been halved.
    ApplySettings();
    UpdateTexelSizes();
    return true;
}

void RenderTexture::Release()
{
    if (gActiveRenderTexture == this)
    {
        ReportError("Releasing render texture that is set to be RenderTexture.active!");
        gActiveRenderTexture = nullptr;
    }
    if (IsCreated())
        DestroySurfaces();
}

// Setters call this before storing anything, so a refused change leaves the old value. Even
// setting the current value is refused, except in SetMipMap, which compares first.
bool RenderTexture::RefusedOnceCreated(const char* message)
{
    if (!IsCreated())
        return false;
    ReportError(message);
    return true;
}

void RenderTexture::SetWidth(int width)
{
    if (RefusedOnceCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Width = width;
    UpdateTexelSizes();
}

void RenderTexture::SetHeight(int height)
{
    if (RefusedOnceCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Height = height;
    UpdateTexelSizes();
}

void RenderTexture::SetColorFormat(int format)
{
    if (RefusedOnceCreated("Changing format of render texture that is loaded not supported!"))
        return;
    // Stores the resolved format, so GetColorFormat returns a concrete one and the buffer pool can
    // compare it.
    if (format == kRTFormatDefault)
    {
        GfxDevice* device = GetGfxDevicePtr();
        format = device ? device->GetDefaultRenderTextureFormat() : kRTFormatARGB32;
    }
    m_ColorFormat = format;
    if (IsDepthRenderTextureFormat(format))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDepthFormat(int format)
{
    if (RefusedOnceCreated("Setting depth of render texture that is loaded not supported!"))
        return;
    m_DepthFormat = format;
}

void RenderTexture::SetIsCubemap(bool cube)
{
    if (RefusedOnceCreated("Setting cubemap mode of render texture that is loaded not supported!"))
        return;
    m_IsCubemap = cube;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    // Forced off before the comparison, so asking for unsupported mip maps on a texture without
    // them is a silent no-op, even once it is created.
    if (!GetGraphicsCaps().hasRenderTextureMipMaps)
        mipMap = false;
    if (mipMap == m_MipMap)
        return;
    if (RefusedOnceCreated("Setting mipmap mode of render texture that is loaded not supported!"))
        return;
    m_MipMap = mipMap;
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    // A texture with only a depth surface has no colour to grab into and is left alone; one with
    // no surface is created here, which may still fail.
    if (m_ColorSurface == nullptr)
    {
        if (m_DepthSurface != nullptr)
            return;
        Create();
        if (m_ColorSurface == nullptr)
            return;
    }
    // A negative origin is cut off rather than shifted: y = -10 with height 100 becomes y = 0 with
    // height 90.
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    GfxDevice& device = GetGfxDevice();
    device.GrabIntoRenderTexture(m_ColorSurface, m_DepthSurface, x, y, std::min(m_Width, width),
                                 std::min(m_Height, height));
    device.GetFrameStats().grabs++;
}

void RenderTexture::SetGlobalShaderProperty(FastPropertyName name)
{
    if (gGlobalTextureSetter != nullptr)
        gGlobalTextureSetter(name, this);
}

bool RenderTexture::IsEnabled() { return GetGraphicsCaps().hasRenderToTexture && gRenderTexturesEnabled; }

void RenderTexture::SetEnabled(bool enabled)
{
    if (!enabled)
    {
        // The back buffer is selected and the surfaces are freed before the switch changes.
        // Turning it on again creates nothing; textures return when next made active.
        SetActive(nullptr, -1, 0);
        ReleaseAll();
    }
    gRenderTexturesEnabled = enabled;
}

bool RenderTexture::GetEnabledSwitch() { return gRenderTexturesEnabled; }

// Also returns false without a device. Requests made while render textures are off select the back
// buffer.
bool RenderTexture::SetActive(RenderTexture* texture, int cubeFace, int flags)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return false;
    if (!IsEnabled())
        texture = nullptr;
    else if (texture != nullptr && !texture->IsCreated())
    {
        texture->Create();
        if (!texture->IsCreated())
            texture = nullptr;
    }
    RenderSurface* color = texture ? texture->m_ColorSurface : nullptr;
    RenderSurface* depth = texture ? texture->m_DepthSurface : nullptr;
    // Read before the call below replaces them, to tell whether the target really changed.
    RenderSurface* previousColor = device->GetActiveRenderColorSurface();
    RenderSurface* previousDepth = device->GetActiveRenderDepthSurface();
    // Moves flag bits 2 and 4 down to 1 and 2, so flags of 6 give mode 3. Bit 1 concerns only the
    // viewport and is not passed on.
    const int mode = ((flags & 2) ? 1 : 0) + ((flags & 4) ? 2 : 0);
    // Called even for unchanged surfaces, because the face or mode may differ. Going from face 0
    // to face 1 of one cube map reaches the device here, then returns false with viewport and flip
    // untouched.
    device->SetRenderTargetFace(color, depth, cubeFace, mode);
    if (color == previousColor && depth == previousDepth)
        return false;
    gActiveRenderTexture = texture;
    // A texture gets its full area. For the back buffer the camera's viewport may be mirrored: on
    // a screen 600 high, y = 100 with height 200 becomes 600 - 100 - 200 = 300.
    if ((flags & 1) == 0)
    {
        if (texture != nullptr)
            device->SetViewport(0, 0, texture->m_Width, texture->m_Height);
        else if (int viewport[4]; gRenderingQueries.getCurrentViewport && gRenderingQueries.getCurrentViewport(viewport))
        {
            // The back buffer: the camera's viewport, upside down where the device renders flipped.
            if (device->GetRenderTargetFlip())
                viewport[1] = device->GetFrameStats().screenHeight - viewport[1] - viewport[3];
            device->SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        }
    }
    device->SetRenderTargetFlip(texture != nullptr ? !device->GetRenderTargetFlip() : false);
    return true;
}

RenderTexture* RenderTexture::GetActive() { return gActiveRenderTexture; }

void RenderTexture::ReleaseAll()
{
    // Selected first so that Release does not find its texture active and log an error. Release
    // leaves the nodes linked, so the walk below stays valid.
    SetActive(nullptr, -1, 0);
    for (ListNode<RenderTexture>& node : AllRenderTextures())
        node->Release();
}

void RenderTexture::SetRenderingQueries(const RenderTextureRenderingQueries& queries) { gRenderingQueries = queries; }
const RenderTextureRenderingQueries& RenderTexture::GetRenderingQueries() { return gRenderingQueries; }

void RenderTexture::SetGlobalTextureSetter(void (*setter)(FastPropertyName, Texture*)) { gGlobalTextureSetter = setter; }
