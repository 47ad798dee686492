// Texture3D: size checks, the volume upload and the stored shape a volume texture needs.
#include "Runtime/Graphics/Texture3D.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Utilities/LogAssert.h"

// Builds a volume texture on the base class's multi-image storage, with the depth passed along as
// the image count. InitTexture and CheckStoredShape hold textures made in code and stored ones to
// power-of-two sides, though a stored texture may also be empty. UploadTexture then hands the
// slices to the device.
IMPLEMENT_CLASS(Texture3D)

namespace
{
bool IsPowerOfTwoSide(int side)
{
    // The sign test must come first: cast to unsigned, the lowest int becomes 2147483648, which is
    // a power of two.
    return side > 0 && IsPowerOfTwo((uint32_t)side);
}
} // namespace

Texture3D* CreateTexture3DObject(AwakeFromLoadMode awakeMode)
{
    return CreateObjectFromCode<Texture3D>(awakeMode);
}

bool Texture3D::InitTexture(int width, int height, TextureFormat format, int flags, int depth)
{
    // Checked before the base call, so a refusal leaves the current data untouched.
    if (!IsPowerOfTwoSide(width) || !IsPowerOfTwoSide(height) || !IsPowerOfTwoSide(depth))
    {
        ErrorStringTexture("Texture has non-power of two size");
        return false;
    }
    return Texture2D::InitTexture(width, height, format, flags, depth);
}

void Texture3D::UploadTexture(bool forceFull)
{
    GfxDevice* device = GetGfxDevicePtr();
    // Nothing to give the device: no device, or an empty texture.
    if (device == nullptr || texData == nullptr || m_ImageCount < 1 || m_Width <= 0 || m_Height <= 0)
        return;
    const int mipCount = m_MipMap ? CalculateMipCount(GetGLWidth(), GetGLHeight(), m_ImageCount) : 1;
    device->UploadTexture3D(textureID, texData.get(), GetGLWidth(), GetGLHeight(), m_ImageCount,
                            m_TextureFormat, mipCount, forceFull ? 1 : 0);
    // Comes after the upload because settings applied to a texture ID the device does not know are
    // dropped.
    ApplySettings();
    isUploaded = true;
}

std::string Texture3D::CheckStoredShape() const
{
    if (m_ImageCount == 0 && m_Width == 0 && m_Height == 0)
        return std::string();
    if (!IsPowerOfTwoSide(m_Width) || !IsPowerOfTwoSide(m_Height) || !IsPowerOfTwoSide(m_ImageCount))
        return FormatString("a volume texture needs power-of-two sides, not %d x %d x %d", m_Width, m_Height,
                            m_ImageCount);
    return std::string();
}
