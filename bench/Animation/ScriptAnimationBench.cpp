// Animation calls from scripts: 10^5 AnimationCurve.Evaluate calls next to the same Hermite
// evaluation written in C#, and 10^5 reads of AnimationState.time next to reads of a C# field; each
// pair's ratio is printed after the table.
#include "bench/Support/ManagedBenchRuntime.h"
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Curves/AnimationCurve.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoUtility.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
// Measures calls from C# into the engine against loops that stay in C#. Start brings up the
// managed runtime, looks up four loop methods, creates the objects they work on and runs every
// loop once; only then may the benchmarks run, as they take everything from gSetup. RunLoop makes
// a single managed call that repeats the operation kCalls times, so the cost of entering the
// runtime is spread thinly over the operations. If any part of the setup fails, the program ends
// without measuring.
constexpr int kCalls = 100000;

struct Setup
{
    MonoMethod* evaluateLoop = nullptr;
    MonoMethod* hermiteLoop = nullptr;
    MonoMethod* stateTimeLoop = nullptr;
    MonoMethod* fieldLoop = nullptr;
    MonoObject* curve = nullptr;
    MonoObject* state = nullptr;
    MonoObject* holder = nullptr;
};
// Filled by Start and only read by the benchmarks.
Setup gSetup;

// Passes no instance, so the method has to be static. A managed exception is swallowed and comes
// back as null, which callers treat as failure.
MonoObject* Invoke(MonoMethod* method, void** args)
{
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, args, &exception);
    return exception == nullptr ? result : nullptr;
}

// Mono takes reference arguments as the object itself and value types by address, hence target but
// &count. A null target selects the form with the count alone. The method has to return a float,
// which arrives boxed; a failed call gives 0.
float RunLoop(MonoMethod* method, MonoObject* target)
{
    int count = kCalls;
    void* withTarget[2] = {target, &count};
    void* countOnly[1] = {&count};
    MonoObject* result = Invoke(method, target != nullptr ? withTarget : countOnly);
    return result != nullptr ? *static_cast<float*>(mono_object_unbox(result)) : 0.0F;
}

void RunCase(benchmark::State& state, MonoMethod* method, MonoObject* target)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLoop(method, target));
    // Counting every inner call as an item turns the results into a cost per call instead of per
    // loop.
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_CurveEvaluateFromCSharp(benchmark::State& state) { RunCase(state, gSetup.evaluateLoop, gSetup.curve); }
void BM_HermiteInCSharp(benchmark::State& state) { RunCase(state, gSetup.hermiteLoop, nullptr); }
void BM_StateTimeFromCSharp(benchmark::State& state) { RunCase(state, gSetup.stateTimeLoop, gSetup.state); }
void BM_FieldReadInCSharp(benchmark::State& state) { RunCase(state, gSetup.fieldLoop, gSetup.holder); }

// A playing state: an animation component with a one-second clip, started.
AnimationState* MakePlayingState()
{
    Talmar::GameObject& go = CreateGameObject("Animated", "Transform", nullptr);
    std::string error;
    auto* animation = static_cast<Animation*>(AddComponentToGameObject(go, CLASS_Animation, nullptr, &error));
    AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
    if (animation == nullptr || clip == nullptr)
        return nullptr;
    // Play and GetState below ask for the clip by this name.
    clip->SetName("clip");
    AnimationCurve curve;
    Keyframe keys[2] = {Keyframe(0.0F, 0.0F), Keyframe(1.0F, 1.0F)};
    curve.Assign(keys, keys + 2);
    clip->SetCurve("", CLASS_Transform, PPtr<Object>(), "localPosition.x", &curve);
    animation->AddClip(*clip);
    animation->Play("clip", 0);
    AnimationState* state = animation->GetState("clip");
    if (state != nullptr)
        state->SetTime(0.25);
    return state;
}

// The order matters: the runtime comes first, then the class, its methods and the objects, and
// last the trial runs that need them all. Any failure returns false, and main then stops.
bool Start()
{
    if (StartManagedBench("animation", TALMAR_BENCH_ASSEMBLY, "ScriptAnimationLoops.dll") == nullptr)
        return false;
    MonoClass* loops = FindClassInScriptImages("ScriptAnimationLoops", "");
    if (loops == nullptr)
        return false;
    // Finds a method by name and parameter count. The counts mirror RunLoop: 2 for a target and a
    // count, 1 for a count alone; a missing method gives null.
    auto method = [loops](const char* name, int count) { return mono_class_get_method_from_name(loops, name, count); };
    gSetup.evaluateLoop = method("EvaluateLoop", 2);
    gSetup.hermiteLoop = method("HermiteLoop", 1);
    gSetup.stateTimeLoop = method("StateTimeLoop", 2);
    gSetup.fieldLoop = method("FieldLoop", 2);
    gSetup.curve = Invoke(method("MakeCurve", 0), nullptr);
    gSetup.holder = Invoke(method("MakeHolder", 0), nullptr);
    // The playing state is a native object, so it needs a managed wrapper before a C# loop can
    // take it as an argument.
    gSetup.state = GetOrCreateTrackedWrapper(MakePlayingState(), GetMonoCommonClasses().animationState);
    if (!gSetup.evaluateLoop || !gSetup.hermiteLoop || !gSetup.stateTimeLoop || !gSetup.fieldLoop || !gSetup.curve ||
        !gSetup.holder || !gSetup.state)
        return false;
    // The objects stay reachable through handles; each loop is compiled before timing.
    mono_gchandle_new(gSetup.curve, 1);
    // The second argument pins the object. gSetup keeps raw pointers that the collector does not
    // update, so the object must neither be collected nor moved.
    mono_gchandle_new(gSetup.holder, 1);
    // These two sums are kept for the check below, while the other two loops run only to be
    // compiled.
    const float curveSum = RunLoop(gSetup.evaluateLoop, gSetup.curve);
    const float hermiteSum = RunLoop(gSetup.hermiteLoop, nullptr);
    RunLoop(gSetup.stateTimeLoop, gSetup.state);
    RunLoop(gSetup.fieldLoop, gSetup.holder);
    // Both curve loops evaluate the same curve.
    if (std::abs(curveSum - hermiteSum) > 1e-3F * std::abs(hermiteSum))
    {
        // The tolerance is relative, a thousandth of the C# sum: for a sum of 50000 a difference
        // of up to 50 is accepted.
        std::fprintf(stderr, "The engine's curve and the C# Hermite disagree: %g and %g\n", curveSum, hermiteSum);
        return false;
    }
    return true;
}
} // namespace

BENCHMARK(BM_CurveEvaluateFromCSharp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HermiteInCSharp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StateTimeFromCSharp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldReadInCSharp)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!Start())
    {
        std::fprintf(stderr, "The scripting runtime or the benchmark's objects could not be set up\n");
        return 1;
    }
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        // The first name is the measured benchmark and the second its reference; both have to
        // match the registered function names.
        reporter.Compare("AnimationCurve.Evaluate", "BM_CurveEvaluateFromCSharp", "BM_HermiteInCSharp",
                         ReferenceReporter::kPerItem, "call");
        reporter.Compare("AnimationState.time", "BM_StateTimeFromCSharp", "BM_FieldReadInCSharp",
                         ReferenceReporter::kPerItem, "read");
    });
}
