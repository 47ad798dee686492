// TimeManager: per-frame and fixed-step time, pause handling and the frame-rate limiter.
#include "Runtime/Input/TimeManager.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformTime.h"

#include <cmath>

namespace
{
// Also serves as the assumed frame length where no real one can be measured: after a reset while
// playing, after a pause, and when time is set to 0.
const float kDefaultFixedDeltaTime = 0.02F;
const float kMinimumFixedDeltaTime = 0.0001F;
const float kMaximumFixedDeltaTime = 10.0F;
const float kMinimumFrameStep = 0.00001F;

void DefaultSleep(double seconds)
{
    Thread::Sleep(seconds);
}

TimeManager::ClockFunction gClock = GetMonotonicTimeSeconds;
TimeManager::SleepFunction gSleep = DefaultSleep;

// The time readings in this file go through here, so a replaced clock drives the frame step, the
// limiter and the real-time query alike.
double Now()
{
    return gClock();
}

// The lower bound keeps the step above zero, which the divisions by it and the StepFixedTime loop
// need: a step of 0 would never catch up with the frame time.
float ClampFixedDeltaTime(float value)
{
    if (value < kMinimumFixedDeltaTime)
        return kMinimumFixedDeltaTime;
    if (value > kMaximumFixedDeltaTime)
        return kMaximumFixedDeltaTime;
    return value;
}
} // namespace

float CalcInvDeltaTime(float x)
{
    return x > 0.00001F ? 1.0F / x : 1.0F;
}

// Origins already taken from the previous clock are not converted; ResetTime takes new ones for a
// manager that exists already.
void TimeManager::SetClockFunctions(ClockFunction clock, SleepFunction sleep)
{
    gClock = clock != nullptr ? clock : GetMonotonicTimeSeconds;
    gSleep = sleep != nullptr ? sleep : DefaultSleep;
}

// The fixed step must be set before ResetTime, which divides by it. The time scale, maximum
// timestep, cull index and sync time are initialized here because ResetTime leaves them alone.
TimeManager::TimeManager(BaseAllocator* allocator, ObjectCreationMode mode) : Super(allocator, mode)
{
    m_FixedTime = TimeHolder();
    m_DynamicTime = TimeHolder();
    m_ActiveTime = TimeHolder();
    m_FixedTime.m_DeltaTime = kDefaultFixedDeltaTime;
    m_TimeScale = 1.0F;
    m_MaximumTimestep = 1.0F / 3.0F;
    m_CullFrameIndex = 0;
    m_LastSyncTime = 0.0;
    m_IsInFixedStep = false;
    ResetTime();
}

// Only the step itself is serialized, so its smoothed and inverse values are derived again here.
// The step must be nonzero by now, which the clamp in CheckConsistency ensures if it has run.
void TimeManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    m_FixedTime.m_SmoothDeltaTime = m_FixedTime.m_DeltaTime;
    m_FixedTime.m_InvDeltaTime = 1.0F / m_FixedTime.m_DeltaTime;
}

// Repairs loaded values: a stored step of 0 becomes 0.0001. The maximum timestep is kept at or
// above the fixed step, so at scale 1 a capped frame still covers a whole fixed step.
void TimeManager::CheckConsistency()
{
    Super::CheckConsistency();
    m_FixedTime.m_DeltaTime = ClampFixedDeltaTime(m_FixedTime.m_DeltaTime);
    if (m_MaximumTimestep < m_FixedTime.m_DeltaTime)
        m_MaximumTimestep = m_FixedTime.m_DeltaTime;
}

// Restarts game time and real time at 0 but keeps the fixed step, time scale and maximum timestep.
// The capture rate is switched off, so it has to be set again afterwards.
void TimeManager::ResetTime()
{
    m_FixedTime.m_CurFrameTime = 0.0;
    m_FixedTime.m_LastFrameTime = 0.0;
    m_DynamicTime.m_CurFrameTime = 0.0;
    m_DynamicTime.m_LastFrameTime = 0.0;
    if (IsWorldPlaying())
    {
        m_DynamicTime.m_DeltaTime = kDefaultFixedDeltaTime;
        m_DynamicTime.m_InvDeltaTime = 50.0F;
    }
    else
    {
        m_DynamicTime.m_DeltaTime = 0.0F;
        m_DynamicTime.m_InvDeltaTime = 0.0F;
    }
    m_DynamicTime.m_SmoothDeltaTime = 0.0F;
    m_FixedTime.m_InvDeltaTime = 1.0F / m_FixedTime.m_DeltaTime;
    // Copied only after the dynamic line is complete, since the getters read this copy.
    m_ActiveTime = m_DynamicTime;

    m_FirstFrame = true;
    m_FirstFrameAfterPause = true;
    m_FirstFixedFrameAfterReset = true;
    m_FrameCount = 0;
    m_RenderFrameCount = 0;
    m_CaptureFramerate = 0;
    m_LevelLoadOffset = 0.0;
    m_ZeroTime = Now();
    m_RealZeroTime = m_ZeroTime;
}

