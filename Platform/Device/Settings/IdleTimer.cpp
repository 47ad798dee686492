// The idle-timer flag and its desktop listener.
#include "Platform/Device/Settings/IdleTimer.h"

#include <atomic>

namespace
{
std::atomic<bool> gIdleTimerEnabled{true};
std::atomic<IdleTimerListener> gIdleTimerListener{nullptr};
} // namespace

void SetIdleTimerEnabled(bool enabled)
{
    // Stored first, so a listener that asks IsIdleTimerEnabled reads the new state.
    gIdleTimerEnabled = enabled;
    // Loaded once into a local, so the pointer tested is the one called even if another thread
    // swaps the listener.
    if (IdleTimerListener listener = gIdleTimerListener.load())
        listener(enabled);
}

bool IsIdleTimerEnabled()
{
    return gIdleTimerEnabled;
}

void SetIdleTimerListener(IdleTimerListener listener)
{
    gIdleTimerListener = listener;
}
