// Texture2D: InitTexture's limits, the scaled and padded copies of non-power-of-two textures,
// unreadable textures, mip maps, awaking and reloading, the pending-upload list and its mutex,
// and the serialized form with its checks of stored data.
#include "Tests/Runtime/Graphics/TextureTestSupport.h"

#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogCapture.h"

#include <cstring>
#include <future>
#include <string>
#include <thread>

namespace
{
// Runs textures through the capturing device and through the binary stored form. Upload tests fill
// a texture, apply it and look its copies up with Uploaded; storage tests pass the bytes of Write
// to Read, which loads them into a fresh texture.
class Texture2DTest : public TextureClassTest
{
  protected:
    // A texture of width x height in format whose pixel bytes count up from 0.
    Texture2D& MakeFilled(int width, int height, TextureFormat format, int flags = 0)
    {
        Texture2D& texture = MakeTexture2D();
        EXPECT_TRUE(texture.InitTexture(width, height, format, flags));
        // Byte i holds i * 7 + 1 modulo 256, so 1, 8, 15 and so on. As 7 is odd, 256 neighbouring
        // bytes all differ, and a row or block copied from a wrong offset is noticed unless it is
        // off by a multiple of 256.
        for (size_t i = 0; i < texture.GetRawImageDataSize(); ++i)
            texture.GetRawImageData()[i] = (uint8_t)(i * 7 + 1);
        return texture;
    }

    const CapturedUpload& Uploaded(int textureID)
    {
        EXPECT_TRUE(m_Device->uploads.count(textureID)) << "no upload to texture " << textureID;
        return m_Device->uploads[textureID];
    }

    static std::vector<UInt8> Write(Texture2D& texture)
    {
        std::vector<UInt8> bytes;
        BinaryWriteTransfer writer(bytes);
        texture.VirtualRedirectTransfer(writer);
        writer.Flush();
        return bytes;
    }

    // Reads the bytes into a fresh texture; the error message, "" when it was read.
    std::string Read(const std::vector<UInt8>& bytes, Texture2D** out = nullptr)
    {
        Texture2D& texture = MakeTexture2D();
        BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
        texture.VirtualRedirectTransfer(reader);
        if (out != nullptr)
            *out = &texture;
        return reader.HasError() ? reader.GetErrorMessage() : std::string();
    }
};

// Offsets of the stored fields after the name (a NamedObject writes its length and characters).
struct StoredLayout
{
    size_t width, height, completeSize, format, mipMap, imageCount, dimension, dataCount;
};
StoredLayout LayoutFor(const std::string& name)
{
    // 4 bytes of length plus the characters, rounded up to a multiple of 4: "tile" gives (4 + 4 +
    // 3) / 4 * 4 = 8, "brick" would give 12. The three flags with their padding take the 4 bytes
    // at base + 16, and the texture settings and the lightmap format fill base + 28 to base + 47.
    const size_t base = (4 + name.size() + 3) / 4 * 4;
    return {base, base + 4, base + 8, base + 12, base + 16, base + 20, base + 24, base + 48};
}

void Poke(std::vector<UInt8>& bytes, size_t offset, int32_t value)
{
    // Copied bytewise because the offset is into raw bytes; the value lands in the machine's own
    // byte order, and the 4 bytes from offset on must lie inside the vector.
    std::memcpy(bytes.data() + offset, &value, 4);
}
} // namespace

