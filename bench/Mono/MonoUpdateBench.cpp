// Cost of the engine calling a script's Update on 10 000 behaviours (one behaviour-manager pass),
// with and without direct entries, next to a C# loop calling the same method on the same objects.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/File.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <filesystem>
#include <unistd.h>

namespace
{
constexpr int kBehaviourCount = 10000;

struct Setup
{
    MonoArray* array = nullptr; // the BenchBehaviour instances, for the C# loop
    uint32_t arrayHandle = 0;
    MonoMethod* callAll = nullptr;
    std::vector<MonoBehaviour*> plain;
    std::vector<MonoBehaviour*> direct;
};
Setup gSetup;

MonoScript* Script(const char* className)
{
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity(className, "Bench", "TalmarBench.dll");
    script->Rebuild();
    return script;
}

std::vector<MonoBehaviour*> MakeBehaviours(MonoScript* script)
{
    std::vector<MonoBehaviour*> out;
    for (int i = 0; i < kBehaviourCount; i++)
    {
        Talmar::GameObject& go = CreateGameObject("bench", "Transform", nullptr);
        std::string error;
        out.push_back(static_cast<MonoBehaviour*>(AddComponentToGameObject(go, CLASS_MonoBehaviour, script, &error)));
    }
    return out;
}

void SetEnabled(std::vector<MonoBehaviour*>& behaviours, bool enabled)
{
    for (MonoBehaviour* b : behaviours)
        b->SetEnabled(enabled);
}

bool Start()
{
    namespace fs = std::filesystem;
    fs::path bundle = fs::temp_directory_path() / ("talmar-mono-bench-" + std::to_string(getpid()));
    fs::create_directories(bundle / "Managed");
    std::string data = std::string(TALMAR_BENCH_BINARY_DIR) + "/Data/Managed/";
    fs::copy_file(data + "TalmarEngine.dll", bundle / "Managed/TalmarEngine.dll", fs::copy_options::overwrite_existing);
    fs::copy_file(TALMAR_BENCH_ASSEMBLY, bundle / "Managed/TalmarBench.dll", fs::copy_options::overwrite_existing);
    SetApplicationBaseFolder(bundle.string());

    InitializeEngineNoGraphics();
    SetManagerInContext(ManagerContext::kDelayedCallManager, NewObject<DelayedCallManager>());
    if (!InitializeMonoRuntime({bundle.string() + "/Managed"}, bundle.string() + "/Managed"))
        return false;
    MonoManager* manager = NewObject<MonoManager>();
    manager->SetAssemblyNames({"TalmarEngine.dll", "", "TalmarBench.dll"});
    manager->AwakeAfterLoad(kDidLoadFromDisk);
    fs::remove_all(bundle);

    gSetup.plain = MakeBehaviours(Script("BenchBehaviour"));
    SetDirectCallsEnabled(true);
    gSetup.direct = MakeBehaviours(Script("DirectBenchBehaviour"));
    SetDirectCallsEnabled(false);

    MonoClass* klass = manager->FindClass("BenchBehaviour", "Bench");
    gSetup.callAll = mono_class_get_method_from_name(klass, "CallAll", 1);
    gSetup.array = mono_array_new(mono_domain_get(), klass, kBehaviourCount);
    gSetup.arrayHandle = mono_gchandle_new((MonoObject*)gSetup.array, 1);
    for (int i = 0; i < kBehaviourCount; i++)
        mono_array_setref(gSetup.array, i, gSetup.plain[(size_t)i]->GetInstance());
    // Run Start once and let every behaviour join the update pass.
    GetDelayedCallManager().Update(DelayedCallManager::kRunStartupFrame);
    GetBehaviourManager().Update();
    return true;
}

void BM_EngineUpdatePass(benchmark::State& state)
{
    SetEnabled(gSetup.direct, false);
    GetBehaviourManager().Update();
    for (auto _ : state)
        GetBehaviourManager().Update();
    SetEnabled(gSetup.direct, true);
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}

void BM_EngineUpdatePassDirectEntries(benchmark::State& state)
{
    SetEnabled(gSetup.plain, false);
    GetBehaviourManager().Update();
    for (auto _ : state)
        GetBehaviourManager().Update();
    SetEnabled(gSetup.plain, true);
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}

void BM_CSharpLoopReference(benchmark::State& state)
{
    void* args[1] = {gSetup.array};
    for (auto _ : state)
    {
        MonoObject* exception = nullptr;
        mono_runtime_invoke(gSetup.callAll, nullptr, args, &exception);
    }
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
} // namespace

BENCHMARK(BM_EngineUpdatePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineUpdatePassDirectEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CSharpLoopReference)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!Start())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
