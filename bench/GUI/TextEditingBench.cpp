// Times 10,000 word moves and selections through the managed text field editor over a
// 10,000-character text, next to a plain managed loop that scans the same text for separators,
// both run by the embedded scripting runtime. The editor's style needs a native record: the few
// style calls its construction makes are answered by stand-ins that do nothing. After the table
// the program prints the time per operation next to the plain loop's and their ratio.
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/Mono/MonoRuntime.h"

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <string>

namespace
{
const int kOperations = 10000;

MonoMethod* gEditorLoop = nullptr;
MonoMethod* gPlainLoop = nullptr;

void StyleCallStandIn(MonoObject*) {}

int RunLoop(MonoMethod* method)
{
    int count = kOperations;
    void* args[1] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, args, &exception);
    if (exception != nullptr || result == nullptr)
        return -1;
    return *(int*)mono_object_unbox(result);
}

void BM_TextFieldEditorWordMoves(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLoop(gEditorLoop));
    state.SetItemsProcessed(state.iterations() * kOperations);
}

void BM_PlainSeparatorScan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLoop(gPlainLoop));
    state.SetItemsProcessed(state.iterations() * kOperations);
}

bool StartRuntime()
{
    std::string managed = TALMAR_MANAGED_DIR;
    if (!InitializeMonoRuntime({managed}, managed))
        return false;
    mono_add_internal_call("TalmarEngine.GUIStyle::Init", (const void*)&StyleCallStandIn);
    mono_add_internal_call("TalmarEngine.GUIStyle::Cleanup", (const void*)&StyleCallStandIn);
    mono_add_internal_call("TalmarEngine.GUIStyle::Internal_ApplyToCache", (const void*)&StyleCallStandIn);
    MonoDomain* domain = mono_get_root_domain();
    if (mono_domain_assembly_open(domain, (managed + "/TalmarEngine.dll").c_str()) == nullptr)
        return false;
    MonoAssembly* loops = mono_domain_assembly_open(domain, TALMAR_BENCH_ASSEMBLY);
    if (loops == nullptr)
        return false;
    MonoClass* klass = mono_class_from_name(mono_assembly_get_image(loops), "", "TextEditingLoops");
    if (klass == nullptr)
        return false;
    gEditorLoop = mono_class_get_method_from_name(klass, "EditorLoop", 1);
    gPlainLoop = mono_class_get_method_from_name(klass, "PlainLoop", 1);
    // Compile both loops before timing; a loop that throws answers -1.
    return gEditorLoop && gPlainLoop && RunLoop(gEditorLoop) >= 0 && RunLoop(gPlainLoop) >= 0;
}
} // namespace

BENCHMARK(BM_TextFieldEditorWordMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSeparatorScan)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!StartRuntime())
    {
        std::fprintf(stderr, "The scripting runtime or the benchmark assembly could not be started\n");
        return 1;
    }
    int result = RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("text field editor", "BM_TextFieldEditorWordMoves", "BM_PlainSeparatorScan",
                         ReferenceReporter::kPerItem, "operation");
    });
    CleanupMonoRuntime();
    return result;
}
