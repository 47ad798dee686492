// ProceduralTexture: the stored output texture and the upload of its baked pixels.
#include "Runtime/Graphics/ProceduralTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

// Loads a texture whose pixels were baked beforehand and puts them on the graphics device.
// Transfer fills the baked bytes and their parameters, AwakeAfterLoad sees to the material and
// calls UploadBakedTexture, which lets CheckBakedData test the data before the device gets it. The
// kBakedPixelsUploaded bit records that textureID holds pixels on the device, and both a repeated
// upload and the destructor delete only when it is set. Reload uploads again from m_BakedData, so
// those bytes must stay in memory.
IMPLEMENT_CLASS(ProceduralTexture)
IMPLEMENT_OBJECT_SERIALIZE(ProceduralTexture)

template <class TransferFunction> void TextureParameters::Transfer(TransferFunction& transfer)
{
    TRANSFER(width);
    TRANSFER(height);
    TRANSFER(mipLevels);
    TRANSFER(textureFormat);
}

template <class TransferFunction> void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    // Texture keeps no fields of its own in files: its settings and lightmap format stand among
    // this class's fields.
    NamedObject::Transfer(transfer);
    TRANSFER(m_SubstanceMaterial);
    if (!transfer.IsRemapPPtrTransfer())
        TRANSFER(m_SubstanceTextureUID);
    TRANSFER(Type);
    TRANSFER(AlphaSource);
    // Checked on both sides of the transfer: before it so that a bad value is not written, after
    // it so that a bad value just read is replaced by 0.
    if (Format != 0 && Format != 1)
        Format = 0;
    TRANSFER(Format);
    if (Format != 0 && Format != 1)
        Format = 0;
    TRANSFER(m_TextureParameters);
    TRANSFER(m_TextureSettings);
    TRANSFER(m_BakedData);
    TRANSFER(m_BakedParameters);
    TRANSFER(m_LightmapFormat);
    // A loaded texture has no generated size of its own: only the baked pixels are shown.
    if (transfer.IsReading())
        m_TextureParameters.width = 0;
}

ProceduralTexture::~ProceduralTexture()
{
    // The device may already be gone when the object dies, hence the null check.
    if ((uploadFlags & kBakedPixelsUploaded) != 0)
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DeleteTexture(textureID);
}

void ProceduralTexture::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // ProceduralMaterial is only declared here, so the code works with its instance ID and loads
    // the object just when no pointer is registered for it.
    const int material = m_SubstanceMaterial.GetInstanceID();
    if (material != 0 && Object::IDToPointer(material) == nullptr)
        LoadObjectByInstanceID(material);
    UploadBakedTexture();
}

std::string ProceduralTexture::CheckBakedData() const
{
    const TextureParameters& p = m_BakedParameters;
    const TextureFormat format = static_cast<TextureFormat>(p.textureFormat);
    // Format and size are checked first because the mip count and byte size below are computed
    // from them.
    if (!IsValidTextureFormat(format))
        return FormatString("its baked texture format %d is invalid", p.textureFormat);
    if (p.width < 1 || p.width > kMaxTextureDataSide || p.height < 1 || p.height > kMaxTextureDataSide)
        return FormatString("its baked size %d x %d is out of range (1 to %d)", p.width, p.height,
                            kMaxTextureDataSide);
    const int fullChain = CalculateMipCount(p.width, p.height, 1);
    if (p.mipLevels < 1 || p.mipLevels > fullChain)
        return FormatString("its baked mip count %d is out of range (1 to %d for %d x %d)", p.mipLevels, fullChain,
                            p.width, p.height);
    // The offset just past the last level is the size of the whole chain: 4 x 4 in a 4-byte format
    // with 3 levels needs 64 + 16 + 4 = 84 bytes. Surplus data is accepted.
    const int needed = CalculateMipLevelOffset(p.width, p.height, format, p.mipLevels);
    if (m_BakedData.size() < static_cast<size_t>(needed))
        return FormatString("its baked data holds %d bytes, %d x %d in format %d with %d mip levels need %d",
                            static_cast<int>(m_BakedData.size()), p.width, p.height, p.textureFormat, p.mipLevels,
                            needed);
    return std::string();
}

void ProceduralTexture::UploadBakedTexture()
{
    // A width of 0 means nothing was baked and is not an error; other bad sizes are reported by
    // the check below.
    if (m_BakedParameters.width == 0)
        return;
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    // Checked before the deletion, so that faulty data leaves an earlier upload in place.
    const std::string fault = CheckBakedData();
    if (!fault.empty())
    {
        ErrorStringObject(FormatString("Procedural texture '%s' is not uploaded: %s", GetName(), fault.c_str()), this);
        return;
    }
    if ((uploadFlags & kBakedPixelsUploaded) != 0)
        device->DeleteTexture(textureID);
    device->UploadTexture2D(textureID, kTexDim2D, m_BakedData.data(), m_BakedParameters.width,
                            m_BakedParameters.height, static_cast<TextureFormat>(m_BakedParameters.textureFormat),
                            m_BakedParameters.mipLevels, 1, GetMasterTextureLimit(), m_LightmapFormat);
    uploadFlags |= kBakedPixelsUploaded;
    // The settings apply to the texture just uploaded. The check has ruled out mip counts below 1,
    // so the last argument is true just when there are several levels.
    m_TextureSettings.Apply(textureID, kTexDim2D, m_BakedParameters.mipLevels != 1);
}