// A reset at 12.5 s stores -12.5, so at 14 s the time since level load is 1.5. Game time itself
// does not jump.
void TimeManager::ResetTimeSinceLevelLoad()
{
    m_LevelLoadOffset = -m_DynamicTime.m_CurFrameTime;
}

void TimeManager::NotifyPause()
{
    m_FirstFrameAfterPause = true;
}

void TimeManager::FinishDynamicStep()
{
    m_DynamicTime.m_InvDeltaTime = CalcInvDeltaTime(m_DynamicTime.m_DeltaTime);
    // Zero means no sample yet, so the first delta seeds the average. Later ones count for a
    // fifth: a smoothed 0.02 followed by a 0.12 frame gives 0.024 + 0.016 = 0.04.
    if (m_DynamicTime.m_SmoothDeltaTime == 0.0F)
        m_DynamicTime.m_SmoothDeltaTime = m_DynamicTime.m_DeltaTime;
    else
        m_DynamicTime.m_SmoothDeltaTime = 0.2F * m_DynamicTime.m_DeltaTime + 0.8F * m_DynamicTime.m_SmoothDeltaTime;
    m_ActiveTime = m_DynamicTime;
}

void TimeManager::SetTime(double time)
{
    const double oldTime = m_DynamicTime.m_CurFrameTime;
    m_DynamicTime.m_LastFrameTime = oldTime;
    m_DynamicTime.m_CurFrameTime = time;
    // Jumping to exactly 0 would otherwise yield a negative or zero delta, so the default step is
    // reported instead.
    m_DynamicTime.m_DeltaTime = time == 0.0 ? kDefaultFixedDeltaTime : static_cast<float>(time - oldTime);
    FinishDynamicStep();
    // Real time keeps running from the new game time.
    m_ZeroTime = Now() - time;
}

// Chooses how far game time moves this frame. The cases are tested in order, and capture mode
// comes first, so it leaves both first-frame flags untouched.
void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_RenderFrameCount;
    const double cur = m_DynamicTime.m_CurFrameTime;

    if (m_CaptureFramerate > 0)
    {
        // The real clock has no influence on the step: at rate 25 and scale 1 each frame advances
        // 0.04 s, however long it took to render.
        const float step = m_TimeScale * (1.0F / static_cast<float>(m_CaptureFramerate));
        SetTime(cur + static_cast<double>(step));
        return;
    }
    // The first update after a reset counts the frame but leaves time at 0 and keeps the delta
    // preset by ResetTime.
    if (m_FirstFrame)
    {
        m_FirstFrame = false;
        return;
    }
    if (m_FirstFrameAfterPause)
    {
        m_FirstFrameAfterPause = false;
        SetTime(cur + static_cast<double>(m_TimeScale * kDefaultFixedDeltaTime));
        return;
    }

    const double sinceOrigin = Now() - m_ZeroTime;
    // SetTime moves the origin so that it matches game time, which makes this the real time since
    // the last step.
    const double elapsed = sinceOrigin - cur;
    // After a 2 s stall with the default maximum of 1/3 s, scale 1 advances 1/3 s. The rest is
    // dropped for good, because SetTime re-bases the origin.
    if (elapsed > static_cast<double>(m_MaximumTimestep))
    {
        SetTime(cur + static_cast<double>(m_TimeScale * m_MaximumTimestep));
    }
    else if (elapsed < static_cast<double>(kMinimumFrameStep))
    {
        SetTime(cur + static_cast<double>(kMinimumFrameStep));
    }
    else if (std::fabs(m_TimeScale - 1.0F) < 0.000001F)
    {
        // Unscaled: follow the clock exactly, leaving the origin where it is.
        m_DynamicTime.m_LastFrameTime = cur;
        // Taking the clock value directly, instead of adding a float delta, keeps rounding errors
        // from building up.
        m_DynamicTime.m_CurFrameTime = sinceOrigin;
        m_DynamicTime.m_DeltaTime = static_cast<float>(elapsed);
        FinishDynamicStep();
    }
    else
    {
        // At scale 0.5 a 0.02 s frame advances 0.01 s. Without the re-basing in SetTime, the lag
        // behind the clock would count as elapsed time again next frame.
        SetTime(cur + static_cast<double>(static_cast<float>(elapsed) * m_TimeScale));
    }
}