TEST_F(Texture2DTest, InitTextureRefusesOutOfRangeSidesAndInvalidFormats)
{
    struct Case
    {
        int width, height;
        TextureFormat format;
        const char* message; // null: succeeds
    };
    // The limit is probed from both sides: a width of 10000 passes and 10001 fails, and a negative
    // value is refused as width and as height.
    const Case cases[] = {
        {10001, 10, kTexFormatRGBA32, "Texture has out of range widht / height"},
        {10, -1, kTexFormatRGBA32, "Texture has out of range widht / height"},
        {-1, 10, kTexFormatRGBA32, "Texture has out of range widht / height"},
        {10000, 1, kTexFormatRGBA32, nullptr},
        {4, 4, (TextureFormat)21, "TextureFormat is invalid!"},
        {4, 4, (TextureFormat)0, "TextureFormat is invalid!"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        Texture2D& texture = MakeTexture2D();
        const bool ok = texture.InitTexture(c.width, c.height, c.format);
        EXPECT_EQ(ok, c.message == nullptr) << c.width << "x" << c.height;
        if (c.message != nullptr)
        {
            ASSERT_EQ(log.Count(), 1u);
            EXPECT_EQ(log.Entries()[0].message, c.message);
            EXPECT_EQ(log.Entries()[0].instanceID, texture.GetInstanceID()) << "attributed to the texture";
            EXPECT_EQ(texture.GetRawImageData(), nullptr) << "the texture is unchanged";
        }
        else
        {
            EXPECT_EQ(texture.GetDataWidth(), c.width);
            // At 4 bytes a pixel 10000 x 1 takes 40000. The raw buffer may be larger than that, so
            // its size is bounded from below.
            EXPECT_EQ(texture.GetCompleteImageSize(), c.width * c.height * 4);
            EXPECT_GE(texture.GetRawImageDataSize(), (size_t)texture.GetCompleteImageSize());
        }
    }
    // A size beyond 32 bits is refused without a message and changes nothing.
    Texture2D& big = MakeFilled(4, 4, kTexFormatRGBA32);
    LogCapture log;
    // Each side is within 10000, so the range check passes. One image of 16 bytes a pixel takes
    // 1600000000 bytes and fits a signed 32-bit integer; the two asked for take 3200000000 and do
    // not.
    EXPECT_FALSE(big.InitTexture(10000, 10000, kTexFormatARGBFloat, 0, 2));
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(big.GetDataWidth(), 4);
    EXPECT_NE(big.GetRawImageData(), nullptr);
}

TEST_F(Texture2DTest, NonPowerOfTwoUploadsAScaledAndAPaddedCopy)
{
    Texture2D& texture = MakeTexture2D();
    ASSERT_TRUE(texture.InitTexture(100, 60, kTexFormatRGBA32));
    // A horizontal gradient in red, a vertical one in green, opaque.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
        {
            // The factors keep the gradients inside a byte: red ends at 99 * 2 = 198 and green at
            // 59 * 4 = 236, so no value wraps and the far corner has values of its own.
            uint8_t* p = texture.GetRawImageData() + (y * 100 + x) * 4;
            p[0] = (uint8_t)(x * 2);
            p[1] = (uint8_t)(y * 4);
            p[2] = 7;
            p[3] = 255;
        }
    texture.ApplyKeepingMipmaps();

    EXPECT_EQ(texture.GetGLWidth(), 128);
    EXPECT_EQ(texture.GetGLHeight(), 64);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 1.0F / 128);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeY(), 1.0F / 64);
    EXPECT_EQ(texture.GetUnscaledTextureID(), texture.GetUnscaledTextureIDValue());
    EXPECT_NE(texture.GetUnscaledTextureID(), texture.GetTextureID());

    const CapturedUpload& scaled = Uploaded(texture.GetTextureID());
    EXPECT_EQ(scaled.width, 128);
    EXPECT_EQ(scaled.height, 64);
    EXPECT_EQ(scaled.format, kTexFormatRGBA32);
    // The whole picture is stretched: the far corner holds the source's far corner.
    const uint8_t* last = scaled.bytes.data() + (63 * 128 + 127) * 4;
    EXPECT_EQ(last[0], 198);
    EXPECT_EQ(last[1], 236);

    const CapturedUpload& padded = Uploaded(texture.GetUnscaledTextureID());
    EXPECT_EQ(padded.width, 128);
    EXPECT_EQ(padded.format, kTexFormatRGBA32);
    auto paddedPixel = [&](int x, int y) { return padded.bytes.data() + (y * 128 + x) * 4; };
    EXPECT_EQ(0, std::memcmp(paddedPixel(37, 21), texture.GetRawImageData() + (21 * 100 + 37) * 4, 4))
        << "the image lies at the top left unscaled";
    // Columns 100 to 127 repeat column 99 and rows 60 to 63 repeat row 59; the corner at 127, 63
    // therefore holds the pixel at 99, 59.
    EXPECT_EQ(0, std::memcmp(paddedPixel(120, 21), paddedPixel(99, 21), 4))
        << "rows extend with their last pixel";
    EXPECT_EQ(0, std::memcmp(paddedPixel(37, 63), paddedPixel(37, 59), 4)) << "the last row repeats below";
    EXPECT_EQ(0, std::memcmp(paddedPixel(127, 63), paddedPixel(99, 59), 4));
}

