// Remaining time of a download.
#include "Runtime/Utilities/DownloadEstimate.h"

#include "Runtime/Utilities/PlatformTime.h"

#include <limits>

float EstimateDownloadSecondsAt(std::uint32_t received, std::uint32_t expected, double startTime, double now)
{
    std::int32_t remaining = static_cast<std::int32_t>(expected - received);
    if (remaining <= 0)
        return 0.0f; // also keeps 0 / 0 out when nothing was expected or received
    if (received == 0)
        return std::numeric_limits<float>::infinity();
    float elapsed = static_cast<float>(now - startTime);
    if (elapsed < 0.1f)
        elapsed = 0.1f;
    return static_cast<float>(remaining) / (static_cast<float>(received) / elapsed);
}

float EstimateDownloadSeconds(std::uint32_t received, std::uint32_t expected, double startTime)
{
    return EstimateDownloadSecondsAt(received, expected, startTime, GetMonotonicTimeSeconds());
}
