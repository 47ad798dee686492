// The device screen manager: orientation changes, saved resolution keys, the screen timeout.
#include "Platform/Device/Settings/IdleTimer.h"
#include "Platform/Device/Settings/PrefsStore.h"
#include "Platform/Device/Settings/ScreenManagerIPhone.h"
#include "Runtime/Misc/PlayerPrefs.h"
#include "Tests/Platform/Device/Settings/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// Drives the screen manager through its public calls and checks the three places where a change
// shows: its getters, the saved preference keys and the window rectangle reported to a handler.
// The fixture builds a fresh global manager per test on a temporary preferences folder; the
// handler is a plain function, so it collects into a file-scope vector. Size and orientation
// changes go through that global manager. The last test instead derives its own screen class and
// records what Update asks for, with requests queued first and applied when Update runs.
std::vector<float> gWindowRects;
void RecordWindowRect(float x, float y, float width, float height)
{
    gWindowRects.insert(gWindowRects.end(), {x, y, width, height});
}

class ScreenManagerTest : public ::testing::Test
{
protected:
    // The preferences folder is set before DeleteAll, so the wipe and the later key checks work on
    // the temporary folder. The handler is in place before InitScreenManager, so a rectangle
    // reported during start-up would be recorded too.
    void SetUp() override
    {
        SetPreferencesFolder(m_Folder.Path());
        PlayerPrefs::DeleteAll();
        gWindowRects.clear();
        SetScreenManagerWindowRectHandler(RecordWindowRect);
        InitScreenManager();
    }
    // The handler is taken off before the release, so nothing is recorded while the manager goes
    // away. The idle timer is switched on again because SetScreenTimeout changes it outside the
    // manager.
    void TearDown() override
    {
        SetScreenManagerWindowRectHandler(nullptr);
        ReleaseScreenManager();
        SetIdleTimerEnabled(true);
    }
    // As a member it outlives TearDown, so the folder still exists while the screen manager is
    // released.
    TemporaryFolder m_Folder;
};

TEST_F(ScreenManagerTest, StartsInPortraitWithNoSize)
{
    ScreenManager& screen = GetScreenManager();
    EXPECT_EQ(kPortrait, screen.GetScreenOrientation());
    EXPECT_EQ(0, screen.GetWidth());
    EXPECT_EQ(0, screen.GetRequestedOrientation());
    // The refresh rate already reads 60 although no size has been given and the width is 0.
    EXPECT_EQ(60, screen.GetCurrentResolution().refreshRate);
    EXPECT_TRUE(screen.GetResolutions().empty());
    EXPECT_TRUE(screen.GetShowCursor());
    EXPECT_FALSE(screen.GetLockCursor());
}

TEST_F(ScreenManagerTest, TheCursorFlagReadsBackWhatWasLastSet)
{
    ScreenManager& screen = GetScreenManager();
    screen.SetShowCursor(false);
    EXPECT_FALSE(screen.GetShowCursor());
    screen.SetShowCursor(true);
    EXPECT_TRUE(screen.GetShowCursor());
}

TEST_F(ScreenManagerTest, RotationReordersTheSidesAndSavesThem)
{
    ScreenManager& screen = GetScreenManager();
    SetScreenSize(320, 480);
    // The sides are ordered by orientation: landscape puts the larger one first, so 320 x 480
    // becomes 480 x 320, and an upright orientation turns it back.
    screen.RequestOrientation(kLandscapeLeft);
    EXPECT_EQ(480, screen.GetWidth());
    EXPECT_EQ(320, screen.GetHeight());
    EXPECT_EQ(kLandscapeLeft, screen.GetScreenOrientation());
    EXPECT_EQ(480, PlayerPrefs::GetInt("Screenmanager Resolution Width", -1));
    EXPECT_EQ(320, PlayerPrefs::GetInt("Screenmanager Resolution Height", -1));
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(0, PlayerPrefs::GetInt("Screenmanager Is Fullscreen mode", -1));
    // Every report appends four floats, so equality with one rectangle also shows that
    // SetScreenSize reported none and the rotation exactly one.
    EXPECT_EQ((std::vector<float>{0, 0, 480, 320}), gWindowRects);

    screen.RequestOrientation(kPortraitUpsideDown);
    EXPECT_EQ(320, screen.GetWidth());
    EXPECT_EQ(480, screen.GetHeight());

    // Autorotation is stored as given and leaves the sides alone.
    screen.RequestOrientation(kAutoRotation);
    EXPECT_EQ(kAutoRotation, screen.GetScreenOrientation());
    EXPECT_EQ(320, screen.GetWidth());
    EXPECT_EQ(480, screen.GetHeight());
}

