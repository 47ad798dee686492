// SplatDatabase: alpha-map textures per group of four layers, weights in and out, resolutions, the
// base map against an independent fixed-point reference, and the failures it reports.
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"

#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainData.h"

#include <cmath>
#include <cstring>

namespace
{
// Drives SplatDatabase through a TerrainData: layers and weights go in, and alpha textures, weight
// reads and the blended base map are checked on the way out. The fixture paints source textures,
// wraps them as layers and reads single texels back whatever the byte order of the two formats in
// use. Weights live in the alpha textures as bytes, four layers to a texture, and the base map is
// blended from those bytes and the layer textures. The later tests send a TerrainData through a
// binary transfer, where the order is transfer, optional preparation, then awake.
class SplatDatabaseTest : public TerrainTest
{
protected:
    // An RGBA32 texture with mipmaps whose texel (x, y) of mip 0 is the colour the function gives.
    template <class F> Texture2D& MakeTexture(int width, int height, F colour)
    {
        Texture2D* texture = CreateTexture2DObject();
        m_Objects.push_back(texture->GetInstanceID());
        texture->InitTexture(width, height, kTexFormatRGBA32, kTextureInitMipMap);
        ImageReference image;
        texture->GetImageReference(&image, 0, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Rows are addressed through GetRowPtr, so the copy does not depend on how the
                // image spaces its rows.
                const ColorRGBA32 c = colour(x, y);
                std::memcpy(image.GetRowPtr(y) + x * 4, &c, 4);
            }
        // Must follow the fill: the smaller mips are built from mip 0, and the base map reads them
        // for densely tiled layers.
        texture->RebuildMipMap();
        return *texture;
    }
    SplatPrototype Splat(Texture2D* texture, Vector2f tileSize = Vector2f(15, 15), Vector2f offset = Vector2f(0, 0))
    {
        SplatPrototype splat;
        splat.texture = texture;
        splat.tileSize = tileSize;
        splat.tileOffset = offset;
        return splat;
    }
    // The layers share one white texture, so tests that only count layers or check weights need no
    // picture of their own.
    std::vector<SplatPrototype> Splats(int count)
    {
        Texture2D& white = MakeTexture(4, 4, [](int, int) { return ColorRGBA32(255, 255, 255, 255); });
        return std::vector<SplatPrototype>((size_t)count, Splat(&white));
    }
    static ColorRGBA32 Texel(Texture2D& texture, int x, int y)
    {
        ImageReference image;
        texture.GetImageReference(&image, 0, 0);
        ColorRGBA32 c;
        if (texture.GetTextureFormat() == kTexFormatARGB32)
        {
            // ARGB32 keeps alpha in the first byte, so the bytes are reordered. Other formats fall
            // through to a plain copy, which suits only RGBA32.
            const UInt8* p = image.GetRowPtr(y) + x * 4;
            return ColorRGBA32(p[1], p[2], p[3], p[0]);
        }
        std::memcpy(&c, image.GetRowPtr(y) + x * 4, 4);
        return c;
    }
};
} // namespace

TEST_F(SplatDatabaseTest, NoLayersGiveAWhiteBaseMapAndOnlyDirtyWeightsRecompute)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(600, 50, 600));
    SplatDatabase& splats = data.GetSplatDatabase();
    ASSERT_NE(nullptr, splats.GetBasemap());
    EXPECT_NE(0, splats.GetBasemap()->GetInstanceID());
    EXPECT_EQ(512, splats.GetBasemap()->GetDataWidth());
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), Texel(*splats.GetBasemap(), 0, 0));
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), Texel(*splats.GetBasemap(), 511, 511));
    // The white map is already up to date, so nothing is blended and the call returns false.
    EXPECT_FALSE(splats.RecalculateBasemapIfDirty());

    splats.SetSplatPrototypes(Splats(1));
    const float weight = 0.5F;
    // The weight write only marks the base map dirty. The first recalculation then does the work
    // and clears the mark, so the second returns false.
    splats.SetAlphamaps(0, 0, 1, 1, &weight);
    EXPECT_TRUE(splats.IsBasemapDirty());
    EXPECT_TRUE(splats.RecalculateBasemapIfDirty());
    EXPECT_FALSE(splats.RecalculateBasemapIfDirty());
    EXPECT_TRUE(m_Log->Entries().empty());
}

