// Lightmap settings: a new object's defaults, the texture-ID cache, the 254-lightmap limit of
// appends (also on a list already past it), the append of an additively loaded level's lightmaps,
// and the stored form.
#include "Tests/Runtime/Graphics/TextureTestSupport.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogCapture.h"

#include <string>
#include <utility>

namespace
{
class LightmapSettingsTest : public TextureClassTest
{
  protected:
    // Settings are made through the object factory and handed to the fixture's Make, as its
    // textures are, so each test starts from a default object.
    LightmapSettings& MakeSettings() { return Make(CreateObjectFromCode<LightmapSettings>()); }
    // n entries, each a fresh lightmap and (every second one) an indirect lightmap.
    std::vector<LightmapData> MakeLightmaps(int n)
    {
        std::vector<LightmapData> list((size_t)n);
        for (int i = 0; i < n; ++i)
        {
            list[(size_t)i].m_Lightmap = &MakeTexture2D();
            // Going by index parity, a list of two covers both shapes of an entry: entry 0 has a
            // null indirect reference, entry 1 has both textures.
            if (i % 2 == 1)
                list[(size_t)i].m_IndirectLightmap = &MakeTexture2D();
        }
        return list;
    }
    // The expected warning. The first number is what the caller asked to append, the last what
    // still fitted: 10 and 4 when 250 are held and 10 are added.
    static std::string LimitMessage(int appended, int taken)
    {
        return FormatString("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending "
                            "only %i lightmaps. Objects that use lightmaps past that limit won't get proper "
                            "lightmaps.",
                            appended, 254, taken);
    }
};
} // namespace

TEST_F(LightmapSettingsTest, NewSettingsHoldNoLightmapsAndAnswerNoneForEveryIndex)
{
    LightmapSettings& settings = MakeSettings();
    EXPECT_EQ(settings.GetLightmapsMode(), 1);
    EXPECT_FALSE(settings.GetUseDualLightmapsInForward());
    EXPECT_TRUE(settings.GetLightmaps().empty());
    // 254 is the first index past the limit, and 255 equals -1 when cut to eight bits. All five
    // must give the pair of zeros without touching the empty list.
    for (int index : {0, 1, 254, 255, -1})
        EXPECT_EQ(settings.GetLightmapTextureIDs(index), std::make_pair(0, 0)) << index;
    // Null settings give the same answer as an index without a lightmap.
    EXPECT_EQ(GetLightmapTextureIDs(nullptr, 0), std::make_pair(0, 0));
}

TEST_F(LightmapSettingsTest, CacheHoldsTheDeviceTextureIDsOfEachPair)
{
    LightmapSettings& settings = MakeSettings();
    std::vector<LightmapData> list = MakeLightmaps(2);
    Texture2D* first = list[0].m_Lightmap;
    Texture2D* second = list[1].m_Lightmap;
    Texture2D* secondIndirect = list[1].m_IndirectLightmap;
    settings.SetLightmaps(list);
    // An ID of 0 means no texture, so without this check the comparisons below could pass on a
    // cache that was never filled.
    ASSERT_NE(first->GetTextureID(), 0);
    EXPECT_EQ(settings.GetLightmapTextureIDs(0), std::make_pair(first->GetTextureID(), 0)); // null indirect
    EXPECT_EQ(settings.GetLightmapTextureIDs(1),
              std::make_pair(second->GetTextureID(), secondIndirect->GetTextureID()));
    // Index 2 is the first one after the list of two.
    EXPECT_EQ(settings.GetLightmapTextureIDs(2), std::make_pair(0, 0));
    EXPECT_EQ(settings.GetLightmapTextureIDs(255), std::make_pair(0, 0));
}

