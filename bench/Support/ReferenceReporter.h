// A console reporter that, after the usual table, prints each figure next to its reference: the
// figure's time per item (or per iteration), the reference's, and how many times the figure costs
// the reference. Figures are named by benchmark name; a missing run is left out.
#pragma once

#include "bench/Support/BenchmarkRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class ReferenceReporter : public benchmark::ConsoleReporter
{
public:
    enum Per
    {
        kPerItem,      // nanoseconds per item (items processed)
        kPerIteration, // microseconds per iteration
        kPerIterationWall, // microseconds of wall-clock time per iteration (work done by the device's own threads)
    };

    ReferenceReporter() : ConsoleReporter(OO_Tabular) {}

    // Prints "<label>: <figure> next to <reference>" after the runs; unit names the item ("call").
    void Compare(const std::string& label, const std::string& figure, const std::string& reference, Per per = kPerItem,
                 const std::string& unit = "item")
    {
        m_Comparisons.push_back({label, figure, reference, per, unit});
    }

    // Says after the comparisons what a reference does: the same work as its figure, done plainly.
    void Describe(const std::string& reference, const std::string& work) { m_Descriptions.push_back({reference, work}); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            // With repetitions, the median stands for the benchmark.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred)
                continue;
            Figure& f = m_Figures[median ? run.run_name.str() : run.benchmark_name()];
            // CPU time: the figures stay comparable on a loaded machine (per item, the benchmark's own
            // rate, which follows the wall clock where the benchmark asks for it).
            f.nsPerIteration = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            f.nsPerIterationWall = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            auto items = run.counters.find("items_per_second");
            f.nsPerItem = items != run.counters.end() && items->second.value > 0 ? 1e9 / items->second.value : 0.0;
        }
    }

    void PrintComparisons() const
    {
        PrintTable();
        if (m_Descriptions.empty())
            return;
        std::printf("\nwhat each reference does:\n");
        for (const auto& d : m_Descriptions)
            std::printf("  %s: %s\n", d.first.c_str(), d.second.c_str());
    }

private:
    void PrintTable() const
    {
        if (m_Comparisons.empty())
            return;
        std::printf("\nfigure next to its reference (cost ratio: figure / reference):\n");
        for (const Comparison& c : m_Comparisons)
        {
            auto figure = m_Figures.find(c.figure);
            auto reference = m_Figures.find(c.reference);
            if (figure == m_Figures.end() || reference == m_Figures.end())
                continue;
            double a = c.per == kPerItem ? figure->second.nsPerItem
                       : c.per == kPerIteration ? figure->second.nsPerIteration / 1000.0
                                                : figure->second.nsPerIterationWall / 1000.0;
            double b = c.per == kPerItem ? reference->second.nsPerItem
                       : c.per == kPerIteration ? reference->second.nsPerIteration / 1000.0
                                                : reference->second.nsPerIterationWall / 1000.0;
            const char* unit = c.per == kPerItem ? "ns/" : "us/";
            std::string per = c.per == kPerItem ? c.unit : std::string("frame");
            std::printf("  %-44s %10.3f %s%-8s reference %10.3f %s%-8s %8.2fx\n", c.label.c_str(), a, unit, per.c_str(), b,
                        unit, per.c_str(), b > 0 ? a / b : 0.0);
        }
    }

    struct Figure
    {
        double nsPerIteration = 0;
        double nsPerIterationWall = 0;
        double nsPerItem = 0;
    };
    struct Comparison
    {
        std::string label, figure, reference;
        Per per;
        std::string unit;
    };
    std::map<std::string, Figure> m_Figures;
    std::vector<Comparison> m_Comparisons;
    std::vector<std::pair<std::string, std::string>> m_Descriptions;
};

// The main of a benchmark program with comparisons: set up by `compare`, run, then the comparisons;
// exits 1 when a run ended in an error.
template <class Compare> int RunBenchmarksWithReferences(int argc, char** argv, Compare compare)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ReferenceReporter reporter;
    compare(reporter);
    const int errors = RunBenchmarksCountingErrors(&reporter);
    reporter.PrintComparisons();
    benchmark::Shutdown();
    return errors > 0 ? 1 : 0;
}
