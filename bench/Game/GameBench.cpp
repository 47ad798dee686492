// Runs the C# benchmark classes of bench/Game inside the engine, with the game bundle's assemblies
// loaded as the player loads them: every class marked [GameBenchmark] gives two figures, its
// `Measured` method (the game's code) beside its `Reference` method (a plain loop doing the same
// work), timed in the same run. A class with a static `bytesPerIteration` also reports the managed
// bytes its measured method allocated per iteration.
#include "bench/Support/BenchmarkRun.h"

#include "bench/Support/ManagedBenchRuntime.h"

#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/iPhoneTouchSource.h"
#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Tests/Support/GraphicsManagers.h"
#include "Tests/Support/HeadlessGfxDevice.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/PlatformTime.h"
#include "Tests/Support/GameBundleTags.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>
#include <mono/metadata/tokentype.h>

#include <cstdio>
#include <string>

namespace
{
double Call(MonoMethod* method, int iterations)
{
    void* args[1] = {&iterations};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, args, &exception);
    if (exception != nullptr || result == nullptr)
        return -1.0;
    return *static_cast<double*>(mono_object_unbox(result));
}

// The class's static `bytesPerIteration` (double) after a run, when it has one: the managed bytes
// its measured method allocated per iteration.
bool ReadBytesPerIteration(MonoClass* klass, double* bytes)
{
    MonoClassField* field = klass != nullptr ? mono_class_get_field_from_name(klass, "bytesPerIteration") : nullptr;
    if (field == nullptr)
        return false;
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), klass), field, bytes);
    return true;
}

void RunMethod(benchmark::State& state, MonoMethod* method, int iterations, MonoClass* reportsBytes)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Call(method, iterations));
    state.SetItemsProcessed(state.iterations() * iterations);
    double bytes = 0.0;
    if (ReadBytesPerIteration(reportsBytes, &bytes))
        state.counters["managed_bytes_per_frame"] = bytes;
}

// The iterations a [GameBenchmark] class asks for; 0 when the class carries no such attribute.
int BenchmarkIterations(MonoClass* klass, MonoClass* attribute)
{
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_class(klass);
    if (attributes == nullptr)
        return 0;
    MonoObject* marker = mono_custom_attrs_get_attr(attributes, attribute);
    mono_custom_attrs_free(attributes);
    if (marker == nullptr)
        return 0;
    int iterations = 0;
    mono_field_get_value(marker, mono_class_get_field_from_name(attribute, "iterations"), &iterations);
    return iterations;
}

// A headless graphics device and the managers a camera renders with, for the benchmarks that draw
// a scene (the reflection frame); false when no device could be made.
bool SetUpGraphics()
{
    if (!MakeGlobalHeadlessGfxDevice(64, 64))
        return false;
    MakeGraphicsManagers();
    return true;
}

// Registers the pair of every benchmark class; answers how many classes, -1 on a class that lacks
// its methods or whose methods fail when first run (so that a broken benchmark does not pass).
int RegisterGameBenchmarks(MonoImage* image)
{
    MonoClass* attribute = mono_class_from_name(image, "", "GameBenchmarkAttribute");
    if (attribute == nullptr)
        return -1;
    int count = 0;
    const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    for (int row = 1; row < rows; row++)
    {
        MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | static_cast<uint32_t>(row + 1));
        const int iterations = klass != nullptr ? BenchmarkIterations(klass, attribute) : 0;
        if (iterations <= 0)
            continue;
        const std::string name = mono_class_get_name(klass);
        MonoMethod* measured = mono_class_get_method_from_name(klass, "Measured", 1);
        MonoMethod* reference = mono_class_get_method_from_name(klass, "Reference", 1);
        // Both are compiled (and checked) before anything is timed.
        if (measured == nullptr || reference == nullptr || Call(measured, 1) < 0.0 || Call(reference, 1) < 0.0)
        {
            std::fprintf(stderr, "%s: Measured(int) and Reference(int) must both run and answer a double\n", name.c_str());
            return -1;
        }
        benchmark::RegisterBenchmark(("BM_" + name + "/measured").c_str(), RunMethod, measured, iterations, klass)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_" + name + "/reference").c_str(), RunMethod, reference, iterations,
                                     static_cast<MonoClass*>(nullptr))
            ->Unit(benchmark::kMillisecond);
        count++;
    }
    return count;
}
// The touch benchmark's calls (TouchBenchNative): a physics manager, the screen size, and finger
// events through the platform's touch layer, made current by the frame's touch step.
void TouchBench_StartPhysics()
{
    if (GetPhysicsSDK() == nullptr)
        InitializePhysics();
    if (GetPhysicsManagerPtr() == nullptr)
    {
        PhysicsManager* physics = NewObject<PhysicsManager>();
        ResetAndAwake(*physics);
        SetManagerInContext(ManagerContext::kPhysicsManager, physics);
    }
}