TEST_F(ScreenManagerTest, SameOrOutOfRangeOrientationsDoNothing)
{
    ScreenManager& screen = GetScreenManager();
    SetScreenSize(320, 480);
    // Portrait is the current orientation; 6, 100 and -1 lie outside the accepted range. They
    // share one path: no change, nothing saved, nothing reported.
    for (int orientation : {static_cast<int>(kPortrait), 6, 100, -1})
    {
        screen.RequestOrientation(orientation);
        EXPECT_EQ(kPortrait, screen.GetScreenOrientation()) << orientation;
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("Screenmanager Resolution Width"));
    EXPECT_TRUE(gWindowRects.empty());
}

TEST_F(ScreenManagerTest, PendingResolutionIsAppliedByUpdate)
{
    ScreenManager& screen = GetScreenManager();
    screen.RequestResolution(1024, 768, true, 60);
    EXPECT_TRUE(screen.HasPendingRequests());
    // RequestResolution queues the size, so the width is still 0 until Update runs.
    EXPECT_EQ(0, screen.GetWidth());
    screen.Update();
    EXPECT_FALSE(screen.HasPendingRequests());
    // Portrait: the smaller side is the width.
    EXPECT_EQ(768, screen.GetWidth());
    EXPECT_EQ(1024, screen.GetHeight());
    EXPECT_EQ(768, PlayerPrefs::GetInt("Screenmanager Resolution Width", -1));
}

TEST_F(ScreenManagerTest, ScreenTimeoutIsTheIdleTimer)
{
    ScreenManager& screen = GetScreenManager();
    // The timeout reads as one of two values here: 15 while the idle timer runs, 0 while it is
    // off. Setting -1 turns the timer on again and reads back as 15, not as -1.
    EXPECT_EQ(15.0F, screen.GetScreenTimeout());
    screen.SetScreenTimeout(0.0F);
    EXPECT_FALSE(IsIdleTimerEnabled());
    EXPECT_EQ(0.0F, screen.GetScreenTimeout());
    screen.SetScreenTimeout(-1.0F);
    EXPECT_TRUE(IsIdleTimerEnabled());
    EXPECT_EQ(15.0F, screen.GetScreenTimeout());
}

TEST_F(ScreenManagerTest, OrientationMaskBits)
{
    ScreenManager& screen = GetScreenManager();
    screen.SetIsOrientationEnabled(kAutorotateToPortrait, true);
    screen.SetIsOrientationEnabled(kAutorotateToLandscapeRight, true);
    // Portrait is bit 0 and landscape right is bit 3: 1 + 8 = 9. Clearing portrait leaves 8, so a
    // bit is changed without touching the others.
    EXPECT_EQ(9, screen.GetAutorotationMask());
    screen.SetIsOrientationEnabled(kAutorotateToPortrait, false);
    EXPECT_EQ(8, screen.GetAutorotationMask());
    EXPECT_TRUE(screen.GetIsOrientationEnabled(kAutorotateToLandscapeRight));
}

