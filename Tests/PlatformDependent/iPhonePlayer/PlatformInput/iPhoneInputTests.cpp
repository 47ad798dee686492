// Touch slots frame by frame, acceleration samples, the gyroscope and the mouse emulated from touches.
#include "Platform/Device/Settings/ScreenManager.h"
#include "Platform/Device/ShellGL.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/iPhoneTouchSource.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Input/ManagerFixture.h"

#include <gtest/gtest.h>

namespace
{
// Frame() empties this at its start, so after a call it holds the GUI events of that frame alone.
std::vector<InputEvent> gQueued;
void RecordEvent(const InputEvent& event)
{
    gQueued.push_back(event);
}

// A 320 x 480 screen, input started, a registered input manager, the mouse emulation fresh.
class TouchInputTest : public ::testing::Test
{
protected:
    TouchInputTest() : m_Input(ManagerContext::kInputManager)
    {
        // The screen manager outlives a single test, so it is created only when there is none yet.
        if (!GetScreenManagerPtr())
            InitScreenManager();
        // The height matters to the expected values: platform y counts down from the top, so y 20
        // becomes 480 - 20 = 460.
        GetScreenManager().SetSize(320, 480);
        SetScreenScale(1.0F);
        SetApplicationWindow(nullptr);
        // One test turns this off, so each fixture turns it on again before any touch arrives.
        SetMultiTouchEnabled(true);
        ResetPlatformTouchesForTests();
        ResetMouseEmulationForTests();
        InputInit();
        gQueued.clear();
        SetTouchMouseEventQueue(&RecordEvent);
    }
    ~TouchInputTest() override
    {
        // Unhooked first, so nothing that happens during the shutdown reaches RecordEvent.
        SetTouchMouseEventQueue(nullptr);
        InputShutdown();
        ResetPlatformTouchesForTests();
    }

    // The frame step as the player runs it: platform input, then (after the scripts) the input
    // manager's end of frame. Answers the touches scripts see in that frame.
    std::vector<Touch> Frame()
    {
        gQueued.clear();
        TouchesNextFrame();
        std::vector<Touch> touches(GetTouchCount());
        for (unsigned i = 0; i < touches.size(); ++i)
            EXPECT_TRUE(GetTouch(i, touches[i]));
        // The index one past the last touch must be refused.
        Touch beyond;
        EXPECT_FALSE(GetTouch(static_cast<unsigned>(touches.size()), beyond));
        // The delta and the button edges are read where scripts would read them, before the input
        // manager's NextFrame moves on to the next frame. Tests check these copies after Frame()
        // returns.
        m_LastDelta = m_Input->GetMouseDelta();
        // 323 is the key of mouse button 0; the tests below use 324 and 325 for the next two
        // buttons.
        m_Down0 = m_Input->GetKeyDown(323);
        m_Up0 = m_Input->GetKeyUp(323);
        m_Input->NextFrame();
        return touches;
    }

