// The device's idle timer: whether the screen may dim and lock after a period without input.
#pragma once

// Enabled by default. The shell may install a listener that carries the state to the desktop's
// screen saver; it is called with each new state.
void SetIdleTimerEnabled(bool enabled);
bool IsIdleTimerEnabled();

typedef void (*IdleTimerListener)(bool enabled);
void SetIdleTimerListener(IdleTimerListener listener);
