// TimeManager: the fixed, per-frame and active time lines of the game.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"

// 1/x when x > 0.00001, else 1.
float CalcInvDeltaTime(float x);

class TimeManager : public GlobalGameManager
{
public:
    REGISTER_DERIVED_CLASS(TimeManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(TimeManager)

    // One time line.
    struct TimeHolder
    {
        double m_CurFrameTime;
        double m_LastFrameTime;
        float m_DeltaTime;
        float m_SmoothDeltaTime;
        float m_InvDeltaTime;
    };

    TimeManager(BaseAllocator* allocator, ObjectCreationMode mode);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    // The per-frame step; once per player loop.
    void Update() override;
    // True when one more fixed step is to run now; the player loop calls it until it answers false.
    bool StepFixedTime();
    // Sleeps and polls so that frames start 1/fps - 0.0001 s apart; fps <= 0 only re-bases the
    // reference time.
    void WaitForTargetFrameRate(int fps);

    void ResetTime();
    void ResetTimeSinceLevelLoad();
    // Marks the next advancing frame as a fixed-length one (0.02 s of game time scaled).
    void NotifyPause();
    void SetTime(double time);

    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float fixedDeltaTime);
    void SetMaximumDeltaTime(float maximumDeltaTime);
    void SetCaptureFramerate(int rate) { m_CaptureFramerate = rate; }

    double GetRealtimeSinceStartup() const;

    // The values behind the script API's Time properties.
    double GetCurTime() const { return m_ActiveTime.m_CurFrameTime; }
    float GetDeltaTime() const { return m_ActiveTime.m_DeltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.m_SmoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.m_InvDeltaTime; }
    double GetFixedTime() const { return m_FixedTime.m_CurFrameTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.m_DeltaTime; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.m_CurFrameTime + m_LevelLoadOffset; }
    int GetFrameCount() const { return m_FrameCount; }
    int GetRenderFrameCount() const { return m_RenderFrameCount; }
    float GetTimeScale() const { return m_TimeScale; }
    float GetMaximumDeltaTime() const { return m_MaximumTimestep; }
    int GetCaptureFramerate() const { return m_CaptureFramerate; }

    bool IsInFixedStep() const { return m_IsInFixedStep; }
    int GetCullFrameIndex() const { return m_CullFrameIndex; }
    void IncreaseCullFrameIndex() { ++m_CullFrameIndex; }

    const TimeHolder& GetFixedTimeHolder() const { return m_FixedTime; }
    const TimeHolder& GetDynamicTimeHolder() const { return m_DynamicTime; }
    const TimeHolder& GetActiveTimeHolder() const { return m_ActiveTime; }
    double GetZeroTime() const { return m_ZeroTime; }
    double GetLastSyncTime() const { return m_LastSyncTime; }

    // The clock and the sleep the manager uses (GetMonotonicTimeSeconds and Thread::Sleep unless
    // replaced; null restores them). Tests drive time through these.
    typedef double (*ClockFunction)();
    typedef void (*SleepFunction)(double seconds);
    static void SetClockFunctions(ClockFunction clock, SleepFunction sleep);

private:
    // The tail of SetTime that the unscaled path of Update shares: inverse, smoothing, active copy.
    void FinishDynamicStep();

    TimeHolder m_FixedTime;
    TimeHolder m_DynamicTime;
    TimeHolder m_ActiveTime;
    bool m_FirstFrame;
    bool m_FirstFrameAfterPause;
    bool m_FirstFixedFrameAfterReset;
    int m_FrameCount;
    int m_RenderFrameCount;
    int m_CullFrameIndex;
    int m_CaptureFramerate;
    double m_ZeroTime;
    double m_RealZeroTime;
    double m_LevelLoadOffset;
    bool m_IsInFixedStep;
    float m_TimeScale;
    float m_MaximumTimestep;
    double m_LastSyncTime;
};

TimeManager& GetTimeManager();
TimeManager* GetTimeManagerPtr();
