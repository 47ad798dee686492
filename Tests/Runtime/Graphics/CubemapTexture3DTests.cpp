// Cube maps and volume textures: their size rules, their uploads (six faces unchanged and clamped,
// volumes with mip counts that take the depth into account) and the device without cube maps.
#include "Tests/Runtime/Graphics/TextureTestSupport.h"

#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Utilities/LogCapture.h"

#include <string>

namespace
{
// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class CubemapTexture3DTest : public TextureClassTest
{
};
} // namespace

TEST_F(CubemapTexture3DTest, SizeRules)
{
    struct Case
    {
        // Chooses the class under test, as the two have different rules: a cube map accepts a
        // depth of 1, while a volume is checked for a power of two in all three sizes, which 0
        // fails.
        bool cube;
        int width, height, depth;
        const char* message; // null: accepted
    } cases[] = {
        {true, 64, 32, 6, "Cubemap faces must be square"},
        {true, 48, 48, 6, "Texture has non-power of two size"},
        {true, 32, 32, 1, nullptr}, // the count is always six
        {false, 16, 16, 12, "Texture has non-power of two size"},
        {false, 16, 12, 8, "Texture has non-power of two size"},
        {false, 16, 16, 0, "Texture has non-power of two size"},
        {false, 16, 16, 8, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.depth));
        // Both kinds are used through a Texture2D reference, so the calls below also show that the
        // derived class's rules apply when the caller only knows the base.
        Texture2D& texture = c.cube ? static_cast<Texture2D&>(Make(CreateCubemapObject()))
                                    : static_cast<Texture2D&>(Make(CreateTexture3DObject()));
        // A new capture for each case, opened after the object is made, holds only what
        // InitTexture logs.
        LogCapture log;
        EXPECT_EQ(texture.InitTexture(c.width, c.height, kTexFormatRGBA32, 0, c.depth), c.message == nullptr);
        if (c.message == nullptr)
        {
            EXPECT_EQ(log.Count(), 0u);
            EXPECT_EQ(texture.GetImageCount(), c.cube ? 6 : c.depth);
            // For example, the 32x32 cube needs 32 * 32 * 4 * 6 = 24576 bytes although a depth of
            // 1 was passed, and the 16x16x8 volume 8192.
            EXPECT_EQ(texture.GetRawImageDataSize(), (size_t)c.width * c.height * 4 * texture.GetImageCount());
        }
        else
        {
            EXPECT_EQ(log.Messages(), (std::vector<std::string>{c.message}));
            // The message has to name the rejected texture as its object, so that a log reader can
            // find it.
            EXPECT_EQ(log.Entries()[0].instanceID, texture.GetInstanceID());
            EXPECT_EQ(texture.GetRawImageData(), nullptr);
        }
    }
}

TEST_F(CubemapTexture3DTest, VolumeUploadCountsTheDepthInItsMipLevels)
{
    Texture3D& volume = Make(CreateTexture3DObject());
    // The depth is the largest side: 32, 16, 8, 4, 2, 1 makes the six levels expected below, where
    // 8x8 alone would give four.
    ASSERT_TRUE(volume.InitTexture(8, 8, kTexFormatAlpha8, kTextureInitMipMap, 32));
    volume.ApplyKeepingMipmaps();
    const std::vector<GfxRecordedCall> uploads = m_Device->GetCallsNamed("UploadTexture3D");
    ASSERT_EQ(uploads.size(), 1u);
    // (texture, width, height, depth, format, mip count, full upload)
    EXPECT_EQ(uploads[0].args, std::to_string(volume.GetTextureID()) + ", 8, 8, 32, 1, 6, 0");
    EXPECT_TRUE(volume.IsUploaded());
    EXPECT_EQ(volume.GetDimension(), kTexDim3D);
}

TEST_F(CubemapTexture3DTest, CubeUploadKeepsTheDataAndEndsClamped)
{
    GetGraphicsCaps().hasCubemaps = true;
    Cubemap& cube = Make(CreateCubemapObject());
    // One face is 4 * 4 * 3 = 48 bytes, the size expected in the upload call; it is the size of a
    // single face, not of all six.
    ASSERT_TRUE(cube.InitTexture(4, 4, kTexFormatRGB24, 0));
    cube.SetIsReadable(false);
    // Set to repeat, so that the clamp mode checked after the upload can only come from the
    // upload.
    cube.GetSettings().m_WrapMode = kTexWrapRepeat;
    cube.ApplyKeepingMipmaps();
    const std::vector<GfxRecordedCall> uploads = m_Device->GetCallsNamed("UploadTextureCube");
    ASSERT_EQ(uploads.size(), 1u);
    // (texture, face bytes, side, format, mip count)
    EXPECT_EQ(uploads[0].args, std::to_string(cube.GetTextureID()) + ", 48, 4, 3, 1");
    EXPECT_EQ(cube.GetSettings().m_WrapMode, kTexWrapClamp);
    EXPECT_NE(cube.GetRawImageData(), nullptr) << "a cube map keeps its faces even when not readable";
    // A cube map is a Texture2D as well, so this makes sure that its upload replaces the flat one
    // and does not add to it.
    EXPECT_TRUE(m_Device->GetCallsNamed("UploadTexture2D").empty());

    GetGraphicsCaps().hasCubemaps = false;
    Cubemap& unsupported = Make(CreateCubemapObject());
    ASSERT_TRUE(unsupported.InitTexture(4, 4, kTexFormatRGB24, 0));
    // Drops the calls of the first cube map, whose upload would otherwise be found by the check
    // below.
    m_Device->ClearCalls();
    unsupported.ApplyKeepingMipmaps();
    EXPECT_TRUE(m_Device->GetCallsNamed("UploadTextureCube").empty());
    EXPECT_FALSE(unsupported.IsUploaded());
}

TEST_F(CubemapTexture3DTest, FacesAreImagesOfThePixelOperations)
{
    Cubemap& cube = Make(CreateCubemapObject());
    ASSERT_TRUE(cube.InitTexture(2, 2, kTexFormatARGB32, 0));
    // Each face gets its own red value, face / 5, in all four pixels, so a write that landed in
    // another face would show up as a wrong red.
    for (int face = 0; face < 6; ++face)
        for (int i = 0; i < 4; ++i)
            cube.SetPixel(face, i % 2, i / 2, ColorRGBAf(face / 5.0F, 0, 0, 1));
    EXPECT_FLOAT_EQ(cube.GetPixel(5, 1, 1).r, 1.0F);
    EXPECT_FLOAT_EQ(cube.GetPixel(0, 1, 1).r, 0.0F);
    // 2 / 5 is stored as 102 of 255; the tolerance is one step of an 8-bit channel.
    EXPECT_NEAR(cube.GetPixel(2, 0, 0).r, 0.4F, 1.0F / 255);
}
