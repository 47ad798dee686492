// Remaining download time.
#include "Runtime/Utilities/DownloadEstimate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(DownloadEstimate, RemainingOverRate)
{
    struct Case
    {
        std::uint64_t received, expected;
        double start, now;
        float seconds;
    };
    const Case cases[] = {
        {1000, 3000, 10.0, 12.0, 4.0f},   // 2000 left at 500 bytes/s
        {1000, 3000, 10.0, 10.02, 0.2f},  // elapsed raised to 0.1 s: 10000 bytes/s
        {1000, 3000, 10.0, 9.0, 0.2f},    // a clock before the start counts as 0.1 s too
        {3000, 3000, 0.0, 5.0, 0.0f},     // done
        {4000, 3000, 0.0, 5.0, 0.0f},     // more than expected: negative remainder counts as 0
        {10, 0, 0.0, 5.0, 0.0f},          // no expected size
        {0, 0, 0.0, 5.0, 0.0f},           // nothing at all: 0, not 0/0
        // Lengths of 2 GiB and more keep their value: 2 GiB left at 16 bytes/s, and 5 GiB left of a
        // 5 GiB + 1 MiB download at 1 MiB/s (neither wraps to a negative or a small remainder).
        {0x10, 0x80000010u, 0.0, 1.0, 134217728.0f},
        {0x100000, 0x140100000ull, 0.0, 1.0, 5120.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EstimateDownloadSecondsAt(c.received, c.expected, c.start, c.now), c.seconds)
            << c.received << "/" << c.expected << " at " << c.now;

    EXPECT_TRUE(std::isinf(EstimateDownloadSecondsAt(0, 100, 0.0, 1.0))); // nothing received yet
    EXPECT_GT(EstimateDownloadSeconds(1, 1000000, -1e6), 0.0f); // the clock form reads the engine clock
}
} // namespace
