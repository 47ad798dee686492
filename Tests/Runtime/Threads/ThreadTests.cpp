// Threads: running flag, quit request and join, priority, sleep, the main-thread record.
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/PlatformTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Shared between a test and the thread it starts. It lives on the test's stack, so each test must
// join the thread before returning.
struct Worker
{
    Thread thread;
    std::atomic<int> loops{0};
    std::atomic<bool> release{false};
};

void* LoopUntilQuit(void* data)
{
    Worker* w = static_cast<Worker*>(data);
    while (!w->thread.IsQuitSignaled())
    {
        ++w->loops;
        Thread::Sleep(0.001);
    }
    return nullptr;
}

// Does not look at the quit request: only release ends it. A test must set release before it
// joins, or the wait would never return.
void* WaitForRelease(void* data)
{
    Worker* w = static_cast<Worker*>(data);
    while (!w->release.load())
        Thread::Sleep(0.001);
    return nullptr;
}

TEST(Thread, RunningFlagLastsUntilTheEntryReturns)
{
    Worker w;
    EXPECT_FALSE(w.thread.IsRunning());
    ASSERT_TRUE(w.thread.Run(&WaitForRelease, &w, 0, kNormalPriority));
    // The flag is already set when Run returns, without waiting for the thread to get going.
    EXPECT_TRUE(w.thread.IsRunning());
    Thread::Sleep(0.02);
    EXPECT_TRUE(w.thread.IsRunning()); // still in its entry
    w.release = true;
    w.thread.WaitForExit(false);
    EXPECT_FALSE(w.thread.IsRunning());
    w.thread.WaitForExit(); // a second wait does nothing
}

TEST(Thread, WaitForExitAsksTheThreadToStopAndJoins)
{
    Worker w;
    ASSERT_TRUE(w.thread.Run(&LoopUntilQuit, &w, 256 * 1024, kBelowNormalPriority));
    // Wait for one full pass, so that the join below stops a loop known to be running.
    while (w.loops.load() == 0)
        Thread::Sleep(0.001);
    w.thread.WaitForExit();
    EXPECT_FALSE(w.thread.IsRunning());
    int loops = w.loops.load();
    // Ten times the loop's own pause: a thread still alive would have raised the counter by then.
    Thread::Sleep(0.01);
    EXPECT_EQ(w.loops.load(), loops); // really gone

    // The same object runs again, with the quit request cleared.
    ASSERT_TRUE(w.thread.Run(&LoopUntilQuit, &w));
    EXPECT_FALSE(w.thread.IsQuitSignaled());
    w.thread.WaitForExit();
}

TEST(Thread, PriorityIsStoredAndAppliedWhereAllowed)
{
    Worker w;
    ASSERT_TRUE(w.thread.Run(&WaitForRelease, &w, 0, kLowPriority));
    EXPECT_EQ(w.thread.GetPriority(), kLowPriority);
    w.thread.SetPriority(kNormalPriority);
    EXPECT_EQ(w.thread.GetPriority(), kNormalPriority);
    w.release = true;
    w.thread.WaitForExit();
    // The thread has been joined by now, so there is nothing to apply the priority to, yet the
    // getter must report it.
    w.thread.SetPriority(kHighPriority); // not running: only stored
    EXPECT_EQ(w.thread.GetPriority(), kHighPriority);
}

TEST(Thread, SleepTakesSeconds)
{
    double start = GetMonotonicTimeSeconds();
    Thread::Sleep(0.05);
    double slept = GetMonotonicTimeSeconds() - start;
    // The lower bound leaves 1 ms for the clock and would fail if the argument were taken as
    // milliseconds. The upper one is wide because a loaded machine may wake the thread late.
    EXPECT_GE(slept, 0.049);
    EXPECT_LT(slept, 2.0);
    Thread::Sleep(0.0);
    Thread::Sleep(-1.0); // nothing to wait for
}

TEST(Thread, MainThreadRecord)
{
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread()); // the static-initialisation thread by default
    // Starts as the wrong answer, so the check passes only if the thread really wrote its own.
    bool workerIsMain = true;
    std::thread([&] { workerIsMain = Thread::CurrentThreadIsMainThread(); }).join();
    EXPECT_FALSE(workerIsMain);

    // The record outlives the thread that set it, so this thread is no longer the main one until
    // it claims the role back. Tests that run later depend on that.
    std::thread([] { Thread::SetCurrentThreadAsMainThread(); }).join();
    EXPECT_FALSE(Thread::CurrentThreadIsMainThread());
    Thread::SetCurrentThreadAsMainThread();
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread());
}

TEST(Mutex, IsRecursiveAndExcludesOtherThreads)
{
    Mutex m;
    m.Lock();
    EXPECT_TRUE(m.TryLock()); // the same thread again
    bool otherGot = true;
    std::thread([&] { otherGot = m.TryLock(); }).join();
    EXPECT_FALSE(otherGot);
    // One unlock for each successful lock, TryLock included. With only one, the next thread would
    // block in AutoLock and the join would never return.
    m.Unlock();
    m.Unlock();
    std::thread([&] {
        Mutex::AutoLock lock(m);
        otherGot = true;
    }).join();
    EXPECT_TRUE(otherGot);
}
} // namespace