// Blocks of compressed data cannot be stretched, so the scaled copy is decoded to RGBA32, while
// the padded copy keeps the format and takes whole blocks over.
TEST_F(Texture2DTest, CompressedNonPowerOfTwoScalesToRGBA32AndPadsWithZeroBlocks)
{
    Texture2D& texture = MakeFilled(100, 60, kTexFormatDXT1);
    texture.ApplyKeepingMipmaps();
    const CapturedUpload& scaled = Uploaded(texture.GetTextureID());
    EXPECT_EQ(scaled.format, kTexFormatRGBA32);
    EXPECT_EQ(scaled.width, 128);
    const CapturedUpload& padded = Uploaded(texture.GetUnscaledTextureID());
    EXPECT_EQ(padded.format, kTexFormatDXT1);
    // A DXT1 block covers 4x4 pixels in 8 bytes: 128x64 makes 32 x 16 blocks, or 4096 bytes, of
    // which the source's 100x60 fill 25 x 15.
    ASSERT_EQ(padded.bytes.size(), (size_t)32 * 16 * 8);
    const uint8_t* source = texture.GetRawImageData();
    for (int by = 0; by < 16; ++by)
        for (int bx = 0; bx < 32; ++bx)
        {
            const uint8_t* block = padded.bytes.data() + (by * 32 + bx) * 8;
            // Inside the source the blocks must match byte for byte, with 25 blocks to a source
            // row and 32 to a padded one; outside they are zero.
            if (bx < 25 && by < 15)
                ASSERT_EQ(0, std::memcmp(block, source + (by * 25 + bx) * 8, 8)) << bx << "," << by;
            else
                ASSERT_EQ(std::vector<uint8_t>(block, block + 8), std::vector<uint8_t>(8, 0))
                    << bx << "," << by;
        }
}

// 40 x 40 goes up as 64 x 64, with seven device levels over the texture's six: every copy of every
// level reads only the texture's own levels, and the padded copy holds each level at its top left.
TEST_F(Texture2DTest, NonPowerOfTwoLevelsAreCopiedFromInsideTheTexture)
{
    for (TextureFormat format : {kTexFormatRGBA32, kTexFormatRGB24, kTexFormatAlpha8, kTexFormatDXT1, kTexFormatDXT5})
        for (int flags : {0, (int)kTextureInitMipMap})
        {
            SCOPED_TRACE(testing::Message() << "format " << format << ", flags " << flags);
            Texture2D& texture = MakeFilled(40, 40, format, flags);
            texture.ApplyKeepingMipmaps();
            const CapturedUpload& scaled = Uploaded(texture.GetTextureID());
            EXPECT_EQ(scaled.width, 64);
            // 64 gives 64, 32, 16, 8, 4, 2, 1, while 40 gives 40, 20, 10, 5, 2, 1: the seventh
            // device level has no level of the texture to match it.
            EXPECT_EQ(scaled.mipCount, flags ? 7 : 1);
            const CapturedUpload& padded = Uploaded(texture.GetUnscaledTextureID());
            EXPECT_EQ(padded.format, format);
            // Single pixels have no address in block formats; for these the copies still run, and
            // size, level count and format are checked.
            if (IsCompressedTextureFormat(format))
                continue;
            const int bytes = GetBytesFromTextureFormat(format);
            // The padded level 0 holds the image unscaled, and its far corner repeats the image's.
            const uint8_t* source = texture.GetRawImageData();
            EXPECT_EQ(0, std::memcmp(padded.bytes.data() + (39 * 64 + 39) * bytes, source + (39 * 40 + 39) * bytes,
                                     bytes));
            EXPECT_EQ(0, std::memcmp(padded.bytes.data() + (63 * 64 + 63) * bytes, source + (39 * 40 + 39) * bytes,
                                     bytes));
        }
}

