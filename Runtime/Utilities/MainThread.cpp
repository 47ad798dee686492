// Record of the main thread's identity.
#include "Runtime/Utilities/MainThread.h"

#include <atomic>
#include <thread>

namespace
{
std::atomic<std::thread::id>& MainThreadID()
{
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}
// Touch the record during static initialisation so that the default is the initialising thread.
const bool g_MainThreadRecorded = (MainThreadID(), true);
} // namespace

void SetCurrentThreadAsMainThread()
{
    MainThreadID().store(std::this_thread::get_id());
}

bool CurrentThreadIsMainThread()
{
    return MainThreadID().load() == std::this_thread::get_id();
}
