// FramePacer: what turns time into repaints. The display link fires at every second tick of a 60 Hz
// display; without one, a pacing thread aims at 1/30 s per frame, posting each repaint to the main
// thread and waiting for it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

// Sleep after a frame that took frameSeconds: 1/30 s minus the frame when positive; 0.001 s when
// the frame overran by more than 1 ms; none otherwise.
double PacingSleepSeconds(double frameSeconds);

class FramePacer
{
public:
    typedef double (*ClockFunction)();
    typedef void (*SleepFunction)(double seconds);

    // A null clock or sleep uses GetMonotonicTimeSeconds and Thread::Sleep.
    explicit FramePacer(ClockFunction clock = nullptr, SleepFunction sleep = nullptr);
    ~FramePacer();

    // Display link: frame interval in display ticks (2 gives 30 frames per second at 60 Hz).
    static constexpr double kDisplayRefreshSeconds = 1.0 / 60.0;
    static constexpr int kFrameInterval = 2;

    // One display-link wait: sleeps until the next tick due, then answers. The first call fires at
    // once. A tick missed by more than one interval re-bases the schedule instead of racing.
    void WaitForDisplayLinkTick();

    // One pacing-thread round: t0, repaint (posted to the main thread and waited for), then the sleep
    // rule. Answers the sleep it made.
    double PacingRound(const std::function<void()>& repaintOnMainThread);

    // The pacing thread itself: each round posts a repaint to the main thread and waits for it,
    // until Stop. The main thread runs posted repaints through ServiceRepaint.
    void StartPacingThread();
    // Main thread: runs the posted repaint, waiting up to timeoutSeconds for one; false when none came.
    bool ServiceRepaint(const std::function<void()>& repaint, double timeoutSeconds);
    void Stop();

private:
    ClockFunction m_Clock;
    SleepFunction m_Sleep;
    double m_NextTick = -1.0;
    struct ThreadState;
    std::unique_ptr<ThreadState> m_Thread;
};