TEST_F(Texture2DTest, PowerOfTwoUploadsItsOwnDataOnce)
{
    Texture2D& texture = MakeFilled(8, 4, kTexFormatRGB24, kTextureInitMipMap);
    texture.ApplyKeepingMipmaps();
    EXPECT_EQ(m_Device->uploads.size(), 1u);
    const CapturedUpload& upload = Uploaded(texture.GetTextureID());
    // The levels are 8x4, 4x2, 2x1 and 1x1, the shorter side staying at 1.
    EXPECT_EQ(upload.mipCount, 4);
    EXPECT_EQ(0, std::memcmp(upload.bytes.data(), texture.GetRawImageData(), upload.bytes.size()));
    // No padded copy is needed, so both getters return the same ID, and the device has seen just
    // one texture.
    EXPECT_EQ(texture.GetUnscaledTextureID(), texture.GetTextureID());
    // The first upload is a full one, later ones are not unless forced.
    texture.ApplyKeepingMipmaps();
    texture.UploadTexture(true);
    // (texture, dimension, width, height, format, mip count, upload flag, skipped levels, usage)
    std::vector<std::string> args;
    for (const GfxRecordedCall& call : m_Device->GetCallsNamed("UploadTexture2D"))
        args.push_back(call.args);
    const std::string id = std::to_string(texture.GetTextureID());
    // The seventh value goes from 1 to 0 and back to 1: the first upload, the repeated one and the
    // one forced by UploadTexture(true).
    EXPECT_EQ(args,
              (std::vector<std::string>{id + ", 2, 8, 4, 3, 4, 1, 0, 0", id + ", 2, 8, 4, 3, 4, 0, 0, 0",
                                        id + ", 2, 8, 4, 3, 4, 1, 0, 0"}));
}

TEST_F(Texture2DTest, UnreadableTextureDropsItsDataAtTheFirstUpload)
{
    Texture2D& texture = MakeFilled(4, 4, kTexFormatRGBA32);
    texture.SetName("sign");
    texture.SetIsReadable(false);
    texture.ApplyKeepingMipmaps();
    EXPECT_EQ(texture.GetRawImageData(), nullptr);
    EXPECT_EQ(texture.GetCompleteImageSize(), 0);
    EXPECT_TRUE(texture.IsUploaded());

    LogCapture log;
    // With the pixels gone the call still returns a colour, with red and alpha at 1, and logs the
    // reason with the texture's name.
    const ColorRGBAf color = texture.GetPixel(0, 1, 1);
    EXPECT_EQ(color.r, 1.0F);
    EXPECT_EQ(color.a, 1.0F);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Texture 'sign' is not readable, the texture memory can not be "
                                        "accessed from scripts. You can make the "
                                        "texture readable in the Texture Import Settings.");
    texture.UploadTexture(false);
    EXPECT_EQ(log.Entries().back().message, "No Texture memory available to upload");
}

