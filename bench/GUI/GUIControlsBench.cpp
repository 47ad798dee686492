// A frame of 200 push buttons at fixed rectangles (an input event and a repaint, each in its GUI
// frame) next to the same 200 style draws in one repaint frame without control logic, on the
// headless device; the comparison prints what control IDs, event filtering and state choice cost
// over drawing alone. Items are controls.
#include "bench/Support/ManagedBenchRuntime.h"
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/GUI/GUIEventDispatcher.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdio>

namespace
{
constexpr int kControls = 200;
MonoMethod* gControlsFrame = nullptr;
MonoMethod* gDrawsOnly = nullptr;
IDList gList;

void Invoke(MonoMethod* method)
{
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, nullptr, &exception);
    if (exception != nullptr)
        LogManagedException(exception, 0);
    benchmark::DoNotOptimize(result);
}

void BM_ControlsFrame(benchmark::State& state)
{
    for (auto _ : state)
        Invoke(gControlsFrame);
    state.SetItemsProcessed(state.iterations() * kControls);
}

void BM_StyleDrawsOnly(benchmark::State& state)
{
    for (auto _ : state)
        Invoke(gDrawsOnly);
    state.SetItemsProcessed(state.iterations() * kControls);
}

bool SetUp()
{
    MonoManager* manager = StartManagedBench("gui-controls", TALMAR_BENCH_ASSEMBLY, "TalmarGUIBench.dll");
    if (manager == nullptr || !MakeGlobalHeadlessGfxDevice(256, 256))
        return false;
    CreateGUIEventDispatcher();
    MonoClass* klass = manager->FindClass("GUIControlsLoops", "Bench");
    if (klass == nullptr)
        return false;
    gControlsFrame = mono_class_get_method_from_name(klass, "ControlsFrame", 0);
    gDrawsOnly = mono_class_get_method_from_name(klass, "DrawsOnly", 0);
    MonoMethod* setUp = mono_class_get_method_from_name(klass, "SetUp", 1);
    if (gControlsFrame == nullptr || gDrawsOnly == nullptr || setUp == nullptr)
        return false;
    void* list = &gList;
    void* args[1] = {&list};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(setUp, nullptr, args, &exception);
    return exception == nullptr;
}
} // namespace

BENCHMARK(BM_ControlsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StyleDrawsOnly)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!SetUp())
    {
        std::fprintf(stderr, "The scripting runtime, the GUI or the headless device could not be started\n");
        return 1;
    }
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("200 push buttons (input and repaint) per control", "BM_ControlsFrame", "BM_StyleDrawsOnly",
                         ReferenceReporter::kPerItem, "control");
    });
}
