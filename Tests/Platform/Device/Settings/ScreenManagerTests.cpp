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
std::vector<float> gWindowRects;
void RecordWindowRect(float x, float y, float width, float height)
{
    gWindowRects.insert(gWindowRects.end(), {x, y, width, height});
}

class ScreenManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetPreferencesFolder(m_Folder.Path());
        PlayerPrefs::DeleteAll();
        gWindowRects.clear();
        SetScreenManagerWindowRectHandler(RecordWindowRect);
        InitScreenManager();
    }
    void TearDown() override
    {
        SetScreenManagerWindowRectHandler(nullptr);
        ReleaseScreenManager();
        SetIdleTimerEnabled(true);
    }
    TemporaryFolder m_Folder;
};

TEST_F(ScreenManagerTest, StartsInPortraitWithNoSize)
{
    ScreenManager& screen = GetScreenManager();
    EXPECT_EQ(kPortrait, screen.GetScreenOrientation());
    EXPECT_EQ(0, screen.GetWidth());
    EXPECT_EQ(0, screen.GetRequestedOrientation());
    EXPECT_EQ(60, screen.GetCurrentResolution().refreshRate);
    EXPECT_TRUE(screen.GetResolutions().empty());
    EXPECT_TRUE(screen.GetShowCursor());
    EXPECT_FALSE(screen.GetLockCursor());
}

TEST_F(ScreenManagerTest, RotationReordersTheSidesAndSavesThem)
{
    ScreenManager& screen = GetScreenManager();
    SetScreenSize(320, 480);
    screen.RequestOrientation(kLandscapeLeft);
    EXPECT_EQ(480, screen.GetWidth());
    EXPECT_EQ(320, screen.GetHeight());
    EXPECT_EQ(kLandscapeLeft, screen.GetScreenOrientation());
    EXPECT_EQ(480, PlayerPrefs::GetInt("Screenmanager Resolution Width", -1));
    EXPECT_EQ(320, PlayerPrefs::GetInt("Screenmanager Resolution Height", -1));
    EXPECT_EQ(0, PlayerPrefs::GetInt("Screenmanager Is Fullscreen mode", -1));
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
    for (int orientation : {static_cast<int>(kPortrait), 6, 100, -1})
    {
        screen.RequestOrientation(orientation);
        EXPECT_EQ(kPortrait, screen.GetScreenOrientation()) << orientation;
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("Screenmanager Resolution Width"));
    EXPECT_TRUE(gWindowRects.empty());
}

TEST_F(ScreenManagerTest, PendingResolutionIsAppliedByUpdateRequests)
{
    ScreenManager& screen = GetScreenManager();
    screen.RequestResolution(1024, 768, true, 60);
    EXPECT_TRUE(screen.HasPendingRequests());
    EXPECT_EQ(0, screen.GetWidth());
    screen.UpdateRequests();
    EXPECT_FALSE(screen.HasPendingRequests());
    // Portrait: the smaller side is the width.
    EXPECT_EQ(768, screen.GetWidth());
    EXPECT_EQ(1024, screen.GetHeight());
    EXPECT_EQ(768, PlayerPrefs::GetInt("Screenmanager Resolution Width", -1));
}

TEST_F(ScreenManagerTest, ScreenTimeoutIsTheIdleTimer)
{
    ScreenManager& screen = GetScreenManager();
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
    EXPECT_EQ(9, screen.GetAutorotationMask());
    screen.SetIsOrientationEnabled(kAutorotateToPortrait, false);
    EXPECT_EQ(8, screen.GetAutorotationMask());
    EXPECT_TRUE(screen.GetIsOrientationEnabled(kAutorotateToLandscapeRight));
}
} // namespace
