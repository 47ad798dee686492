// The kit's push buttons and fill bars, inside the engine with the game bundle's assemblies.
// BM_PushButtonPressTap: 100 buttons each get a touch Press and a Tap per frame (two looks, two
// labels, two one-element transitions); BM_PlainClipSwitch: the same two clip changes on 100 plain
// atlas sprites. BM_FillBarValue: the value of 100 bars set per frame; BM_PlainCrops: the same
// cuts (a right and a left one) on 200 plain atlas sprites. Items are buttons or bars.
#include "bench/Support/BenchmarkRun.h"

#include "bench/Support/ManagedBenchRuntime.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoManager.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <string>

namespace
{
MonoClass* gBench = nullptr;
constexpr int kControls = 100;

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

void Run(benchmark::State& state, const char* name)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Call(name, 1));
    state.SetItemsProcessed(state.iterations() * kControls);
}

void BM_PushButtonPressTap(benchmark::State& state) { Run(state, "PushButtonPressTap"); }
void BM_PlainClipSwitch(benchmark::State& state) { Run(state, "PlainClipSwitch"); }
void BM_FillBarValue(benchmark::State& state) { Run(state, "FillBarValue"); }
void BM_PlainCrops(benchmark::State& state) { Run(state, "PlainCrops"); }

void StartPhysics()
{
    if (GetPhysicsSDK() == nullptr)
        InitializePhysics();
    PhysicsManager* manager = NewObject<PhysicsManager>();
    ResetAndAwake(*manager);
    SetManagerInContext(ManagerContext::kPhysicsManager, manager);
}
} // namespace

BENCHMARK(BM_PushButtonPressTap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainClipSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillBarValue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCrops)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    const std::string game = TALMAR_GAME_BUNDLE_DATA "/Managed/";
    MonoManager* manager = StartManagedBench("kit-buttons", {{game + "Assembly-CSharp-firstpass.dll", "Assembly-CSharp-firstpass.dll"},
                                                             {game + "Assembly-CSharp.dll", "Assembly-CSharp.dll"},
                                                             {TALMAR_BENCH_ASSEMBLY, "KitBench.dll"}});
    if (manager != nullptr)
        SetManagerInContext(ManagerContext::kTimeManager, CreateObjectFromCode<TimeManager>());
    MonoImage* image = manager != nullptr ? manager->GetAssemblyImage(4) : nullptr;
    gBench = image != nullptr ? mono_class_from_name(image, "", "KitButtonsBench") : nullptr;
    if (gBench == nullptr)
    {
        std::fprintf(stderr, "The scripting runtime, the game's assemblies or the benchmark class could not be started\n");
        return 1;
    }
    StartPhysics();
    // Every loop runs once before anything is timed; a failure (an exception) stops here.
    for (const char* name : {"PushButtonPressTap", "PlainClipSwitch", "FillBarValue", "PlainCrops"})
        if (Call(name, 1) < 0.0)
        {
            std::fprintf(stderr, "KitButtonsBench: %s failed\n", name);
            return 1;
        }
    benchmark::Initialize(&argc, argv);
    const int errors = RunBenchmarksCountingErrors();
    benchmark::Shutdown();
    return errors > 0 ? 1 : 0;
}
