// The kit's scrolling list, inside the engine with the game bundle's assemblies.
// BM_ListClipItems/N: a vertical list of N list rows (five fit its view) has its content moved by
// one row (not timed) and is clipped; the pass walks only the rows near the view, so /10000 should
// stay within a few times /10. BM_PlainClipRows/N, its reference, does the same clipping plainly:
// N rows of the same size with their own quad meshes, moved the same way (not timed); the rows near
// the view found from the content's place, the one that came into view activated and the one that
// left deactivated, the two rows cut by the view's edges given quads and UVs cut at the edge (the
// edges taken into each row's space), a row whole again given its whole quad back. After the table
// each size's clip is printed beside its reference. BM_PlainPlaceVisible: five transforms get new
// local positions, the least a frame of a moving list does. BM_ListPositionItems/1000: a full layout of 1000 rows (edges, colliders,
// places, length and range, clipping). Items are list passes.
#include "bench/Support/ReferenceReporter.h"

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

double Call(const char* name, int count, int iterations)
{
    MonoMethod* method = mono_class_get_method_from_name(gBench, name, 2);
    void* args[2] = {&count, &iterations};
    MonoObject* exception = nullptr;
    MonoObject* result = method != nullptr ? mono_runtime_invoke(method, nullptr, args, &exception) : nullptr;
    if (exception != nullptr || result == nullptr)
        return -1.0;
    return *static_cast<double*>(mono_object_unbox(result));
}

void Run(benchmark::State& state, const char* name)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Call(name, count, 1));
    state.SetItemsProcessed(state.iterations());
}

// The content is moved outside the timed part: moving a transform tells every child of it, so that
// step grows with the rows of the list whatever the list does.
void BM_ListClipItems(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        Call("ListMoveContent", count, 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Call("ListClipItems", count, 1));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlainClipRows(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        Call("PlainMoveContent", count, 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Call("PlainClipRows", count, 1));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlainPlaceVisible(benchmark::State& state) { Run(state, "PlainPlaceVisible"); }
void BM_ListPositionItems(benchmark::State& state) { Run(state, "ListPositionItems"); }

void StartPhysics()
{
    if (GetPhysicsSDK() == nullptr)
        InitializePhysics();
    PhysicsManager* manager = NewObject<PhysicsManager>();
    ResetAndAwake(*manager);
    SetManagerInContext(ManagerContext::kPhysicsManager, manager);
}
} // namespace

BENCHMARK(BM_ListClipItems)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainClipRows)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPlaceVisible)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListPositionItems)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    const std::string game = TALMAR_GAME_BUNDLE_DATA "/Managed/";
    MonoManager* manager = StartManagedBench("kit-list", {{game + "Assembly-CSharp-firstpass.dll", "Assembly-CSharp-firstpass.dll"},
                                                          {game + "Assembly-CSharp.dll", "Assembly-CSharp.dll"},
                                                          {TALMAR_BENCH_ASSEMBLY, "KitBench.dll"}});
    if (manager != nullptr)
        SetManagerInContext(ManagerContext::kTimeManager, CreateObjectFromCode<TimeManager>());
    MonoImage* image = manager != nullptr ? manager->GetAssemblyImage(4) : nullptr;
    gBench = image != nullptr ? mono_class_from_name(image, "", "KitListBench") : nullptr;
    if (gBench == nullptr)
    {
        std::fprintf(stderr, "The scripting runtime, the game's assemblies or the benchmark class could not be started\n");
        return 1;
    }
    StartPhysics();
    // Every list is made and run once before anything is timed; a failure (an exception) stops here.
    const struct { const char* name; int count; } warm[] = {
        {"ListMoveContent", 10}, {"ListClipItems", 10}, {"ListMoveContent", 10000}, {"ListClipItems", 10000},
        {"PlainMoveContent", 10}, {"PlainClipRows", 10}, {"PlainMoveContent", 10000}, {"PlainClipRows", 10000}, {"PlainPlaceVisible", 5}, {"ListPositionItems", 1000}};
    for (const auto& w : warm)
        if (Call(w.name, w.count, 1) < 0.0)
        {
            std::fprintf(stderr, "KitListBench: %s/%d failed\n", w.name, w.count);
            return 1;
        }
    benchmark::Initialize(&argc, argv);
    ReferenceReporter reporter;
    for (const char* count : {"10", "10000"})
        reporter.Compare(std::string("clip a list of ") + count + " rows", std::string("BM_ListClipItems/") + count,
                         std::string("BM_PlainClipRows/") + count, ReferenceReporter::kPerIteration);
    reporter.Describe("BM_PlainClipRows", "the same rows' clipping done plainly: rows near the view found from the "
                                          "content's place, one activated and one deactivated, the two cut rows' quads "
                                          "and UVs cut at the view's edges and written into their meshes");
    const int errors = RunBenchmarksCountingErrors(&reporter);
    reporter.PrintComparisons();
    benchmark::Shutdown();
    return errors > 0 ? 1 : 0;
}