TEST_F(Texture2DTest, ApplyRebuildsMipLevelsOfUncompressedTextures)
{
    Texture2D& texture = MakeTexture2D();
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatAlpha8, kTextureInitMipMap));
    std::memset(texture.GetRawImageData(), 0, texture.GetRawImageDataSize());
    // Level 0 alone is filled: 16 bytes for 4x4 at one byte a pixel. The 2x2 level starts at 16
    // and the 1x1 level at 20, both cleared before, so a 200 there comes from the rebuild.
    std::memset(texture.GetRawImageData(), 200, 16);
    texture.Apply(true, false);
    const uint8_t* data = texture.GetRawImageData();
    EXPECT_EQ(data[16], 200) << "2x2 level";
    EXPECT_EQ(data[20], 200) << "1x1 level";

    // Without updateMipmaps the levels stay; compressed textures never rebuild.
    std::memset(texture.GetRawImageData(), 0, 16);
    // Level 0 is now 0, so the 200 that remains at byte 16 shows that nothing was rebuilt; data
    // stays valid because the second argument false keeps the pixels.
    texture.Apply(false, false);
    EXPECT_EQ(data[16], 200);
    Texture2D& compressed = MakeFilled(8, 8, kTexFormatDXT5, kTextureInitMipMap);
    LogCapture log;
    compressed.RebuildMipMap();
    EXPECT_TRUE(log.Contains("Rebuilding mipmaps of compressed textures is not supported"));
    compressed.Apply(true, true);
    EXPECT_EQ(log.Count(), 1u) << "Apply keeps a compressed texture's levels without a message";
    EXPECT_FALSE(compressed.GetIsReadable());
}

TEST_F(Texture2DTest, AwakeUploadsUnlessThereIsNothingOrItIsDone)
{
    Texture2D& empty = MakeTexture2D(); // made in code (mode 4): nothing without data
    EXPECT_FALSE(empty.IsUploaded());
    LogCapture log;
    empty.AwakeAfterLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(log.Count(), 0u);

    Texture2D& texture = MakeFilled(4, 4, kTexFormatRGBA32);
    texture.AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_TRUE(texture.IsUploaded());
    const size_t uploads = m_Device->CountCalls("UploadTexture2D");
    // With the threaded flag added, awaking leaves an uploaded texture as it is, so the count
    // taken before must not grow.
    texture.AwakeAfterLoad((AwakeFromLoadMode)(kDidLoadFromDisk | kDidLoadThreaded));
    EXPECT_EQ(m_Device->CountCalls("UploadTexture2D"), uploads) << "already uploaded from the pending list";
}

TEST_F(Texture2DTest, ReloadRecreatesTheDeviceTextures)
{
    Texture2D& texture = MakeFilled(6, 6, kTexFormatRGB24);
    texture.ApplyKeepingMipmaps();
    m_Device->ClearCalls();
    texture.Reload();
    // 6x6 is not a power of two, so both the scaled and the padded texture are deleted and made
    // again from the retained pixels.
    EXPECT_EQ(m_Device->CountCalls("DeleteTexture"), 2u);
    EXPECT_EQ(m_Device->CountCalls("UploadTexture2D"), 2u);

    // A texture a script made unreadable is left alone.
    texture.Apply(false, true);
    m_Device->ClearCalls();
    texture.Reload();
    // Its pixels were dropped by Apply(false, true), so deleting the device textures would lose
    // the only copy; not a single call may reach the device.
    EXPECT_EQ(m_Device->GetCalls().size(), 0u);
}

TEST_F(Texture2DTest, DestroyingDeletesBothDeviceTextures)
{
    Texture2D* texture = CreateTexture2DObject();
    ASSERT_TRUE(texture->InitTexture(3, 3, kTexFormatRGB24));
    texture->ApplyKeepingMipmaps();
    // Taken as strings before the destruction, after which the texture may not be touched. The
    // scaled texture is deleted first, then the unscaled one.
    const std::string expected[] = {std::to_string(texture->GetTextureID()),
                                    std::to_string(texture->GetUnscaledTextureID())};
    m_Device->ClearCalls();
    DestroyObject(texture);
    const std::vector<GfxRecordedCall> deletes = m_Device->GetCallsNamed("DeleteTexture");
    ASSERT_EQ(deletes.size(), 2u);
    EXPECT_EQ(deletes[0].args, expected[0]);
    EXPECT_EQ(deletes[1].args, expected[1]);
}

