// Parsing the sample's shaders on the recording device: the Lumenform scanner, grammar and the
// runtime shaders built from the trees, in bytes per second, next to reading the same bytes (a
// byte sum) in one run. After the table the parse's cost per pass over the texts stands next to the
// read's.
#include <benchmark/benchmark.h>

#include "External/lumenform/Library/IntShader.h"
#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/LumenformParser.h"
#include "External/lumenform/Library/ParserTree.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "bench/Support/ReferenceReporter.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Holds the shader sources both benchmarks walk, loaded once by GetTexts. The constructor also
// readies the recording device and Lumenform's globals, which the parsing needs, and installs
// Lookup as the way one shader finds another by name.
struct Texts
{
    std::vector<std::string> shaders;
    int64_t bytes = 0;
    // The shaders by their declared names, for fallbacks and UsePass: parsed once, on first use.
    std::map<std::string, std::string> byName;
    // Owns what Lookup hands out as bare pointers; entries are never erased, so those pointers
    // stay valid between iterations.
    std::map<std::string, std::unique_ptr<Lumenform::IntShader>> parsed;

    Texts()
    {
        SetGfxDevice(std::make_unique<GfxDeviceRecording>());
        Lumenform::InitializeGlobals();
        // Lookup goes through GetTexts, so it must not be called before this constructor returns:
        // re-entering the initialisation of a function-local static is undefined.
        Lumenform::SetIntShaderLookup(&Lookup);
        for (const auto& entry : std::filesystem::directory_iterator(TALMAR_SAMPLE_SHADERS))
            if (entry.path().extension() == ".shader")
            {
                std::ifstream in(entry.path(), std::ios::binary);
                std::stringstream text;
                text << in.rdbuf();
                shaders.push_back(text.str());
                bytes += static_cast<int64_t>(shaders.back().size());
                ShaderErrors errors;
                // Only the tree's name is wanted here. A text that yields no tree still counts in
                // shaders and bytes but can't be looked up; of two with the same name, the one
                // read last wins.
                if (auto tree = Lumenform::ParseSource(shaders.back().data(), shaders.back().size(), 8, errors))
                    byName[tree->name] = shaders.back();
            }
    }

    static Lumenform::IntShader* Lookup(const std::string& name, int& outInstanceID);
};

Texts& GetTexts()
{
    static Texts texts;
    return texts;
}

Lumenform::IntShader* Texts::Lookup(const std::string& name, int& outInstanceID)
{
    Texts& texts = GetTexts();
    outInstanceID = 0;
    auto cached = texts.parsed.find(name);
    // A null result is cached as well, so a text that failed once is not parsed again.
    if (cached != texts.parsed.end())
        return cached->second.get();
    auto text = texts.byName.find(name);
    if (text == texts.byName.end())
        return nullptr;
    std::unique_ptr<Lumenform::ParserShader> tree;
    ShaderErrors errors;
    Lumenform::IntShader* shader = Lumenform::ParseShader(text->second.data(), text->second.size(), tree, errors);
    texts.parsed[name].reset(shader);
    return shader;
}

void BM_ParseShaders(benchmark::State& state)
{
    // Fetched before the loop, so that reading the files is not timed.
    Texts& texts = GetTexts();
    for (auto _ : state)
        for (const std::string& text : texts.shaders)
        {
            // Tree, errors and shader live for one text, so their destruction is timed too; the
            // shader, declared last, goes before the tree.
            std::unique_ptr<Lumenform::ParserShader> tree;
            ShaderErrors errors;
            std::unique_ptr<Lumenform::IntShader> shader(Lumenform::ParseShader(text.data(), text.size(), tree, errors));
            benchmark::DoNotOptimize(shader.get());
        }
    // Three iterations over 1000 bytes report 3000; texts parsed through Lookup add nothing.
    state.SetBytesProcessed(state.iterations() * texts.bytes);
}

void BM_ByteSum(benchmark::State& state)
{
    Texts& texts = GetTexts();
    for (auto _ : state)
    {
        uint32_t sum = 0;
        // The cast makes a 0xFF byte add 255 whether or not char is signed; the unsigned sum may
        // wrap harmlessly.
        for (const std::string& text : texts.shaders)
            for (char c : text)
                sum += static_cast<unsigned char>(c);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * texts.bytes);
}
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        benchmark::RegisterBenchmark("ByteSum", BM_ByteSum);
        benchmark::RegisterBenchmark("ParseShaders", BM_ParseShaders);
        // Per iteration is a fair measure, as one iteration of either benchmark covers every text
        // once.
        reporter.Compare("Parsing the sample's shaders", "ParseShaders", "ByteSum", ReferenceReporter::kPerIteration,
                         "pass over the texts");
    });
}
