// Procedural textures and their generator package: the read-time fix-ups of the stored form, the
// upload of the baked pixels (none without them, again on every reload, refused when the data
// cannot hold what its parameters say) and the package borrowed from the resource image.
#include "Tests/Runtime/Graphics/TextureTestSupport.h"

#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/SubstanceArchive.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogCapture.h"

#include <cstring>
#include <string>

namespace
{
class ProceduralTextureTest : public TextureClassTest
{
  protected:
    ProceduralTexture& MakeProcedural() { return Make(CreateObjectFromCode<ProceduralTexture>()); }
    // A texture with 8 x 4 RGBA32 baked pixels and its whole mip chain (4 levels).
    ProceduralTexture& MakeBaked()
    {
        ProceduralTexture& texture = MakeProcedural();
        texture.SetName("Rock");
        TextureParameters& baked = texture.GetBakedParameters();
        baked.width = 8;
        baked.height = 4;
        baked.mipLevels = 4;
        baked.textureFormat = kTexFormatRGBA32;
        // The offset of level 4, one past the last, is the size of the whole chain: 32 + 8 + 2 + 1
        // pixels of 4 bytes make 172 bytes.
        texture.GetBakedData().assign((size_t)CalculateMipLevelOffset(8, 4, kTexFormatRGBA32, 4), 0x5A);
        return texture;
    }
    // No resource image output is set here, so bulk data is written inline into the returned
    // bytes.
    static std::vector<UInt8> Write(Object& object)
    {
        std::vector<UInt8> bytes;
        BinaryWriteTransfer writer(bytes);
        object.VirtualRedirectTransfer(writer);
        writer.Flush();
        return bytes;
    }
    static bool Read(Object& object, const std::vector<UInt8>& bytes)
    {
        BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
        object.VirtualRedirectTransfer(reader);
        return !reader.HasError();
    }
    size_t Calls(const char* name) const { return m_Device->CountCalls(name); }
};
} // namespace

TEST_F(ProceduralTextureTest, ReadingFixesTheFormatAndForgetsTheGeneratedWidth)
{
    ProceduralTexture& texture = MakeBaked();
    // An empty name takes only its 4-byte length. Any other name would shift the fields behind it
    // and make the fixed offset below wrong.
    texture.SetName("");
    std::vector<UInt8> bytes = Write(texture);
    // Empty name (4), material reference (8), texture UID (8), Type, AlphaSource, then Format.
    const size_t formatOffset = 4 + 8 + 8 + 4 + 4;
    const SInt32 storedFormat = 5, storedWidth = 64, storedHeight = 32;
    // The values are patched into the stream itself, so the read meets them as stored data: Format
    // at byte 28, the width at 32 and the height at 36.
    std::memcpy(bytes.data() + formatOffset, &storedFormat, 4);
    std::memcpy(bytes.data() + formatOffset + 4, &storedWidth, 4);
    std::memcpy(bytes.data() + formatOffset + 8, &storedHeight, 4);

    ProceduralTexture& back = MakeProcedural();
    ASSERT_TRUE(Read(back, bytes));
    // Reading turns format 5 into 0 and drops the width of 64, but keeps the height of 32. The
    // baked parameters are separate fields and keep their own width of 8.
    EXPECT_EQ(back.GetFormat(), 0);
    EXPECT_EQ(back.GetDataWidth(), 0);
    EXPECT_EQ(back.GetDataHeight(), 32);
    EXPECT_EQ(back.GetBakedParameters().width, 8);
    SInt32 written = -1;
    // The temporary vector lives until the end of the statement, long enough for the copy.
    // Starting from -1 shows that the 0 was read from the newly written stream.
    std::memcpy(&written, Write(back).data() + formatOffset, 4);
    EXPECT_EQ(written, 0);
}

TEST_F(ProceduralTextureTest, WithoutBakedPixelsNothingReachesTheDevice)
{
    ProceduralTexture& texture = MakeProcedural();
    texture.AwakeAfterLoad(kDidLoadFromDisk);
    texture.Reload();
    DestroyObject(&texture);
    // The texture destroyed by hand was the last one made, so its entry at the back of the
    // fixture's list has to go too.
    m_Objects.pop_back();
    EXPECT_EQ(Calls("UploadTexture2D"), 0u);
    // Nothing was uploaded, so neither the reload nor the destruction has anything to delete.
    EXPECT_EQ(Calls("DeleteTexture"), 0u);
}