TEST_F(SplatDatabaseTest, AlphaTexturesFollowTheLayerCountFourToATexture)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(600, 50, 600));
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.SetAlphamapResolution(16);
    splats.SetSplatPrototypes(Splats(5));
    // Five layers need a second texture for the fifth, which sits in its red channel.
    ASSERT_EQ(2u, splats.GetAlphaTextures().size());
    Texture2D* first = splats.GetAlphamapTexture(0);
    Texture2D* second = splats.GetAlphamapTexture(1);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(nullptr, splats.GetAlphamapTexture(2));
    EXPECT_STREQ("SplatAlpha 0", first->GetName());
    EXPECT_STREQ("SplatAlpha 1", second->GetName());
    EXPECT_EQ(16, first->GetDataWidth());
    EXPECT_EQ(kTexFormatARGB32, first->GetTextureFormat());
    // New alpha maps give layer 0 full weight everywhere and the other layers none.
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 0), Texel(*first, 3, 3));
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 0), Texel(*second, 3, 3));

    // Weights of a 2 x 1 block come back as written, to the byte precision of the texture; the
    // second texture's blue and alpha are no layer and are never read.
    const float weights[10] = {0.2F, 0.4F, 0.6F, 0.8F, 1.0F, 1.0F, 0.0F, 0.2F, 0.4F, 0.6F};
    splats.SetAlphamaps(5, 7, 2, 1, weights);
    // Keeps red, which is layer 4, and fills the unused blue and alpha with 1, so that reading
    // them as layers would show.
    second->SetPixel(0, 5, 7, ColorRGBAf(Texel(*second, 5, 7).r / 255.0F, 0.0F, 1.0F, 1.0F));
    float read[12];
    std::fill(read, read + 12, -1.0F);
    splats.GetAlphamaps(5, 7, 2, 1, read);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(weights[i], read[i], 0.5F / 255.0F) << i;
    // Two texels of five layers fill ten floats; the -1 beyond them must survive.
    EXPECT_EQ(-1.0F, read[10]);
    // One byte more than 16 x 16 texels of five layers need; the trailing 7 shows that nothing is
    // written past the end.
    std::vector<UInt8> pixels(5 * 16 * 16 + 1, 7);
    splats.GetAlphamapPixels(pixels.data());
    // Layer 4 of texel (5, 7) was written as 1.0, so its byte is 255.
    EXPECT_EQ(255, pixels[(7 * 16 + 5) * 5 + 4]);
    EXPECT_EQ(7, pixels.back());

    // Eight layers, then three: the second texture is destroyed.
    splats.SetSplatPrototypes(Splats(8));
    ASSERT_EQ(2u, splats.GetAlphaTextures().size());
    // The ID is kept instead of a pointer, because the texture is about to be destroyed and only
    // an ID can still be looked up.
    const int secondID = splats.GetAlphaTextures()[1].GetInstanceID();
    splats.SetSplatPrototypes(Splats(3));
    EXPECT_EQ(1u, splats.GetAlphaTextures().size());
    EXPECT_EQ(nullptr, Object::IDToPointer(secondID));
    EXPECT_EQ(first, splats.GetAlphamapTexture(0));
}

TEST_F(SplatDatabaseTest, ResolutionsAreClampedAndANewAlphaResolutionResetsTheWeights)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(600, 50, 600));
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.SetSplatPrototypes(Splats(2));
    const struct
    {
        int requested, stored;
    } cases[] = {{10, 16}, {5000, 2048}, {100, 100}, {-3, 16}};
    // 100 is kept as it is, so the resolution is limited to 16 ... 2048 but not rounded to a power
    // of two.
    for (const auto& c : cases)
    {
        // Puts full weight on layer 1 before the change. Reading 1 and 0 afterwards therefore
        // shows a reset to layer 0 and not weights carried over.
        const float weights[2] = {0.0F, 1.0F};
        splats.SetAlphamaps(0, 0, 1, 1, weights);
        splats.SetAlphamapResolution(c.requested);
        EXPECT_EQ(c.stored, splats.GetAlphamapResolution()) << c.requested;
        EXPECT_EQ(c.stored, splats.GetAlphamapTexture(0)->GetDataWidth());
        EXPECT_EQ(c.stored, splats.GetAlphamapTexture(0)->GetDataHeight());
        float read[2];
        splats.GetAlphamaps(0, 0, 1, 1, read);
        EXPECT_EQ(1.0F, read[0]);
        EXPECT_EQ(0.0F, read[1]);
        splats.SetBaseMapResolution(c.requested);
        EXPECT_EQ(c.stored, splats.GetBaseMapResolution());
        EXPECT_EQ(c.stored, splats.GetBasemap()->GetDataWidth());
    }
}

