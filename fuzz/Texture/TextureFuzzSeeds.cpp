// The texture fuzz seeds: image files made with libpng and libjpeg, and stored textures.
#include "fuzz/Texture/TextureFuzzSeeds.h"

#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/SubstanceArchive.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Tests/Support/ImageFileWriters.h"
#include "fuzz/Texture/TextureFuzzInput.h"

#include <algorithm>

namespace
{
// Builds each seed as a mode byte followed by a body, which the fuzz entry splits again by taking
// the first byte as the mode and copying the rest. Image bodies come from the test image writers.
// Stored bodies come from engine objects that are created, filled, written through
// BinaryWriteTransfer and destroyed, so only their bytes remain. Classes are registered as they
// are needed, because the replay program makes the seeds before it first runs the fuzz entry.
std::vector<std::uint8_t> Tagged(TextureFuzzMode mode, const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> out(body.size() + 1);
    out[0] = mode;
    std::copy(body.begin(), body.end(), out.begin() + 1);
    return out;
}

// The check lets several seeds share a class, and lets the fuzz entry's own preparation run before
// or after. The caller must destroy the object it gets.
template <class T> T* Registered()
{
    if (!ObjectIsClassRegistered(T::GetClassIDStatic()))
        T::RegisterClass(); // and the classes below it
    return CreateObjectFromCode<T>();
}

// A texture's stored bytes after InitTexture with pixels counting up.
template <class T>
std::vector<std::uint8_t> Stored(int width, int height, TextureFormat format, int flags, int images)
{
    T* texture = Registered<T>();
    texture->SetName("seed");
    std::vector<std::uint8_t> bytes;
    // If InitTexture refuses the arguments, bytes stays empty and the seed shrinks to its mode
    // byte alone, with no error reported.
    if (texture->InitTexture(width, height, format, flags, images))
    {
        // The values run 3, 32, 61 and so on, wrapping at 256: byte 9 is 264, stored as 8. As 29
        // is odd, all 256 values appear before the series repeats.
        for (size_t i = 0; i < texture->GetRawImageDataSize(); ++i)
            texture->GetRawImageData()[i] = (std::uint8_t)(i * 29 + 3);
        BinaryWriteTransfer writer(bytes);
        texture->VirtualRedirectTransfer(writer);
        writer.Flush();
    }
    DestroyObject(texture);
    return bytes;
}
// Destroys the object after writing it, so the caller's reference is dead on return and the object
// must be one that DestroyObject may release.
std::vector<std::uint8_t> Written(Object& object)
{
    std::vector<std::uint8_t> bytes;
    BinaryWriteTransfer writer(bytes);
    object.VirtualRedirectTransfer(writer);
    writer.Flush();
    DestroyObject(&object);
    return bytes;
}

// A procedural texture with 4 x 4 baked pixels in the format, with its whole mip chain.
std::vector<std::uint8_t> StoredProcedural(TextureFormat format)
{
    ProceduralTexture* texture = Registered<ProceduralTexture>();
    texture->SetName("seed");
    TextureParameters& baked = texture->GetBakedParameters();
    baked.width = baked.height = 4;
    baked.mipLevels = 3;
    baked.textureFormat = format;
    // The offset of level 3, one past the last level, is the size of the whole chain: 4 x 4, 2 x 2
    // and 1 x 1, which is 21 pixels in an uncompressed format. The size must follow the format,
    // since block formats store small levels differently.
    texture->GetBakedData().resize((size_t)CalculateMipLevelOffset(4, 4, format, 3));
    for (size_t i = 0; i < texture->GetBakedData().size(); ++i)
        texture->GetBakedData()[i] = (std::uint8_t)(i * 31 + 7);
    return Written(*texture);
}

// Lightmap settings of count entries; the references name instance IDs no object has.
std::vector<std::uint8_t> StoredLightmaps(int count)
{
    LightmapSettings* settings = Registered<LightmapSettings>();
    std::vector<LightmapData> list((size_t)count);
    for (int i = 0; i < count; ++i)
    {
        list[(size_t)i].m_Lightmap.SetInstanceID(1000 + i);
        // Only odd entries get a non-zero indirect ID. With three entries the lightmap IDs are
        // 1000, 1001 and 1002, and the indirect ones 0, 2001 and 0.
        list[(size_t)i].m_IndirectLightmap.SetInstanceID(i % 2 ? 2000 + i : 0);
    }
    settings->SetLightmaps(list);
    return Written(*settings);
}

std::vector<std::uint8_t> StoredArchive()
{
    SubstanceArchive* archive = Registered<SubstanceArchive>();
    archive->SetName("package");
    // Gives 0, 11, 22 up to 242, so no value wraps, and a length that is not a multiple of four.
    for (int i = 0; i < 23; ++i)
        archive->GetPackageData().push_back((UInt8)(i * 11));
    return Written(*archive);
}
} // namespace

