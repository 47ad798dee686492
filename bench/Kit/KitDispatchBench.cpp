// The kit's input hub per frame, inside the engine with the game bundle's assemblies: eleven
// fingers held on a touch screen, three UI cameras, thirty box controls. BM_UIManagerFrame is one
// poll and dispatch of the UI manager (the frame guard opened as a new frame would); its counter
// managed_bytes_per_frame is what the frame allocated on the managed heap (0 expected).
// BM_PlainRaycasts casts the same rays through the same cameras in a plain C# loop.
#include "bench/Support/BenchmarkRun.h"

#include "bench/Support/ManagedBenchRuntime.h"
#include "Platform/Device/Settings/ScreenManager.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/iPhoneTouchSource.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Dynamics/PhysicsManager.h"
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

double BytesPerFrame()
{
    double bytes = 0.0;
    MonoClassField* field = mono_class_get_field_from_name(gBench, "bytesPerFrame");
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), gBench), field, &bytes);
    return bytes;
}

void BM_UIManagerFrame(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Call("ManagerFrames", 100));
    state.SetItemsProcessed(state.iterations() * 100);
    state.counters["managed_bytes_per_frame"] = BytesPerFrame();
}

void BM_PlainRaycasts(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Call("PlainRaycasts", 100));
    state.SetItemsProcessed(state.iterations() * 100);
}

// Eleven fingers down, then held still: each later frame reports them stationary.
void HoldElevenFingers()
{
    if (GetScreenManagerPtr() == nullptr)
        InitScreenManager();
    if (FindGLView() == nullptr)
        SetApplicationWindow(nullptr);
    SetMultiTouchEnabled(true);
    ResetPlatformTouchesForTests();
    for (int finger = 0; finger < 11; ++finger)
        PlatformTouchEvent(0, finger, 20.0F + 25.0F * finger, 40.0F + 30.0F * finger, 0.0);
    TouchesNextFrame();
}

void StartPhysics()
{
    if (GetPhysicsSDK() == nullptr)
        InitializePhysics();
    PhysicsManager* manager = NewObject<PhysicsManager>();
    ResetAndAwake(*manager);
    SetManagerInContext(ManagerContext::kPhysicsManager, manager);
    manager->SetRaycastsHitTriggers(true);
}
} // namespace

BENCHMARK(BM_UIManagerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRaycasts)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    const std::string game = TALMAR_GAME_BUNDLE_DATA "/Managed/";
    MonoManager* manager = StartManagedBench("kit", {{game + "Assembly-CSharp-firstpass.dll", "Assembly-CSharp-firstpass.dll"},
                                                     {game + "Assembly-CSharp.dll", "Assembly-CSharp.dll"},
                                                     {TALMAR_BENCH_ASSEMBLY, "KitBench.dll"}});
    if (manager != nullptr)
        SetManagerInContext(ManagerContext::kTimeManager, CreateObjectFromCode<TimeManager>());
    MonoImage* image = manager != nullptr ? manager->GetAssemblyImage(4) : nullptr;
    gBench = image != nullptr ? mono_class_from_name(image, "", "KitDispatchBench") : nullptr;
    if (gBench == nullptr || !LoadGameBundleTags(TALMAR_GAME_BUNDLE_DATA "/mainData"))
    {
        std::fprintf(stderr, "The scripting runtime, the game's assemblies or the benchmark class could not be started\n");
        return 1;
    }
    StartPhysics();
    HoldElevenFingers();
    // The scene is built and both loops run once before anything is timed; a failure stops here.
    // ManagerFrames answers the live pointers plus one when a control owns one of them.
    if (Call("ManagerFrames", 2) != 12.0 || Call("PlainRaycasts", 1) < 0.0)
    {
        std::fprintf(stderr, "KitDispatchBench: the scene could not be built, or its fingers do not reach its controls\n");
        return 1;
    }
    TouchesNextFrame();
    benchmark::Initialize(&argc, argv);
    const int errors = RunBenchmarksCountingErrors();
    benchmark::Shutdown();
    return errors > 0 ? 1 : 0;
}