// The screen and the render manager's window (cameras take their pixel size from it).
void TouchBench_SetScreenSize(int width, int height)
{
    if (GetScreenManagerPtr() == nullptr)
        InitScreenManager();
    GetScreenManager().SetSize(width, height);
    if (GetRenderManagerPtr() == nullptr)
    {
        RenderManager* render = NewObject<RenderManager>();
        render->Reset();
        SetManagerInContext(ManagerContext::kRenderManager, render);
    }
    GetRenderManager().SetWindowRect(Rectf(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

void TouchBench_Touch(int phase, int finger, float x, float y)
{
    static bool started = false;
    if (!started)
    {
        if (GetScreenManagerPtr() == nullptr)
            InitScreenManager();
        if (FindGLView() == nullptr)
            SetApplicationWindow(nullptr);
        SetMultiTouchEnabled(true);
        ResetPlatformTouchesForTests();
        InputInit();
        started = true;
    }
    PlatformTouchEvent(phase, finger, x, y, GetMonotonicTimeSeconds());
}

void TouchBench_NextFrame()
{
    TouchesNextFrame();
}

void AddTouchBenchCalls()
{
    AddInternalCall("TouchBenchNative::StartPhysics", (const void*)&TouchBench_StartPhysics);
    AddInternalCall("TouchBenchNative::SetScreenSize", (const void*)&TouchBench_SetScreenSize);
    AddInternalCall("TouchBenchNative::Touch", (const void*)&TouchBench_Touch);
    AddInternalCall("TouchBenchNative::NextFrame", (const void*)&TouchBench_NextFrame);
}
} // namespace

int main(int argc, char** argv)
{
    const std::string game = TALMAR_GAME_BUNDLE_DATA "/Managed/";
    MonoManager* manager = StartManagedBench("game", {{game + "Assembly-CSharp-firstpass.dll", "Assembly-CSharp-firstpass.dll"},
                                                      {game + "Assembly-CSharp.dll", "Assembly-CSharp.dll"},
                                                      {TALMAR_BENCH_ASSEMBLY, "GameBench.dll"}});
    // Game time as a player has it before its first frame: the scripts read Time.deltaTime.
    if (manager != nullptr)
    {
        SetManagerInContext(ManagerContext::kTimeManager, CreateObjectFromCode<TimeManager>());
        AddTouchBenchCalls();
    }
    if (manager != nullptr && !SetUpGraphics())
    {
        std::fprintf(stderr, "No headless graphics device could be made\n");
        return 1;
    }
    MonoImage* image = manager != nullptr ? manager->GetAssemblyImage(4) : nullptr;
    if (image == nullptr || !LoadGameBundleTags(TALMAR_GAME_BUNDLE_DATA "/mainData") || RegisterGameBenchmarks(image) <= 0)
    {
        std::fprintf(stderr, "The scripting runtime, the game's assemblies or the benchmark classes could not be started\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    const int errors = RunBenchmarksCountingErrors();
    benchmark::Shutdown();
    return errors > 0 ? 1 : 0;
}
