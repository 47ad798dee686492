// Cost of the scene API called from C#: transform.position read and written, GetComponent<T>(), a
// component's truth test ("if (c)") and two objects' equality ("a == b"), each next to a C# field
// read in the same run (ns per operation); and the pixel calls GetPixels32 and SetPixels32 of a
// 1024 x 1024 texture next to Array.Copy of a Color32 array of
// the same length (time per whole-texture operation); and a 65,000-vertex mesh's vertices read and
// written next to Array.Copy of a Vector3 array of the same length (time per whole-array operation);
// and an emitter's 16,250 particles read and written next to Array.Copy of a Particle array of the
// same length.
#include "bench/Support/BenchmarkRun.h"

#include "bench/Support/ManagedBenchRuntime.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/File.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdio>

namespace
{
// Operations per managed call, so the cost of entering the loop from native code vanishes.
constexpr int kOperationsPerCall = 10000;

MonoClass* gLoops = nullptr;

bool Start()
{
    MonoManager* manager = StartManagedBench("objectapi", TALMAR_BENCH_ASSEMBLY, "TalmarObjectApiBench.dll");
    if (manager == nullptr)
        return false;

    gLoops = manager->FindClass("ObjectApiLoops", "Bench");
    if (gLoops == nullptr)
        return false;
    MonoObject* exception = nullptr;
    mono_runtime_invoke(mono_class_get_method_from_name(gLoops, "Setup", 0), nullptr, nullptr, &exception);
    return exception == nullptr;
}

void RunLoop(benchmark::State& state, const char* method, int operationsPerCall = kOperationsPerCall)
{
    MonoMethod* m = mono_class_get_method_from_name(gLoops, method, 1);
    int n = operationsPerCall;
    void* args[1] = {&n};
    for (auto _ : state)
    {
        MonoObject* exception = nullptr;
        benchmark::DoNotOptimize(mono_runtime_invoke(m, nullptr, args, &exception));
        if (exception != nullptr)
        {
            state.SkipWithError("the managed loop threw");
            return;
        }
    }
    // An inverted rate is seconds per operation, printed with its SI prefix ("3.2n" is 3.2 ns).
    state.counters["per_op"] = benchmark::Counter((double)state.iterations() * operationsPerCall,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CSharpFieldReadReference(benchmark::State& state) { RunLoop(state, "FieldGet"); }
void BM_TransformPositionGet(benchmark::State& state) { RunLoop(state, "PositionGet"); }
void BM_TransformPositionSet(benchmark::State& state) { RunLoop(state, "PositionSet"); }
void BM_GetComponentGeneric(benchmark::State& state) { RunLoop(state, "GetComponentGeneric"); }
void BM_ObjectTruthTest(benchmark::State& state) { RunLoop(state, "TruthTest"); }
void BM_ObjectEquality(benchmark::State& state) { RunLoop(state, "Equality"); }
// One whole 1024 x 1024 texture per operation.
void BM_Color32ArrayCopyReference(benchmark::State& state) { RunLoop(state, "CopyPixelArray", 1); }
void BM_TextureGetPixels32(benchmark::State& state) { RunLoop(state, "GetPixels32", 1); }
void BM_TextureSetPixels32(benchmark::State& state) { RunLoop(state, "SetPixels32", 1); }
// One whole 65,000-element position array per operation.
void BM_Vector3ArrayCopyReference(benchmark::State& state) { RunLoop(state, "CopyVertexArray", 1); }
void BM_MeshVerticesGet(benchmark::State& state) { RunLoop(state, "GetVertices", 1); }
void BM_MeshVerticesSet(benchmark::State& state) { RunLoop(state, "SetVertices", 1); }
// One whole array of 16,250 particles (an emitter's limit) per operation.
void BM_ParticleArrayCopyReference(benchmark::State& state) { RunLoop(state, "CopyParticleArray", 1); }
void BM_ParticleEmitterParticlesGet(benchmark::State& state) { RunLoop(state, "GetParticles", 1); }
void BM_ParticleEmitterParticlesSet(benchmark::State& state) { RunLoop(state, "SetParticles", 1); }
} // namespace

BENCHMARK(BM_CSharpFieldReadReference);
BENCHMARK(BM_TransformPositionGet);
BENCHMARK(BM_TransformPositionSet);
BENCHMARK(BM_GetComponentGeneric);
BENCHMARK(BM_ObjectTruthTest);
BENCHMARK(BM_ObjectEquality);
BENCHMARK(BM_Color32ArrayCopyReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextureGetPixels32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextureSetPixels32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Vector3ArrayCopyReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshVerticesGet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshVerticesSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleArrayCopyReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleEmitterParticlesGet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleEmitterParticlesSet)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!Start())
    {
        std::fprintf(stderr, "The scripting runtime or the benchmark assembly could not be started\n");
        return 1;
    }
    const int errors = RunBenchmarksCountingErrors();
    std::fflush(stdout);
    _exit(errors > 0 ? 1 : 0);
}
