// Threads over POSIX threads.
#include "Runtime/Threads/Thread.h"

#include "Runtime/Utilities/MainThread.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// Nice values for the engine's priorities. Raising a priority needs privileges the process may lack; the
// request is then left at what the system allows.
int NiceForPriority(int priority)
{
    if (priority <= kLowPriority)
        return 10;
    if (priority == kBelowNormalPriority)
        return 5;
    if (priority == kNormalPriority)
        return 0;
    // Everything above normal lands here, including 3, which has no named priority.
    return -5;
}
} // namespace

Thread::~Thread()
{
    WaitForExit(true);
}

void* Thread::ThreadMain(void* self)
{
    Thread* thread = static_cast<Thread*>(self);
    // Only the new thread can ask for its own kernel ID. A SetPriority made before this finds 0
    // and just stores its value, which the next line applies.
    thread->m_SystemThreadID.store(static_cast<int>(::syscall(SYS_gettid)), std::memory_order_release);
    thread->ApplyPriority();
    void* result = thread->m_Entry(thread->m_UserData);
    // Cleared before the thread ends, since the kernel may give the ID to another thread.
    thread->m_SystemThreadID.store(0, std::memory_order_release);
    thread->m_Running.store(false, std::memory_order_release);
    return result;
}

bool Thread::Run(EntryFunction entry, void* userData, size_t stackSize, int priority)
{
    // Joins the previous thread without asking it to quit, so this blocks until its entry returns
    // by itself.
    WaitForExit(false);
    m_Entry = entry;
    m_UserData = userData;
    m_Priority.store(priority, std::memory_order_relaxed);
    m_QuitSignaled.store(false, std::memory_order_release);
    // Set before the thread exists; set afterwards, it could overwrite the false stored by an
    // entry that returned quickly.
    m_Running.store(true, std::memory_order_release);

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    if (stackSize > 0)
    {
        // pthread_attr_setstacksize rejects sizes below this minimum.
        if (stackSize < static_cast<size_t>(PTHREAD_STACK_MIN))
            stackSize = PTHREAD_STACK_MIN;
        pthread_attr_setstacksize(&attr, stackSize);
    }
    int error = pthread_create(&m_Handle, &attr, &Thread::ThreadMain, this);
    pthread_attr_destroy(&attr);
    if (error != 0)
    {
        m_Running.store(false, std::memory_order_release);
        return false;
    }
    m_Started = true;
    return true;
}

void Thread::WaitForExit(bool signalQuit)
{
    if (!m_Started)
        return;
    if (signalQuit)
        SignalQuit();
    pthread_join(m_Handle, nullptr);
    // A handle may be joined only once; clearing the flag makes a second call return early.
    m_Started = false;
}

void Thread::SetPriority(int priority)
{
    m_Priority.store(priority, std::memory_order_relaxed);
    ApplyPriority();
}

void Thread::ApplyPriority()
{
    int tid = m_SystemThreadID.load(std::memory_order_acquire);
    // On Linux this call accepts a thread ID and changes that thread alone.
    if (tid != 0)
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), NiceForPriority(m_Priority.load(std::memory_order_relaxed)));
}

void Thread::Sleep(double seconds)
{
    if (!(seconds > 0.0))
        return;
    struct timespec request;
    request.tv_sec = static_cast<time_t>(seconds);
    // The fraction in nanoseconds: 1.25 seconds gives tv_sec 1 and tv_nsec 250000000. nanosleep
    // refuses a full 1000000000, hence the clamp.
    request.tv_nsec = static_cast<long>((seconds - static_cast<double>(request.tv_sec)) * 1e9);
    if (request.tv_nsec >= 1000000000L)
        request.tv_nsec = 999999999L;
    struct timespec remaining;
    // A signal ends the sleep early; continuing with the remainder keeps the total length.
    while (::nanosleep(&request, &remaining) != 0 && errno == EINTR)
        request = remaining;
}

void Thread::SetCurrentThreadAsMainThread()
{
    ::SetCurrentThreadAsMainThread();
}

bool Thread::CurrentThreadIsMainThread()
{
    return ::CurrentThreadIsMainThread();
}
