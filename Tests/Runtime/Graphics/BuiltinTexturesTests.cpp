// The built-in textures: their texels (colours, grey ramp, halo fall-off, attenuation ramp in 8 and
// 16 bits), the default textures by dimension with and without volume and cube support, and the
// binding of the device's built-in texture parameters with their texel-size vectors.
#include "Tests/Runtime/Graphics/TextureTestSupport.h"

#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"

#include <cstring>

namespace
{
class BuiltinTexturesTest : public TextureClassTest
{
  protected:
    // CleanupBuiltinTextures goes first, so the built-in textures are released while what the base
    // fixture set up is still there.
    void TearDown() override
    {
        CleanupBuiltinTextures();
        TextureClassTest::TearDown();
    }
    // The capabilities have to be in place before InitializeBuiltinTextures, since they decide the
    // attenuation format and whether the volume and cube defaults exist. A test that wants other
    // capabilities calls CleanupBuiltinTextures first, because initializing over existing textures
    // makes nothing.
    void Initialize(bool cubemaps, bool volumes, bool alpha16)
    {
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasCubemaps = cubemaps;
        caps.has3DTextures = volumes;
        caps.supportsTextureFormat[kTexFormatAlpha16] = alpha16;
        InitializeBuiltinTextures();
    }
};

// Searches the live Texture2D objects, which include volume and cube textures as both derive from
// Texture2D. Returns null when no texture has the ID, so callers assert on the ID or the result
// before they dereference it.
Texture2D* TextureWithID(TextureID id)
{
    std::vector<Texture2D*> textures;
    Object::FindObjectsOfType(&textures);
    for (Texture2D* texture : textures)
        if (texture->GetTextureID() == id)
            return texture;
    return nullptr;
}
} // namespace

TEST_F(BuiltinTexturesTest, HaloAndAttenuationTexels)
{
    Initialize(false, false, false);
    Texture2D* halo = GetBuiltinHaloTexture();
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->GetTextureFormat(), kTexFormatAlpha8);
    // Texels are one byte in rows of 64, so texel (x, y) is at y * 64 + x.
    EXPECT_EQ(halo->GetRawImageData()[32 * 64 + 32], 255) << "centre";
    EXPECT_EQ(halo->GetRawImageData()[0], 0) << "corner";
    // Texel (48, 32) is 16 texels from the centre, half of the 32-texel radius. 0.5 squared is
    // 0.25, and 191.75 is cut to 191.
    EXPECT_EQ(halo->GetRawImageData()[32 * 64 + 48], 191) << "(1 - 0.25) x 255 + 0.5";
    EXPECT_EQ(halo->GetSettings().m_WrapMode, kTexWrapClamp);

    Texture2D* attenuation = GetBuiltinAttenuationTexture();
    ASSERT_NE(attenuation, nullptr);
    EXPECT_EQ(attenuation->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(attenuation->GetDataWidth(), 1024);
    EXPECT_EQ(attenuation->GetRawImageData()[0], 255);
    // With clamp wrapping, a lookup past the end of the ramp reads this last texel too, so it has
    // to be exactly 0.
    EXPECT_EQ(attenuation->GetRawImageData()[1023], 0);
    // t = 0.5: 1 / 13.5 of 255.
    EXPECT_EQ(attenuation->GetRawImageData()[512], 19);
    EXPECT_EQ(attenuation->GetSettings().m_WrapMode, kTexWrapClamp);
}

TEST_F(BuiltinTexturesTest, AttenuationIsSixteenBitWhereTheDeviceHasAlpha16)
{
    Initialize(false, false, true);
    Texture2D* attenuation = GetBuiltinAttenuationTexture();
    ASSERT_NE(attenuation, nullptr);
    EXPECT_EQ(attenuation->GetTextureFormat(), kTexFormatAlpha16);
    uint16_t first = 0, half = 0;
    // The texels are 16 bits wide but the image data is a byte pointer, so they are copied out
    // rather than read through a cast. Texel 512 starts at byte 1024.
    std::memcpy(&first, attenuation->GetRawImageData(), 2);
    std::memcpy(&half, attenuation->GetRawImageData() + 512 * 2, 2);
    EXPECT_EQ(first, 65535);
    // The same point of the ramp as in the 8-bit test: 65535 / 13.5 is 4854.4, where 255 / 13.5
    // gave 19.
    EXPECT_EQ(half, 4854);
}

