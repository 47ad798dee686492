// The engine clock: seconds since its first call, monotonic, one origin for every thread.
#include "Runtime/Utilities/PlatformTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace
{
TEST(PlatformTime, StartsAtZeroAndAdvancesWithOneOriginForAllThreads)
{
    // Concurrent first calls must agree on the origin.
    std::vector<double> first(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < first.size(); ++i)
        threads.emplace_back([&first, i] { first[i] = GetMonotonicTimeSeconds(); });
    for (auto& t : threads)
        t.join();
    for (double t : first)
    {
        EXPECT_GE(t, 0.0);
        EXPECT_LT(t, 0.5);
    }

    double before = GetMonotonicTimeSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    double after = GetMonotonicTimeSeconds();
    EXPECT_GE(after - before, 0.029);
    EXPECT_LT(after - before, 5.0);

    double last = 0.0;
    for (int i = 0; i < 10000; ++i)
    {
        double t = GetMonotonicTimeSeconds();
        ASSERT_GE(t, last);
        last = t;
    }
}
} // namespace
