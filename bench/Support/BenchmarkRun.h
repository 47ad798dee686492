// Running a benchmark program so that a failed run fails the program: every run that stops with an
// error (state.SkipWithError, as a benchmark does when its set-up or its work goes wrong) is counted
// as it is reported, and the program exits 1 when any did, after printing how many.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

// A display reporter that hands everything to another and counts the runs that ended in an error.
class ErrorCountingReporter : public benchmark::BenchmarkReporter
{
public:
    explicit ErrorCountingReporter(benchmark::BenchmarkReporter& display) : m_Display(display) {}
    bool ReportContext(const Context& context) override { return m_Display.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                m_Errors++;
        m_Display.ReportRuns(runs);
    }
    void Finalize() override { m_Display.Finalize(); }
    int Errors() const { return m_Errors; }

private:
    benchmark::BenchmarkReporter& m_Display;
    int m_Errors = 0;
};

// Runs the benchmarks the command line selects (or those matching `filter`, when given) through
// `display` (the console reporter when null). Returns the number of runs that ended in an error,
// which it names on stderr.
inline int RunBenchmarksCountingErrors(benchmark::BenchmarkReporter* display = nullptr, const std::string& filter = "")
{
    benchmark::ConsoleReporter console;
    ErrorCountingReporter counting(display != nullptr ? *display : console);
    if (filter.empty())
        benchmark::RunSpecifiedBenchmarks(&counting);
    else
        benchmark::RunSpecifiedBenchmarks(&counting, filter);
    if (counting.Errors() > 0)
        std::fprintf(stderr, "%d benchmark run%s ended with an error\n", counting.Errors(),
                     counting.Errors() == 1 ? "" : "s");
    return counting.Errors();
}

// The main of a benchmark program without comparisons: exits 1 when a run ended in an error.
#define TALMAR_BENCHMARK_MAIN()                                                                        \
    int main(int argc, char** argv)                                                                    \
    {                                                                                                  \
        benchmark::Initialize(&argc, argv);                                                            \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                        \
            return 1;                                                                                  \
        const int errors = RunBenchmarksCountingErrors();                                              \
        benchmark::Shutdown();                                                                         \
        return errors > 0 ? 1 : 0;                                                                     \
    }
