// A joinable thread with a running flag, a quit request and a scheduling priority.
#pragma once

#include <atomic>
#include <cstddef>
#include <pthread.h>

enum ThreadPriority
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighPriority = 4,
};

class Thread
{
public:
    typedef void* (*EntryFunction)(void* userData);

    Thread() = default;
    // Waits for the thread to end (after asking it to stop).
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts entry(userData) on a new thread; the thread counts as running until the entry returns.
    // stackSize 0 takes the system default. A thread still running is waited for first.
    // False when the system could not start a thread (nothing runs then).
    bool Run(EntryFunction entry, void* userData, size_t stackSize = 0, int priority = kNormalPriority);
    // Asks the thread to stop (IsQuitSignaled) and joins it. Nothing happens when none was started.
    void WaitForExit(bool signalQuit = true);

    bool IsRunning() const { return m_Running.load(std::memory_order_acquire); }
    // For the entry function: true once WaitForExit or SignalQuit asked the thread to stop.
    bool IsQuitSignaled() const { return m_QuitSignaled.load(std::memory_order_acquire); }
    void SignalQuit() { m_QuitSignaled.store(true, std::memory_order_release); }

    // Best effort: the stored priority always changes; the system priority follows where it allows.
    void SetPriority(int priority);
    int GetPriority() const { return m_Priority.load(std::memory_order_relaxed); }

    // Sleeps the calling thread.
    static void Sleep(double seconds);
    // Marks the calling thread as the main thread; see Runtime/Utilities/MainThread.h.
    static void SetCurrentThreadAsMainThread();
    static bool CurrentThreadIsMainThread();

private:
    static void* ThreadMain(void* self);
    void ApplyPriority();

    pthread_t m_Handle{};
    bool m_Started = false;
    EntryFunction m_Entry = nullptr;
    void* m_UserData = nullptr;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_QuitSignaled{false};
    std::atomic<int> m_Priority{kNormalPriority};
    std::atomic<int> m_SystemThreadID{0}; // kernel thread ID while running, for priority changes
};
