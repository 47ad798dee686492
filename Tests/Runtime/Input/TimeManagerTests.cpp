// The time manager's time lines driven by a test clock: start-up frames, clamped and scaled frames,
// the fixed-step loop, pause, capture frame rate, setters and the frame-rate limiter.
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Input/ManagerFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
double gNow = 0.0;
bool gClockStopped = false;
std::vector<double> gSleeps;
int gReadings = 0;

double TestClock()
{
    ++gReadings;
    // A running clock creeps forward a little with every reading, as a real one does while polled.
    if (!gClockStopped)
        gNow += 1e-6;
    return gNow;
}

void TestSleep(double seconds)
{
    gSleeps.push_back(seconds);
    if (!gClockStopped)
        gNow += seconds * 0.5; // sleeps end early; the limiter polls the rest
}

class TimeManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gNow = 100.0;
        gClockStopped = true; // the clock moves only when a test moves it
        gSleeps.clear();
        gReadings = 0;
        SetIsWorldPlaying(true);
        TimeManager::SetClockFunctions(TestClock, TestSleep);
        m_Time = std::make_unique<ScopedManager<TimeManager>>();
    }
    void TearDown() override
    {
        m_Time.reset();
        TimeManager::SetClockFunctions(nullptr, nullptr);
    }
    TimeManager& Time() { return **m_Time; }

    // Runs the two start-up frames and the fixed steps that follow them, leaving the fixed and
    // dynamic lines at the same time (0.02) with no reset flag set.
    void RunStartupFrames()
    {
        Time().Update();
        Time().Update();
        while (Time().StepFixedTime())
        {
        }
        ASSERT_DOUBLE_EQ(Time().GetFixedTimeHolder().m_CurFrameTime, Time().GetDynamicTimeHolder().m_CurFrameTime);
    }
    int CountFixedSteps()
    {
        int steps = 0;
        while (Time().StepFixedTime())
        {
            ++steps;
            EXPECT_TRUE(Time().IsInFixedStep());
            EXPECT_EQ(Time().GetFixedTime(), Time().GetCurTime());
            EXPECT_EQ(Time().GetFixedDeltaTime(), Time().GetDeltaTime());
        }
        EXPECT_FALSE(Time().IsInFixedStep());
        EXPECT_EQ(Time().GetDynamicTimeHolder().m_CurFrameTime, Time().GetCurTime());
        return steps;
    }

    std::unique_ptr<ScopedManager<TimeManager>> m_Time;
};

TEST_F(TimeManagerTest, ConstructedWithDefaults)
{
    EXPECT_FLOAT_EQ(0.02F, Time().GetFixedDeltaTime());
    EXPECT_EQ(1.0F, Time().GetTimeScale());
    EXPECT_EQ(0.33333334F, Time().GetMaximumDeltaTime());
    EXPECT_EQ(0, Time().GetCullFrameIndex());
    EXPECT_FALSE(Time().IsInFixedStep());
    EXPECT_EQ(0.0, Time().GetCurTime());
    // While playing, a reset gives the dynamic line a 0.02 delta.
    EXPECT_FLOAT_EQ(0.02F, Time().GetDeltaTime());
    EXPECT_FLOAT_EQ(50.0F, Time().GetInvDeltaTime());
}

TEST_F(TimeManagerTest, FirstFramesAfterResetThenTheClock)
{
    Time().SetTimeScale(2.0F);
    gNow += 5.0; // real time spent loading does not count

    Time().Update(); // first frame: time stays
    EXPECT_EQ(0.0, Time().GetCurTime());
    EXPECT_EQ(1, Time().GetFrameCount());

    Time().Update(); // first frame after reset: 0.02 x scale
    EXPECT_DOUBLE_EQ(static_cast<double>(2.0F * 0.02F), Time().GetCurTime());

    gNow += 0.05;
    Time().Update(); // from now on the clock, scaled
    EXPECT_NEAR(0.04 + 0.1, Time().GetCurTime(), 1e-6);
    EXPECT_EQ(3, Time().GetFrameCount());
    EXPECT_EQ(3, Time().GetRenderFrameCount());
}

TEST_F(TimeManagerTest, LongFrameIsClampedAndTheFixedLoopCatchesUpInWholeSteps)
{
    RunStartupFrames();
    const double before = Time().GetCurTime();
    gNow += 2.0;
    Time().Update();
    EXPECT_DOUBLE_EQ(before + static_cast<double>(0.33333334F), Time().GetCurTime());
    // 16 steps of 0.02 fit in 1/3 s; a 17th would pass the dynamic time.
    EXPECT_EQ(16, CountFixedSteps());
    EXPECT_LE(Time().GetFixedTime(), Time().GetCurTime());
    EXPECT_GT(Time().GetFixedTime() + Time().GetFixedDeltaTime(), Time().GetCurTime());
}

