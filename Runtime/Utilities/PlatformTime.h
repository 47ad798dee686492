// The engine's one clock: a monotonic time in seconds.
#pragma once

// Seconds since the first call (which therefore reads 0). Safe to call from any thread; the origin is
// fixed exactly once, even when several threads make the first call at the same time.
double GetMonotonicTimeSeconds();