TEST_F(SplatDatabaseTest, LoadedResolutionsOutsideTheRangeAreClamped)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(600, 50, 600));
    // Two different values that are both within the range, so they are stored unchanged and their
    // pair of integers can be found in the bytes.
    data.GetSplatDatabase().SetAlphamapResolution(37);
    data.GetSplatDatabase().SetBaseMapResolution(41);
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    data.VirtualRedirectTransfer(writer);
    writer.Flush();
    // The two resolutions follow each other in the stored record: 37 becomes 5, 41 becomes 9999.
    const SInt32 stored[2] = {37, 41}, damaged[2] = {5, 9999};
    // Finds the pair as eight raw bytes, which relies on the two values being stored next to each
    // other with the alpha resolution first.
    auto at = std::search(bytes.begin(), bytes.end(), (const UInt8*)stored, (const UInt8*)stored + 8);
    ASSERT_NE(bytes.end(), at);
    std::memcpy(&*at, damaged, 8);

    TerrainData& copy = MakeTerrainData(33, Vector3f(1, 1, 1));
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    copy.VirtualRedirectTransfer(reader);
    copy.AwakeAfterLoad(kDefaultAwakeFromLoad);
    // 5 is raised to 16 and 9999 lowered to 2048. The base map texture must have the clamped size
    // too, not just the stored number.
    EXPECT_EQ(16, copy.GetSplatDatabase().GetAlphamapResolution());
    EXPECT_EQ(2048, copy.GetSplatDatabase().GetBaseMapResolution());
    EXPECT_EQ(2048, copy.GetSplatDatabase().GetBasemap()->GetDataWidth());
}