TEST_F(TimeManagerTest, FirstFixedStepAfterResetRunsAtTimeZero)
{
    Time().Update();
    ASSERT_TRUE(Time().StepFixedTime());
    EXPECT_EQ(0.0, Time().GetFixedTime());
    EXPECT_EQ(0.0, Time().GetCurTime());
    EXPECT_FALSE(Time().StepFixedTime());
}

TEST_F(TimeManagerTest, ScaledFrameMovesTheOriginSoTheNextFrameMeasuresItsOwnTime)
{
    RunStartupFrames();
    Time().SetTimeScale(0.5F);
    const double start = Time().GetCurTime();
    gNow += 0.04;
    Time().Update();
    EXPECT_NEAR(start + 0.02, Time().GetCurTime(), 1e-6);
    gNow += 0.01;
    Time().Update();
    EXPECT_NEAR(start + 0.025, Time().GetCurTime(), 1e-6);
}

TEST_F(TimeManagerTest, UnscaledFrameFollowsTheClockExactly)
{
    RunStartupFrames();
    const double zero = Time().GetZeroTime();
    gNow += 0.016;
    Time().Update();
    EXPECT_DOUBLE_EQ(gNow - zero, Time().GetCurTime());
    EXPECT_EQ(zero, Time().GetZeroTime());
    EXPECT_FLOAT_EQ(0.016F, Time().GetDeltaTime());
    EXPECT_FLOAT_EQ(1.0F / 0.016F, Time().GetInvDeltaTime());
}

TEST_F(TimeManagerTest, StalledClockStillAdvancesByTheMinimumStepUnscaled)
{
    RunStartupFrames();
    Time().SetTimeScale(3.0F);
    const double before = Time().GetCurTime();
    Time().Update(); // the clock did not move
    EXPECT_DOUBLE_EQ(before + static_cast<double>(0.00001F), Time().GetCurTime());
}

TEST_F(TimeManagerTest, TimeScaleZeroStopsGameTime)
{
    RunStartupFrames();
    Time().SetTimeScale(0.0F);
    const double before = Time().GetCurTime();
    gNow += 0.1;
    Time().Update();
    EXPECT_EQ(before, Time().GetCurTime());
    EXPECT_EQ(0, CountFixedSteps());
}

TEST_F(TimeManagerTest, ResumingAfterPauseAdvancesByOneFixedLengthFrame)
{
    RunStartupFrames();
    Time().SetTimeScale(0.5F);
    Time().NotifyPause(); // paused
    const double before = Time().GetCurTime();
    gNow += 30.0;         // time spent paused
    Time().NotifyPause(); // resumed
    Time().Update();
    EXPECT_DOUBLE_EQ(before + static_cast<double>(0.5F * 0.02F), Time().GetCurTime());
    gNow += 0.02;
    Time().Update();
    EXPECT_NEAR(before + 0.01 + 0.01, Time().GetCurTime(), 1e-6);
}

TEST_F(TimeManagerTest, CaptureFramerateAdvancesByExactSteps)
{
    Time().SetCaptureFramerate(25);
    const double step = static_cast<double>(1.0F * (1.0F / 25.0F));
    // The first-frame flags are not consulted: even the first Update advances.
    for (int frame = 1; frame <= 3; ++frame)
    {
        gNow += 7.0;
        Time().Update();
        EXPECT_DOUBLE_EQ(step * frame, Time().GetCurTime()) << frame;
    }
    Time().ResetTime();
    EXPECT_EQ(0, Time().GetCaptureFramerate());
    EXPECT_EQ(0, Time().GetFrameCount());
}

TEST_F(TimeManagerTest, SetTimeKeepsDeltaAndSmoothing)
{
    Time().SetTime(0.0);
    EXPECT_FLOAT_EQ(0.02F, Time().GetDeltaTime()); // exactly 0.0 gives 0.02, not 0
    Time().SetTime(0.1);
    EXPECT_FLOAT_EQ(0.1F, Time().GetDeltaTime());
    // First smoothing took the delta itself (0.02), then 0.2 x delta + 0.8 x old.
    EXPECT_FLOAT_EQ(0.2F * 0.1F + 0.8F * 0.02F, Time().GetSmoothDeltaTime());
    EXPECT_DOUBLE_EQ(gNow - 0.1, Time().GetZeroTime());
}

TEST_F(TimeManagerTest, FixedAndMaximumDeltaClamps)
{
    struct Case
    {
        float fixedDelta;
        float storedFixed;
    };
    for (const Case& c : {Case{0.00001F, 0.0001F}, Case{20.0F, 10.0F}, Case{0.5F, 0.5F}, Case{-1.0F, 0.0001F}})
    {
        Time().SetFixedDeltaTime(c.fixedDelta);
        EXPECT_EQ(c.storedFixed, Time().GetFixedDeltaTime()) << c.fixedDelta;
        EXPECT_EQ(c.storedFixed, Time().GetFixedTimeHolder().m_SmoothDeltaTime);
        EXPECT_FLOAT_EQ(1.0F / c.storedFixed, Time().GetFixedTimeHolder().m_InvDeltaTime);
        EXPECT_GE(Time().GetMaximumDeltaTime(), c.storedFixed);
    }
    Time().SetFixedDeltaTime(0.02F);
    Time().SetMaximumDeltaTime(0.01F);
    EXPECT_EQ(0.02F, Time().GetMaximumDeltaTime());
    Time().SetMaximumDeltaTime(0.5F);
    EXPECT_EQ(0.5F, Time().GetMaximumDeltaTime());
}

