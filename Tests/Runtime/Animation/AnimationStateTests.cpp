// Animation states: time stepping by wrap mode with the events it passes (loop wraps, once-mode
// clamping and stopping, ping-pong turns), event handlers that set the time or pause and resume,
// fades, the clip-changed hook, and the error for an unknown wrap mode.
#include "Tests/Runtime/Animation/AnimationTestSupport.h"

#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The events delivered, as "name@time", and what the current test's handler does.
std::vector<std::string> gFired;
// The firer is installed as a plain function address, so a test's own behaviour has to reach it
// through this global. Empty means that events are only recorded.
std::function<void(AnimationEvent&, AnimationState&)> gHandler;

// Takes the place of real event delivery. Only the name is stored, and it tells the time as well
// because AddEvents builds it from the time. The name is recorded before the handler runs, so the
// event that makes a handler jump, pause or reverse is itself in the list.
bool RecordEvent(AnimationEvent& event, AnimationState& state, Animation*)
{
    gFired.push_back(event.functionName);
    EXPECT_EQ(event.stateSender, &state);
    // Calling an empty std::function would throw.
    if (gHandler)
        gHandler(event, state);
    return true;
}

// Tests put events on m_Clip, call Start and then step m_State with UpdateTime, which takes the
// clock's reading and not a step: readings 0.2 and then 0.5 move the state by 0.2 and then 0.3.
// The firer and the clip hook are static, so TearDown clears them for the tests that follow.
class AnimationStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gFired.clear();
        gHandler = nullptr;
        AnimationState::InitializeClass();
        AnimationState::SetEventFirer(&RecordEvent);
    }
    void TearDown() override
    {
        AnimationState::SetEventFirer(nullptr);
        AnimationClip::SetClipChangedHook(nullptr);
        // A handler may capture the fixture, as the last test's does, and must not outlive it.
        gHandler = nullptr;
    }

    // A clip over 0..1 (a float curve fixes the range) with an event "e<time>" at each time.
    void AddEvents(std::initializer_list<float> times)
    {
        const AnimationCurve range = MakeCurve({Key(0, 0), Key(1, 1)});
        m_Clip->SetCurve("", 23, PPtr<Object>(), "m_Value", &range);
        for (float t : times)
        {
            AnimationEvent event;
            event.time = t;
            event.functionName = "e" + Format(t);
            m_Clip->AddEvent(event);
        }
    }
    // %g drops trailing zeros and rounds to six digits, so 1.0F gives "1" and 0.95F gives "0.95"
    // although the float is not exactly that. The expected names rely on this.
    static std::string Format(float t)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", t);
        return text;
    }
    // The state on the clip, enabled at full weight, its time set, the time manager's clock at 0.
    void Start(int wrapMode, double time)
    {
        // Setup comes first because it binds the clip and sets the clock to 0, from which the
        // first UpdateTime measures its step.
        m_State.Setup("take", &*m_Clip, 0.0, wrapMode, false);
        m_State.SetEnabled(true);
        m_State.SetWeightNow(1.0F, false);
        m_State.SetTime(time);
    }

    // Declared before the state, so it is destroyed after it and the state does not lose its clip
    // during teardown.
    ScopedClip m_Clip;
    AnimationState m_State;
};
} // namespace

TEST_F(AnimationStateTest, ALoopPassingTheEndFiresTheEventAtTheEndThenTheOneAtTheStart)
{
    AddEvents({0.0F, 1.0F});
    Start(AnimationState::kWrapLoop, 0.9);
    // 0.9 + 0.2 = 1.1 crosses the end at 1 and enters the next pass at 0, so both events are due
    // in that order. False means that the state did not stop.
    EXPECT_FALSE(m_State.UpdateTime(0.2, nullptr));
    EXPECT_EQ(gFired, (std::vector<std::string>{"e1", "e0"}));
    EXPECT_NEAR(m_State.GetWrappedTime(), 0.1F, 1e-6F);
    EXPECT_NEAR(m_State.GetTime(), 1.1, 1e-6);

    // Moving on inside the next pass fires nothing again.
    gFired.clear();
    // The clock moved 0.3, so the time goes from 1.1 to 1.4, which wraps to 0.4 without touching 0
    // or 1.
    m_State.UpdateTime(0.5, nullptr);
    EXPECT_TRUE(gFired.empty());
    EXPECT_NEAR(m_State.GetWrappedTime(), 0.4F, 1e-6F);
}

