// Builds a level description of game objects with transforms (half the objects each), parents and
// children by id, from its text to the written file, at 10 000 and 100 000 objects. Items are
// objects; the larger build's time per object is printed next to the smaller one's, and their
// ratio near 1.0 shows the build grows linearly with the object count.
#include "bench/Support/ReferenceReporter.h"

#include "Tools/DataBuilder/Builder.h"

#include <algorithm>
#include <filesystem>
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
    state.SetItemsProcessed(state.iterations() * objectCount);
}
} // namespace

BENCHMARK(BM_BuildDescription)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("build time per object, 100 000 next to 10 000", "BM_BuildDescription/100000",
                         "BM_BuildDescription/10000", ReferenceReporter::kPerItem, "object");
    });
}