// A screen that records what Update and SetFullscreenImmediate ask the platform to apply.
class RecordingScreen : public ScreenManager
{
public:
    struct Applied
    {
        int width, height;
        bool fullScreen;
        int refreshRate;
        bool operator==(const Applied&) const = default;
    };
    // Stores the values as well as recording them, because a full-screen switch handled later in
    // the same Update compares with the current mode and reuses the current size.
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override
    {
        applied.push_back({width, height, fullScreen, refreshRate});
        m_Width = width;
        m_Height = height;
        m_FullScreen = fullScreen;
        return true;
    }
    std::vector<Applied> applied;
};

// The query lambda captures nothing, so the answer for the running case is kept here.
bool gNoFullscreen = false;

TEST(ScreenManagerRequests, UpdateAppliesWholeResolutionsThenTheFullScreenSwitch)
{
    SetScreenManagerNoFullscreenQuery([] { return gNoFullscreen; });
    using Applied = RecordingScreen::Applied;
    struct Case
    {
        const char* name;
        bool startFullScreen;
        bool noFullscreen;
        int width, height; // a resolution request unless width is 0
        int fullscreenSwitch; // -1 none, else the full-screen request
        std::vector<Applied> applied;
        bool stillPending;
    };
    // A side of -1 leaves the resolution incomplete: it stays pending and nothing is applied.
    // After 800 x 600 full screen, a switch to full screen adds no call, while a switch back adds
    // a second one with the same size and refresh rate 0. When the query says there is no
    // full-screen mode, a full-screen request counts as a windowed one, so it matters just when
    // the screen is full screen.
    const Case cases[] = {
        {"only a width", false, false, 640, -1, -1, {}, true},
        {"only a height", false, false, -1, 480, -1, {}, true},
        {"a whole resolution", false, false, 640, 480, -1, {{640, 480, true, 60}}, false},
        {"resolution, then the switch", true, false, 800, 600, 1, {{800, 600, true, 60}}, false},
        {"resolution, then a switch back", false, false, 800, 600, 0, {{800, 600, true, 60}, {800, 600, false, 0}},
         false},
        {"full screen when windowed", false, false, 0, 0, 1, {{320, 480, true, 0}}, false},
        {"full screen when already so", true, false, 0, 0, 1, {}, false},
        {"windowed when full screen", true, false, 0, 0, 0, {{320, 480, false, 0}}, false},
        {"no full-screen mode: full screen when full screen", true, true, 0, 0, 1, {{320, 480, false, 0}}, false},
        {"no full-screen mode: full screen when windowed", false, true, 0, 0, 1, {}, false},
    };
    for (const Case& c : cases)
    {
        RecordingScreen screen;
        // SetSize changes the sides without going through SetResolutionImmediate, so it leaves no
        // entry in the record.
        screen.SetSize(320, 480);
        if (c.startFullScreen)
        {
            screen.SetResolutionImmediate(320, 480, true, 0);
            // The call above was preparation; without this clear it would count as one of the
            // applied changes.
            screen.applied.clear();
        }
        gNoFullscreen = c.noFullscreen;
        if (c.width != 0)
            screen.RequestResolution(c.width, c.height, true, 60);
        if (c.fullscreenSwitch != -1)
            screen.RequestSetFullscreen(c.fullscreenSwitch != 0);
        // Both requests are queued before this single Update, which fixes the order under test:
        // resolution first, then the switch.
        screen.Update();
        EXPECT_EQ(screen.applied, c.applied) << c.name;
        EXPECT_EQ(screen.HasPendingRequests(), c.stillPending) << c.name;
        // A second frame applies nothing new.
        screen.applied.clear();
        // Holds for the incomplete resolutions too: they are still pending, yet apply nothing
        // again.
        screen.Update();
        EXPECT_TRUE(screen.applied.empty()) << c.name;
    }
    gNoFullscreen = false;
    SetScreenManagerNoFullscreenQuery(nullptr);
}
} // namespace