TEST_F(LightmapSettingsTest, AppendsStopCopyingAtTheLimitAndStillGrowTheList)
{
    // The number taken is 254 minus have, kept between 0 and adding. With 250 held and 10 added
    // that is 4; with 260 held the difference is -6, which must count as 0 and not reach the copy
    // as a negative or huge count.
    struct Case
    {
        int have, adding;
        int taken;          // entries copied; the rest of the added ones stay empty
        const char* label;
        bool message;
    } cases[] = {
        {0, 250, 250, "within the limit", false},
        {250, 4, 4, "up to the limit exactly", false},
        {250, 10, 4, "past the limit", true},
        {254, 3, 0, "from a full list", true},
        {260, 10, 0, "from a list already past the limit", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        LightmapSettings& settings = MakeSettings();
        // The entries already held are empty, so a texture found at or after index have can only
        // come from the append.
        settings.SetLightmaps(std::vector<LightmapData>((size_t)c.have));
        std::vector<LightmapData> added = MakeLightmaps(c.adding);
        // The capture starts after the list is set, so only what the append itself logs is
        // compared.
        LogCapture log;
        settings.AppendLightmaps(added);
        if (c.message)
            EXPECT_EQ(log.Messages(), (std::vector<std::string>{LimitMessage(c.adding, c.taken)}));
        else
            EXPECT_EQ(log.Count(), 0u);
        // The list grows by everything asked for. With 250 held and 10 added it ends at 260
        // entries, of which 250 to 253 are filled and 254 to 259 stay empty.
        ASSERT_EQ(settings.GetLightmaps().size(), (size_t)(c.have + c.adding));
        for (int i = 0; i < c.adding; ++i)
        {
            const LightmapData& entry = settings.GetLightmaps()[(size_t)(c.have + i)];
            // An empty reference has instance ID 0, which is what the entries that were not copied
            // must show.
            const int expected = i < c.taken ? added[(size_t)i].m_Lightmap.GetInstanceID() : 0;
            ASSERT_EQ(entry.m_Lightmap.GetInstanceID(), expected) << "entry " << c.have + i;
            // The cache has to agree with the list after the append: in the 250 plus 10 case index
            // 253 answers with the texture of added entry 3, and index 254 answers 0.
            const int textureID = i < c.taken ? added[(size_t)i].m_Lightmap->GetTextureID() : 0;
            ASSERT_EQ(settings.GetLightmapTextureIDs(c.have + i).first, textureID) << "entry " << c.have + i;
        }
    }
}

TEST_F(LightmapSettingsTest, AnAdditivelyLoadedLevelAppendsItsLightmapsToTheScenes)
{
    LightmapSettings& scene = MakeSettings();
    scene.SetLightmaps(MakeLightmaps(2));
    LightmapSettings& loaded = MakeSettings();
    loaded.SetLightmaps(MakeLightmaps(3));
    Texture2D& other = MakeTexture2D();
    // The append receives only the IDs of the loaded objects. It finds the list to extend through
    // the manager context, so the scene's settings must be registered first.
    SetManagerInContext(ManagerContext::kLightmapSettings, &scene);

    // The texture's ID comes first to show that objects of other types are passed over until the
    // settings are found.
    AppendLightmapsOfLoadedLevel({other.GetInstanceID(), loaded.GetInstanceID()});
    ASSERT_EQ(scene.GetLightmaps().size(), 5u);
    // The scene held two entries, so the loaded entry 0 becomes entry 2 and the loaded entry 2
    // becomes entry 4, in the list and in the cache alike.
    EXPECT_EQ(scene.GetLightmaps()[2].m_Lightmap, loaded.GetLightmaps()[0].m_Lightmap);
    EXPECT_EQ(scene.GetLightmapTextureIDs(4).first, loaded.GetLightmapTextureIDs(2).first);
    // A level without settings of its own changes nothing.
    AppendLightmapsOfLoadedLevel({other.GetInstanceID()});
    EXPECT_EQ(scene.GetLightmaps().size(), 5u);
    // The context would otherwise go on pointing at this test's settings object.
    SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
}

TEST_F(LightmapSettingsTest, StoredFormKeepsTheListAndModeAndRebuildsTheCacheOnLoad)
{
    LightmapSettings& settings = MakeSettings();
    std::vector<LightmapData> list = MakeLightmaps(2);
    settings.SetLightmaps(list);
    // New settings start at mode 1, so 2 shows that the value really went through the stored form.
    settings.SetLightmapsMode(2);
    std::vector<UInt8> bytes;
    {
        BinaryWriteTransfer writer(bytes);
        settings.VirtualRedirectTransfer(writer);
        // Flushed before the size is read. The expected total is 44 bytes: 4 for the entry count,
        // 2 x 16 for the references, 4 for the mode and 4 for the padded flag.
        writer.Flush();
    }
    // Two records of two references, the mode, the flag and its padding.
    EXPECT_EQ(bytes.size(), 4u + 2 * 16 + 4 + 4);

    LightmapSettings& back = MakeSettings();
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    back.VirtualRedirectTransfer(reader);
    ASSERT_FALSE(reader.HasError());
    // The cache has no place in those 44 bytes. Awaking builds it from the references just read,
    // which still resolve because the textures of the first list are alive.
    back.AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(back.GetLightmapsMode(), 2);
    ASSERT_EQ(back.GetLightmaps().size(), 2u);
    EXPECT_EQ(back.GetLightmapTextureIDs(1),
              std::make_pair(list[1].m_Lightmap->GetTextureID(), list[1].m_IndirectLightmap->GetTextureID()));
}
