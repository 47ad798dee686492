// PlayerSettings: defaults, orientation queries, consistency and the serialized form.
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Input/ManagerFixture.h"
#include "Tests/Runtime/Misc/Settings/SettingsFixture.h"

#include <cstring>

namespace
{
// Each test makes its own settings object, writes the public fields directly and looks at the
// outcome through a query, the consistency pass or the serialized bytes. Writing a field checks
// nothing: an unknown orientation is dealt with when it is queried, a rendering path out of range
// in CheckConsistency. The last test pins the stored layout, by names, order, alignment and
// default bytes, and then reads a changed object back into a second one.
TEST(PlayerSettings, StartOrientationFromTheDefaultSetting)
{
    ScopedManager<PlayerSettings> settings;
    EXPECT_EQ(0, settings->defaultScreenOrientation);
    struct Case
    {
        int setting;
        int orientation;
    };
    // The mapping is not simply setting plus one: 2 gives 4 and 3 gives 3. Settings outside 0 to
    // 4, here 5 and -1, give 0.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 4}, Case{3, 3}, Case{4, 5}, Case{5, 0}, Case{-1, 0}})
    {
        settings->defaultScreenOrientation = c.setting;
        EXPECT_EQ(c.orientation, settings->GetInitialScreenOrientation()) << c.setting;
    }
}

TEST(PlayerSettings, AutorotationFlagsAndMask)
{
    ScopedManager<PlayerSettings> settings;
    EXPECT_EQ(15, settings->GetAutorotationMask()); // all allowed by default
    // Portrait is bit 1 and upside-down portrait bit 2, so dropping portrait and landscape left
    // takes 1 and 4 from 15 and leaves 10.
    settings->allowedAutorotateToPortrait = false;
    settings->allowedAutorotateToLandscapeLeft = false;
    // Landscape right is bit 8, landscape left bit 4.
    EXPECT_EQ(2 | 8, settings->GetAutorotationMask());
    settings->allowedAutorotateToPortraitUpsideDown = false;
    settings->allowedAutorotateToLandscapeRight = false;
    EXPECT_EQ(0, settings->GetAutorotationMask());

    settings->allowedAutorotateToLandscapeRight = true;
    // The argument is an index from 0 to 3, not a bit number of the mask. Landscape right alone is
    // allowed here and answers to index 2, though its mask bit is 8 and not 1 << 2.
    EXPECT_FALSE(settings->GetAutorotationAllowed(0));
    EXPECT_TRUE(settings->GetAutorotationAllowed(2));

    LogCapture log;
    // The values just outside both ends of the range answer false, and each logs one error.
    EXPECT_FALSE(settings->GetAutorotationAllowed(4));
    EXPECT_FALSE(settings->GetAutorotationAllowed(-1));
    ASSERT_EQ(2u, log.Count());
    EXPECT_EQ("orientation out of range", log.Messages()[0]);
    EXPECT_EQ(kError, log.Entries()[0].mode);
}

TEST(PlayerSettings, RenderingPathIsClampedAfterLoading)
{
    ScopedManager<PlayerSettings> settings;
    for (int path : {7, -1, 1})
    {
        // Covers a value above the range, one below it and one inside: 7 becomes 2, -1 becomes 0
        // and 1 stays.
        settings->m_RenderingPath = path;
        settings->CheckConsistency();
        EXPECT_EQ(path < 0 ? 0 : (path > 2 ? 2 : path), settings->m_RenderingPath) << path;
    }
}

TEST(PlayerSettings, SerializedForm)
{
    ScopedManager<PlayerSettings> settings;
    TypeTree tree;
    Describe(*settings, tree);
    EXPECT_EQ(2, tree.m_Version);
    // The comparison includes the order, since the fields are stored one after another: moving one
    // would shift the bytes of those behind it.
    EXPECT_EQ((std::vector<std::string>{
                  "AndroidProfiler", "defaultScreenOrientation", "targetDevice", "targetPlatform", "targetResolution",
                  "companyName", "productName", "defaultScreenWidth", "defaultScreenHeight", "defaultScreenWidthWeb",
                  "defaultScreenHeightWeb", "m_RenderingPath", "displayResolutionDialog",
                  "allowedAutorotateToPortrait", "allowedAutorotateToPortraitUpsideDown",
                  "allowedAutorotateToLandscapeRight", "allowedAutorotateToLandscapeLeft", "useOSAutorotation",
                  "use32BitDisplayBuffer", "defaultIsFullScreen", "useAlphaInDashboard", "runInBackground",
                  "captureSingleScreen", "Override IPod Music", "usePlayerLog", "xboxSkinOnGPU",
                  "m_SupportedAspectRatios"}),
              ChildNames(tree));
    const TypeTree* ratios = FindTypeTreeNodeByPath(tree, "m_SupportedAspectRatios");
    ASSERT_NE(nullptr, ratios);
    EXPECT_EQ("AspectRatios", ratios->m_Type);
    EXPECT_EQ((std::vector<std::string>{"4:3", "5:4", "16:10", "16:9", "Others"}), ChildNames(*ratios));
    for (const char* aligned : {"AndroidProfiler", "targetResolution", "use32BitDisplayBuffer", "xboxSkinOnGPU"})
        EXPECT_NE(0, FindTypeTreeNodeByPath(tree, aligned)->m_MetaFlag & kAlignBytesFlag) << aligned;

    // Defaults as bytes: one bool padded to 4, then four ints.
    const std::vector<UInt8> bytes = WriteObject(*settings);
    // Little-endian, four bytes a field: AndroidProfiler 0 with three bytes of padding,
    // defaultScreenOrientation 0, targetDevice 2, targetPlatform 1 and targetResolution 0.
    const UInt8 head[] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    // Stops the test before memcmp could read past the end of a shorter buffer.
    ASSERT_GE(bytes.size(), sizeof(head));
    EXPECT_EQ(0, std::memcmp(head, bytes.data(), sizeof(head)));

    settings->productName = "Tilt";
    settings->companyName = "Talmar Games";
    settings->defaultScreenOrientation = 4;
    settings->allowedAutorotateToLandscapeLeft = false;
    settings->overrideIPodMusic = true;
    settings->usePlayerLog = false;
    settings->m_SupportedAspectRatios.m_16_10 = false;
    settings->m_RenderingPath = 2;
    ScopedManager<PlayerSettings> loaded;
    ASSERT_TRUE(ReadObject(*loaded, WriteObject(*settings)));
    EXPECT_EQ("Tilt", loaded->productName);
    EXPECT_EQ("Talmar Games", loaded->companyName);
    // The stored setting 4 comes back as orientation 5, as in the mapping test.
    EXPECT_EQ(5, loaded->GetInitialScreenOrientation());
    EXPECT_FALSE(loaded->allowedAutorotateToLandscapeLeft);
    EXPECT_TRUE(loaded->overrideIPodMusic);
    EXPECT_FALSE(loaded->usePlayerLog);
    EXPECT_FALSE(loaded->m_SupportedAspectRatios.m_16_10);
    // Left untouched in the source, so it shows that clearing the 16:10 flag does not spill over
    // to its neighbour.
    EXPECT_TRUE(loaded->m_SupportedAspectRatios.m_16_9);
    EXPECT_EQ(2, loaded->m_RenderingPath);
    // Comparing all bytes also covers the fields not checked one by one above.
    EXPECT_EQ(WriteObject(*settings), WriteObject(*loaded));
}
} // namespace