TEST_F(AnimationStateTest, OnceModeFiresUpToTheUnclampedTimeClampsAndStopsInTheSameUpdate)
{
    AddEvents({0.5F, 0.95F, 1.0F});
    Start(AnimationState::kWrapOnce, 0.9);
    // The time runs from 0.9 to 1.1: 0.5 already lies behind it, while 0.95 and the event exactly
    // on the end are both passed.
    EXPECT_TRUE(m_State.UpdateTime(0.2, nullptr)) << "the state stops in the update that passes its end";
    EXPECT_EQ(gFired, (std::vector<std::string>{"e0.95", "e1"}));
    EXPECT_FALSE(m_State.GetEnabled());
    EXPECT_EQ(m_State.GetWeight(), 0.0F);
    // Its last sample holds the clamped end.
    m_State.HoldFinalFrame();
    EXPECT_EQ(m_State.GetWrappedTime(), 1.0F);
    m_State.ReleaseFinalFrame();
    // After the release the stopped state is back at the start of its range; the end was held only
    // in between.
    EXPECT_EQ(m_State.GetWrappedTime(), 0.0F);
}

TEST_F(AnimationStateTest, PingPongFiresEachTurningEventOncePerTurn)
{
    AddEvents({0.0F, 1.0F});
    Start(AnimationState::kWrapPingPong, 0.9);
    m_State.UpdateTime(0.2, nullptr); // 0.9 -> 1.1: turns at the end
    EXPECT_EQ(gFired, (std::vector<std::string>{"e1"}));
    // Past 1 the time folds back: 2 - 1.1 = 0.9. In the same way 1.9 gives 0.1 below, and 2.1
    // starts forward again at 0.1.
    EXPECT_NEAR(m_State.GetWrappedTime(), 0.9F, 1e-6F);
    m_State.UpdateTime(1.0, nullptr); // 1.1 -> 1.9, backward inside the pass
    EXPECT_NEAR(m_State.GetWrappedTime(), 0.1F, 1e-5F);
    m_State.UpdateTime(1.2, nullptr); // 1.9 -> 2.1: turns at the start
    EXPECT_EQ(gFired, (std::vector<std::string>{"e1", "e0"}));
    EXPECT_NEAR(m_State.GetWrappedTime(), 0.1F, 1e-5F);
}

TEST_F(AnimationStateTest, AHandlerThatSetsTheTimeEndsTheUpdatesEventsAndItsTimeStays)
{
    AddEvents({0.2F, 0.4F, 0.6F});
    Start(AnimationState::kWrapLoop, 0.1);
    gHandler = [](AnimationEvent& event, AnimationState& state) {
        if (event.functionName == "e0.2")
            state.SetTime(0.5);
    };
    // Without the handler the step from 0.1 to 0.7 would fire all three events. The jump to 0.5
    // drops the rest of the step, so 0.4 and 0.6 stay silent and nothing is added to the new time.
    m_State.UpdateTime(0.6, nullptr);
    EXPECT_EQ(gFired, (std::vector<std::string>{"e0.2"}));
    EXPECT_EQ(m_State.GetTime(), 0.5);
    EXPECT_EQ(m_State.GetWrappedTime(), 0.5F);
    // The index is found again from the new time.
    m_State.UpdateTime(0.75, nullptr);
    // The clock moved 0.15, so the time goes from 0.5 to 0.65 and passes 0.6 only.
    EXPECT_EQ(gFired, (std::vector<std::string>{"e0.2", "e0.6"}));
}

TEST_F(AnimationStateTest, AHandlerThatSetsSpeedZeroPausesAtItsEventAndResumesPastIt)
{
    AddEvents({0.2F, 0.4F});
    Start(AnimationState::kWrapLoop, 0.0);
    gHandler = [](AnimationEvent& event, AnimationState& state) {
        if (event.functionName == "e0.2")
            state.SetSpeed(0.0F);
    };
    // The step would have ended at 0.3, but the time is put back to the event at 0.2.
    m_State.UpdateTime(0.3, nullptr);
    EXPECT_EQ(gFired, (std::vector<std::string>{"e0.2"}));
    EXPECT_EQ(m_State.GetEventState(), AnimationState::kPausedAtEvent);
    EXPECT_EQ(m_State.GetWrappedTime(), 0.2F) << "the state waits at its event";
    // Compared with a tolerance because the event's time is a float, and 0.2F widened to double is
    // not 0.2.
    EXPECT_NEAR(m_State.GetTime(), 0.2, 1e-6);
    m_State.UpdateTime(0.8, nullptr);
    EXPECT_EQ(m_State.GetWrappedTime(), 0.2F);

    gHandler = nullptr;
    // The clock stands at 0.8 by now. The next update counts only the 0.3 since then, so the time
    // spent paused is not caught up.
    m_State.SetSpeed(1.0F);
    m_State.UpdateTime(1.1, nullptr); // 0.2 -> 0.5
    EXPECT_EQ(gFired, (std::vector<std::string>{"e0.2", "e0.4"})) << "the paused event is not fired again";
}