TEST_F(SplatDatabaseTest, BaseMapIsTheFixedPointBlendOfTheLayers)
{
    // 600 m square; a 256 x 256 texture tiled every 15 m is read at mip 4 (16 x 16), a 4 x 8 one
    // tiled (100, 50) with an offset at mip 0.
    TerrainData& data = MakeTerrainData(33, Vector3f(600, 50, 600));
    SplatDatabase& splats = data.GetSplatDatabase();
    // Colours that change with both x and y make a wrong column, row, mip or wrap visible in the
    // result.
    Texture2D& a = MakeTexture(256, 256, [](int x, int y) { return ColorRGBA32(x, y, (x * y) & 255, 200); });
    Texture2D& b = MakeTexture(4, 8, [](int x, int y) { return ColorRGBA32(40 * x, 30 * y, 250, 255 - 9 * (x + y)); });
    splats.SetAlphamapResolution(16);
    splats.SetSplatPrototypes({Splat(&a), Splat(&b, Vector2f(100, 50), Vector2f(30, 7.5F))});
    std::vector<float> weights(16 * 16 * 2);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // The two weights rise along different axes, so swapped axes or layers show up. They
            // are not normalised: at (15, 15) they add up to 1.75.
            weights[(size_t)(y * 16 + x) * 2] = (float)x / 15.0F;
            weights[(size_t)(y * 16 + x) * 2 + 1] = (float)y / 20.0F;
        }
    splats.SetAlphamaps(0, 0, 16, 16, weights.data());
    splats.RecalculateBasemap(true);
    Texture2D& base = *splats.GetBasemap();
    const int r = 512;
    ASSERT_EQ(r, base.GetDataWidth());
    // The reference takes the stored weight bytes, not the floats, so the rounding to bytes cannot
    // cause a mismatch.
    std::vector<UInt8> alpha(16 * 16 * 2);
    splats.GetAlphamapPixels(alpha.data());

    // The reference finds each texel's position in closed form: start + column * step, wrapped.
    struct Layer
    {
        std::vector<ColorRGBA32> texels;
        int w, h;
        UInt32 stepX, stepY, x0, y0;
    };
    auto layer = [&](Texture2D& t, int mip, float tilesX, float tilesZ, Vector2f offset) {
        Layer l;
        l.w = t.GetDataWidth() >> mip;
        l.h = t.GetDataHeight() >> mip;
        l.texels.resize((size_t)l.w * l.h);
        // ASSERT_TRUE would not compile here, as it needs a function that returns void and this
        // lambda returns the layer.
        EXPECT_TRUE(t.GetPixels32(mip, l.texels.data()));
        // Steps are 16.16 fixed point, in layer texels per base map texel. The first layer at mip
        // 4 moves 16 * 40 / 512 = 1.25 texels, stored as 81920.
        l.stepX = (UInt32)(SInt64)((float)l.w * tilesX / (float)r * 65536.0F);
        l.stepY = (UInt32)(SInt64)((float)l.h * tilesZ / (float)r * 65536.0F);
        // Half a step is added to sample at the middle of a base map texel. For the second layer
        // the offset is 30 / 600 * 6 * 4 = 1.2 texels and the step 3072, so column 0 starts near
        // 78643 + 1536 and reads texel 1.
        l.x0 = (UInt32)(SInt64)(offset.x / 600.0F * tilesX * (float)l.w * 65536.0F) + l.stepX / 2;
        l.y0 = (UInt32)(SInt64)(offset.y / 600.0F * tilesZ * (float)l.h * 65536.0F) + l.stepY / 2;
        return l;
    };
    // 600 m at 15 m a tile gives 40 tiles; tiles of 100 and 50 m give 6 and 12. At 256 * 40 / 512
    // = 20 texels a step, the first layer is read from a smaller mip.
    const Layer layers[2] = {layer(a, 4, 40, 40, Vector2f(0, 0)), layer(b, 0, 6, 12, Vector2f(30, 7.5F))};
    int mismatches = 0;
    for (int j = 0; j < r; ++j)
        for (int k = 0; k < r; ++k)
        {
            // The alpha map is read without filtering: (16 << 16) / 512 = 2048, so 32 base map
            // texels in a row share one weight.
            const int ax = (int)(((UInt32)k * ((16u << 16) / r)) >> 16), ay = (int)(((UInt32)j * ((16u << 16) / r)) >> 16);
            UInt32 sum = 0;
            for (int i = 0; i < 2; ++i)
            {
                const Layer& l = layers[i];
                // The whole part of the position is wrapped by the remainder. Column 511 of the
                // second layer comes to texel 25, and 25 % 4 = 1.
                const UInt32 x = ((l.x0 + (UInt32)k * l.stepX) >> 16) % (UInt32)l.w;
                const UInt32 y = ((l.y0 + (UInt32)j * l.stepY) >> 16) % (UInt32)l.h;
                const ColorRGBA32 c = l.texels[y * (UInt32)l.w + x];
                const UInt32 w = alpha[(size_t)(ay * 16 + ax) * 2 + i];
                // The channels are added as one packed 32-bit number. Where the weights add up to
                // more than 1, a byte can carry into the next one, and clamping per channel here
                // would give other values.
                sum += ((c.r * w) >> 8) | (((c.g * w) >> 8) << 8) | (((c.b * w) >> 8) << 16) | (((c.a * w) >> 8) << 24);
            }
            const ColorRGBA32 expected(sum);
            // The count goes up only on a mismatch, and only the first four are printed; the check
            // after the loops sees the total.
            if (!(Texel(base, k, j) == expected) && ++mismatches < 5)
                ADD_FAILURE() << "texel (" << k << ", " << j << ")";
        }
    EXPECT_EQ(0, mismatches);
    EXPECT_TRUE(m_Log->Entries().empty());
}

