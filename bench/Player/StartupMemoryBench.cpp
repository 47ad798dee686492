// Start-up memory: the peak resident memory of the player started headless on the empty scene (the
// managers, the engine's script assembly, one level with no object) and ended after its first
// frame, as "BM_StartupPeak/player", next to the same machine's software GL driver alone (a program
// that only makes the player's kind of context and clears once, "BM_StartupPeak/driver"). Each
// iteration starts the program afresh and reads its peak from the kernel's accounting of the ended
// child. After the table the program prints both peaks in MiB (with repetitions, the median of the
// repetitions and their range; aggregates such as the deviation are not peaks), the engine's share
// above the driver, and the player's peak against its 100 MiB budget.
#include "bench/Support/BenchmarkRun.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace
{
const double kBudgetMiB = 100.0;

// Runs the program to its end with its output sent to /dev/null; its peak resident memory in MiB, or
// a negative number when it could not run or did not exit 0.
double PeakResidentMiB(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1.0;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
}

void Measure(benchmark::State& state, const std::vector<std::string>& command)
{
    double sum = 0.0;
    for (auto _ : state)
    {
        const double peak = PeakResidentMiB(command);
        if (peak < 0.0)
        {
            state.SkipWithError(("could not run " + command[0]).c_str());
            return;
        }
        sum += peak;
    }
    state.counters["peak_MiB"] = benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
}

void BM_StartupPeak_player(benchmark::State& state)
{
    Measure(state, {TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "1", TALMAR_EMPTY_FRAME_BUNDLE});
}

void BM_StartupPeak_driver(benchmark::State& state)
{
    Measure(state, {TALMAR_DRIVER_FLOOR_PROGRAM});
}

BENCHMARK(BM_StartupPeak_player)->Name("BM_StartupPeak/player")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupPeak_driver)->Name("BM_StartupPeak/driver")->Iterations(3)->Unit(benchmark::kMillisecond);

class PeakReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            auto peak = run.counters.find("peak_MiB");
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && peak != run.counters.end())
                m_Peaks[run.run_name.function_name].push_back(peak->second.value);
        }
    }

    void PrintPeaks() const
    {
        auto player = m_Peaks.find("BM_StartupPeak/player");
        auto driver = m_Peaks.find("BM_StartupPeak/driver");
        if (player == m_Peaks.end() || driver == m_Peaks.end())
            return;
        const double playerPeak = Median(player->second), driverPeak = Median(driver->second);
        std::printf("\nstart-up peak resident memory, empty scene: %s; the GL driver alone: %s; "
                    "the player above the driver: %.1f MiB\n",
                    Spread(player->second).c_str(), Spread(driver->second).c_str(), playerPeak - driverPeak);
        std::printf("the player's peak against its %.0f MiB budget: %s\n", kBudgetMiB,
                    playerPeak <= kBudgetMiB ? "within" : "over");
    }

private:
    static double Median(std::vector<double> peaks)
    {
        std::sort(peaks.begin(), peaks.end());
        const size_t n = peaks.size();
        return n % 2 == 1 ? peaks[n / 2] : (peaks[n / 2 - 1] + peaks[n / 2]) / 2.0;
    }
    // "X MiB", or with repetitions "X MiB (median of N, A to B)".
    static std::string Spread(const std::vector<double>& peaks)
    {
        char text[128];
        if (peaks.size() == 1)
            std::snprintf(text, sizeof(text), "%.1f MiB", peaks[0]);
        else
            std::snprintf(text, sizeof(text), "%.1f MiB (median of %zu, %.1f to %.1f)", Median(peaks), peaks.size(),
                          *std::min_element(peaks.begin(), peaks.end()), *std::max_element(peaks.begin(), peaks.end()));
        return text;
    }

    std::map<std::string, std::vector<double>> m_Peaks;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    PeakReporter reporter;
    const int errors = RunBenchmarksCountingErrors(&reporter);
    reporter.PrintPeaks();
    benchmark::Shutdown();
    return errors > 0 ? 1 : 0;
}
