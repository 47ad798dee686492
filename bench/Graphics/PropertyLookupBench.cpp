// Vector lookups through the shader runtime's chain, per lookup: a built-in parameter (answered by
// the device), a property of the material's sheet, one only in the global sheet, and a miss that
// walks the whole chain to the default; next to a plain std::map find of the same keys. After the
// table each lookup's cost per call stands next to the map's.
#include <benchmark/benchmark.h>

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertyLookup.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "bench/Support/ReferenceReporter.h"

#include <map>
#include <memory>
#include <string>

namespace
{
// A material's sheet of a typical size, and a global sheet with a few scene-wide values.
struct Chain
{
    Lumenform::PropertySheet sheet;
    FastPropertyName builtin{"_LightColor0"};
    FastPropertyName inSheet{"_Color"};
    FastPropertyName inGlobal{"_SceneTint"};
    FastPropertyName miss{"_Absent"};

    Chain()
    {
        const char* const materialNames[] = {"_Color", "_SpecColor", "_Emission", "_RimColor", "_Shininess", "_Cutoff"};
        float v = 0.0F;
        for (const char* name : materialNames)
        {
            sheet.SetVector(FastPropertyName(name), Vector4f(v, v + 1, v + 2, v + 3));
            v += 1.0F;
        }
        Lumenform::PropertySheet& global = Lumenform::GetGlobalProperties();
        global.SetVector(inGlobal, Vector4f(1, 0.5F, 0.25F, 1));
        global.SetVector(FastPropertyName("_FogParams"), Vector4f(0, 1, 0, 0));
    }
};

Chain& GetChain()
{
    static Chain* chain = [] {
        SetGfxDevice(std::make_unique<GfxDeviceRecording>());
        Lumenform::InitializeGlobals();
        static Chain c;
        return &c;
    }();
    return *chain;
}

void SetRate(benchmark::State& state) { state.SetItemsProcessed(state.iterations()); }

void BM_Lookup(benchmark::State& state, FastPropertyName Chain::*key)
{
    Chain& chain = GetChain();
    const FastPropertyName name = chain.*key;
    for (auto _ : state)
    {
        const Vector4f& value = Lumenform::LookupVector(&chain.sheet, name);
        benchmark::DoNotOptimize(&value);
    }
    SetRate(state);
}

// The same keys in one plain map of the sheet's size, each found in turn.
void BM_MapFind(benchmark::State& state)
{
    Chain& chain = GetChain();
    std::map<FastPropertyName, Vector4f> map(chain.sheet.GetVectors().begin(), chain.sheet.GetVectors().end());
    const FastPropertyName keys[] = {chain.builtin, chain.inSheet, chain.inGlobal, chain.miss};
    map[chain.builtin] = Vector4f(1, 1, 1, 1);
    map[chain.inGlobal] = Vector4f(1, 1, 1, 1);
    size_t i = 0;
    for (auto _ : state)
    {
        auto it = map.find(keys[i++ & 3]);
        benchmark::DoNotOptimize(it);
    }
    SetRate(state);
}

struct Case
{
    const char* name;
    FastPropertyName Chain::*key;
};
const Case kCases[] = {
    {"LookupVector/builtin", &Chain::builtin},
    {"LookupVector/sheet", &Chain::inSheet},
    {"LookupVector/global", &Chain::inGlobal},
    {"LookupVector/miss", &Chain::miss},
};
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        benchmark::RegisterBenchmark("std::map/find", BM_MapFind);
        for (const Case& c : kCases)
        {
            benchmark::RegisterBenchmark(c.name, BM_Lookup, c.key);
            reporter.Compare(std::string(c.name) + " per lookup", c.name, "std::map/find",
                             ReferenceReporter::kPerItem, "lookup");
        }
    });
}
