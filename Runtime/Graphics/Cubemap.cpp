// Cubemap: face checks, the upload of all six faces and the stored shape a cube map needs.
#include "Runtime/Graphics/Cubemap.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(Cubemap)

Cubemap* CreateCubemapObject(AwakeFromLoadMode awakeMode)
{
    return CreateObjectFromCode<Cubemap>(awakeMode);
}

bool Cubemap::InitTexture(int width, int height, TextureFormat format, int flags, int)
{
    if (!IsPowerOfTwo((uint32_t)width) || !IsPowerOfTwo((uint32_t)height))
    {
        ErrorStringTexture("Texture has non-power of two size");
        return false;
    }
    if (width != height)
    {
        ErrorStringTexture("Cubemap faces must be square");
        return false;
    }
    return Texture2D::InitTexture(width, width, format, flags, 6);
}

void Cubemap::UploadTexture(bool)
{
    if (!GetGraphicsCaps().hasCubemaps)
        return;
    GfxDevice* device = GetGfxDevicePtr();
    // Nothing to give the device: no device, or an empty texture.
    if (device == nullptr || texData == nullptr || m_ImageCount < 1 || m_Width <= 0 || m_Height <= 0)
        return;
    // The device reads six square faces of GetGLWidth: other data would be read past its end.
    if (GetGLWidth() != GetGLHeight() || m_ImageCount != 6)
    {
        ErrorStringTexture("GetGLWidth() != GetGLHeight() || m_ImageCount != 6");
        return;
    }
    device->UploadTextureCube(textureID, texData.get(), m_CompleteImageSize, GetGLWidth(), m_TextureFormat,
                              CountGLMipmaps());
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplySettings();
    isUploaded = true;
}

std::string Cubemap::CheckStoredShape() const
{
    if (m_ImageCount == 0 && m_Width == 0 && m_Height == 0)
        return std::string();
    if (m_ImageCount != 6 || m_Width != m_Height || m_Width <= 0 || !IsPowerOfTwo((uint32_t)m_Width))
        return FormatString("a cube map needs six square faces with power-of-two sides, not %d of %d x %d",
                            m_ImageCount, m_Width, m_Height);
    return std::string();
}