TEST_F(Texture2DTest, PendingUploadsReleaseTheMutexUpTo512KiB)
{
    struct Case
    {
        // The total queued over both textures: the first holds 512 * 256 * 4 = 524288 bytes in
        // both rows, and the second adds nothing or one pixel of 4 bytes, so the rows sit right at
        // the limit and just beyond it.
        int bytes;
        bool released;
    };
    // 512 x 256 RGBA32 is exactly 524288 bytes.
    const Case cases[] = {{524288, true}, {524288 + 4, false}};
    for (const Case& c : cases)
    {
        std::vector<Texture2D*> textures = {&MakeTexture2D(), &MakeTexture2D()};
        ASSERT_TRUE(textures[0]->InitTexture(512, 256, kTexFormatRGBA32));
        ASSERT_TRUE(textures[1]->InitTexture(c.bytes == 524288 ? 0 : 1, 1, kTexFormatRGBA32));
        // Queued from another thread, as the loading thread does.
        std::thread loader(
            [&]
            {
                for (Texture2D* texture : textures)
                    texture->PrepareOnLoadingThread();
            });
        loader.join();
        std::vector<bool> lockFree;
        m_Device->onUpload = [&]
        {
            // The mutex is tried from another thread because a thread that already owns a
            // std::mutex may not try it again; the result would be undefined. get() waits for the
            // answer, so the trial lock is given back before the upload goes on.
            lockFree.push_back(std::async(std::launch::async,
                                          []
                                          {
                                              std::unique_lock<std::mutex> lock(
                                                  Texture2D::GetUploadQueueMutex(), std::try_to_lock);
                                              return lock.owns_lock();
                                          })
                                   .get());
        };
        Texture2D::UploadQueuedTextures();
        // The callback refers to locals of this loop round and must not outlive it.
        m_Device->onUpload = nullptr;
        // One entry per upload: the empty texture of the first row is not uploaded, so there is
        // one entry, and two in the second row. With 524292 bytes queued each upload must find the
        // mutex held.
        EXPECT_EQ(lockFree, std::vector<bool>(c.bytes == 524288 ? 1 : 2, c.released)) << c.bytes << " bytes";
        EXPECT_TRUE(textures[0]->IsUploaded());
    }
    // A queued texture that is gone by then is skipped.
    Texture2D* gone = CreateTexture2DObject();
    gone->PrepareOnLoadingThread();
    DestroyObject(gone);
    m_Device->ClearCalls();
    Texture2D::UploadQueuedTextures();
    EXPECT_EQ(m_Device->CountCalls("UploadTexture2D"), 0u);
}

TEST_F(Texture2DTest, SerializedFormHasItsFieldsAndMetaFlagsInOrder)
{
    Texture2D& texture = MakeTexture2D();
    TypeTree root;
    TypeTreeTransfer transfer(root);
    texture.VirtualRedirectTransfer(transfer);
    std::vector<std::string> fields;
    for (const TypeTree& child : root.m_Children)
        fields.push_back(child.m_Name + ":" + child.m_Type + ":" + std::to_string(child.m_MetaFlag & 0x11));
    EXPECT_EQ(fields,
              (std::vector<std::string>{
                  "m_Name:string:1", "m_Width:int:16", "m_Height:int:16", "m_CompleteImageSize:int:16",
                  "m_TextureFormat:int:1", "m_MipMap:bool:16", "m_IsReadable:bool:0", "m_ReadAllowed:bool:16",
                  "m_ImageCount:int:16", "m_TextureDimension:int:1", "m_TextureSettings:GLTextureSettings:0",
                  "m_LightmapFormat:int:0", "image data:TypelessData:1"}));
    // Child 7, counted from 0, is m_ReadAllowed, the last of the three one-byte flags; the padding
    // byte after it is why LayoutFor puts m_ImageCount 4 bytes after m_MipMap.
    EXPECT_NE(root.m_Children[7].m_MetaFlag & kAlignBytesFlag, 0) << "padding after the three flags";
}

