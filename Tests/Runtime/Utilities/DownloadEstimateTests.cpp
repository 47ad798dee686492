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
        std::uint32_t received, expected;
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
        // The remainder is taken as a signed 32-bit number: 0x80000010 - 0x10 wraps negative.
        {0x10, 0x80000010u, 0.0, 1.0, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EstimateDownloadSecondsAt(c.received, c.expected, c.start, c.now), c.seconds)
            << c.received << "/" << c.expected << " at " << c.now;

    EXPECT_TRUE(std::isinf(EstimateDownloadSecondsAt(0, 100, 0.0, 1.0))); // nothing received yet
    EXPECT_GT(EstimateDownloadSeconds(1, 1000000, -1e6), 0.0f); // the clock form reads the engine clock
}
} // namespace