TEST_F(BuiltinTexturesTest, DefaultTexturesByDimension)
{
    Initialize(false, false, false);
    const TextureID flat = GetDefaultTextureIDForDimension(kTexDim2D);
    EXPECT_NE(flat, 0);
    EXPECT_EQ(GetDefaultTextureIDForDimension(kTexDimAny), flat);
    // Volume and cube are real dimensions that this device lacks, while 6 and -1 lie outside the
    // known range; both kinds must give 0 and not the 2D texture.
    for (int dimension : {0, 1, (int)kTexDim3D, (int)kTexDimCube, 6, -1})
        EXPECT_EQ(GetDefaultTextureIDForDimension(dimension), 0) << dimension;
    Texture2D* gray = TextureWithID(flat);
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->GetDataWidth(), 16);
    EXPECT_EQ(gray->GetRawImageData()[0], 128);
    EXPECT_EQ(gray->GetHideFlags(), kHideAndDontSave);

    // Without this cleanup the second Initialize would keep the first set, which has neither a
    // volume nor a cube texture.
    CleanupBuiltinTextures();
    Initialize(true, true, false);
    const TextureID volume = GetDefaultTextureIDForDimension(kTexDim3D);
    const TextureID cube = GetDefaultTextureIDForDimension(kTexDimCube);
    // These are assertions because the texture lookups below are dereferenced without a null
    // check.
    ASSERT_NE(volume, 0);
    ASSERT_NE(cube, 0);
    EXPECT_EQ(TextureWithID(volume)->GetDimension(), kTexDim3D);
    EXPECT_EQ(TextureWithID(cube)->GetDimension(), kTexDimCube);
    // A face counts as one texel of four bytes here: 5 * 4 skips five faces and + 3 takes the last
    // byte of the sixth.
    EXPECT_EQ(TextureWithID(cube)->GetRawImageData()[5 * 4 + 3], 128) << "the last face is filled too";
    // The recording covers both calls of Initialize, so the one made without cube support must not
    // have uploaded a cube.
    EXPECT_EQ(m_Device->GetCallsNamed("UploadTextureCube").size(), 1u);
}

TEST_F(BuiltinTexturesTest, BuiltinParametersAreBoundWithTheirTexelSizes)
{
    Initialize(false, false, false);
    InitializeBuiltinTextures(); // a second call makes nothing
    std::vector<Texture2D*> textures;
    Object::FindObjectsOfType(&textures);
    // This counts every live Texture2D, so a texture left over from elsewhere would break it just
    // as a second built-in set would.
    EXPECT_EQ(textures.size(), 9u);

    const BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    // Goes from the parameter name to its index, from there to the texture environment, and by its
    // ID to the texture object. The checks inside are EXPECT because ASSERT cannot be used in a
    // lambda that returns a value; an unknown name is reported and index 0 is read.
    auto bound = [&](const char* name) {
        int index = 0;
        EXPECT_TRUE(GetBuiltinTextureParamIndex(name, &index)) << name;
        const Lumenform::TexEnv& environment = values.GetTexEnvParam(index);
        EXPECT_EQ(environment.boundTextureID, environment.textureID) << name << ": the texture a draw binds";
        return TextureWithID(environment.textureID);
    };
    auto texelSize = [&](const char* name) {
        int index = 0;
        EXPECT_TRUE(GetBuiltinVectorParamIndex(name, &index)) << name;
        return values.GetVectorParam(index);
    };
    struct Case
    {
        const char* name;
        uint8_t texel[4];
    } cases[] = {
        {"bump", {127, 127, 255, 127}}, {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 0}},
        {"lightmap", {0, 0, 0, 0}},     {"talmar_LightmapInd", {0, 0, 0, 0}}, {"red", {255, 0, 0, 0}},
        {"grey", {127, 127, 127, 127}}, {"greyscaleRamp", {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        Texture2D* texture = bound(c.name);
        ASSERT_NE(texture, nullptr) << c.name;
        // The stored bytes are compared, not converted colours, so the table is in each format's
        // storage order.
        EXPECT_EQ(0, std::memcmp(texture->GetRawImageData(), c.texel, 4)) << c.name;
    }
    EXPECT_EQ(bound("white"), GetBuiltinWhiteTexture());
    EXPECT_EQ(bound("black")->GetTextureID(), GetBlackTextureID());
    EXPECT_TRUE(bound("red")->HasMipMap());

    Texture2D* ramp = bound("grayscaleRamp");
    EXPECT_EQ(ramp, bound("greyscaleRamp"));
    // The ramp has rows of 256 texels, so 256 + 255 is the end of the second row, and + 3 picks
    // the fourth byte of that texel.
    EXPECT_EQ(ramp->GetRawImageData()[(256 + 255) * 4 + 3], 255) << "texel (255, 1)";
    EXPECT_EQ(ramp->GetSettings().m_WrapMode, kTexWrapClamp);
    const Vector4f rampSize = texelSize("grayscaleRamp_TexelSize");
    // The vector holds 1 / width, 1 / height and then the width: 1 / 256, 1 / 2 and 256 for the
    // ramp. The 0.25 for white below means a texture 4 texels wide.
    EXPECT_FLOAT_EQ(rampSize.x, 1.0F / 256);
    EXPECT_FLOAT_EQ(rampSize.y, 0.5F);
    EXPECT_FLOAT_EQ(rampSize.z, 256.0F);
    EXPECT_FLOAT_EQ(texelSize("white_TexelSize").x, 0.25F);
}
