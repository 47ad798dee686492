// Builds a level description of game objects with transforms (half the objects each), parents and
// children by id, from its text to the written file, at 10 000 and 100 000 objects. The figure is
// the time per object; the two sizes are printed side by side with their ratio (1.0 is linear).
#include "Tools/DataBuilder/Builder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace
{
// objectCount / 2 game objects, each with its transform; every hundredth transform is the parent of
// the 99 after it.
std::string LevelDescription(int objectCount)
{
    std::string text = R"({"file": "level1", "objects": [)";
    const int pairs = objectCount / 2;
    for (int i = 0; i < pairs; ++i)
    {
        const std::string n = std::to_string(i);
        if (i > 0)
            text += ",";
        text += R"({"id": "G)" + n + R"(", "class": "GameObject", "fields": {"m_Name": "Object )" + n +
                R"(", "m_Component": [{"first": 4, "second": "T)" + n + R"("}]}},)";
        text += R"({"id": "T)" + n + R"(", "class": "Transform", "fields": {"m_GameObject": "G)" + n +
                R"(", "m_LocalPosition": {"x": )" + n + R"(, "y": 1, "z": 2})";
        const int root = i - i % 100;
        if (i != root)
            text += R"(, "m_Father": "T)" + std::to_string(root) + "\"";
        else
        {
            text += R"(, "m_Children": [)";
            for (int child = i + 1; child < std::min(i + 100, pairs); ++child)
                text += (child > i + 1 ? ",\"T" : "\"T") + std::to_string(child) + "\"";
            text += "]";
        }
        text += "}}";
    }
    return text + "]}";
}

void BM_BuildDescription(benchmark::State& state)
{
    const int objectCount = static_cast<int>(state.range(0));
    const std::string text = LevelDescription(objectCount);
    const std::string output = std::string(TALMAR_BENCH_BINARY_DIR) + "/bench-databuilder";
    for (auto _ : state)
    {
        std::vector<DataBuilder::DescribedFile> files(1);
        DataBuilder::BuildError error;
        if (!DataBuilder::ParseDescription(text, "level1.json", files[0], error) ||
            !DataBuilder::BuildDescriptions(files, output, error))
        {
            state.SkipWithError(error.ToString().c_str());
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(output, ignored);
    // Seconds per object (shown in the unit of the run).
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(objectCount), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

// Console output as usual, plus each size's time per object for the side-by-side line.
class PerObjectReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            auto it = run.counters.find("per_object");
            if (it == run.counters.end() || run.error_occurred || run.run_type != Run::RT_Iteration)
                continue; // repetitions are averaged here, not taken from the aggregates
            m_PerObject[run.run_name.args].first += it->second.value;
            m_PerObject[run.run_name.args].second += 1;
        }
    }
    void PrintSideBySide() const
    {
        const double small = Mean("10000"), large = Mean("100000");
        if (small <= 0.0 || large <= 0.0)
            return;
        std::printf("\nbuild time per object:   10 000 objects %.1f us   100 000 objects %.1f us   ratio %.2f "
                    "(1.0 = linear)\n",
                    small * 1e6, large * 1e6, large / small);
    }

private:
    double Mean(const std::string& args) const
    {
        auto it = m_PerObject.find(args);
        return it == m_PerObject.end() ? 0.0 : it->second.first / it->second.second;
    }

    std::map<std::string, std::pair<double, int>> m_PerObject; // sum and count of the runs
};
} // namespace

BENCHMARK(BM_BuildDescription)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PerObjectReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSideBySide();
    benchmark::Shutdown();
    return 0;
}