    ScopedManager<InputManager> m_Input;
    Vector3f m_LastDelta;
    bool m_Down0 = false, m_Up0 = false;
};

TEST_F(TouchInputTest, OneTouchBeganMovedStationaryEnded)
{
    PlatformTouchEvent(kTouchBegan, 7, 10, 20, 1.0);
    std::vector<Touch> t = Frame();
    ASSERT_EQ(1u, t.size());
    // The reported id is the slot number 0, not the platform's finger number 7.
    EXPECT_EQ(0, t[0].id);
    EXPECT_EQ(kTouchBegan, t[0].phase);
    // The platform's y of 20 from the top becomes 480 - 20 = 460 from the bottom.
    EXPECT_EQ(Vector2f(10, 460), t[0].pos);
    EXPECT_EQ(Vector2f(0, 0), t[0].deltaPos);
    EXPECT_EQ(1, t[0].tapCount);

    PlatformTouchEvent(kTouchMoved, 7, 15, 30, 1.25);
    PlatformTouchEvent(kTouchMoved, 7, 16, 31, 1.5);
    t = Frame();
    ASSERT_EQ(1u, t.size());
    EXPECT_EQ(kTouchMoved, t[0].phase);
    EXPECT_EQ(Vector2f(16, 449), t[0].pos);
    EXPECT_EQ(Vector2f(6, -11), t[0].deltaPos); // both events' movement
    // Measured from the last reported frame and not from the previous event: 1.5 - 1.0 = 0.5,
    // although the two moves are only 0.25 apart.
    EXPECT_FLOAT_EQ(0.5F, t[0].deltaTime);

    t = Frame(); // no event: stationary, delta cleared, time delta and tap count kept
    ASSERT_EQ(1u, t.size());
    EXPECT_EQ(kTouchStationary, t[0].phase);
    EXPECT_EQ(Vector2f(0, 0), t[0].deltaPos);
    EXPECT_FLOAT_EQ(0.5F, t[0].deltaTime);
    EXPECT_EQ(1, t[0].tapCount);

    PlatformTouchEvent(kTouchEnded, 7, 16, 31, 1.75);
    t = Frame();
    ASSERT_EQ(1u, t.size());
    EXPECT_EQ(kTouchEnded, t[0].phase);
    // The touch is still reported as ended in this frame but no longer counts as active, and the
    // next frame has no trace of it.
    EXPECT_EQ(0u, GetActiveTouchCount());

    EXPECT_TRUE(Frame().empty());
}

TEST_F(TouchInputTest, TouchesWithinOneInterval)
{
    // Began and ended before the frame step: began for one frame, ended in the next, then gone.
    PlatformTouchEvent(kTouchBegan, 1, 50, 50, 1.0);
    // The end arrives before any frame has shown the touch. It is held back by one frame so that
    // scripts see a began phase first.
    PlatformTouchEvent(kTouchEnded, 1, 50, 50, 1.01);
    std::vector<Touch> t = Frame();
    ASSERT_EQ(1u, t.size());
    EXPECT_EQ(kTouchBegan, t[0].phase);
    t = Frame();
    ASSERT_EQ(1u, t.size());
    EXPECT_EQ(kTouchEnded, t[0].phase);
    EXPECT_TRUE(Frame().empty());

    // Began and moved: still began, with the movement in the delta.
    PlatformTouchEvent(kTouchBegan, 2, 50, 50, 2.0);
    PlatformTouchEvent(kTouchMoved, 2, 53, 54, 2.01);
    t = Frame();
    ASSERT_EQ(1u, t.size());
    EXPECT_EQ(kTouchBegan, t[0].phase);
    // In screen coordinates the touch went from (50, 430) to (53, 426). A touch that begins and
    // moves in one interval keeps its began phase, so only the delta shows the movement.
    EXPECT_EQ(Vector2f(3, -4), t[0].deltaPos);
}

// Ids are slot numbers handed out from the lowest free slot. A touch keeps its id for as long as
// it lasts, and a later finger may get the same id.
TEST_F(TouchInputTest, FingerIdsAreSlotsAndSlotsAreReused)
{
    PlatformTouchEvent(kTouchBegan, 100, 10, 10, 1.0);
    PlatformTouchEvent(kTouchBegan, 200, 90, 10, 1.0);
    std::vector<Touch> t = Frame();
    ASSERT_EQ(2u, t.size());
    EXPECT_EQ(0, t[0].id);
    EXPECT_EQ(1, t[1].id);
    EXPECT_EQ(Vector2f(90, 470), t[1].pos);

    PlatformTouchEvent(kTouchEnded, 100, 10, 10, 1.1);
    t = Frame();
    ASSERT_EQ(2u, t.size());
    EXPECT_EQ(kTouchEnded, t[0].phase);
    // The second finger keeps id 1 while slot 0 is ending; the remaining touches are not
    // renumbered.
    EXPECT_EQ(kTouchStationary, t[1].phase);

    PlatformTouchEvent(kTouchBegan, 300, 200, 200, 3.0); // far away and late: a new first tap
    t = Frame();
    ASSERT_EQ(2u, t.size());
    // Slot 0 is free again and is taken before a new one. The same id now stands for another
    // finger, and the began phase is what tells scripts so.
    EXPECT_EQ(0, t[0].id);
    EXPECT_EQ(kTouchBegan, t[0].phase);
    EXPECT_EQ(Vector2f(200, 280), t[0].pos);
    EXPECT_EQ(1, t[0].tapCount);
    EXPECT_EQ(1, t[1].id);
}

TEST_F(TouchInputTest, SeventeenthTouchIsNotReported)
{
    // The x position identifies the finger: finger 16, the seventeenth, is at 160, the value that
    // must not appear below.
    for (int finger = 0; finger < 17; ++finger)
        PlatformTouchEvent(kTouchBegan, finger, static_cast<float>(finger * 10), 100, 1.0);
    std::vector<Touch> t = Frame();
    ASSERT_EQ(16u, t.size());
    for (const Touch& touch : t)
        EXPECT_NE(160.0F, touch.pos.x);
    EXPECT_EQ(16u, GetActiveTouchCount());
}

TEST_F(TouchInputTest, SecondTapWithinTheIntervalCountsTwo)
{
    struct Case
    {
        // Written as if the first tap began at 1.0. The loop shifts it by t0 - 1.0, so with t0 =
        // 11 a value of 1.3 becomes 11.3, which is 0.2 s after the first finger lifted at 11.1.
        double secondBegins;
        float x;
        int tapCount;
    };
    const Case cases[] = {
        {1.3, 102, 2},                      // soon and close
        {1.1 + kMultiTapSeconds + 0.1, 102, 1}, // too late
        {1.3, 100 + kMultiTapDistance + 5, 1},  // too far
    };
    double t0 = 1.0;
    for (const Case& c : cases)
    {
        ResetPlatformTouchesForTests();
        PlatformTouchEvent(kTouchBegan, 1, 100, 100, t0);
        PlatformTouchEvent(kTouchEnded, 1, 100, 100, t0 + 0.1);
        // Two frames are needed: the first shows began, the second the held-back end. Without the
        // second, the old touch would still be reported beside the new one.
        Frame();
        Frame();
        PlatformTouchEvent(kTouchBegan, 2, c.x, 100, t0 + c.secondBegins - 1.0);
        std::vector<Touch> t = Frame();
        ASSERT_EQ(1u, t.size());
        EXPECT_EQ(c.tapCount, t[0].tapCount) << c.secondBegins << " " << c.x;
        PlatformTouchEvent(kTouchEnded, 2, c.x, 100, t0 + c.secondBegins - 0.9);
        Frame();
        Frame();
        // Keeps the touch times rising from one case to the next.
        t0 += 10.0;
    }
}

TEST_F(TouchInputTest, PositionsAreScreenPixelsFromTheBottomLeft)
{
    PlatformTouchEvent(kTouchBegan, 1, 0, 0, 1.0);
    std::vector<Touch> t = Frame();
    ASSERT_EQ(1u, t.size());
    // The top edge maps to the full height, 480, and not to 479.
    EXPECT_EQ(Vector2f(0, 480), t[0].pos);
    PlatformTouchEvent(kTouchEnded, 1, 0, 0, 1.1);
    Frame();
    Frame();

    SetScreenScale(2.0F);
    PlatformTouchEvent(kTouchBegan, 2, 10, 10, 2.0);
    t = Frame();
    // Restored before the ASSERT, which leaves the test at once when it fails.
    SetScreenScale(1.0F);
    ASSERT_EQ(1u, t.size());
    // Scale 2 turns the point (10, 10) into pixel (20, 20), and y is then counted from the bottom:
    // 480 - 20 = 460. The screen height itself is not scaled.
    EXPECT_EQ(Vector2f(20, 460), t[0].pos);
}

TEST_F(TouchInputTest, StaleTouchIsCancelledAndLogged)
{
    PlatformTouch a, b;
    a.phase = kTouchBegan;
    a.location = a.previousLocation = Vector2f(10, 10);
    b = a;
    // Calls the event handler directly, without PlatformTouchEvent, so the test decides which
    // touches each list holds.
    ProcessTouchEvents({&a, &b}, {&a, &b});
    Frame(); // both visible as began

    // A touch vanished from the full set while the interval's events are handled: it is cancelled
    // and, not being updated in this interval, leaves without a cancelled frame.
    LogCapture log;
    b.phase = kTouchMoved;
    // a is missing from both lists while its slot is still in use, which is what makes it stale.
    ProcessTouchEvents({&b}, {&b});
    ASSERT_EQ(1u, log.Count());
    const CapturedLogEntry entry = log.Entries()[0];
    EXPECT_EQ("Stale touch detected!", entry.message);
    EXPECT_EQ("PlatformDependent/iPhonePlayer/iPhoneInputImpl", entry.file);
    // File and line are compared as literals, so the log call has to go on reporting exactly these
    // values.
    EXPECT_EQ(235, entry.line);
    std::vector<Touch> t = Frame();
    ASSERT_EQ(1u, t.size());
    // b keeps slot 1 although it is now the only touch. An index for GetTouch is therefore not the
    // same thing as a touch's id.
    EXPECT_EQ(1, t[0].id);
    EXPECT_EQ(kTouchMoved, t[0].phase);
    EXPECT_EQ(1u, GetActiveTouchCount());
    // b never gets an end event, so its slot is emptied by hand.
    InitTouchSlots();
}

TEST_F(TouchInputTest, WithoutMultipleTouchASecondFingerIsIgnored)
{
    SetMultiTouchEnabled(false);
    EXPECT_FALSE(IsMultiTouchEnabled());
    PlatformTouchEvent(kTouchBegan, 1, 10, 10, 1.0);
    PlatformTouchEvent(kTouchBegan, 2, 20, 20, 1.0);
    // The first finger keeps the only place; the second is dropped, not queued for later.
    EXPECT_EQ(1u, Frame().size());
    PlatformTouchEvent(kTouchEnded, 2, 20, 20, 1.1); // the ignored finger lifts: nothing happens
    EXPECT_EQ(1u, Frame().size());
    SetMultiTouchEnabled(true);
}

// ---- mouse emulation

TEST_F(TouchInputTest, FirstTouchMovesTheMouseFromTheOrigin)
{
    PlatformTouchEvent(kTouchBegan, 1, 100, 280, 1.0); // screen (100, 200)
    Frame();
    // The emulated mouse starts at (0, 0) after the reset, so the first touch makes a jump as
    // large as its whole position.
    EXPECT_EQ(Vector3f(100, 200, 0), m_LastDelta);
    EXPECT_EQ(Vector2f(100, 200), m_Input->GetMousePosition());
    ASSERT_EQ(2u, gQueued.size());
    EXPECT_EQ(InputEvent::kMouseDrag, gQueued[0].type); // button 0 went down in this frame
    EXPECT_EQ(InputEvent::kMouseDown, gQueued[1].type);
    EXPECT_EQ(0, gQueued[1].button);
    EXPECT_EQ(Vector2f(100, 280), gQueued[1].mousePosition); // GUI events count y from the top
    EXPECT_FLOAT_EQ(1.0F, gQueued[1].pressure);
    EXPECT_EQ(1, gQueued[1].clickCount);
}

TEST_F(TouchInputTest, OneFingerPressDragAndLift)
{
    PlatformTouchEvent(kTouchBegan, 1, 100, 100, 1.0);
    Frame();
    // The down edge belongs to the first frame only. The key itself stays held in the next one.
    EXPECT_TRUE(m_Down0);
    Frame(); // still: no move or drag events, no edges
    EXPECT_TRUE(gQueued.empty());
    EXPECT_TRUE(m_Input->GetKey(323));
    PlatformTouchEvent(kTouchMoved, 1, 110, 100, 1.1);
    Frame();
    ASSERT_EQ(1u, gQueued.size());
    EXPECT_EQ(InputEvent::kMouseDrag, gQueued[0].type);
    EXPECT_EQ(0, gQueued[0].button);
    EXPECT_EQ(Vector3f(10, 0, 0), m_LastDelta);
    // The ended touch still counts in the average of its frame but not as held: released at once.
    PlatformTouchEvent(kTouchEnded, 1, 120, 100, 1.2);
    Frame();
    EXPECT_TRUE(m_Up0);
    EXPECT_EQ(Vector2f(120, 380), m_Input->GetMousePosition());
    ASSERT_EQ(2u, gQueued.size());
    // By now no finger holds button 0, so the movement is reported as a plain move and not as a
    // drag. It is queued before the release.
    EXPECT_EQ(InputEvent::kMouseMove, gQueued[0].type);
    EXPECT_EQ(InputEvent::kMouseUp, gQueued[1].type);
    EXPECT_EQ(0, gQueued[1].button);
    // No touches: the mouse stays where it was, with no delta.
    Frame();
    EXPECT_EQ(Vector3f(0, 0, 0), m_LastDelta);
    EXPECT_EQ(Vector2f(120, 380), m_Input->GetMousePosition());
}

TEST_F(TouchInputTest, TwoAndThreeFingersHoldMoreButtons)
{
    PlatformTouchEvent(kTouchBegan, 1, 100, 100, 1.0);
    PlatformTouchEvent(kTouchBegan, 2, 200, 100, 1.0);
    Frame();
    EXPECT_TRUE(m_Input->GetKey(323));
    // Each additional finger holds one more button: two fingers hold buttons 0 and 1 together.
    EXPECT_TRUE(m_Input->GetKey(324));
    EXPECT_FALSE(m_Input->GetKey(325));
    PlatformFingerEvent both[2];
    both[0].finger = 1;
    both[0].x = 100;
    both[0].y = 110;
    both[1].finger = 2;
    both[1].x = 200;
    both[1].y = 110;
    // Both fingers move in one platform event.
    PlatformTouchEvent(kTouchMoved, both, 2);
    Frame();
    // Two buttons are held but there is one drag event, and it names the higher button, 1.
    ASSERT_EQ(1u, gQueued.size());
    EXPECT_EQ(InputEvent::kMouseDrag, gQueued[0].type);
    EXPECT_EQ(1, gQueued[0].button);
    // The mouse is at the average of the touches: x is (100 + 200) / 2 = 150 and y is 480 - 110 =
    // 370.
    EXPECT_EQ(Vector2f(150, 370), m_Input->GetMousePosition());

    PlatformTouchEvent(kTouchBegan, 3, 300, 100, 1.2);
    Frame();
    EXPECT_TRUE(m_Input->GetKey(325));
    for (const InputEvent& event : gQueued)
        EXPECT_NE(2, event.button); // the third button has no GUI events
}

TEST_F(TouchInputTest, ClickCountIsTheLargestTapCount)
{
    PlatformTouchEvent(kTouchBegan, 1, 100, 100, 1.0);
    PlatformTouchEvent(kTouchEnded, 1, 100, 100, 1.05);
    Frame();
    Frame();
    PlatformTouchEvent(kTouchBegan, 2, 101, 100, 1.2);
    Frame();
    ASSERT_FALSE(gQueued.empty());
    EXPECT_EQ(InputEvent::kMouseDown, gQueued.back().type);
    // The second tap begins 0.15 s after the first lifted and one point away, so its tap count is
    // 2 and becomes the click count. The press is the last event because button events follow the
    // movement.
    EXPECT_EQ(2, gQueued.back().clickCount);
}

// ---- acceleration and gyroscope

TEST_F(TouchInputTest, AccelerationSamplesOfTheLatestInterval)
{
    AddAccelerationSample(0.1F, 0.2F, -1.0F, 10.0);
    AddAccelerationSample(0.3F, 0.2F, -1.0F, 10.25);
    ASSERT_EQ(2u, GetAccelerationEventCount());
    AccelerationEvent event;
    GetAccelerationEvent(0, event);
    EXPECT_EQ(0.0F, event.deltaTime); // no previous sample
    GetAccelerationEvent(1, event);
    EXPECT_FLOAT_EQ(0.25F, event.deltaTime);
    // With several samples in one interval, the newest one is the current acceleration.
    EXPECT_EQ(Vector3f(0.3F, 0.2F, -1.0F), GetAcceleration());

    Frame(); // an interval without samples keeps the previous interval's
    EXPECT_EQ(2u, GetAccelerationEventCount());
    AddAccelerationSample(0.0F, 0.0F, -1.0F, 10.5);
    // The first sample after a frame step replaces the two old ones instead of being added to
    // them.
    ASSERT_EQ(1u, GetAccelerationEventCount());
    GetAccelerationEvent(0, event);
    // 10.5 - 10.25: the time is measured from the last sample of the earlier interval, although
    // that sample is no longer listed.
    EXPECT_FLOAT_EQ(0.25F, event.deltaTime);

    ClearAccelerationEvents();
    EXPECT_EQ(0u, GetAccelerationEventCount());
    EXPECT_EQ(Vector3f(0, 0, 0), GetAcceleration());
}

TEST(Gyroscope, ReadOutsIntervalAndAvailability)
{
    ResetGyroscopeForTests();
    UpdateGyroscope();
    // Before the gyroscope is enabled the readings are neutral: zero rotation, the identity
    // attitude and an interval of 0.
    EXPECT_EQ(Vector3f(0, 0, 0), GetGyroRotationRate());
    EXPECT_EQ(Quaternionf(0, 0, 0, 1), GetAttitude());
    EXPECT_FALSE(IsGyroEnabled());
    EXPECT_EQ(0.0F, GetGyroUpdateInterval());

    // No motion-manager class when first asked: it stays unsupported.
    SetGyroEnabled(true);
    // The first answer is remembered, so a source that appears later changes nothing until
    // ResetGyroscopeForTests.
    SetPlatformMotionSource(true, true);
    SetGyroEnabled(true);
    EXPECT_FALSE(IsGyroEnabled());

    ResetGyroscopeForTests();
    SetPlatformMotionSource(true, true);
    SetGyroEnabled(true);
    ASSERT_TRUE(IsGyroEnabled());
    EXPECT_TRUE(IsGyroAvailable());
    EXPECT_FLOAT_EQ(1.0F / 30.0F, GetGyroUpdateInterval());
    struct Case
    {
        float requested, stored;
    };
    // Requests are limited to the range from 1/60 s to 1 s: 0 and -1 are raised to 0.016666668, 5
    // is lowered to 1, and 0.5 is stored as it is.
    for (const Case& c : {Case{0.0F, 0.016666668F}, Case{5.0F, 1.0F}, Case{0.5F, 0.5F}, Case{-1.0F, 0.016666668F}})
    {
        SetGyroUpdateInterval(c.requested);
        EXPECT_EQ(c.stored, GetGyroUpdateInterval()) << c.requested;
    }

    MotionSample sample;
    sample.rotationRate = Vector3f(1, 2, 3);
    sample.attitude = Quaternionf(0, 0.7071068F, 0, 0.7071068F);
    sample.gravity = Vector3f(0, -1, 0);
    // The rotation rate needs only the first flag. The attitude also needs the second, for device
    // motion, and stays at the identity until then.
    SetPlatformGyroSample(sample, true, false);
    UpdateGyroscope();
    EXPECT_EQ(Vector3f(1, 2, 3), GetGyroRotationRate());
    EXPECT_EQ(Quaternionf(0, 0, 0, 1), GetAttitude()); // no device motion yet
    SetPlatformGyroSample(sample, true, true);
    UpdateGyroscope();
    EXPECT_EQ(sample.attitude, GetAttitude());
    EXPECT_EQ(Vector3f(0, -1, 0), GetGravity());

    SetGyroEnabled(false);
    UpdateGyroscope();
    EXPECT_FALSE(IsGyroEnabled());
    // Disabling also clears the interval and, after the next update, the rotation rate, so scripts
    // do not go on reading the last sample.
    EXPECT_EQ(0.0F, GetGyroUpdateInterval());
    EXPECT_EQ(Vector3f(0, 0, 0), GetGyroRotationRate());
    ResetGyroscopeForTests();
}

TEST(DeviceOrientation, NotificationsStartOnFirstQuery)
{
    StopDeviceOrientationNotifications();
    // Set while notifications are off; the query below has to turn them on and still return this
    // value.
    SetPlatformDeviceOrientation(5);
    EXPECT_EQ(5, GetDeviceOrientation());
    EXPECT_TRUE(AreDeviceOrientationNotificationsOn());
    InputShutdown();
    EXPECT_FALSE(AreDeviceOrientationNotificationsOn());
    // The platform value is shared with later tests, so it is not left at 5.
    SetPlatformDeviceOrientation(1);
}
} // namespace
