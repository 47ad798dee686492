// Remaining time of a download.
#include "Runtime/Utilities/DownloadEstimate.h"

#include "Runtime/Utilities/PlatformTime.h"

#include <limits>

// Divides the bytes left by the average rate since the start: 25 of 100 bytes after 5 s is 5
// bytes/s, so 15 s remain.
float EstimateDownloadSecondsAt(std::uint64_t received, std::uint64_t expected, double startTime, double now)
{
    if (expected <= received)
        return 0.0f; // also keeps 0 / 0 out when nothing was expected or received
    const std::uint64_t remaining = expected - received;
    if (received == 0)
        return std::numeric_limits<float>::infinity();
    float elapsed = static_cast<float>(now - startTime);
    // Without the floor, zero elapsed time would give an infinite rate and an estimate of 0.
    if (elapsed < 0.1f)
        elapsed = 0.1f;
    return static_cast<float>(remaining) / (static_cast<float>(received) / elapsed);
}

float EstimateDownloadSeconds(std::uint64_t received, std::uint64_t expected, double startTime)
{
    return EstimateDownloadSecondsAt(received, expected, startTime, GetMonotonicTimeSeconds());
}
