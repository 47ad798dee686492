// A benchmark program fails when a run fails: the runs that end in an error are counted through any
// display reporter, and the mains built on the count exit 1.
#include "bench/Support/ReferenceReporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
void BM_Works(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
}

void BM_SetUpFails(benchmark::State& state)
{
    state.SkipWithError("the benchmark's fixture is missing");
    for (auto _ : state)
    {
    }
}

void BM_FailsMidway(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.SkipWithError("the work went wrong");
        break;
    }
}

BENCHMARK(BM_Works)->Iterations(3);
BENCHMARK(BM_SetUpFails)->Iterations(3);
BENCHMARK(BM_FailsMidway)->Iterations(3);

// Runs the benchmarks matching `filter` as a program's main would, with its command line.
int RunMain(const std::string& filter)
{
    std::string program = "bench", filterFlag = "--benchmark_filter=" + filter;
    std::vector<char*> argv = {program.data(), filterFlag.data(), nullptr};
    int argc = 2;
    return RunBenchmarksWithReferences(argc, argv.data(), [](ReferenceReporter& reporter) {
        reporter.Compare("works", "BM_Works/iterations:3", "BM_Works/iterations:3");
    });
}

TEST(BenchmarkRun, RunsEndingInAnErrorAreCountedAndFailTheProgram)
{
    struct Case
    {
        const char* filter;
        int errors;
    };
    const Case cases[] = {
        {"BM_Works", 0},
        {"BM_SetUpFails", 1},
        {"BM_FailsMidway", 1},
        {"BM_(Works|SetUpFails|FailsMidway)", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.filter);
        benchmark::ConsoleReporter console;
        EXPECT_EQ(RunBenchmarksCountingErrors(&console, c.filter), c.errors);
        EXPECT_EQ(RunMain(c.filter), c.errors > 0 ? 1 : 0);
    }
}
} // namespace