TEST_F(SplatDatabaseTest, MissingTexturesAreReportedAndStandInForTheirLayer)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(600, 50, 600));
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.SetAlphamapResolution(16);
    splats.SetBaseMapResolution(16);
    // Layer 0 has no texture (white), layer 1 one whose pixels cannot be read (black).
    Texture2D* unreadable = CreateTexture2DObject();
    m_Objects.push_back(unreadable->GetInstanceID());
    splats.SetSplatPrototypes({Splat(nullptr), Splat(unreadable)});
    EXPECT_TRUE(m_Log->Contains("Terrain splat 0 is null."));
    EXPECT_TRUE(m_Log->Contains("Failed to get pixels of splat texture"));
    // White at full weight: 255 * 255 >> 8 per byte.
    EXPECT_EQ(ColorRGBA32(254, 254, 254, 254), Texel(*splats.GetBasemap(), 3, 3));

    // An alpha texture that is gone: writes and reads report its index, reads give zeros.
    splats.SetSplatPrototypes(Splats(6));
    // Six layers use two alpha textures; this removes the one that holds layers 4 and 5.
    DestroyObject(splats.GetAlphamapTexture(1));
    const float weights[6] = {1, 0, 0, 0, 0.5F, 0.5F};
    splats.SetAlphamaps(0, 0, 1, 1, weights);
    EXPECT_TRUE(m_Log->Contains("splatdatabase alphamap 1 is null"));
    float read[6];
    splats.GetAlphamaps(0, 0, 1, 1, read);
    // Layer 0 lies in the surviving texture, so its weight is still written and read although the
    // other texture is gone.
    EXPECT_EQ(1.0F, read[0]);
    EXPECT_EQ(0.0F, read[4]);
    EXPECT_EQ(0.0F, read[5]);
}

TEST_F(SplatDatabaseTest, AnAlphaTextureOfAnotherSizeIsReadWhereBothOverlap)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(600, 50, 600));
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.SetAlphamapResolution(16);
    splats.SetSplatPrototypes(Splats(1));
    // The alpha map is replaced behind the database's back by an 8 x 20 texture.
    splats.GetAlphamapTexture(0)->InitTexture(8, 20, kTexFormatARGB32, kTextureInitMipMap);
    // (7, 15) is the last texel of the 8 x 16 overlap: the texture has no column 8, and its rows
    // 16 to 19 lie outside the 16 x 16 grid.
    splats.GetAlphamapTexture(0)->SetPixel(0, 7, 15, ColorRGBAf(1, 0, 0, 0));
    // Filled with 9 so that the zeros below prove that texels outside the overlap are written as
    // 0, not skipped.
    std::vector<UInt8> pixels(16 * 16, 9);
    splats.GetAlphamapPixels(pixels.data());
    EXPECT_EQ(255, pixels[15 * 16 + 7]);
    EXPECT_EQ(0, pixels[15 * 16 + 8]);
    EXPECT_EQ(0, pixels[3 * 16 + 15]);
    // No result is compared here; the blend only has to run to its end with an alpha texture of
    // another size.
    splats.RecalculateBasemap(true);
}

