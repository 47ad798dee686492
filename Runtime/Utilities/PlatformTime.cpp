// Monotonic clock over the system's steady clock.
#include "Runtime/Utilities/PlatformTime.h"

#include <chrono>

double GetMonotonicTimeSeconds()
{
    using Clock = std::chrono::steady_clock;
    // A function-local static is initialised once, thread-safely: concurrent first calls agree on one origin.
    static const Clock::time_point origin = Clock::now();
    return std::chrono::duration<double>(Clock::now() - origin).count();
}
