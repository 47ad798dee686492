// QualitySettings: default levels, consistency rules, level changes, the saved level and the
// expensive-change rebuild.
#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/Misc/PlayerPrefs.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Tests/Runtime/Input/ManagerFixture.h"
#include "Tests/Runtime/Misc/Settings/SettingsFixture.h"

namespace
{
// The tests go from the bare clamping rules up to switching, saving and loading whole levels. The
// fixture puts recorders in place of the texture hooks, which fill these two lists, and sets up a
// screen manager of 320 by 480. A level change can then be seen in three places: the recorded hook
// calls, the "TalmarGraphicsQuality" preference and a pending request in the screen manager, which
// stands for a framebuffer rebuild. Looking for that request also uses it up, so a test has to ask
// after each step it wants to judge on its own.
std::vector<int> gAnisoCalls;
std::vector<int> gTextureLimitCalls;

// Builds on PrefsFolderTest because level changes write to the player preferences. TearDown undoes
// the steps of SetUp in reverse order, the base class last.
class QualitySettingsTest : public PrefsFolderTest
{
protected:
    void SetUp() override
    {
        PrefsFolderTest::SetUp();
        // The lists are global and would otherwise still hold the calls of the test before.
        gAnisoCalls.clear();
        gTextureLimitCalls.clear();
        QualityTextureHooks hooks;
        hooks.setAnisoLimit = [](int mode) { gAnisoCalls.push_back(mode); };
        hooks.setMasterTextureLimit = [](int limit, bool reload) {
            // Runs at every call of the hook, so each test that applies a level also checks that a
            // reload is asked for.
            EXPECT_TRUE(reload);
            gTextureLimitCalls.push_back(limit);
        };
        SetQualityTextureHooks(hooks);
        InitScreenManager();
        GetScreenManager().SetSize(320, 480);
    }
    void TearDown() override
    {
        // Empty hooks replace the recorders, so later tests in the process no longer write to the
        // lists.
        SetQualityTextureHooks(QualityTextureHooks());
        ReleaseScreenManager();
        PrefsFolderTest::TearDown();
    }
    // Tells whether a request was waiting and then lets Update carry it out. The next call
    // therefore reports only what was requested in between: asking twice after one change gives
    // true, then false.
    bool FramebufferRebuildRequested()
    {
        const bool pending = GetScreenManager().HasPendingRequests();
        GetScreenManager().Update();
        return pending;
    }
    // As a member it is constructed before SetUp installs the hooks and destroyed after TearDown
    // has removed them, so the lists hold nothing from its construction.
    ScopedManager<QualitySettings> m_Quality;
};

TEST_F(QualitySettingsTest, DefaultLevels)
{
    QualitySettings& q = *m_Quality;
    q.Reset();
    EXPECT_EQ(3, q.m_DefaultStandaloneQuality);
    EXPECT_EQ(3, q.m_DefaultWebPlayerQuality);
    EXPECT_EQ(2, q.m_DefaultMobileQuality);
    // Columns: pixel lights, shadows, resolution, projection, cascades, distance, blend weights,
    // texture quality, anisotropic, anti-aliasing, vsync, soft particles, soft vegetation.
    struct Row
    {
        int lights, shadows, resolution, projection, cascades;
        float distance;
        int weights, texture, aniso, aa, vsync;
        bool softParticles, softVegetation;
    };
    static const Row kRows[] = {
        {0, 0, 0, 1, 1, 15, 1, 1, 0, 0, 0, false, false}, {0, 0, 0, 1, 1, 20, 2, 0, 0, 0, 0, false, false},
        {1, 1, 0, 1, 1, 20, 2, 0, 1, 0, 0, false, false}, {2, 2, 1, 1, 2, 40, 2, 0, 1, 0, 1, false, true},
        {3, 2, 2, 1, 2, 70, 4, 0, 2, 2, 1, true, true},   {4, 2, 2, 1, 4, 150, 4, 0, 2, 2, 1, true, true},
    };
    for (int i = 0; i < 6; ++i)
    {
        const QualitySetting& s = q.GetLevel(i);
        const Row& r = kRows[i];
        // Adds the level's index to the message of any check that fails in this round of the loop.
        SCOPED_TRACE(i);
        EXPECT_EQ(r.lights, s.pixelLightCount);
        EXPECT_EQ(r.shadows, s.shadows);
        EXPECT_EQ(r.resolution, s.shadowResolution);
        EXPECT_EQ(r.projection, s.shadowProjection);
        EXPECT_EQ(r.cascades, s.shadowCascades);
        EXPECT_EQ(r.distance, s.shadowDistance);
        EXPECT_EQ(r.weights, s.blendWeights);
        EXPECT_EQ(r.texture, s.textureQuality);
        EXPECT_EQ(r.aniso, s.anisotropicTextures);
        EXPECT_EQ(r.aa, s.antiAliasing);
        EXPECT_EQ(r.vsync, s.vSyncCount);
        EXPECT_EQ(r.softParticles, s.softParticles);
        EXPECT_EQ(r.softVegetation, s.softVegetation);
    }
}

TEST(QualityRules, CascadesBlendWeightsAndAntiAliasing)
{
    struct Case
    {
        int in, cascades, weights, antiAliasing;
    };
    // One input runs through all three rules. Each rounds down to the nearest value it allows: 1,
    // 2 or 4 for cascades and blend weights, 0, 2, 4 or 8 for anti-aliasing. So 3 gives 2, 2, 2
    // and 8 gives 4, 4, 8, while inputs below the range take the lowest value.
    static const Case kCases[] = {
        {-5, 1, 1, 0}, {0, 1, 1, 0}, {1, 1, 1, 0}, {2, 2, 2, 2}, {3, 2, 2, 2},  {4, 4, 4, 4},
        {5, 4, 4, 4},  {7, 4, 4, 4}, {8, 4, 4, 8}, {9, 4, 4, 8}, {100, 4, 4, 8},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(c.cascades, ClampShadowCascades(c.in)) << c.in;
        EXPECT_EQ(c.weights, ClampBlendWeights(c.in)) << c.in;
        EXPECT_EQ(c.antiAliasing, ClampAntiAliasing(c.in)) << c.in;
    }
}

TEST_F(QualitySettingsTest, ConsistencyClampsEveryLevelAndTheIndex)
{
    QualitySettings& q = *m_Quality;
    // Level 5 is not the current one, which is 3 at the start, so the pass has to cover more than
    // the level in force. The reference stays bound to the stored level and shows the values after
    // the pass.
    QualitySetting& s = q.GetLevel(5);
    s.pixelLightCount = -3;
    s.shadows = 9;
    s.shadowResolution = -1;
    s.shadowProjection = 4;
    s.shadowCascades = 3;
    s.shadowDistance = -10.0F;
    s.blendWeights = 0;
    s.textureQuality = 8;
    s.anisotropicTextures = -2;
    s.antiAliasing = 5;
    s.vSyncCount = 3;
    q.CheckConsistency();
    // Plain ranges are cut at their ends: shadows 9 to 2, projection 4 to 1, texture quality 8 to
    // 3, vertical sync 3 to 2, negatives to 0. Cascades and anti-aliasing follow the step rules
    // instead, 3 to 2 and 5 to 4.
    EXPECT_EQ(0, s.pixelLightCount);
    EXPECT_EQ(2, s.shadows);
    EXPECT_EQ(0, s.shadowResolution);
    EXPECT_EQ(1, s.shadowProjection);
    EXPECT_EQ(2, s.shadowCascades);
    EXPECT_EQ(0.0F, s.shadowDistance);
    EXPECT_EQ(1, s.blendWeights);
    EXPECT_EQ(3, s.textureQuality);
    EXPECT_EQ(0, s.anisotropicTextures);
    EXPECT_EQ(4, s.antiAliasing);
    EXPECT_EQ(2, s.vSyncCount);
}

TEST_F(QualitySettingsTest, LevelChangesAreClampedSavedAndApplied)
{
    QualitySettings& q = *m_Quality;
    ASSERT_EQ(3, q.GetCurrentIndex());
    // Index 9 is limited to the last level, 5, and the limited index is what gets saved. Each hook
    // is called once with that level's own values, anisotropic 2 and texture quality 0.
    q.SetCurrentIndex(9, false);
    EXPECT_EQ(5, q.GetCurrentIndex());
    EXPECT_EQ(5, PlayerPrefs::GetInt("TalmarGraphicsQuality", -1));
    EXPECT_EQ((std::vector<int>{2}), gAnisoCalls);
    EXPECT_EQ((std::vector<int>{0}), gTextureLimitCalls);

    q.SetCurrentIndex(-3, false);
    EXPECT_EQ(0, q.GetCurrentIndex());
    EXPECT_EQ(0, PlayerPrefs::GetInt("TalmarGraphicsQuality", -1));
    EXPECT_EQ(1, gTextureLimitCalls.back()); // "Fastest" skips one mip level

    // The level already in force: no save, no re-apply.
    PlayerPrefs::DeleteKey("TalmarGraphicsQuality");
    const size_t applied = gAnisoCalls.size();
    q.SetCurrentIndex(0, true);
    // -1 is limited to 0 before it is compared with the current level, so it too counts as no
    // change.
    q.SetCurrentIndex(-1, true);
    EXPECT_FALSE(PlayerPrefs::HasKey("TalmarGraphicsQuality"));
    EXPECT_EQ(applied, gAnisoCalls.size());
}

TEST_F(QualitySettingsTest, ExpensiveChangesRebuildTheFramebuffer)
{
    QualitySettings& q = *m_Quality;
    // 3 ("Good", no anti-aliasing) to 4 ("Beautiful", anti-aliasing 2) as the increase call does it.
    q.SetCurrentIndex(4, false);
    // Anti-aliasing does go from 0 to 2 here, but with false as the second argument the change
    // asks for no rebuild.
    EXPECT_FALSE(FramebufferRebuildRequested());
    q.SetCurrentIndex(3, false);
    // Setting the level directly passes expensive changes.
    q.SetCurrentIndex(4, true);
    EXPECT_TRUE(FramebufferRebuildRequested());
    // 4 to 5 changes neither anti-aliasing nor vertical sync.
    q.SetCurrentIndex(5, true);
    EXPECT_FALSE(FramebufferRebuildRequested());
    // 2 to 3 changes vertical sync.
    q.SetCurrentIndex(2, false);
    // Level 2 has vertical sync 0 and level 3 has 1; neither uses anti-aliasing, so vertical sync
    // alone causes the rebuild.
    q.SetCurrentIndex(3, true);
    EXPECT_TRUE(FramebufferRebuildRequested());
    // The rebuild asks again for the resolution in force.
    EXPECT_EQ(320, GetScreenManager().GetWidth());
    EXPECT_EQ(480, GetScreenManager().GetHeight());
}

TEST_F(QualitySettingsTest, AntiAliasingAndVSyncSettersRebuildOnlyOnARealChange)
{
    QualitySettings& q = *m_Quality;
    // Passing false leaves no request behind that the checks below could mistake for one of the
    // setters'.
    q.SetCurrentIndex(4, false); // anti-aliasing 2, vsync 1
    q.SetAntiAliasing(3);        // stays 2 after the rules
    EXPECT_EQ(2, q.GetCurrent().antiAliasing);
    EXPECT_FALSE(FramebufferRebuildRequested());
    // The setters compare the value after the rules with the stored one. A change from 2 to 4 asks
    // for a rebuild, a second 4 does not.
    q.SetAntiAliasing(4);
    EXPECT_EQ(4, q.GetCurrent().antiAliasing);
    EXPECT_TRUE(FramebufferRebuildRequested());
    q.SetAntiAliasing(4);
    EXPECT_FALSE(FramebufferRebuildRequested());
    q.SetVSyncCount(7); // becomes 2
    EXPECT_EQ(2, q.GetCurrent().vSyncCount);
    EXPECT_TRUE(FramebufferRebuildRequested());
    q.SetVSyncCount(5); // stays 2
    EXPECT_FALSE(FramebufferRebuildRequested());
}

TEST_F(QualitySettingsTest, OtherSetters)
{
    QualitySettings& q = *m_Quality;
    struct Case
    {
        int in, stored;
    };
    // The setter applies the same step rule as ClampShadowCascades, so 3 is stored as 2, 0 as 1
    // and 9 as 4.
    for (const Case& c : {Case{3, 2}, Case{0, 1}, Case{9, 4}, Case{2, 2}})
    {
        q.SetShadowCascades(c.in);
        EXPECT_EQ(c.stored, q.GetCurrent().shadowCascades) << c.in;
    }
    q.SetShadowDistance(-4.0F);
    EXPECT_EQ(0.0F, q.GetCurrent().shadowDistance);
    q.SetShadowDistance(55.0F);
    EXPECT_EQ(55.0F, q.GetCurrent().shadowDistance);
    q.SetShadowProjection(5);
    EXPECT_EQ(1, q.GetCurrent().shadowProjection);
    q.SetShadowProjection(-5);
    EXPECT_EQ(0, q.GetCurrent().shadowProjection);
    // The setter stores a negative count as given; raising it to 0 is left to CheckConsistency.
    q.SetPixelLightCount(-2); // unchecked
    EXPECT_EQ(-2, q.GetCurrent().pixelLightCount);
    q.SetSoftVegetation(false);
    EXPECT_FALSE(q.GetCurrent().softVegetation);
    // One check covers all the setters above, since a request from any of them would still be
    // pending.
    EXPECT_FALSE(FramebufferRebuildRequested());
}

TEST_F(QualitySettingsTest, LoadingStartsAtTheMobileDefaultThenTheSavedLevel)
{
    QualitySettings& q = *m_Quality;
    q.m_DefaultMobileQuality = 1;
    q.GetLevel(4).shadowDistance = 33.0F;
    const std::vector<UInt8> bytes = WriteObject(q);

    ScopedManager<QualitySettings> loaded;
    ASSERT_TRUE(ReadObject(*loaded, bytes));
    // Reading alone already moves the current level to the stored mobile default, before
    // AwakeAfterLoad runs. The current index itself is not among the serialized fields.
    EXPECT_EQ(1, loaded->GetCurrentIndex());
    EXPECT_EQ(33.0F, loaded->GetLevel(4).shadowDistance);
    loaded->CheckConsistency();
    loaded->AwakeAfterLoad(kDidLoadFromDisk); // no saved level: stays
    EXPECT_EQ(1, loaded->GetCurrentIndex());
    // The one call comes from AwakeAfterLoad, which applies the level even when its index stays
    // the same.
    EXPECT_EQ(1, gAnisoCalls.size());

    // The saved level wins over the mobile default 1 and is limited like any other index, so 7
    // ends as 5.
    PlayerPrefs::SetInt("TalmarGraphicsQuality", 7);
    ScopedManager<QualitySettings> restarted;
    ASSERT_TRUE(ReadObject(*restarted, bytes));
    restarted->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(5, restarted->GetCurrentIndex());
    EXPECT_FALSE(FramebufferRebuildRequested()); // ApplySettings(-1, false)

    // A mobile default outside the levels in data still gives a valid current level.
    ScopedManager<QualitySettings> odd;
    // CheckConsistency is not called on either object, so writing and reading alone must bring 12
    // down to the last level, 5.
    odd->m_DefaultMobileQuality = 12;
    ScopedManager<QualitySettings> oddLoaded;
    ASSERT_TRUE(ReadObject(*oddLoaded, WriteObject(*odd)));
    EXPECT_EQ(5, oddLoaded->GetCurrentIndex());
}

TEST_F(QualitySettingsTest, SerializedForm)
{
    TypeTree tree;
    Describe(*m_Quality, tree);
    EXPECT_EQ(3, tree.m_Version);
    EXPECT_EQ((std::vector<std::string>{"m_DefaultStandaloneQuality", "m_DefaultWebPlayerQuality",
                                        "m_DefaultMobileQuality", "m_EditorQuality", "Fastest", "Fast", "Simple",
                                        "Good", "Beautiful", "Fantastic"}),
              ChildNames(tree));
    for (const TypeTree& child : tree.m_Children)
        EXPECT_EQ(0x800, child.m_MetaFlag & 0xFFF) << child.m_Name;
    const TypeTree* good = FindTypeTreeNodeByPath(tree, "Good");
    ASSERT_NE(nullptr, good);
    EXPECT_EQ("QualitySetting", good->m_Type);
    EXPECT_EQ(2, good->m_Version);
    EXPECT_EQ((std::vector<std::string>{"pixelLightCount", "shadows", "shadowResolution", "shadowProjection",
                                        "shadowCascades", "shadowDistance", "blendWeights", "textureQuality",
                                        "anisotropicTextures", "antiAliasing", "softParticles", "softVegetation",
                                        "vSyncCount"}),
              ChildNames(*good));
    EXPECT_EQ(0x801, FindTypeTreeNodeByPath(tree, "Good.softVegetation")->m_MetaFlag & 0xFFF);
    // The two bools take 2 bytes; the alignment after softVegetation pads them to 4, so that the
    // vSyncCount integer starts on a multiple of 4.
    EXPECT_NE(0, FindTypeTreeNodeByPath(tree, "Good.softVegetation")->m_MetaFlag & kAlignBytesFlag);
    EXPECT_NE(0, FindTypeTreeNodeByPath(tree, "Good.vSyncCount")->m_MetaFlag & kAlignBytesFlag);
    EXPECT_EQ("float", FindTypeTreeNodeByPath(tree, "Good.shadowDistance")->m_Type);
    // 4 ints, then 6 records of 10 ints and floats, 2 bools padded to 4, and 1 int.
    EXPECT_EQ(16u + 6u * (10u * 4u + 4u + 4u), WriteObject(*m_Quality).size());
}
} // namespace
