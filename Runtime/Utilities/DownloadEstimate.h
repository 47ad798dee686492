// Remaining time of a download from its progress so far.
#pragma once

#include <cstdint>

// r / (received / t): r = expected - received (0 when negative; in 64 bits, so lengths above 4 GiB
// keep their value), t = now - startTime in seconds (at least 0.1 s), now from
// GetMonotonicTimeSeconds. Nothing left gives 0; nothing received yet with bytes left gives +infinity.
float EstimateDownloadSeconds(std::uint64_t received, std::uint64_t expected, double startTime);
// The same at a given time.
float EstimateDownloadSecondsAt(std::uint64_t received, std::uint64_t expected, double startTime, double now);
