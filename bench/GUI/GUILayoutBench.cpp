// A frame (layout, input and repaint events) of a window of 200 buttons laid out by GUILayout in 20
// rows of a column, next to the same window drawing the 200 buttons with GUI at fixed rectangles
// through the same four events of a frame, on the headless device. Prints the ratio per control and the bytes each frame allocated in the
// managed heap. Items are controls.
#include "bench/Support/ManagedBenchRuntime.h"
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/GUI/GUIEventDispatcher.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <cstring>

namespace
{
constexpr int kControls = 200;
MonoMethod* gLayoutFrame = nullptr;
MonoMethod* gFixedFrame = nullptr;
IDList gList;

// Runs one frame and answers the bytes it allocated.
long long Invoke(MonoMethod* method)
{
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, nullptr, &exception);
    if (exception != nullptr)
    {
        LogManagedException(exception, 0);
        return 0;
    }
    long long bytes = 0;
    std::memcpy(&bytes, mono_object_unbox(result), sizeof(bytes));
    return bytes;
}

void RunFrames(benchmark::State& state, MonoMethod* method)
{
    long long bytes = 0;
    for (auto _ : state)
        bytes += Invoke(method);
    state.SetItemsProcessed(state.iterations() * kControls);
    state.counters["bytes_per_frame"] = state.iterations() > 0 ? double(bytes) / double(state.iterations()) : 0.0;
}

void BM_LayoutWindowFrame(benchmark::State& state) { RunFrames(state, gLayoutFrame); }
void BM_FixedWindowFrame(benchmark::State& state) { RunFrames(state, gFixedFrame); }

bool SetUp()
{
    MonoManager* manager = StartManagedBench("gui-layout", TALMAR_BENCH_ASSEMBLY, "TalmarGUILayoutBench.dll");
    if (manager == nullptr || !MakeGlobalHeadlessGfxDevice(256, 256))
        return false;
    CreateGUIEventDispatcher();
    MonoClass* klass = manager->FindClass("GUILayoutLoops", "Bench");
    if (klass == nullptr)
        return false;
    gLayoutFrame = mono_class_get_method_from_name(klass, "LayoutFrame", 0);
    gFixedFrame = mono_class_get_method_from_name(klass, "FixedFrame", 0);
    MonoMethod* setUp = mono_class_get_method_from_name(klass, "SetUp", 1);
    if (gLayoutFrame == nullptr || gFixedFrame == nullptr || setUp == nullptr)
        return false;
    void* list = &gList;
    void* args[1] = {&list};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(setUp, nullptr, args, &exception);
    return exception == nullptr;
}
} // namespace

BENCHMARK(BM_LayoutWindowFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedWindowFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!SetUp())
    {
        std::fprintf(stderr, "The scripting runtime, the GUI or the headless device could not be started\n");
        return 1;
    }
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("200 laid-out buttons in a window, per control", "BM_LayoutWindowFrame", "BM_FixedWindowFrame",
                         ReferenceReporter::kPerItem, "control");
        reporter.Describe("BM_FixedWindowFrame", "the same window's 200 buttons drawn with GUI at fixed rectangles "
                                                 "through the same four events (layout, input, layout, repaint)");
    });
}