// With a step of 0.02 and frame time 0.05 after a reset, successive calls run steps at 0, 0.02 and
// 0.04, then return false; the remaining 0.01 carries over to later frames.
bool TimeManager::StepFixedTime()
{
    if (m_FixedTime.m_CurFrameTime + static_cast<double>(m_FixedTime.m_DeltaTime) <= m_DynamicTime.m_CurFrameTime ||
        m_FirstFixedFrameAfterReset)
    {
        m_FixedTime.m_LastFrameTime = m_FixedTime.m_CurFrameTime;
        if (!m_FirstFixedFrameAfterReset)
            m_FixedTime.m_CurFrameTime += static_cast<double>(m_FixedTime.m_DeltaTime);
        // During a fixed step the general getters, such as GetDeltaTime, answer with fixed time.
        // Only the call that returns false puts them back on frame time, so the loop must not stop
        // early.
        m_ActiveTime = m_FixedTime;
        m_FirstFixedFrameAfterReset = false;
        m_IsInFixedStep = true;
        return true;
    }
    m_ActiveTime = m_DynamicTime;
    m_IsInFixedStep = false;
    return false;
}

void TimeManager::WaitForTargetFrameRate(int fps)
{
    const double now = Now();
    if (fps > 0)
    {
        const double frame = 1.0 / static_cast<double>(fps) - 0.0001;
        // A frame that is already late skips the wait and takes the current time as its new
        // reference, so lost time is not made up by a burst of short frames.
        if (frame > now - m_LastSyncTime)
        {
            gSleep(frame - (now - m_LastSyncTime));
            // Sleeping may end early; poll the rest. A clock that does not move over 1000 readings
            // ends the wait.
            int readings = 0;
            double countStart = Now();
            for (;;)
            {
                const double reading = Now();
                if (reading - m_LastSyncTime >= frame)
                    break;
                if (++readings == 1000)
                {
                    if (reading == countStart)
                        break;
                    readings = 0;
                    countStart = reading;
                }
            }
            // Move by exactly one frame so the cadence holds.
            m_LastSyncTime += frame;
            return;
        }
    }
    m_LastSyncTime = Now();
}

void TimeManager::SetTimeScale(float scale)
{
    // Zero and negative scales are stored: zero stops game time, the player loop then keeps physics
    // current with zero steps.
    if (scale < 100.0F)
        m_TimeScale = scale;
    else
        ErrorString("Time.timeScale is out of range. Needs to be between 0.01 and 100.");
}

// A step of 0.5 also raises the default maximum timestep from 1/3 to 0.5; a later, smaller step
// does not lower it again.
void TimeManager::SetFixedDeltaTime(float fixedDeltaTime)
{
    const float value = ClampFixedDeltaTime(fixedDeltaTime);
    m_FixedTime.m_DeltaTime = value;
    m_FixedTime.m_SmoothDeltaTime = value;
    m_FixedTime.m_InvDeltaTime = 1.0F / value;
    if (m_MaximumTimestep < value)
        m_MaximumTimestep = value;
}

void TimeManager::SetMaximumDeltaTime(float maximumDeltaTime)
{
    m_MaximumTimestep = maximumDeltaTime < m_FixedTime.m_DeltaTime ? m_FixedTime.m_DeltaTime : maximumDeltaTime;
}

// SetTime does not move this origin, so pauses, scaling and capture mode have no effect here;
// ResetTime does restart it.
double TimeManager::GetRealtimeSinceStartup() const
{
    return Now() - m_RealZeroTime;
}

// Frame times, counters and derived values are not stored; only these three settings are.
template <class TransferFunction> void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_FixedTime.m_DeltaTime, "Fixed Timestep", kSettingFlag);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", kSettingFlag);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kSettingFlag);
}

TimeManager& GetTimeManager()
{
    return *static_cast<TimeManager*>(GetManagerFromContext(ManagerContext::kTimeManager));
}

TimeManager* GetTimeManagerPtr()
{
    return static_cast<TimeManager*>(GetManagerPtrFromContext(ManagerContext::kTimeManager));
}

IMPLEMENT_CLASS(TimeManager)
IMPLEMENT_OBJECT_SERIALIZE(TimeManager)