TEST_F(ProceduralTextureTest, EveryReloadReplacesTheBakedPixelsOnTheDevice)
{
    ProceduralTexture& texture = MakeBaked();
    texture.AwakeAfterLoad(kDidLoadFromDisk);
    ASSERT_EQ(Calls("UploadTexture2D"), 1u);
    // The first upload has no predecessor on the device, so nothing is deleted yet.
    EXPECT_EQ(Calls("DeleteTexture"), 0u);
    const CapturedUpload& upload = m_Device->uploads[texture.GetTextureID()];
    EXPECT_EQ(upload.width, 8);
    EXPECT_EQ(upload.height, 4);
    EXPECT_EQ(upload.mipCount, 4);
    EXPECT_TRUE(texture.IsUploaded());
    texture.Reload();
    texture.Reload();
    EXPECT_EQ(Calls("UploadTexture2D"), 3u);
    // Each reload adds one upload and one deletion: after two of them there are three uploads and
    // two deletions, leaving a single live texture, which the destruction below removes.
    EXPECT_EQ(Calls("DeleteTexture"), 2u);
    DestroyObject(&texture);
    m_Objects.pop_back();
    EXPECT_EQ(Calls("DeleteTexture"), 3u);
}

TEST_F(ProceduralTextureTest, BakedDataThatCannotHoldItsParametersIsNotUploaded)
{
    // 8 x 4 has four levels (8 x 4, 4 x 2, 2 x 1, 1 x 1), so a fifth is out of range. Each fault
    // is the exact tail of the logged message, numbers included.
    struct Case
    {
        const char* label;
        int width, height, mipLevels, format;
        int bytesMissing;
        const char* fault;
    } cases[] = {
        {"one byte short", 8, 4, 4, kTexFormatRGBA32, 1,
         "its baked data holds 171 bytes, 8 x 4 in format 4 with 4 mip levels need 172"},
        {"invalid format", 8, 4, 4, 99, 0, "its baked texture format 99 is invalid"},
        {"more mip levels than the size has", 8, 4, 5, kTexFormatRGBA32, 0,
         "its baked mip count 5 is out of range (1 to 4 for 8 x 4)"},
        {"no height", 8, 0, 1, kTexFormatRGBA32, 0, "its baked size 8 x 0 is out of range (1 to 10000)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ProceduralTexture& texture = MakeBaked();
        TextureParameters& baked = texture.GetBakedParameters();
        baked.width = c.width;
        baked.height = c.height;
        baked.mipLevels = c.mipLevels;
        baked.textureFormat = c.format;
        // Only the first case loses a byte, 172 becoming 171. The others keep the full data, so
        // their refusal must come from the parameters.
        texture.GetBakedData().resize(texture.GetBakedData().size() - (size_t)c.bytesMissing);
        // The device is shared by all cases, so its call list starts afresh for each.
        m_Device->ClearCalls();
        LogCapture log;
        texture.AwakeAfterLoad(kDidLoadFromDisk);
        EXPECT_EQ(Calls("UploadTexture2D"), 0u);
        EXPECT_FALSE(texture.IsUploaded());
        // Exactly one message: the first fault found ends the check.
        ASSERT_EQ(log.Count(), 1u);
        EXPECT_EQ(log.Messages()[0], std::string("Procedural texture 'Rock' is not uploaded: ") + c.fault);
        // The log entry carries the texture's ID, which ties the message to its object.
        EXPECT_EQ(log.Entries()[0].instanceID, texture.GetInstanceID());
    }
}

TEST_F(ProceduralTextureTest, PackageReadFromTheResourceImageIsBorrowed)
{
    SubstanceArchive& archive = Make(CreateObjectFromCode<SubstanceArchive>());
    // Each byte equals its index, so a shifted or cut package would show in the last byte, 39.
    for (UInt8 i = 0; i < 40; ++i)
        archive.GetPackageData().push_back(i);
    std::vector<UInt8> stream, image;
    {
        BinaryWriteTransfer writer(stream);
        // With an output image set, the 40 package bytes go there, as the size check below
        // confirms.
        writer.SetResourceImageOutput(&image);
        archive.VirtualRedirectTransfer(writer);
        writer.Flush();
    }
    ASSERT_EQ(image.size(), 40u);
    ResourceImage resource{"archive.resS", image.data(), image.size()};
    SubstanceArchive& back = Make(CreateObjectFromCode<SubstanceArchive>());
    BinaryReadTransfer reader(stream.data(), stream.data() + stream.size());
    // The image has to be set before the transfer, because the package is bound to it while being
    // read.
    reader.SetActiveResourceImage(&resource);
    back.VirtualRedirectTransfer(reader);
    ASSERT_FALSE(reader.HasError());
    EXPECT_FALSE(back.GetPackageData().owns_data());
    // The same address means no copy was made, so the image memory must stay valid for as long as
    // the borrowed package is read.
    EXPECT_EQ(back.GetPackageData().data(), image.data());
    EXPECT_EQ(back.GetPackageData()[39], 39);
    // Without an image the bytes are read inline and owned.
    std::vector<UInt8> inline_ = Write(archive);
    SubstanceArchive& copy = Make(CreateObjectFromCode<SubstanceArchive>());
    ASSERT_TRUE(Read(copy, inline_));
    // An owned package does not depend on the buffer it was read from.
    EXPECT_TRUE(copy.GetPackageData().owns_data());
    EXPECT_EQ(copy.GetPackageData().size(), 40u);
}