TEST_F(SplatDatabaseTest, ABaseMapPreparedWhileReadingOnTheMainThreadIsUploadedNotBlendedAgain)
{
    // What the persistent manager does for data it reads on the main thread: prepare, then awake
    // without the threaded bit.
    TerrainData& source = MakeTerrainData(33, Vector3f(600, 50, 600));
    source.GetSplatDatabase().SetAlphamapResolution(16);
    source.GetSplatDatabase().SetBaseMapResolution(16);
    Texture2D& red = MakeTexture(4, 4, [](int, int) { return ColorRGBA32(255, 0, 0, 255); });
    // The empty second layer is reported once per blend, so that message counts how often the base
    // map was blended.
    source.GetSplatDatabase().SetSplatPrototypes({Splat(&red), Splat(nullptr)});
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    source.VirtualRedirectTransfer(writer);
    writer.Flush();
    const auto load = [&](TerrainData& copy) {
        BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
        copy.VirtualRedirectTransfer(reader);
        // Cleared after the transfer, so the log holds only what the preparation and the awake
        // report.
        m_Log->Clear();
        copy.PrepareOnLoadingThread();
        copy.AwakeAfterLoad(kDidLoadFromDisk);
    };

    TerrainData& copy = MakeTerrainData(33, Vector3f(1, 1, 1));
    load(copy);
    // A single message means one blend: the awake took over the prepared result.
    EXPECT_EQ((std::vector<std::string>{"Terrain splat 1 is null."}), m_Log->Messages());
    Texture2D* basemap = copy.GetSplatDatabase().GetBasemap();
    ASSERT_NE(nullptr, basemap);
    EXPECT_NE(0, basemap->GetInstanceID()) << "the prepared base map is registered and uploaded";
    EXPECT_FALSE(copy.GetSplatDatabase().IsBasemapPrepared());
    EXPECT_EQ(ColorRGBA32(254, 0, 0, 254), Texel(*basemap, 3, 3));

    // Without its alpha map the prepared blend had no weights: the new alpha map (layer 0 everywhere)
    // makes the base map blended again.
    DestroyObject(source.GetSplatDatabase().GetAlphamapTexture(0));
    TerrainData& orphan = MakeTerrainData(33, Vector3f(1, 1, 1));
    load(orphan);
    // The first two messages come from the preparation, which finds neither the layer's texture
    // nor the alpha map. The third is the second blend, which has the new alpha map and so reports
    // only the layer.
    EXPECT_EQ((std::vector<std::string>{"Terrain splat 1 is null.", "splatdatabase alphamap 0 is null",
                                        "Terrain splat 1 is null."}),
              m_Log->Messages());
    EXPECT_EQ(ColorRGBA32(254, 0, 0, 254), Texel(*orphan.GetSplatDatabase().GetBasemap(), 3, 3));
}

// The alpha maps a terrain data makes (for new layers, or at load for entries its file lacks) go with
// it; one it only refers to (another data's, as a copy shares them) stays with its owner.
TEST_F(SplatDatabaseTest, AlphaMapsItMadeAreDestroyedWithTheTerrainDataAndSharedOnesStay)
{
    TerrainData& owner = MakeTerrainData(33, Vector3f(600, 50, 600));
    owner.GetSplatDatabase().SetAlphamapResolution(16);
    // Five layers make two alpha maps: the first will be shared with the copy, the second is
    // removed after saving.
    owner.GetSplatDatabase().SetSplatPrototypes(Splats(5));
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    owner.VirtualRedirectTransfer(writer);
    writer.Flush();
    const int sharedID = owner.GetSplatDatabase().GetAlphaTextures()[0].GetInstanceID();
    // The second entry is lost, so the copy makes its own at load.
    DestroyObject(owner.GetSplatDatabase().GetAlphamapTexture(1));

    // Created directly, since the test destroys this object itself and checks what goes with it.
    TerrainData* copy = TerrainData::CreateForScript();
    copy->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    copy->VirtualRedirectTransfer(reader);
    copy->AwakeAfterLoad(kDidLoadFromDisk);
    // Copied by value, because the copy's own list goes away with it.
    const std::vector<PPtr<Texture2D>> alphamaps = copy->GetSplatDatabase().GetAlphaTextures();
    ASSERT_EQ(2u, alphamaps.size());
    // The same ID shows that the copy refers to the owner's texture and did not make another.
    ASSERT_EQ(sharedID, alphamaps[0].GetInstanceID());
    const int madeID = alphamaps[1].GetInstanceID();
    ASSERT_NE(nullptr, Object::IDToPointer(madeID));

    DestroyObject(copy);
    EXPECT_EQ(nullptr, Object::IDToPointer(madeID)) << "made at load, destroyed with its data";
    EXPECT_NE(nullptr, Object::IDToPointer(sharedID)) << "the owner's alpha map stays";

    // Made for new layers: destroyed with their data too.
    TerrainData* layered = TerrainData::CreateForScript();
    layered->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    layered->GetSplatDatabase().SetAlphamapResolution(16);
    layered->GetSplatDatabase().SetSplatPrototypes(Splats(8));
    // The IDs must be collected before the destruction, after which the database can no longer be
    // asked.
    std::vector<int> made;
    for (const PPtr<Texture2D>& alphamap : layered->GetSplatDatabase().GetAlphaTextures())
        made.push_back(alphamap.GetInstanceID());
    ASSERT_EQ(2u, made.size());
    DestroyObject(layered);
    for (int id : made)
        EXPECT_EQ(nullptr, Object::IDToPointer(id)) << id;
}
