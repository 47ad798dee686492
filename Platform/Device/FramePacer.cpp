// Display-link ticks and the pacing thread's sleep rule.
#include "Platform/Device/FramePacer.h"

#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/PlatformTime.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Paces repaints in two ways: a schedule of due times that the caller sleeps towards, and a thread
// that times each repaint and sleeps the remainder. That thread sets a posted flag under a mutex
// and waits; ServiceRepaint runs the repaint and clears the flag. Stop wakes and joins the thread.
double PacingSleepSeconds(double frameSeconds)
{
    const double rest = 1.0 / 30.0 - frameSeconds;
    // A 0.0338 s frame leaves about -0.0005 and gets no sleep; a 0.040 s frame leaves about
    // -0.0067 and gets 0.001 s.
    if (rest < -0.001)
        return 0.001;
    if (rest > 0.0)
        return rest;
    return 0.0;
}

struct FramePacer::ThreadState
{
    std::atomic<bool> running{true};
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool posted = false; // a repaint waits for the main thread
};

static void DefaultSleep(double seconds)
{
    Thread::Sleep(seconds);
}

FramePacer::FramePacer(ClockFunction clock, SleepFunction sleep)
    : m_Clock(clock ? clock : &GetMonotonicTimeSeconds), m_Sleep(sleep ? sleep : &DefaultSleep)
{
}

FramePacer::~FramePacer()
{
    Stop();
}

void FramePacer::WaitForDisplayLinkTick()
{
    const double interval = kDisplayRefreshSeconds * kFrameInterval;
    const double now = m_Clock();
    // Negative means no tick yet. With a tick due at 1.000, a call at 1.020 fires at once and
    // keeps the schedule (next 1.033); one at 1.040 re-bases to 1.073.
    if (m_NextTick < 0.0 || now > m_NextTick + interval)
    {
        m_NextTick = now + interval;
        return;
    }
    if (now < m_NextTick)
        m_Sleep(m_NextTick - now);
    m_NextTick += interval;
}

double FramePacer::PacingRound(const std::function<void()>& repaintOnMainThread)
{
    const double t0 = m_Clock();
    repaintOnMainThread();
    const double sleep = PacingSleepSeconds(m_Clock() - t0);
    if (sleep > 0.0)
        m_Sleep(sleep);
    return sleep;
}

void FramePacer::StartPacingThread()
{
    Stop();
    m_Thread = std::make_unique<ThreadState>();
    ThreadState* state = m_Thread.get();
    state->thread = std::thread([this, state]() {
        // The thread touches no engine state: it posts the repaint and waits until it ran.
        auto postAndWait = [state] {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->posted = true;
            state->changed.notify_all();
            // The wait releases the mutex so ServiceRepaint can take it; testing running lets Stop
            // free a thread whose repaint nobody services.
            state->changed.wait(lock, [state] { return !state->posted || !state->running.load(); });
        };
        while (state->running.load())
            PacingRound(postAndWait);
    });
}

bool FramePacer::ServiceRepaint(const std::function<void()>& repaint, double timeoutSeconds)
{
    ThreadState* state = m_Thread.get();
    if (!state)
        return false;
    {
        std::unique_lock<std::mutex> lock(state->mutex);
        if (!state->changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                     [state] { return state->posted; }))
            return false;
    }
    // Runs unlocked with posted still true, so the pacing thread keeps waiting and its measured
    // time includes the repaint.
    repaint();
    std::lock_guard<std::mutex> lock(state->mutex);
    state->posted = false;
    state->changed.notify_all();
    return true;
}

void FramePacer::Stop()
{
    if (!m_Thread)
        return;
    {
        // Under the lock, the change cannot fall between the waiter's test and its sleep, which
        // would lose the wake-up.
        std::lock_guard<std::mutex> lock(m_Thread->mutex);
        m_Thread->running.store(false);
        m_Thread->changed.notify_all();
    }
    if (m_Thread->thread.joinable())
        m_Thread->thread.join();
    m_Thread.reset();
}
