// The kit's panel switch, inside the engine with the game bundle's assemblies: two plain panels of
// thirty controls under a panel switcher. BM_PanelSwitch is one BringIn of the other panel with
// both of its transitions ended (the dismissal of the current panel and the bring-in), as a
// finished slide ends them; BM_PlainTransitions runs and ends the same two transitions, with the
// same subjects, on bare objects without panels or switcher.
#include "bench/Support/BenchmarkRun.h"

#include "bench/Support/ManagedBenchRuntime.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Tests/Support/GameBundleTags.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <string>

namespace
{
MonoClass* gBench = nullptr;

double Call(const char* name, int iterations)
{
    MonoMethod* method = mono_class_get_method_from_name(gBench, name, 1);
    void* args[1] = {&iterations};
    MonoObject* exception = nullptr;
    MonoObject* result = method != nullptr ? mono_runtime_invoke(method, nullptr, args, &exception) : nullptr;
    if (exception != nullptr || result == nullptr)
        return -1.0;
    return *static_cast<double*>(mono_object_unbox(result));
}

void BM_PanelSwitch(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Call("PanelSwitch", 100));
    state.SetItemsProcessed(state.iterations() * 100);
}

void BM_PlainTransitions(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Call("PlainTransitions", 100));
    state.SetItemsProcessed(state.iterations() * 100);
}
} // namespace

BENCHMARK(BM_PanelSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTransitions)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    const std::string game = TALMAR_GAME_BUNDLE_DATA "/Managed/";
    MonoManager* manager = StartManagedBench("kitpanels", {{game + "Assembly-CSharp-firstpass.dll", "Assembly-CSharp-firstpass.dll"},
                                                           {game + "Assembly-CSharp.dll", "Assembly-CSharp.dll"},
                                                           {TALMAR_BENCH_ASSEMBLY, "KitBench.dll"}});
    if (manager != nullptr)
        SetManagerInContext(ManagerContext::kTimeManager, CreateObjectFromCode<TimeManager>());
    MonoImage* image = manager != nullptr ? manager->GetAssemblyImage(4) : nullptr;
    gBench = image != nullptr ? mono_class_from_name(image, "", "KitPanelsBench") : nullptr;
    if (gBench == nullptr || !LoadGameBundleTags(TALMAR_GAME_BUNDLE_DATA "/mainData"))
    {
        std::fprintf(stderr, "The scripting runtime, the game's assemblies or the benchmark class could not be started\n");
        return 1;
    }
    // The scene is built and both loops run once before anything is timed: a switch must leave no
    // transition counted and the other panel current, and every plain run must complete once.
    if (Call("PanelSwitch", 2) != 1.0 || Call("PlainTransitions", 2) != 1.0)
    {
        std::fprintf(stderr, "KitPanelsBench: the panels could not be built, or a switch left a transition running\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    const int errors = RunBenchmarksCountingErrors();
    benchmark::Shutdown();
    return errors > 0 ? 1 : 0;
}