TEST_F(TimeManagerTest, TimeScaleOf100OrMoreIsRefused)
{
    LogCapture log;
    Time().SetTimeScale(0.5F);
    Time().SetTimeScale(150.0F);
    EXPECT_EQ(0.5F, Time().GetTimeScale());
    ASSERT_EQ(1u, log.Count());
    EXPECT_EQ("Time.timeScale is out of range. Needs to be between 0.01 and 100.", log.Messages()[0]);
    EXPECT_EQ(kError, log.Entries()[0].mode);
    // Zero and negative scales are stored as given.
    for (float scale : {0.0F, -2.0F, 99.0F})
    {
        Time().SetTimeScale(scale);
        EXPECT_EQ(scale, Time().GetTimeScale());
    }
    EXPECT_EQ(1u, log.Count());
}

TEST_F(TimeManagerTest, LevelLoadOffsetAndRealTime)
{
    RunStartupFrames();
    gNow += 0.1;
    Time().Update();
    Time().ResetTimeSinceLevelLoad();
    EXPECT_EQ(0.0, Time().GetTimeSinceLevelLoad());
    gNow += 0.05;
    Time().Update();
    EXPECT_NEAR(0.05, Time().GetTimeSinceLevelLoad(), 1e-6);
    Time().ResetTime();
    gNow += 2.5;
    EXPECT_NEAR(2.5, Time().GetRealtimeSinceStartup(), 1e-9);
}

TEST_F(TimeManagerTest, ConsistencyAndAwakeAfterLoad)
{
    Time().SetFixedDeltaTime(0.05F);
    Time().SetMaximumDeltaTime(0.2F);
    // Values as they might come from data.
    const_cast<TimeManager::TimeHolder&>(Time().GetFixedTimeHolder()).m_DeltaTime = 50.0F;
    Time().CheckConsistency();
    EXPECT_EQ(10.0F, Time().GetFixedDeltaTime());
    EXPECT_EQ(10.0F, Time().GetMaximumDeltaTime());
    Time().AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(10.0F, Time().GetFixedTimeHolder().m_SmoothDeltaTime);
    EXPECT_FLOAT_EQ(0.1F, Time().GetFixedTimeHolder().m_InvDeltaTime);
}

TEST(CalcInvDeltaTime, GuardsTinySteps)
{
    EXPECT_FLOAT_EQ(50.0F, CalcInvDeltaTime(0.02F));
    EXPECT_EQ(1.0F, CalcInvDeltaTime(0.00001F));
    EXPECT_EQ(1.0F, CalcInvDeltaTime(0.0F));
    EXPECT_EQ(1.0F, CalcInvDeltaTime(-0.5F));
}

TEST_F(TimeManagerTest, FrameLimiterKeepsTheCadence)
{
    gClockStopped = false;
    Time().WaitForTargetFrameRate(0); // sets the reference to now
    const double reference = Time().GetLastSyncTime();
    const double frame = 1.0 / 60.0 - 0.0001;

    gNow += 0.005;
    Time().WaitForTargetFrameRate(60);
    ASSERT_EQ(1u, gSleeps.size());
    EXPECT_NEAR(frame - 0.005, gSleeps[0], 1e-5);
    EXPECT_GE(gNow - reference, frame);             // polled until the frame was over
    EXPECT_EQ(reference + frame, Time().GetLastSyncTime()); // moved by exactly one frame

    // A frame that already took longer re-bases the reference on the clock, without sleeping.
    gNow += 0.1;
    Time().WaitForTargetFrameRate(60);
    EXPECT_EQ(1u, gSleeps.size());
    EXPECT_NEAR(gNow, Time().GetLastSyncTime(), 1e-5);
}

TEST_F(TimeManagerTest, FrameLimiterGivesUpOnAStoppedClock)
{
    gClockStopped = true;
    Time().WaitForTargetFrameRate(0);
    const double reference = Time().GetLastSyncTime();
    gReadings = 0;
    Time().WaitForTargetFrameRate(30); // the clock never reaches the frame's end
    EXPECT_GE(gReadings, 1000);
    EXPECT_LT(gReadings, 1010);
    EXPECT_DOUBLE_EQ(reference + (1.0 / 30.0 - 0.0001), Time().GetLastSyncTime());
}
} // namespace
