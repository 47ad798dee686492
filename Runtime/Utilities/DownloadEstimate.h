// Remaining time of a download from its progress so far.
#pragma once

#include <cstdint>

// r / (received / t): r = expected - received as a signed 32-bit number (0 when negative), t = now -
// startTime in seconds (at least 0.1 s), now from GetMonotonicTimeSeconds. Nothing left gives 0; nothing
// received yet with bytes left gives +infinity.
float EstimateDownloadSeconds(std::uint32_t received, std::uint32_t expected, double startTime);
// The same at a given time.
float EstimateDownloadSecondsAt(std::uint32_t received, std::uint32_t expected, double startTime, double now);
