// ProceduralTexture: one output texture of a procedural material (class 186). The player carries
// no generator: the texture shows the pixels that were baked into it when the asset was built.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <vector>

class ProceduralMaterial;
// The material class lives above the textures; its references are named here.
template <> struct PPtrClassName<ProceduralMaterial>
{
    static const char* Get() { return "ProceduralMaterial"; }
};

// Size, mip count and format of a generated or baked texture.
struct TextureParameters
{
    DECLARE_SERIALIZE_NO_PPTR(TextureParameters)
    int width = 0;
    int height = 0;
    int mipLevels = 0;
    int textureFormat = kTexFormatRGBA32;
};

class ProceduralTexture : public Texture
{
    REGISTER_DERIVED_CLASS(ProceduralTexture, Texture)
    DECLARE_OBJECT_SERIALIZE(ProceduralTexture)
public:
    ProceduralTexture(BaseAllocator* allocator, ObjectCreationMode mode) : Texture(allocator, mode) {}
    // Deletes the device texture when the baked pixels are on the device.
    ~ProceduralTexture() override;

    // Loads the material it belongs to when that is not loaded yet, then uploads the baked pixels.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    int GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(ImageReference*, int = 0) const override { return false; }
    int GetDataWidth() const override { return m_TextureParameters.width; }
    int GetDataHeight() const override { return m_TextureParameters.height; }
    bool HasMipMap() const override { return m_TextureParameters.mipLevels != 1; }
    void Reload() override { UploadBakedTexture(); }

    // Puts the baked pixels on the device (replacing what an earlier upload put there). Nothing
    // without baked pixels; baked data in an invalid format or shorter than its parameters need
    // uploads nothing and is reported.
    void UploadBakedTexture();

    bool IsUploaded() const { return (uploadFlags & kBakedPixelsUploaded) != 0; }
    int GetFormat() const { return Format; }
    const TextureParameters& GetTextureParameters() const { return m_TextureParameters; }
    const TextureParameters& GetBakedParameters() const { return m_BakedParameters; }
    TextureParameters& GetBakedParameters() { return m_BakedParameters; }
    std::vector<UInt8>& GetBakedData() { return m_BakedData; }
    int GetSubstanceMaterialInstanceID() const { return m_SubstanceMaterial.GetInstanceID(); }

private:
    enum
    {
        kBakedPixelsUploaded = 2,
    };
    // Why the baked data cannot be uploaded, or "" when it can.
    std::string CheckBakedData() const;

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    UInt64 m_SubstanceTextureUID = 0;
    int Type = 0;
    int AlphaSource = 0;
    UInt32 uploadFlags = 0;
    int Format = 0;
    TextureParameters m_TextureParameters;
    std::vector<UInt8> m_BakedData;
    TextureParameters m_BakedParameters;
};