TEST_F(AnimationStateTest, AHandlerThatReversesTheSpeedSendsTheStateBackFromItsEvent)
{
    AddEvents({0.2F, 0.4F, 0.6F});
    Start(AnimationState::kWrapLoop, 0.3);
    gHandler = [](AnimationEvent& event, AnimationState& state) {
        if (event.functionName == "e0.4")
            state.SetSpeed(-1.0F);
    };
    // The event at 0.6 lies inside this step as well, but the rest of the step is dropped once the
    // speed turns round.
    m_State.UpdateTime(0.4, nullptr); // 0.3 -> 0.7 forward, reversed at 0.4
    EXPECT_EQ(gFired, (std::vector<std::string>{"e0.4"}));
    EXPECT_EQ(m_State.GetWrappedTime(), 0.4F);
    gHandler = nullptr;
    // The state starts exactly on 0.4 and must not fire that event again on its way back to 0.1.
    m_State.UpdateTime(0.7, nullptr); // 0.4 -> 0.1 backward
    EXPECT_EQ(gFired, (std::vector<std::string>{"e0.4", "e0.2"}));
    EXPECT_NEAR(m_State.GetWrappedTime(), 0.1F, 1e-6F);
}

TEST_F(AnimationStateTest, FadesTowardTheCurrentWeightEndAtOnceAndAFasterRunningFadeIsKept)
{
    Start(AnimationState::kWrapLoop, 0.0);
    m_State.SetWeightNow(0.5F, false);
    m_State.FadeTo(0.5F, 0.3F, false);
    // There is no distance to cover, so a speed of distance over length would be 0 and the fade
    // would not end. The high speed finishes it in the next step.
    EXPECT_EQ(m_State.GetFadeSpeed(), 1000.0F);
    EXPECT_FALSE(m_State.StepFading(0.01F));
    EXPECT_EQ(m_State.GetWeight(), 0.5F);
    EXPECT_FALSE(m_State.IsFading());

    m_State.SetWeightNow(0.0F, false);
    m_State.FadeTo(1.0F, 0.1F, false);
    // A distance of 1 in 0.1 seconds. The second request would run at only 1 per second and is
    // ignored.
    EXPECT_FLOAT_EQ(m_State.GetFadeSpeed(), 10.0F);
    m_State.FadeTo(1.0F, 1.0F, false);
    EXPECT_FLOAT_EQ(m_State.GetFadeSpeed(), 10.0F) << "the faster fade toward the same target goes on";
    // A fade-out that ends stops the state.
    m_State.SetWeightNow(1.0F, false);
    // Speed 2 per second: 0.25 seconds bring the weight to 0.5, and the next 0.3 would overshoot,
    // which ends the fade. The last argument asks for the stop that StepFading then reports with
    // true.
    m_State.FadeTo(0.0F, 0.5F, true);
    EXPECT_FALSE(m_State.StepFading(0.25F));
    EXPECT_FLOAT_EQ(m_State.GetWeight(), 0.5F);
    EXPECT_TRUE(m_State.StepFading(0.3F));
    EXPECT_FALSE(m_State.GetEnabled());
}

TEST_F(AnimationStateTest, ANegativeSpeedOnAOnceStateStartsItsEndFadeNearTheRangeStart)
{
    // An empty list still sets the curve, so the clip spans 0 to 1 without events.
    AddEvents({});
    Start(AnimationState::kWrapOnce, 0.5);
    m_State.SetSpeed(-1.0F);
    m_State.SetEndFadeLength(0.2F);
    // Played backward, the state reaches its end at the start of the range.
    EXPECT_EQ(m_State.GetStopTime(), 0.0F);
    m_State.UpdateTime(0.2, nullptr); // 0.5 -> 0.3
    EXPECT_FALSE(m_State.IsFading());
    m_State.UpdateTime(0.35, nullptr); // 0.3 -> 0.15: below start + 0.2
    EXPECT_TRUE(m_State.IsFading());
    EXPECT_EQ(m_State.GetTargetWeight(), 0.0F);
}