// The replay program picks seeds by index from a fixed random series, so adding, removing or
// reordering entries changes which damaged copies it runs.
FuzzSeeds MakeTextureSeeds()
{
    FuzzSeeds seeds;
    auto image = [&](const char* name, const std::vector<std::uint8_t>& file) {
        seeds.push_back({name, Tagged(kTextureFuzzImageFile, file)});
    };
    // Unsigned arithmetic lets large columns wrap harmlessly: at x = 8 the first product passes 32
    // bits and keeps 0x18000000.
    auto pattern = [](int x, int y) { return (std::uint32_t)(x * 0x23000000u + y * 0x00310000u + 0x4080u + x); };
    image("png-rgba", MakeRgbaPng(7, 5, pattern));
    image("png-interlaced", MakeRgbaPng(9, 9, pattern, true));
    PngDescription palette;
    palette.width = 12;
    palette.height = 2;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.bitDepth = 2;
    palette.palette = {{1, 2, 3}, {40, 50, 60}, {200, 100, 0}, {9, 9, 9}};
    // Twelve pixels of 2 bits fill exactly three bytes a row, the leftmost pixel in the high bits:
    // 0x1B is indices 0, 1, 2, 3 and 0xE4 is 3, 2, 1, 0. Four palette entries cover every 2-bit
    // index.
    palette.rows = {{0x1B, 0xE4, 0x55}, {0xFF, 0x00, 0xAA}};
    image("png-palette-2bit", MakePng(palette));
    PngDescription grey;
    grey.width = 4;
    grey.colorType = PNG_COLOR_TYPE_GRAY;
    // Matches the first pixel of the row below, so the image holds both transparent and opaque
    // pixels.
    grey.transparentGrey = 7;
    grey.gamma = 1.0 / 2.2;
    grey.rows = {{7, 8, 9, 200}};
    image("png-grey-trns-gamma", MakePng(grey));
    PngDescription deep;
    deep.width = 2;
    deep.bitDepth = 16;
    deep.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    // PNG stores 16-bit samples high byte first, so this is grey 0x1234 with alpha 0xFFFF, then
    // grey 0xABCD with alpha 0x0010.
    deep.rows = {{0x12, 0x34, 0xFF, 0xFF, 0xAB, 0xCD, 0x00, 0x10}};
    image("png-grey-alpha-16bit", MakePng(deep));
    // Neither 17 nor 9 is a multiple of the 8-pixel JPEG block, so the right and bottom edges end
    // in partial blocks. The mask keeps each sample within a byte.
    image("jpeg-colour", MakeJpeg(17, 9, 3, [](int x, int y, int c) { return (x * 13 + y * 7 + c * 80) & 0xFF; }));
    image("jpeg-grey", MakeJpeg(8, 16, 1, [](int x, int y, int) { return x * y; }));
    std::vector<std::uint8_t> cut = MakeJpeg(32, 32, 3, [](int x, int y, int c) { return (x ^ y) * 8 + c; });
    // Drops the last third of the file, leaving its start intact, so the data ends before the
    // image does.
    cut.resize(cut.size() * 2 / 3);
    image("jpeg-truncated", cut);
    image("jpeg-cmyk", MakeJpeg(8, 8, 4, [](int x, int, int c) { return x * 30 + c; }));

    seeds.push_back({"stored-rgba32-npot-mips", Tagged(kTextureFuzzStored2D, Stored<Texture2D>(5, 3, kTexFormatRGBA32, kTextureInitMipMap, 1))});
    // 12 is not a power of two, but both sides are multiples of four, so the image is 3 x 2 whole
    // DXT1 blocks.
    seeds.push_back({"stored-dxt1-npot", Tagged(kTextureFuzzStored2D, Stored<Texture2D>(12, 8, kTexFormatDXT1, 0, 1))});
    seeds.push_back({"stored-alpha8-two-images", Tagged(kTextureFuzzStored2D, Stored<Texture2D>(4, 4, kTexFormatAlpha8, 0, 2))});
    seeds.push_back({"stored-cube", Tagged(kTextureFuzzStoredCube, Stored<Cubemap>(4, 4, kTexFormatRGB24, kTextureInitMipMap, 6))});
    seeds.push_back({"stored-volume", Tagged(kTextureFuzzStored3D, Stored<Texture3D>(4, 2, kTexFormatARGB32, kTextureInitMipMap, 2))});
    seeds.push_back({"stored-procedural-rgba32", Tagged(kTextureFuzzStoredProcedural, StoredProcedural(kTexFormatRGBA32))});
    seeds.push_back({"stored-procedural-dxt5", Tagged(kTextureFuzzStoredProcedural, StoredProcedural(kTexFormatDXT5))});
    seeds.push_back({"stored-lightmaps", Tagged(kTextureFuzzStoredLightmaps, StoredLightmaps(3))});
    // The fuzz entry looks up indices -1 to 256, so here 0 to 253 name entries and the others fall
    // outside the list. It then appends the list to itself, which asks for 508 entries.
    seeds.push_back({"stored-lightmaps-full", Tagged(kTextureFuzzStoredLightmaps, StoredLightmaps(254))});
    seeds.push_back({"stored-substance-archive", Tagged(kTextureFuzzStoredArchive, StoredArchive())});
    return seeds;
}
