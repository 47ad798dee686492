// The kit's value controls, inside the engine with the game bundle's assemblies. BM_SliderDragStep
// is one drag step of the knobs of fifty sliders (items: knob steps), beside BM_PlainPlaneDrag, the
// same plane raycasts and bar crops on plain sprites. BM_TextFieldKeyboardChange is one typed
// character in a 500-character text field (its text, clip and caret), beside BM_PlainLabelSet, the
// same text given to a bare label.
#include "bench/Support/BenchmarkRun.h"

#include "bench/Support/ManagedBenchRuntime.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoManager.h"

#include <benchmark/benchmark.h>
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

constexpr int kSliders = 50;

void BM_SliderDragStep(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Call("SliderDragSteps", 10));
    state.SetItemsProcessed(state.iterations() * 10 * kSliders);
}

void BM_PlainPlaneDrag(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Call("PlainPlaneDrags", 10));
    state.SetItemsProcessed(state.iterations() * 10 * kSliders);
}

void BM_TextFieldKeyboardChange(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Call("FieldKeyboardChanges", 10));
    state.SetItemsProcessed(state.iterations() * 10);
}

void BM_PlainLabelSet(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Call("PlainLabelSets", 10));
    state.SetItemsProcessed(state.iterations() * 10);
}
} // namespace

BENCHMARK(BM_SliderDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPlaneDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextFieldKeyboardChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLabelSet)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    const std::string game = TALMAR_GAME_BUNDLE_DATA "/Managed/";
    MonoManager* manager = StartManagedBench("kit values", {{game + "Assembly-CSharp-firstpass.dll", "Assembly-CSharp-firstpass.dll"},
                                                            {game + "Assembly-CSharp.dll", "Assembly-CSharp.dll"},
                                                            {TALMAR_BENCH_ASSEMBLY, "KitBench.dll"}});
    if (manager != nullptr)
        SetManagerInContext(ManagerContext::kTimeManager, CreateObjectFromCode<TimeManager>());
    MonoImage* image = manager != nullptr ? manager->GetAssemblyImage(4) : nullptr;
    gBench = image != nullptr ? mono_class_from_name(image, "", "KitValuesBench") : nullptr;
    if (gBench == nullptr)
    {
        std::fprintf(stderr, "The scripting runtime, the game's assemblies or the benchmark class could not be started\n");
        return 1;
    }
    // The scenes are built and every loop runs once before anything is timed; a failure stops here.
    // One drag step from the left end to the middle of the track answers the knob's value 0.5.
    if (Call("SliderDragSteps", 1) != 0.5 || Call("PlainPlaneDrags", 1) < 0.0 ||
        Call("FieldKeyboardChanges", 1) != 501.0 || Call("PlainLabelSets", 1) != 501.0)
    {
        std::fprintf(stderr, "KitValuesBench: the sliders or the field could not be built, or do not move or type\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    const int errors = RunBenchmarksCountingErrors();
    benchmark::Shutdown();
    return errors > 0 ? 1 : 0;
}