TEST_F(Texture2DTest, RoundTripKeepsFieldsAndPixels)
{
    // 5x3 is enlarged to 8x4 on the device, hence the width of 8 and the texel height of 1 / 4
    // below, while the data keeps its width of 5.
    Texture2D& texture = MakeFilled(5, 3, kTexFormatRGB24, kTextureInitMipMap);
    texture.SetName("brick");
    texture.GetSettings().m_WrapMode = 1;
    texture.SetReadAllowed(false);
    const std::vector<UInt8> bytes = Write(texture);
    Texture2D* copy = nullptr;
    ASSERT_EQ(Read(bytes, &copy), "");
    EXPECT_EQ(copy->GetDataWidth(), 5);
    EXPECT_EQ(copy->GetGLWidth(), 8);
    EXPECT_FLOAT_EQ(copy->GetTexelSizeY(), 0.25F);
    EXPECT_TRUE(copy->HasMipMap());
    EXPECT_FALSE(copy->GetReadAllowed());
    EXPECT_EQ(copy->GetWrapMode(), 1);
    ASSERT_EQ(copy->GetRawImageDataSize(), texture.GetRawImageDataSize());
    EXPECT_EQ(0,
              std::memcmp(copy->GetRawImageData(), texture.GetRawImageData(), texture.GetRawImageDataSize()));
    // Writing the copy again must give identical bytes, which also covers the fields that have no
    // check of their own above.
    EXPECT_EQ(Write(*copy), bytes);

    // The default object (no data) reads back too.
    Texture2D& fresh = MakeTexture2D();
    EXPECT_EQ(Read(Write(fresh)), "");
}

TEST_F(Texture2DTest, StoredDataThatDoesNotFitIsRefusedNamingTheObject)
{
    Texture2D& texture = MakeFilled(4, 2, kTexFormatRGBA32);
    texture.SetName("tile");
    const std::vector<UInt8> good = Write(texture);
    const StoredLayout at = LayoutFor("tile");
    // For "tile" the data count is at 8 + 48 = 56, followed by its 4 bytes and 4 x 2 pixels of 4
    // bytes, 92 in all. If the stored form changes length, this fails before the rows write to
    // wrong places.
    ASSERT_EQ(good.size(), at.dataCount + 4 + 32);

    struct Case
    {
        const char* what;
        std::function<void(std::vector<UInt8>&)> damage;
        const char* message;
    };
    const Case cases[] = {
        // 31 bytes and a byte of padding take the place of the 32.
        {"one byte short", [&](std::vector<UInt8>& b) { Poke(b, at.dataCount, 31); },
         "the image data holds 31 bytes, 1 images of 32 bytes need 32"},
        {"invalid format", [&](std::vector<UInt8>& b) { Poke(b, at.format, 25); },
         "the texture format 25 is invalid"},
        {"wrong complete size", [&](std::vector<UInt8>& b) { Poke(b, at.completeSize, 16); },
         "m_CompleteImageSize is 16, but 4 x 2 in format 4 takes 32 bytes"},
        {"width beyond 10000", [&](std::vector<UInt8>& b) { Poke(b, at.width, 20000); },
         "the size 20000 x 2 is out of range"},
        {"negative height", [&](std::vector<UInt8>& b) { Poke(b, at.height, -2); },
         "the size 4 x -2 is out of range"},
        {"two images in one image's data", [&](std::vector<UInt8>& b) { Poke(b, at.imageCount, 2); },
         "2 images of 32 bytes need 64"},
        {"a cube dimension", [&](std::vector<UInt8>& b) { Poke(b, at.dimension, 4); },
         "the dimension 4 is not a flat texture's"},
        // The upload would read 4 x 2 pixels of an empty buffer.
        {"a size without images",
         [&](std::vector<UInt8>& b) {
             // Both counts go to 0 together, so that they agree with each other and it is the size
             // of 4 x 2 that contradicts them.
             Poke(b, at.imageCount, 0);
             Poke(b, at.dataCount, 0);
         },
         "no image, but a size of 4 x 2"},
    };
    for (const Case& c : cases)
    {
        std::vector<UInt8> bytes = good;
        c.damage(bytes);
        const std::string message = Read(bytes);
        // The name is stored ahead of the damaged fields, so it is already read when a check fails
        // and can appear in the message.
        EXPECT_NE(message.find("Texture2D 'tile': "), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}
