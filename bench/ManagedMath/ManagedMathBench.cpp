// Times 10^6 iterations of Vector3 and Quaternion operations in managed code next to the same loop
// over plain floats, both run by the embedded scripting runtime.
#include "bench/Support/BenchmarkRun.h"

#include "Runtime/Mono/MonoRuntime.h"

#include <benchmark/benchmark.h>
#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <string>

namespace
{
// This count goes both into the managed call and into the items processed, so items per second
// means loop iterations, not calls.
const int kIterations = 1000000;

MonoMethod* gVectorLoop = nullptr;
MonoMethod* gPlainLoop = nullptr;

// Returns the loop's float result, or 0 when the managed code throws or no object comes back. Zero
// therefore doubles as the failure mark that StartRuntime checks for.
float RunLoop(MonoMethod* method)
{
    int count = kIterations;
    // Mono takes a value-type argument as a pointer to the value, so the array holds the address
    // of count.
    void* args[1] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, args, &exception);
    if (exception != nullptr || result == nullptr)
        return 0.0F;
    // The float comes back boxed; unboxing yields a pointer into that object, so the managed
    // method must return a single-precision float.
    return *(float*)mono_object_unbox(result);
}

void BM_ManagedVector3AndQuaternionLoop(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLoop(gVectorLoop));
    state.SetItemsProcessed(state.iterations() * kIterations);
}

void BM_ManagedPlainFloatLoop(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLoop(gPlainLoop));
    state.SetItemsProcessed(state.iterations() * kIterations);
}

// Fills both method pointers before a benchmark can use them; any step that fails returns false,
// and main then exits without timing.
bool StartRuntime()
{
    std::string managed = TALMAR_MANAGED_DIR;
    if (!InitializeMonoRuntime({managed}, managed))
        return false;
    MonoDomain* domain = mono_get_root_domain();
    if (mono_domain_assembly_open(domain, (managed + "/TalmarEngine.dll").c_str()) == nullptr)
        return false;
    MonoAssembly* loops = mono_domain_assembly_open(domain, TALMAR_BENCH_ASSEMBLY);
    if (loops == nullptr)
        return false;
    MonoClass* klass = mono_class_from_name(mono_assembly_get_image(loops), "", "ManagedMathLoops");
    if (klass == nullptr)
        return false;
    // The 1 is the parameter count: only a method taking one argument matches, and otherwise the
    // pointer is null.
    gVectorLoop = mono_class_get_method_from_name(klass, "VectorLoop", 1);
    gPlainLoop = mono_class_get_method_from_name(klass, "PlainLoop", 1);
    // Compile both loops before timing.
    return gVectorLoop && gPlainLoop && RunLoop(gVectorLoop) != 0.0F && RunLoop(gPlainLoop) != 0.0F;
}
} // namespace

BENCHMARK(BM_ManagedVector3AndQuaternionLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManagedPlainFloatLoop)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!StartRuntime())
    {
        std::fprintf(stderr, "The scripting runtime or the benchmark assembly could not be started\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    const int errors = RunBenchmarksCountingErrors();
    benchmark::Shutdown();
    // Runs last because the benchmarks call into managed code.
    CleanupMonoRuntime();
    return errors > 0 ? 1 : 0;
}