TEST_F(AnimationStateTest, WrapModesSetTheWrappedTimeAndTheStopTime)
{
    AddEvents({});
    struct Case
    {
        int mode;
        double time;
        float wrapped;
        float stopTime;
    };
    // Infinity marks the modes that do not stop by themselves. The default mode differs from once:
    // its time runs past the end unclamped, 1.5 here, yet it has a stop time.
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {AnimationState::kWrapLoop, 2.25, 0.25F, inf},      {AnimationState::kWrapPingPong, 1.25, 0.75F, inf},
        {AnimationState::kWrapOnce, 1.5, 1.0F, 1.0F},       {AnimationState::kWrapClampForever, -0.5, 0.0F, inf},
        {AnimationState::kWrapDefault, 1.5, 1.5F, 1.0F},
    };
    for (const Case& c : cases)
    {
        Start(c.mode, c.time);
        EXPECT_FLOAT_EQ(m_State.GetWrappedTime(), c.wrapped) << c.mode;
        EXPECT_EQ(m_State.GetStopTime(), c.stopTime) << c.mode;
    }
}

TEST_F(AnimationStateTest, AnUnknownWrapModeLogsOnEveryUpdateAndFiresNothing)
{
    AddEvents({0.5F});
    Start(3, 0.0);
    LogCapture log;
    m_State.UpdateTime(0.3, nullptr);
    // This step passes the event at 0.5, which stays silent. The time still advances, without
    // wrapping.
    m_State.UpdateTime(0.6, nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Unknown wrapMode", "Unknown wrapMode"}));
    EXPECT_TRUE(gFired.empty());
    EXPECT_NEAR(m_State.GetWrappedTime(), 0.6F, 1e-6F);
}

TEST_F(AnimationStateTest, TheClipTellsItsStatesAboutChangesAndItsDestruction)
{
    AddEvents({});
    Start(AnimationState::kWrapLoop, 0.0);
    // Setup leaves flags behind; taking them here makes the later check see only what the change
    // to the clip raised.
    m_State.TakeDirtyFlags();
    AnimationEvent late;
    // Beyond the curve's end at 1, so the range has to grow. The state must pick up the new stop
    // and its first event without another Setup.
    late.time = 3.0F;
    m_Clip->AddEvent(late);
    EXPECT_EQ(m_State.GetRangeStop(), 3.0F);
    EXPECT_TRUE(m_State.GetFlags() & AnimationState::kClipHasEvents);
    EXPECT_EQ(m_State.TakeDirtyFlags(), (std::uint32_t)AnimationState::kRebind);

    AnimationState other;
    {
        // The inner scope destroys the clip while the state outside still refers to it.
        ScopedClip doomed;
        other.Setup("other", &*doomed, 0.0, AnimationState::kWrapLoop, false);
        other.TakeDirtyFlags();
    }
    EXPECT_EQ(other.GetClip(), nullptr);
    EXPECT_EQ(other.TakeDirtyFlags(), (std::uint32_t)AnimationState::kRebind);
    other.UpdateTime(0.5, nullptr); // a state without clip steps its time and nothing else
    EXPECT_NEAR(other.GetTime(), 0.5, 1e-6);
}

TEST_F(AnimationStateTest, AHandlerMayGrowTheClipsEventsWhileTheyAreWalked)
{
    AddEvents({0.1F, 0.2F});
    Start(AnimationState::kWrapLoop, 0.0);
    gHandler = [this](AnimationEvent& event, AnimationState&) {
        if (event.functionName != "e0.1")
            return;
        // So many insertions make a contiguous list move its storage, so a reference into the
        // events held across the handler call would dangle. The walk must still reach 0.2.
        for (int i = 0; i < 64; i++)
        {
            AnimationEvent more;
            // Past the step's end at 0.3, so the added events are not due in this update.
            more.time = 0.9F;
            more.functionName = "late";
            m_Clip->AddEvent(more);
        }
    };
    m_State.UpdateTime(0.3, nullptr);
    EXPECT_EQ(gFired, (std::vector<std::string>{"e0.1", "e0.2"}));
}
